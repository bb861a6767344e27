/*
 * Builds the chooser table's column menu and controls the visual order of its columns. The
 * constructor makes one checkable action per model column, so the model needs its column titles
 * before the header is built; a later click finds its column through the action's place in that
 * list. Columns are addressed by logical index, and a move goes through moveSection(), whose
 * sectionMoved signal brings in checkIconFirst().
 */
#include "Client/Submitting/SelectSPHeader.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>

namespace Client09 {

SelectSPHeader::SelectSPHeader(Qt::Orientation orientation, QTableView* table, QStandardItemModel* model)
    : QHeaderView(orientation, table), m_table(table), m_contextMenu(new QMenu(this))
{
    auto* showColumns = new QMenu(tr("Show Columns"), this);
    for (int column = 0; column < model->columnCount(); ++column) {
        auto* action = new QAction(model->headerData(column, Qt::Horizontal).toString(), this);
        action->setCheckable(true);
        action->setChecked(true);
        action->setEnabled(column != 0);
        connect(action, &QAction::triggered, this, &SelectSPHeader::showColumnClick);
        m_columnActions.append(action);
        showColumns->addAction(action);
    }
    showColumns->addSeparator();
    QAction* resetHidden = showColumns->addAction(tr("Reset Hidden Columns"));
    connect(resetHidden, &QAction::triggered, this, &SelectSPHeader::resetHiddenColumns);
    m_contextMenu->addMenu(showColumns);
    QAction* resetOrder = m_contextMenu->addAction(tr("Reset Ordering"));
    connect(resetOrder, &QAction::triggered, this, &SelectSPHeader::resetColOrder);
    connect(this, &QHeaderView::sectionMoved, this, &SelectSPHeader::checkIconFirst);
}

void SelectSPHeader::contextMenuEvent(QContextMenuEvent* event)
{
    m_contextMenu->popup(event->globalPos());
}

void SelectSPHeader::showColumnClick()
{
    auto* action = qobject_cast<QAction*>(sender());
    const int column = int(m_columnActions.indexOf(action));
    if (column < 0)
        return;
    setSectionHidden(column, !action->isChecked());
    m_table->resizeColumnToContents(column);
}

void SelectSPHeader::resetHiddenColumns()
{
    for (int column = 0; column < m_columnActions.size(); ++column) {
        showSection(column);
        // setChecked() does not emit triggered, so showColumnClick() is not run from here and
        // showSection() has to show the column.
        m_columnActions.at(column)->setChecked(true);
        m_columnActions.at(column)->setEnabled(column != 0);
        m_table->resizeColumnToContents(column);
    }
}

void SelectSPHeader::resetColOrder()
{
    // Columns are placed from left to right, so those already placed stay put: from the order 0,
    // 2, 1 column 1 moves from place 2 to place 1, and column 2 is then right too.
    for (int column = 0; column < count(); ++column) {
        if (visualIndex(column) != column)
            moveSection(visualIndex(column), column);
        m_table->resizeColumnToContents(column);
    }
}

void SelectSPHeader::checkIconFirst(int, int, int)
{
    // moveSection() emits sectionMoved and so enters this slot again; by then column 0 is first,
    // which ends the recursion.
    if (count() > 0 && visualIndex(0) != 0)
        moveSection(visualIndex(0), 0);
}

} // namespace Client09
