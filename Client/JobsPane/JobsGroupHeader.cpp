/*
 * Keeps the grouping entries, the column entries and the stored settings of the grouped tree in
 * step. A menu click and a call of GroupByClicked both end in onGroupAction. It has
 * applyGroupAction update the entries and write the setting before it emits a signal, so a
 * listener that reads the settings finds the new grouping.
 */
#include "Client/JobsPane/JobsGroupHeader.h"

#include <QAction>
#include <QSettings>
#include <QTreeView>

#include <algorithm>

namespace Client09 {

JobsGroupHeader::JobsGroupHeader(Qt::Orientation orientation, QTreeView* view)
    : JobsBaseHeader(orientation, view)
    , m_treeView(view)
{
}

void JobsGroupHeader::setupColumns(QAbstractItemModel* model)
{
    JobsBaseHeader::setupColumns(model);
    for (QAction* action : groupByActions())
        applyGroupAction(action);
    UpdateSectionsVisibility();
}

void JobsGroupHeader::applyGroupAction(QAction* action)
{
    const int column = groupByActions().indexOf(action);
    if (column < 0)
        return;
    const QString key = columnKeys().at(column);
    QAction* shown = columnActions().at(column);
    if (action->isEnabled()) {
        if (action->isChecked()) {
            shown->setChecked(false);
            shown->setEnabled(false);
        } else {
            shown->setChecked(isColumnShown(key));
            shown->setEnabled(true);
        }
    }
    QSettings().setValue(groupColumnKey(key), action->isChecked());
}

void JobsGroupHeader::onGroupAction(QAction* action)
{
    // A sender that is no action casts to null and ends here, as does an action that is no
    // grouping entry.
    if (!groupByActions().contains(action))
        return;
    applyGroupAction(action);
    const QList<QAction*>& actions = groupByActions();
    // With two columns grouped, unchecking one regroups by the other; unchecking that one too
    // leaves the group mode.
    if (action->isChecked()) {
        emit ReGroupItems();
    } else if (std::any_of(actions.cbegin(), actions.cend(), [](const QAction* each) { return each->isChecked(); })) {
        emit ReGroupItems();
    } else {
        QSettings().setValue(groupModeKey(), false);
        emit ChangeView(false);
        emit SyncTableMenu();
    }
    UpdateSectionsVisibility();
    repaintView();
}

void JobsGroupHeader::GroupByClicked(int column)
{
    // "Job Name" is never grouped.
    QAction* action = groupByActions().value(column);
    if (!action || !action->isEnabled())
        return;
    // setChecked does not emit triggered, so the change is applied by the direct call below.
    action->setChecked(true);
    onGroupAction(action);
}

void JobsGroupHeader::ShowGroupByMenuClick()
{
    onGroupAction(qobject_cast<QAction*>(sender()));
}

void JobsGroupHeader::applySort()
{
    m_treeView->sortByColumn(sortIndicatorSection(), sortIndicatorOrder());
}

void JobsGroupHeader::resizeColumn(int section)
{
    m_treeView->resizeColumnToContents(section);
}

} // namespace Client09
