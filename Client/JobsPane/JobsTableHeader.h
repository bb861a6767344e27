#pragma once

#include "Client/JobsPane/JobsBaseHeader.h"

class QTableView;

namespace Client09 {

// The job table's header. Its grouping entries only start grouping: picking one asks for the
// grouped view (ChangeView, then ClickGroupBy with the column) and leaves the entry unchecked.
class JobsTableHeader : public JobsBaseHeader
{
    Q_OBJECT

public:
    JobsTableHeader(Qt::Orientation orientation, QTableView* view);

public slots:
    // The grouped view ended its grouping: the shown columns are read again, no grouping is checked.
    void SyncMenu();

protected slots:
    void ShowGroupByMenuClick() override;

protected:
    void applySort() override;
    void resizeColumn(int section) override;

private:
    QTableView* m_tableView;
};

} // namespace Client09
