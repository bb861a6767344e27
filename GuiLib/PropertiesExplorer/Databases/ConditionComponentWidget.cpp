/*
 * Edits one comparison, made of a column, an operator and a value, and emits
 * conditionComponentChanged() when a part changes. The value lives in a dynamic property of the
 * line edit, not in its text, because the text may be just a caption for a value made in the
 * variables editor. m_chosenColumn remembers the wanted column across refills of the column list.
 */
#include "GuiLib/PropertiesExplorer/Databases/ConditionComponentWidget.h"

#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "XmlVocabulary/XMLValues.h"

#include "ui_ConditionComponentWidget.h"

#include <QMenu>
#include <QScopedValueRollback>

namespace {

const char* const kConditionValueProperty = "value";
const char* const kConditionDefaultToolTipProperty = "defaultToolTip";

} // namespace

ConditionComponentWidget::ConditionComponentWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::ConditionComponentWidget>())
{
    // setupUi() connects the on_..._... slots by object name, so renaming a widget, an action or a
    // slot breaks its connection without a compile error.
    m_form->setupUi(this);
    TorvexSupportCommon::guardLineEdit(m_form->valueLineEdit);
    m_editorsMenu = new QMenu(this);
    m_editorsMenu->addAction(m_form->inlineValueAction);
    m_editorsMenu->addAction(m_form->singleLineTextWithVariableAction);
    m_form->valueLineEdit->setProperty(kConditionValueProperty, QString());
    m_form->valueLineEdit->setProperty(kConditionDefaultToolTipProperty, m_form->valueLineEdit->toolTip());
}

ConditionComponentWidget::~ConditionComponentWidget() = default;

// Refilling moves the combo box's index; without m_refilling that would overwrite m_chosenColumn
// before it is looked up. With "Price" chosen, the columns Id and Name do not hold it, but it
// stays remembered and a later list with Price selects it again. The inner block ends first, so
// listeners run with the flag restored.
void ConditionComponentWidget::SetColumns(const QStringList& columns)
{
    {
        // The column chosen last comes back where the new columns hold it.
        const QScopedValueRollback<bool> refilling(m_refilling, true);
        m_form->columnsComboBox->clear();
        m_form->columnsComboBox->addItems(columns);
        const int chosen = m_form->columnsComboBox->findText(m_chosenColumn, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (chosen >= 0)
            m_form->columnsComboBox->setCurrentIndex(chosen);
    }
    emit conditionComponentChanged();
}

// Appends to the operators already there; a second call does not replace them.
void ConditionComponentWidget::setOperators(const QStringList& operators)
{
    m_form->operatorComboBox->addItems(operators);
}

void ConditionComponentWidget::setColumn(const QString& column)
{
    m_form->columnsComboBox->setCurrentIndex(m_form->columnsComboBox->findText(column, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // This must come after setCurrentIndex(), whose slot stores the combo box's current text. A
    // column not in the list selects nothing but is still remembered for the next SetColumns().
    m_chosenColumn = column;
}

void ConditionComponentWidget::setOperator(const QString& comparisonOperator)
{
    m_form->operatorComboBox->setCurrentIndex(
        m_form->operatorComboBox->findText(comparisonOperator, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ConditionComponentWidget::setValue(const QString& value)
{
    m_form->valueLineEdit->setText(value);
    // setText() does not emit textEdited, so the slot is called directly to store the value.
    on_valueLineEdit_textEdited(value);
}

QString ConditionComponentWidget::column() const
{
    return m_form->columnsComboBox->currentText();
}

QString ConditionComponentWidget::comparisonOperator() const
{
    return m_form->operatorComboBox->currentText();
}

QString ConditionComponentWidget::value() const
{
    return m_form->valueLineEdit->property(kConditionValueProperty).toString();
}

// Starting from the saved base text keeps earlier values from piling up in the tooltip.
void ConditionComponentWidget::updateValueToolTip(const QString& value)
{
    const QString base = m_form->valueLineEdit->property(kConditionDefaultToolTipProperty).toString();
    m_form->valueLineEdit->setToolTip(value.isEmpty() ? base : base + QLatin1String("\n\n") + value);
}

void ConditionComponentWidget::on_valueLineEdit_textEdited(const QString& text)
{
    m_form->valueLineEdit->setProperty(kConditionValueProperty, text);
    updateValueToolTip(text);
    emit conditionComponentChanged();
}

void ConditionComponentWidget::on_editorsToolButton_clicked()
{
    const QPoint corner = m_form->editorsToolButton->mapToGlobal(QPoint(0, 0));
    // The menu's right edge meets the button's left edge: a button at x 500 and a menu 120 wide
    // give x 380.
    m_editorsMenu->popup(QPoint(corner.x() - m_editorsMenu->sizeHint().width(), corner.y()));
}

void ConditionComponentWidget::on_inlineValueAction_triggered()
{
    m_form->valueLineEdit->clear();
    m_form->valueLineEdit->setFocus();
    on_valueLineEdit_textEdited(QString());
}

void ConditionComponentWidget::on_singleLineTextWithVariableAction_triggered()
{
    const QString editor = QVCore::XMLValues::EDITOR_SLTEXTWITHVAR;
    bool cancelled = false;
    const QString result = TorvexSupportCommon::editPropertyValue(
        editor, value(), tr("Define text with variables"), QString(), &cancelled, nullptr, QStringLiteral("string"),
        editor, QString(), QString(), QString(), QStringLiteral("Database"), nullptr, this);
    if (!cancelled) {
        // The line edit shows only this caption; the result goes into the property that value()
        // reads.
        m_form->valueLineEdit->setText(tr("Single-line text with variables defined"));
        m_form->valueLineEdit->setProperty(kConditionValueProperty, result);
        emit conditionComponentChanged();
    }
    updateValueToolTip(result);
}

void ConditionComponentWidget::on_operatorComboBox_currentIndexChanged(int)
{
    emit conditionComponentChanged();
}

void ConditionComponentWidget::on_columnsComboBox_currentIndexChanged(int)
{
    // Index moves during a refill are not the user's choice; SetColumns() emits the signal for
    // them itself.
    if (m_refilling)
        return;
    m_chosenColumn = m_form->columnsComboBox->currentText();
    emit conditionComponentChanged();
}
