/*
 * Connects the header's menu entries and sort and resize hooks to the table view. A picked
 * grouping entry is stored as the group mode and passed on through signals, while SyncMenu sets
 * the entries again from isColumnShown and then lets the sections follow.
 */
#include "Client/JobsPane/JobsTableHeader.h"

#include <QAction>
#include <QSettings>
#include <QTableView>

namespace Client09 {

JobsTableHeader::JobsTableHeader(Qt::Orientation orientation, QTableView* view)
    : JobsBaseHeader(orientation, view)
    , m_tableView(view)
{
}

void JobsTableHeader::ShowGroupByMenuClick()
{
    auto* action = qobject_cast<QAction*>(sender());
    const int column = groupByActions().indexOf(action);
    if (column < 0 || !action->isChecked())
        return;
    QSettings().setValue(groupModeKey(), true);
    // Unchecked before the signals go out, so whatever they trigger finds no grouping checked
    // here.
    action->setChecked(false);
    emit ChangeView(true);
    emit ClickGroupBy(column);
    repaintView();
}

void JobsTableHeader::SyncMenu()
{
    if (!m_tableView->model())
        return;
    for (int column = 0; column < columnActions().size(); ++column) {
        // Column 0 keeps its visibility entry as it is; only its grouping entry is reset.
        if (column > 0)
            columnActions().at(column)->setChecked(isColumnShown(columnKeys().at(column)));
        groupByActions().at(column)->setChecked(false);
    }
    UpdateSectionsVisibility();
}

void JobsTableHeader::applySort()
{
    m_tableView->sortByColumn(sortIndicatorSection(), sortIndicatorOrder());
}

void JobsTableHeader::resizeColumn(int section)
{
    m_tableView->resizeColumnToContents(section);
}

} // namespace Client09
