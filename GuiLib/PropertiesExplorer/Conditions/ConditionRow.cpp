/*
 * Builds one line of a condition and keeps its fields consistent with the left side. A change of
 * the left side runs through leftExpChanged, which looks up the data type and from it renews the
 * operator list, the type label and, where needed, the value editor. A change of the value goes
 * from the editor through sync() into the value property, whose change signal leads to
 * propertyChangedHandler. conditionItem() reads the operator and left side from their widgets but
 * the value from the property, so an edit has to be handed over before it counts. The editor and
 * its property are made and replaced together in buildValueEditor.
 */
#include "GuiLib/PropertiesExplorer/Conditions/ConditionRow.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "GuiLib/PropertiesExplorer/Conditions/ComparisonModel.h"
#include "GuiLib/PropertiesExplorer/Conditions/ConditionTypes.h"
#include "GuiLib/PropertiesExplorer/Variables/VariablesModel.h"
#include "Mantlelib/Fields/FlowObjectField.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorer.h"
#include "TorvexSupportCommon/Properties/EditPropertyValue.h"
#include "TorvexSupportCommon/Properties/GenericProperty.h"
#include "TorvexSupportCommon/Properties/GenericPropertyEditor.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "XmlVocabulary/XMLValues.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QToolButton>
#include <QValidator>

namespace GuiLib {

namespace {

using QVCore::XMLValues;
using TorvexSupportCommon::GenericPropertyEditor;

const QString kComparisonValueTag = QStringLiteral("ComparisonValue");
constexpr int kConditionRowFieldWidth = 130;
constexpr int kConditionRowValueWidth = 200;
constexpr int kConditionRowButtonWidth = 20;

// Whether a field with this validator takes the text as it is; no validator takes any. No text is
// nothing to refuse.
bool takesText(const QValidator* validator, const QString& text)
{
    // validate() may rewrite the text it is given, so it gets a copy. A text that is merely a
    // possible beginning (Intermediate) counts as not taken.
    QString checked = text;
    int position = 0;
    return !validator || text.isEmpty() || validator->validate(checked, position) == QValidator::Acceptable;
}

} // namespace

ConditionRow::ConditionRow(QWidget* parent, const QString& propertyName, bool isOrConnector,
                           const ConditionItem* item, bool firstRow)
    : QWidget(parent)
    , m_propertyName(propertyName)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 1);
    addConnector(isOrConnector, firstRow);
    m_layout->addLayout(leftSideField());
    m_layout->addWidget(operatorChoice());
    if (item) {
        buildValueEditor(editorTypeForDataType(item->dataType), editorForValueKind(item->valueKind), item->value);
        setValueToolTip(item->value);
    } else {
        buildValueEditor(XMLValues::EDITORTYPE_STRING, XMLValues::EDITOR_INLINE, QString());
        m_valueEditor->setToolTip(tr("Specify the right hand side of the condition."));
    }
    m_layout->addWidget(typeLabel());

    // The item's fields are set once all widgets exist, because choosing the operator runs
    // operationChanged, which writes to the type label. The stored operator is appended to the
    // text operators so that it can be selected at all; leftExpChanged then puts in the list of
    // the real type and finds the operator again by its label. The item's data type chose only the
    // first editor: from here on the type looked up for the left side counts, so a variable no
    // longer known makes the line a text line.
    if (item) {
        m_leftSide->setText(item->leftSide);
        m_operators->setStringList(m_operators->stringList() << comparisonOperatorLabel(item->comparisonOperator));
        m_operator->setCurrentIndex(m_operators->rowCount() - 1);
        leftExpChanged();
    }
}

void ConditionRow::addConnector(bool isOrConnector, bool firstRow)
{
    m_connector = new QComboBox(this);
    m_connector->setObjectName(QStringLiteral("connectorChoice"));
    m_connector->setEditable(false);
    m_connector->addItems({tr("----"), tr("AND"), tr("OR")});
    m_connector->setToolTip(tr("Add or remove a condition line."));
    m_connector->setCurrentText(isOrConnector ? tr("OR") : tr("AND"));
    m_connector->setFixedWidth(m_connector->sizeHint().width());
    // Connected after the initial choice, so that setting it does not pass for a change by the
    // user.
    connect(m_connector, &QComboBox::currentIndexChanged, this,
            [this](int index) { operatorChanged(m_connector->itemText(index)); });
    // The first line has no connector: a blank as wide keeps the lines' fields in columns.
    auto* blank = new QLabel(this);
    blank->setFixedWidth(m_connector->sizeHint().width());
    blank->setVisible(firstRow);
    m_connector->setVisible(!firstRow);
    m_layout->addWidget(blank);
    m_layout->addWidget(m_connector);
}

