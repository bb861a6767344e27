/*
 * Keeps a condition's lines in m_rows and in a layout whose last entry is the adder choice. Lines
 * come from the given items or from the adder, both by way of addRow; a line asks for its own
 * removal by signal, and deleteRow takes it out. Items and connectors are gathered from the rows
 * whenever they are asked for, so no second copy has to be kept in step.
 */
#include "GuiLib/PropertiesExplorer/Conditions/ConditionList.h"

#include "GuiLib/PropertiesExplorer/Conditions/ConditionRow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace GuiLib {

ConditionList::ConditionList(const QList<ConditionItem>& items, const QList<int>& connectors,
                             const QString& propertyName, QWidget* parent)
    : QWidget(parent)
    , m_propertyName(propertyName)
{
    m_adder = new QComboBox(this);
    m_adder->setObjectName(QStringLiteral("adderChoice"));
    m_adder->setEditable(false);
    m_adder->addItems({tr("----"), tr("AND"), tr("OR")});
    m_adder->setToolTip(tr("Add or remove a condition line."));
    m_adder->setFixedWidth(m_adder->sizeHint().width());
    connect(m_adder, &QComboBox::currentIndexChanged, this, [this](int index) { insertRow(m_adder->itemText(index)); });

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_rowsLayout = new QVBoxLayout(panel);
    m_rowsLayout->addWidget(m_adder);

    if (items.isEmpty()) {
        addRow(new ConditionRow(panel, m_propertyName, false, nullptr, true));
    } else {
        addRow(new ConditionRow(panel, m_propertyName, false, &items.at(0), true));
        // Line i takes connectors[i - 1]; an entry missing from a short list reads as 0 and so
        // gives AND.
        for (int i = 1; i < items.size(); ++i)
            addRow(new ConditionRow(panel, m_propertyName, connectors.value(i - 1) == Condition::Or, &items.at(i),
                                    false));
    }
    checkDifferentOperators();
    m_rowsLayout->setSpacing(4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(tr("Condition"), this));
    layout->addWidget(panel);
}

void ConditionList::addRow(ConditionRow* row)
{
    m_rows.append(row);
    // The adder stays last: with the adder and two lines count() is 3, and the new line goes in at
    // 2.
    m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
    connect(row, &ConditionRow::remove, this, &ConditionList::deleteRow);
    connect(row, &ConditionRow::opChanged, this, &ConditionList::checkDifferentOperators);
    connect(row, &ConditionRow::conditionChanged, this, &ConditionList::conditionChanged);
    checkDifferentOperators();
    adjustSize();
}

QList<ConditionItem> ConditionList::conditionItems() const
{
    QList<ConditionItem> items;
    for (const ConditionRow* row : m_rows)
        items.append(row->conditionItem());
    return items;
}

QList<int> ConditionList::connectors() const
{
    QList<int> connectors;
    // The first line's connector joins nothing, so its entry is dropped: three lines reading 0, 0,
    // 1 give [0, 1]. There must be a line in m_rows when this runs, which is why addRow appends
    // before it checks.
    for (const ConditionRow* row : m_rows)
        connectors.append(row->isOr());
    connectors.removeFirst();
    return connectors;
}

void ConditionList::checkDifferentOperators()
{
    const QList<int> joins = connectors();
    // [0, 1, 0] is mixed, as its first value occurs twice among three.
    const bool different = !joins.isEmpty() && joins.count(joins.first()) != joins.size();
    emit haveDifferentOperators(different);
}

void ConditionList::insertRow(const QString& text)
{
    if (text == tr("----"))
        return;
    addRow(new ConditionRow(m_rowsLayout->parentWidget(), m_propertyName, text != tr("AND"), nullptr, false));
    m_adder->setCurrentIndex(0);
    emit conditionChanged();
}

void ConditionList::deleteRow(ConditionRow* row)
{
    if (!m_rows.removeOne(row))
        return;
    m_rowsLayout->removeWidget(row);
    row->hide();
    // The row is still inside its operatorChanged() and emits conditionChanged after this slot
    // returns, so it must not be deleted here. Being out of m_rows already, it no longer counts in
    // what the listeners then read.
    row->deleteLater();
    checkDifferentOperators();
    adjustSize();
}

} // namespace GuiLib
