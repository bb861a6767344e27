#pragma once

#include "Mantlelib/Records/Variable.h"

#include <QDialog>
#include <QList>
#include <QPalette>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace GuiLib {

class SampleJobsView;
class VariablesView;

// The editor of a single-line text with variable references ("sltextwithvar"): the variables
// view, the text's line edit with live validation (an error line under it; OK disabled while the
// text is invalid, a warning only for unknown variables), and, when the host offers sample jobs,
// the sample-jobs view with the value the text and the current reference take in the chosen
// job, evaluated by the host 200 ms after the last change. Host answers show as plain text.
//
// A caret moved into a reference (while the line edit has the focus) points the view at it, whose
// button then updates that reference; outside a reference the button inserts at the caret.
// The host keeps the dialog's geometry. Object names: "textEdit", "sampleJobsLabel",
// "sampleJobsView" (only with sample jobs), "sampleValueLabel", "sampleValueDisplay",
// "errorIcon", "errorLabel", "okButton", "cancelButton". Run it with exec() and read text() after
// an accepted run. Main thread only; IAppProxy::instance() must be set.
class VariablesTextDialog : public QDialog
{
    Q_OBJECT

public:
    VariablesTextDialog(QWidget* parent, const QString& title, const QString& text, const QString& propertyName);
    ~VariablesTextDialog() override;

    // The line edit's text, unchanged.
    QString text() const;

public slots:
    void currentVarChangedHandler(const QString& text);
    void currentJobChangedHandler(const QString& jobPrefix, const QString& objectId);
    void cursorPositionChangedHandler(int oldPosition, int newPosition);
    void insertUpdateVariableHandler(const QString& reference);
    void lostFocusHandler();
    void updateCalculatedValues(const QString& reference, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The parts of the dialog, each with its object names; layOut puts them in their column.
    QLabel* createSampleJobs();
    void createTextLine();
    QPushButton* createMessageAndButtons();
    void layOut(QLabel* sampleJobsLabel, QLabel* sampleValueLabel, QPushButton* cancelButton);
    void connectParts();
    // Shows `text` as the dialog opens: its unknown variables, and its sample value once evaluated.
    void startWith(const QString& text);

    bool validate(const QString& text, int caret, Variable& current, int& spanStart, int& spanEnd,
                  QList<Variable>& variables);
    void showUnknownVariables(const QList<Variable>& variables);
    void setErrorShown(bool shown);
    void setActiveHighlight(QPalette::ColorGroup from);
    void restartTimer();
    void stopTimer();
    void showSampleText(const QString& value);

    QString m_propertyName;
    QString m_jobPrefix;
    QString m_objectId;
    QString m_flowId;
    int m_spanStart = 0;
    int m_spanEnd = 0;
    QString m_lastReference;
    QString m_lastText;
    int m_timer = 0;
    bool m_handlingFocusOut = false;
    SampleJobsView* m_sampleJobs = nullptr;
    VariablesView* m_variables;
    QLineEdit* m_lineEdit;
    QLabel* m_sampleDisplay;
    QLabel* m_errorIcon;
    QLabel* m_errorLabel;
    QPushButton* m_okButton;
};

} // namespace GuiLib