QHBoxLayout* ConditionRow::leftSideField()
{
    m_leftSide = new QLineEdit(this);
    m_leftSide->setObjectName(QStringLiteral("leftSideEdit"));
    m_leftSide->setReadOnly(true);
    TorvexSupportCommon::keepWholeText(m_leftSide);
    m_leftSide->setMinimumWidth(kConditionRowFieldWidth);
    m_leftSide->setFocusPolicy(Qt::NoFocus);
    m_leftSide->setPlaceholderText(tr("<Select a variable>"));
    m_leftSide->setToolTip(
        tr("Specify the left hand side of the condition.\n\nThe left hand side is a text with variables. Click on "
           "the dots or\ndouble-click on the value to change it.\n\nIf the left hand side is a single variable, its "
           "type will be used\nfor determining available comparison operators. In case the left\nhand side "
           "contains text with one or more variables, the text\nmatching operators will be available."));
    // The field is read-only and takes no focus; a double-click reaches the row through
    // eventFilter.
    m_leftSide->installEventFilter(this);
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("leftSideButton"));
    button->setIcon(QIcon(QStringLiteral(":/Images/ellipsis.png")));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setToolTip(tr("Click here to edit the left hand side of the condition."));
    button->setMaximumSize(kConditionRowButtonWidth, m_leftSide->sizeHint().height());
    connect(button, &QToolButton::clicked, this, &ConditionRow::changeLeftSideExp);
    auto* field = new QHBoxLayout;
    field->setContentsMargins(0, 0, 0, 0);
    field->setSpacing(0);
    field->addWidget(m_leftSide);
    field->addWidget(button);
    return field;
}

QComboBox* ConditionRow::operatorChoice()
{
    m_operator = new QComboBox(this);
    m_operator->setObjectName(QStringLiteral("operatorChoice"));
    m_operator->setEditable(false);
    m_operator->setMinimumWidth(kConditionRowFieldWidth);
    m_operator->setToolTip(tr("Specify the comparison operator to be used."));
    m_operators = new QStringListModel(ComparisonModel::instance()->operators(0), m_operator);
    m_operator->setModel(m_operators);
    // Connected only after setModel(), which selects the first entry: operationChanged would
    // otherwise run while m_typeLabel is not yet set, as typeLabel() comes later in the
    // constructor.
    connect(m_operator, &QComboBox::currentIndexChanged, this,
            [this](int index) { operationChanged(m_operator->itemText(index)); });
    return m_operator;
}

QLabel* ConditionRow::typeLabel()
{
    m_typeLabel = new QLabel(VariablesModel::typeName(0), this);
    m_typeLabel->setObjectName(QStringLiteral("typeLabel"));
    // As wide as the widest type it can name, so that the line need not grow when its type changes.
    int widest = 40;
    for (const QString& name : {VariablesModel::typeName(0), VariablesModel::typeName(2), VariablesModel::typeName(3),
             VariablesModel::typeName(4), VariablesModel::typeName(5), tr("RegExp")})
        widest = qMax(widest, m_typeLabel->fontMetrics().horizontalAdvance(name) + 1);
    m_typeLabel->setMinimumWidth(widest);
    m_typeLabel->setToolTip(tr("The type of the left and right hand parts of the condition. This type is\nused by "
                               "Torvex when evaluating the condition."));
    return m_typeLabel;
}

ConditionRow::~ConditionRow()
{
    // m_valueProperty goes with the members, before QWidget deletes the child editor, so an open
    // edit has to be handed over here.
    releaseValueFocus();
}

void ConditionRow::releaseValueFocus()
{
    // A focused in-place editor hands its edit over when it loses the focus; it must do so while
    // it, its property and this row still exist.
    QWidget* focused = QApplication::focusWidget();
    if (focused && m_valueEditor->isAncestorOf(focused))
        focused->clearFocus();
}

