/*
 * Builds the rows of the filter editor as a tree of widgets that mirrors the filter document, and
 * writes that tree back into XML. A root row holds the top group, a group holds a head line
 * followed by rules and further groups, and each row knows its level, which sets its indent and
 * limits the nesting. Button clicks in a rule become signals to the group that holds it, and the
 * group changes its own form layout. In a rule, the attribute decides the operators, and both
 * together decide how the value is entered.
 */
#include "Client/FiltersPane/CustomFilterRow.h"

#include "Client/FiltersPane/CustomFilterDialogTool.h"
#include "Client/FiltersPane/CustomFilterFile.h"
#include "Client/FiltersPane/CustomFilterValueWidget.h"
#include "Client/FiltersPane/FilterWidgetHelpers.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolButton>

namespace Client09 {

namespace {

constexpr int kIndentWidth = 15;

// Each step is at least 15 pixels wide, so a rule at level 2 starts 30 pixels in, before the
// layout's own spacing.
void addIndent(QHBoxLayout* line, unsigned int steps)
{
    for (unsigned int i = 0; i < steps; ++i)
        line->addSpacerItem(new QSpacerItem(kIndentWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
}

QHBoxLayout* newLine()
{
    auto* line = new QHBoxLayout;
    // Without this, the style's margins would be added around every line, and at each level of
    // nesting again.
    line->setContentsMargins(0, 0, 0, 0);
    return line;
}

QToolButton* newIconButton(const QString& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

CustomFilterMatchCriteriaRow::CustomFilterMatchCriteriaRow(unsigned int indent, CustomFilterDialogTool* tool,
    const QString& matchValue, QWidget* parent)
    : CustomFilterRowBase(parent)
    , m_matchBox(new QComboBox(this))
    , m_tool(tool)
{
    QHBoxLayout* line = newLine();
    setLayout(line);
    addIndent(line, indent);
    // The values go in as item data beside the shown texts, so the document gets "and" or "or"
    // whatever the display language.
    const QStringList values = m_tool->matchValues();
    fillComboBox(m_matchBox, m_tool->shownTexts(values), values);
    if (!matchValue.isEmpty())
        selectComboData(m_matchBox, matchValue);
    line->addWidget(m_matchBox);
    line->addWidget(new QLabel(tr("of the following rules:"), this));
    line->addStretch(1);
}

// The element passed in is the group's own, not the one around it, so the row sets an attribute
// and adds no element.
void CustomFilterMatchCriteriaRow::writeXml(QDomElement& parent)
{
    parent.setAttribute(QStringLiteral("op"), m_matchBox->currentData().toString());
}

CustomFilterRow::CustomFilterRow(unsigned int level, CustomFilterDialogTool* tool, QWidget* parent)
    : CustomFilterRowBase(parent)
    , m_level(level)
    , m_formLayout(new QFormLayout(this))
    , m_tool(tool)
{
    m_formLayout->setContentsMargins(0, 0, 0, 0);
}

CustomFilterRow::CustomFilterRow(unsigned int level, CustomFilterDialogTool* tool, bool isGroup, QWidget* parent)
    : CustomFilterRow(level, tool, parent)
{
    // The root holds exactly one group and does not connect to its signals, so the top group can
    // ask to be deleted but nothing happens. Whatever isGroup says is ignored at this level.
    if (level == 0) {
        addChild(new CustomFilterRow(1, tool, true, this));
    } else if (isGroup) {
        addChild(new CustomFilterMatchCriteriaRow(level, tool, QString(), this));
        auto* rule = new CustomFilterRow(level + 1, tool, false, this);
        addChild(rule);
        connectChild(rule);
    } else {
        buildRuleLine();
    }
}

CustomFilterRow::CustomFilterRow(unsigned int level, CustomFilterDialogTool* tool, const QDomElement& element,
    bool isGroup, QWidget* parent)
    : CustomFilterRow(level, tool, parent)
{
    if (level == 0) {
        // The same element is handed on, so the root must be given the element of the top group,
        // the one that carries "op".
        addChild(new CustomFilterRow(1, tool, element, true, this));
    } else if (isGroup) {
        addChild(new CustomFilterMatchCriteriaRow(level, tool, element.attribute(QStringLiteral("op")), this));
        for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
            const QDomElement child = node.toElement();
            // Comments and text between the rules are not elements and get no row.
            if (child.isNull())
                continue;
            // At level 63 a child with children becomes a group at level 64; at level 64 it is
            // read as a rule at level 65. A group element without child nodes is read as a rule
            // too.
            const bool childIsGroup = child.hasChildNodes() && level < unsigned(kMaxFilterGroupDepth);
            auto* row = new CustomFilterRow(level + 1, tool, child, childIsGroup, this);
            addChild(row);
            if (!childIsGroup)
                connectChild(row);
        }
    } else {
        buildRuleLine();
        readRule(element);
    }
}

void CustomFilterRow::buildRuleLine()
{
    QHBoxLayout* line = newLine();
    addIndent(line, m_level);
    m_attributeBox = new QComboBox(this);
    const QStringList attributes = m_tool->attributeKeys();
    fillComboBox(m_attributeBox, m_tool->shownTexts(attributes), attributes);
    m_operatorBox = new QComboBox(this);
    m_valueWidget = new CustomFilterValueWidget(CustomFilterValueWidget::TextPage, this);
    m_removeButton = newIconButton(QStringLiteral(":/PxClient/Images/img_Remove.png"), this);
    m_addButton = newIconButton(QStringLiteral(":/PxClient/Images/img_Add.png"), this);
    m_addGroupButton = new QToolButton(this);
    m_addGroupButton->setText(QStringLiteral("..."));
    // A group added here would stand at this rule's level.
    m_addGroupButton->setEnabled(m_level <= unsigned(kMaxFilterGroupDepth));

    line->addWidget(m_attributeBox, 1);
    line->addWidget(m_operatorBox, 1);
    line->addWidget(m_valueWidget);
    line->addWidget(m_removeButton);
    line->addWidget(m_addButton);
    line->addWidget(m_addGroupButton);
    addIndent(line, 1);
    m_formLayout->addRow(line);

    connect(m_addButton, &QToolButton::clicked, this, &CustomFilterRow::DoAddRow);
    connect(m_removeButton, &QToolButton::clicked, this, &CustomFilterRow::DoDeleteRow);
    connect(m_addGroupButton, &QToolButton::clicked, this, &CustomFilterRow::DoAddConditionRow);
    connect(m_attributeBox, &QComboBox::currentIndexChanged, this, &CustomFilterRow::FilterAttributesCBChanged);
    connect(m_operatorBox, &QComboBox::currentIndexChanged, this, &CustomFilterRow::FilterConditionsCBChanged);
    // Comes after the connections, so a change of index already runs FilterAttributesCBChanged().
    // Starting from no selection also matters to readRule(): choosing even the first attribute is
    // then a change, and an unchanged index would emit no signal.
    m_attributeBox->setCurrentIndex(-1);
}

void CustomFilterRow::readRule(const QDomElement& element)
{
    // Through the ordinary signals, so that the operators and the value page follow.
    selectComboData(m_attributeBox, element.attribute(QStringLiteral("attr")));
    // Only after the attribute, because its change fills this box with the operators to choose
    // from.
    selectComboData(m_operatorBox, element.attribute(QStringLiteral("op")));
    // Last, because a change of attribute resets the value widget, and so does an operator that
    // has an override key.
    m_valueWidget->setValue(element.attribute(QStringLiteral("val")));
}

void CustomFilterRow::addChild(CustomFilterRowBase* child)
{
    // Adding a single widget makes it span both columns, which is the role writeXml() looks under.
    m_formLayout->addRow(child);
}

void CustomFilterRow::connectChild(CustomFilterRow* child)
{
    connect(child, &CustomFilterRow::AddRowSignal, this, &CustomFilterRow::AddRow);
    connect(child, &CustomFilterRow::DeleteRowSignal, this, &CustomFilterRow::DeleteRow);
}

void CustomFilterRow::writeXml(QDomElement& parent)
{
    // Copies of a QDomDocument share the same document, so elements created through this one
    // belong to the parent's tree.
    QDomDocument document = parent.ownerDocument();
    if (isRule()) {
        const QString attribute = m_attributeBox->currentData().toString();
        QDomElement rule = document.createElement(QStringLiteral("Exp"));
        rule.setAttribute(QStringLiteral("attr"), attribute);
        rule.setAttribute(QStringLiteral("op"), m_operatorBox->currentData().toString());
        rule.setAttribute(QStringLiteral("val"), m_valueWidget->value());
        rule.setAttribute(QStringLiteral("vtype"), m_tool->valueType(attribute));
        parent.appendChild(rule);
    }
    QDomElement group;
    // A rule has a single row, which holds a layout and no widget, so this loop finds no child and
    // adds nothing more for it.
    for (int row = 0; row < m_formLayout->rowCount(); ++row) {
        const QLayoutItem* item = m_formLayout->itemAt(row, QFormLayout::SpanningRole);
        auto* child = item ? qobject_cast<CustomFilterRowBase*>(item->widget()) : nullptr;
        if (!child)
            continue;
        // The root adds no element of its own: its group writes straight into the caller's
        // element.
        if (m_level == 0) {
            child->writeXml(parent);
            continue;
        }
        // The group element is made for the first child found. That is the head line, which puts
        // "op" on it before the rules are appended in row order.
        if (group.isNull())
            group = document.createElement(QStringLiteral("Lop"));
        child->writeXml(group);
    }
    if (!group.isNull())
        parent.appendChild(group);
}

void CustomFilterRow::DoAddRow()
{
    emit AddRowSignal(false, this);
}

void CustomFilterRow::DoDeleteRow()
{
    setFocus(Qt::OtherFocusReason);
    emit DeleteRowSignal(this);
}

void CustomFilterRow::DoAddConditionRow()
{
    emit AddRowSignal(true, this);
}

void CustomFilterRow::AddRow(bool isGroup, CustomFilterRow* sender)
{
    int row = -1;
    QFormLayout::ItemRole role;
    // A sender that is not in this layout leaves the row at -1 and is ignored below.
    m_formLayout->getWidgetPosition(sender, &row, &role);
    // The new row takes the sender's level. A rule at level 65 sits in the deepest group and may
    // get another rule beside it, but a group there would be one too many.
    if (row < 0 || (isGroup && sender->level() > unsigned(kMaxFilterGroupDepth)))
        return;
    auto* added = new CustomFilterRow(sender->level(), m_tool, isGroup, this);
    // Directly below the sender: from row 2, the new one becomes row 3 and later rows move down.
    m_formLayout->insertRow(row + 1, added);
    connectChild(added);
}

void CustomFilterRow::DeleteRow(CustomFilterRow* row)
{
    const int rows = m_formLayout->rowCount();
    // The head line counts as a row, so two rows mean one rule is left. Taking it out would leave
    // a group with a head line and nothing to add rules from.
    if (rows <= 2) {
        // The group's last rule: the group itself goes, if its parent lets it.
        if (rows == 2 && m_level > 0)
            emit DeleteRowSignal(this);
        return;
    }
    setFocus(Qt::OtherFocusReason);
    // takeRow() leaves the widget alive, where removeRow() would delete it at once. That matters
    // because the row's own signal, started by a click on its button, is still being delivered.
    const QFormLayout::TakeRowResult taken = m_formLayout->takeRow(row);
    // The layout items now belong to this function. Deleting them does not delete the widget, and
    // the label item is null for a spanning row, which delete allows.
    delete taken.labelItem;
    delete taken.fieldItem;
    // The deletion waits for the event loop, so the row is hidden now to leave the display at
    // once.
    row->hide();
    row->deleteLater();
}

void CustomFilterRow::FilterAttributesCBChanged(int index)
{
    // Refilling the box changes its index, which would run FilterConditionsCBChanged() on a
    // half-filled list. The value widget is set once, at the end.
    const QSignalBlocker blocker(m_operatorBox);
    const QStringList operators = m_tool->operatorsForAttribute(m_attributeBox->itemData(index).toString());
    fillComboBox(m_operatorBox, m_tool->shownTexts(operators), operators);
    m_valueWidget->reset();
    SetValueWidget(m_operatorBox->currentData().toString());
}

void CustomFilterRow::FilterConditionsCBChanged(int index)
{
    // An index of -1 gives an empty operator, and SetValueWidget() then looks up the value type
    // alone.
    SetValueWidget(m_operatorBox->itemData(index).toString());
}

void CustomFilterRow::SetValueWidget(const QString& op)
{
    const QString attribute = m_attributeBox->currentData().toString();
    // The two texts are joined without a separator, so the order matters: operator first, then
    // value type.
    const QString overrideKey = op + m_tool->valueType(attribute);
    QStringList choices;
    if (m_tool->hasOverrideKey(overrideKey)) {
        // Only an override clears the value here. Switching between ordinary operators of the same
        // attribute does not reset what was typed.
        m_valueWidget->reset();
        m_valueWidget->setPage(m_tool->pageForKey(overrideKey));
        m_valueWidget->setValidator(m_tool->validatorForKey(overrideKey));
        choices = m_tool->choicesForKey(overrideKey);
    } else {
        m_valueWidget->setPage(m_tool->pageForAttribute(attribute));
        m_valueWidget->setValidator(m_tool->validatorForAttribute(attribute));
        choices = m_tool->choicesForAttribute(attribute);
    }
    m_valueWidget->setChoices(m_tool->shownTexts(choices), choices);
}

} // namespace Client09
