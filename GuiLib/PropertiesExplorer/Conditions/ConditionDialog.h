#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QVBoxLayout;
struct Condition;

namespace GuiLib {

class ConditionList;
class PrecedenceWidget;
class SampleJobsView;

// The editor of a condition with variables ("conditionwithvar"): the condition's lines, the
// precedence choice (shown while the connectors mix AND and OR) and, when the host offers sample
// jobs, the value the condition takes in the chosen job, evaluated by the host 200 ms after the
// last change. A condition text that cannot be read is reported once in a warning box at
// construction (parent: the dialog's parent, plain text); the dialog then opens with whatever the
// reader left. Host results show as plain text. OK refuses, with a warning box naming the line, lines
// holding a character that the condition's text cannot keep (TorvexSupportCommon::unstorableTextMessage;
// a stored condition may hold one, typing cannot add one), and a line with neither a left side nor a
// value among others; one such line alone is no condition, and gives an empty text.
//
// Object names: "sampleJobsLabel", "sampleJobsView" (only with sample jobs), "conditionList",
// "precedenceWidget", "sampleValueLabel", "sampleValueDisplay", "buttonBox". The host keeps the
// dialog's geometry; the dialog stores no settings. Run it with exec() and read conditionXml()
// after an accepted run. Main thread only; IAppProxy::instance() must be set.
class ConditionDialog : public QDialog
{
    Q_OBJECT

public:
    ConditionDialog(QWidget* parent, const QString& title, const QString& condition, const QString& propertyName);
    ~ConditionDialog() override;

    // The condition as the lines and the precedence choice show it, as text; empty for one line with
    // neither a left side nor a value.
    QString conditionXml() const;

    // Accepts unless a line holds a character the condition's text cannot keep, or a line among
    // others has neither a left side nor a value.
    void accept() override;

public slots:
    void conditionChangedHandler();
    void currentJobChangedHandler(const QString& jobPrefix, const QString& objectId);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The parts the constructor builds: the condition's lines with the precedence choice, the
    // sample jobs (null when the host offers none), and the sample value, hidden until a job's
    // value is known.
    void setUpLines(const Condition& read);
    SampleJobsView* createSampleJobs();
    void setUpSampleValue();
    QVBoxLayout* sampleValueColumn();

    void restartTimer();
    void stopTimer();
    void evaluate();

    QString m_propertyName;
    QString m_jobPrefix;
    QString m_objectId;
    QString m_flowId;
    QString m_pendingCondition;
    int m_timer = 0;
    ConditionList* m_list;
    PrecedenceWidget* m_precedence;
    QLabel* m_sampleValueLabel;
    QLabel* m_sampleDisplay;
};

} // namespace GuiLib