void ConditionRow::buildValueEditor(const QString& editorType, const QString& currentEditor, const QString& value)
{
    // The place is read before the old editor goes, since the layout forgets a deleted widget. On
    // the first build the layout holds the blank, the connector, the left side and the operator,
    // so the editor goes in at 4; a rebuild finds it at 4 again, before the type label.
    const int position = m_valueEditor ? m_layout->indexOf(m_valueEditor) : m_layout->count();
    delete m_valueEditor;
    m_valueProperty.reset();

    QString type = editorType;
    QStringList editors{XMLValues::EDITOR_INLINE, XMLValues::EDITOR_SLTEXTWITHVAR, XMLValues::EDITOR_SCRIPTEXP};
    // A date is kept as a string property that offers the calendar as a fourth editor beside the
    // usual three.
    if (type == XMLValues::EDITORTYPE_DATE) {
        type = XMLValues::EDITORTYPE_STRING;
        editors << XMLValues::EDITOR_CALENDARDATE;
    }
    // Named as the user reads it: a value typed that the line cannot take is refused by this name.
    const auto makeProperty = [&](const QString& taken) {
        return TorvexSupportCommon::createGenericProperty(editors.join(QLatin1Char(';')), type, taken, QString(),
                                                          tr("Value"), kComparisonValueTag, QString(), QString(),
                                                          currentEditor, nullptr, false);
    };
    m_valueProperty.reset(makeProperty(value));
    // A value the field of this type cannot take (a text on a line that has become a number line) is
    // no value of the line: the field shows it refused, as if it had been typed, until it is mended.
    const bool refused = currentEditor == XMLValues::EDITOR_INLINE && !takesText(m_valueProperty->validator(), value);
    // The first property served to ask its validator; an empty one replaces it before anything is
    // connected, so the refused text never becomes the line's value.
    if (refused)
        m_valueProperty.reset(makeProperty(QString()));
    m_valueProperty->connectPropertyChanged(this, SLOT(propertyChangedHandler()), false);
    m_valueEditor = m_valueProperty->createEditor(this, this, SLOT(sync()));
    m_valueEditor->setObjectName(QStringLiteral("valueEditor"));
    if (auto* editor = qobject_cast<GenericPropertyEditor*>(m_valueEditor)) {
        editor->setButtonMaximumSize(kConditionRowButtonWidth, m_leftSide->sizeHint().height());
        editor->setPlaceholderText(tr("<Specify a value>"));
        // A number typed out of range, or none, shows red with the range at the field; the line
        // keeps its value meanwhile, and the dialog's Return and OK hold.
        connect(editor, &GenericPropertyEditor::lineTextEdited, this,
                [this] { TorvexSupportCommon::PropertiesExplorer::showRefusal(m_valueProperty.get(), m_valueEditor); });
    }
    m_valueEditor->setMinimumWidth(kConditionRowValueWidth);
    m_layout->insertWidget(position, m_valueEditor);
    // setText() does not count as typing and clears the modified flag, so the flag is set after it
    // and the refusal is shown by a direct call.
    if (auto* field = m_valueEditor->findChild<QLineEdit*>(); refused && field) {
        field->setText(value);
        field->setModified(true);
        TorvexSupportCommon::PropertiesExplorer::showRefusal(m_valueProperty.get(), m_valueEditor);
    }
}

void ConditionRow::setValueToolTip(const QString& shownValue)
{
    m_valueEditor->setToolTip(tr("The right hand side of the condition:\n\n%1").arg(shownValue));
}

ConditionItem ConditionRow::conditionItem() const
{
    ConditionItem item;
    item.leftSide = m_leftSide->text();
    item.comparisonOperator = comparisonOperatorId(m_operator->currentText());
    item.dataType = m_dataType;
    const QString editor = m_valueProperty->editor();
    // Any other editor, the calendar included, counts as a value typed in place (0).
    item.valueKind = editor == XMLValues::EDITOR_SLTEXTWITHVAR ? 1 : editor == XMLValues::EDITOR_SCRIPTEXP ? 2 : 0;
    // A Boolean line compares with True or False alone: whatever was typed before is not its value.
    if (item.valueKind != 0 || m_dataType != 2)
        item.value = m_valueProperty->value().toString();
    return item;
}

