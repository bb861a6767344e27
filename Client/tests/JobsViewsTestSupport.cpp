#include "JobsViewsTestSupport.h"

#include "JobsTestSupport.h"

#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/JobsPane/JobsTableHeader.h"

#include <QSortFilterProxyModel>

namespace JobsViewsTest {

JobInfo09 jobOn(ulong connectionId, const QString& prefix, int status, const QString& serverName)
{
    JobInfo09 job = JobsTest::serverJob(connectionId, prefix, status);
    job.serverName = serverName;
    return job;
}

void setUpProxy(QSortFilterProxyModel& proxy, QAbstractItemModel* source)
{
    proxy.setDynamicSortFilter(true);
    proxy.setSortRole(Client09::JobSortRole);
    proxy.setSourceModel(source);
}

Table::Table(int width, int height)
{
    setUpProxy(proxy, &jobs);
    view.setJobsModel(&proxy);
    view.resize(width, height);
}

Client09::JobsTableHeader& Table::header()
{
    return *view.jobsHeader();
}

QModelIndex groupRow(const QAbstractItemModel& model, const QString& key, const QModelIndex& parent)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data(Client09::GroupKeyRole).toString() == key)
            return index;
    }
    return QModelIndex();
}

} // namespace JobsViewsTest
