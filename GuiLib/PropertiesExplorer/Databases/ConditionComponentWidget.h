#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QMenu;

namespace Ui {
class ConditionComponentWidget;
}

// One condition row of the SQL wizard: column, comparison operator and value. The value is typed
// in, or defined as a text with variables through the editor "sltextwithvar" (the line edit then
// shows "Single-line text with variables defined" while the value holds the text). The line edit
// keeps the value in its dynamic property "value" and its own tool tip in "defaultToolTip".
// Main thread only.
class ConditionComponentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConditionComponentWidget(QWidget* parent);
    ~ConditionComponentWidget() override;

    // Appends the operators to the operator box.
    void setOperators(const QStringList& operators);
    // Make current the entry equal to the text (case-sensitive); none when there is no such entry.
    void setColumn(const QString& column);
    void setOperator(const QString& comparisonOperator);
    // Shows the text and takes it as typed.
    void setValue(const QString& value);

    QString column() const;
    QString comparisonOperator() const;
    QString value() const;

signals:
    void conditionComponentChanged();

public slots:
    // Fills the column box anew, the column chosen last current again where the columns hold it.
    void SetColumns(const QStringList& columns);

private slots:
    void on_inlineValueAction_triggered();
    void on_singleLineTextWithVariableAction_triggered();
    void on_editorsToolButton_clicked();
    void on_valueLineEdit_textEdited(const QString& text);
    void on_operatorComboBox_currentIndexChanged(int index);
    void on_columnsComboBox_currentIndexChanged(int index);

private:
    void updateValueToolTip(const QString& value);

    std::unique_ptr<Ui::ConditionComponentWidget> m_form;
    QMenu* m_editorsMenu;
    // The column the user (or setColumn) chose last; columns filled anew make it current again
    // where they hold it, so another table and back give the condition back.
    QString m_chosenColumn;
    bool m_refilling = false;
};