int ConditionRow::isOr() const
{
    // "----" would read as OR too, but operatorChanged has the line removed from the list before
    // the connectors are read again.
    return m_connector->currentText() != tr("AND") ? 1 : 0;
}

void ConditionRow::operatorChanged(const QString& text)
{
    if (text == tr("----"))
        emit remove(this);
    else
        emit opChanged();
    // Sent after a removal as well, so that listeners read the condition without this line.
    emit conditionChanged();
}

void ConditionRow::operationChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    // Operators 7 and 8 show "RegExp" in place of the type name; m_dataType, and with it the
    // item's data type, stays as it is.
    const bool regExp = text == comparisonOperatorLabel(7) || text == comparisonOperatorLabel(8);
    m_typeLabel->setText(regExp ? tr("RegExp") : VariablesModel::typeName(m_dataType));
    emit conditionChanged();
}

void ConditionRow::changeLeftSideExp()
{
    bool cancelled = false;
    const QString text = TorvexSupportCommon::editPropertyValue(
        XMLValues::EDITOR_SLTEXTWITHVAR, m_leftSide->text(), tr("Define text with variables"), QString(), &cancelled,
        nullptr, XMLValues::EDITORTYPE_STRING, XMLValues::EDITOR_SLTEXTWITHVAR, QString(), QString(), QString(),
        m_propertyName, nullptr, this);
    if (cancelled)
        return;
    m_leftSide->setText(text);
    // Setting the text alone starts nothing, so the dependent fields are brought up to date by
    // this call.
    leftExpChanged();
}

void ConditionRow::leftExpChanged()
{
    const QString name = singleVariableName(m_leftSide->text());
    // Set before the operator is chosen below, because operationChanged reads it for the type
    // label.
    m_dataType = name.isEmpty() ? 0 : variableDataType(name);

    const QString kept = m_operator->currentText();
    const QStringList operators = ComparisonModel::instance()->operators(m_dataType);
    m_operators->setStringList(operators);
    // Replacing the list loses the choice, so it is restored by label. An operator the new type
    // does not offer gives index -1, which qMax turns into 0, the first operator.
    m_operator->setCurrentIndex(qMax(0, operators.indexOf(kept)));

    const QString editorType = editorTypeForDataType(m_dataType);
    // Only a value typed in place is rebuilt; a text with variables or a script keeps its editor.
    // Going from type 0 to 3 asks for "number" instead of "string" and rebuilds, while 3 to 4
    // stays "number" and keeps the field.
    if (m_valueProperty->editorType() != editorType && m_valueProperty->editor() == XMLValues::EDITOR_INLINE) {
        // What the field shows goes over to the new field (a text being typed is handed over as the
        // field lets go of the focus): a text it refused too, which the new field may take.
        releaseValueFocus();
        const QLineEdit* field = m_valueEditor->findChild<QLineEdit*>();
        // A refused text exists only in the field, never in the property, so it has to be read
        // before buildValueEditor deletes the field.
        const QString shown = field && !FieldRefusal::refusal(field).isEmpty() ? field->text()
                                                                               : m_valueProperty->value().toString();
        buildValueEditor(editorType, XMLValues::EDITOR_INLINE, shown);
    }
    // Set on each call, since a rebuilt editor starts without this state and a hidden one must
    // return when the type is no longer Boolean.
    m_valueEditor->setVisible(m_dataType != 2);
}

void ConditionRow::propertyChangedHandler()
{
    const QString value = m_valueProperty->value().toString();
    // For a script the tooltip shows just the body of the expression, not the whole stored value.
    const bool script = m_valueProperty->editor() == XMLValues::EDITOR_SCRIPTEXP;
    setValueToolTip(script ? QVCore::FlowObjectField::GetScriptExpressionBody(value) : value);
    emit conditionChanged();
}

void ConditionRow::sync()
{
    // Called through the slot given to createEditor(); a value changed by this comes back through
    // propertyChangedHandler.
    m_valueProperty->setModelData(m_valueEditor);
}

bool ConditionRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_leftSide && event->type() == QEvent::MouseButtonDblClick) {
        changeLeftSideExp();
        // Consumed, so that the line edit does not also select a word on the double-click.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace GuiLib
