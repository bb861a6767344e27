#pragma once

#include "Client/JobsPane/JobsBaseHeader.h"

class QTreeView;

namespace Client09 {

// The grouped jobs tree's header: its "Group by Columns" entries stay checked while the jobs are
// grouped by them. A grouped column is hidden and cannot be shown. Each change is stored
// ("JobsPane/ShownColumnGroup/<column>") and asks for a regrouping (ReGroupItems); removing the
// last grouping stores the end of the group mode and asks for the table (ChangeView(false)), whose
// header then reads its menus again (SyncTableMenu).
class JobsGroupHeader : public JobsBaseHeader
{
    Q_OBJECT

public:
    JobsGroupHeader(Qt::Orientation orientation, QTreeView* view);

    // The base set-up, then each grouping entry applied to the column entries.
    void setupColumns(QAbstractItemModel* model) override;

signals:
    void ReGroupItems();
    void SyncTableMenu();

public slots:
    // The table's header picked the column: it is grouped here too.
    void GroupByClicked(int column);

protected slots:
    void ShowGroupByMenuClick() override;

protected:
    void applySort() override;
    void resizeColumn(int section) override;

private:
    // A grouped column's entry is unchecked and disabled; an ungrouped one follows its setting.
    void applyGroupAction(QAction* action);
    void onGroupAction(QAction* action);

    QTreeView* m_treeView;
};

} // namespace Client09
