#include "Client/JobsPane/JobGroupFilterModel.h"

namespace Client09 {

JobGroupFilterModel::JobGroupFilterModel(QObject* parent)
    : JobFilterModel(parent)
{
}

bool JobGroupFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    JobInfo09 buffer;
    const JobInfo09* job = sourceRecord(index, buffer);
    if (job && !job->name.isEmpty())
        return acceptsJob(*job);
    // A group row.
    const int rows = sourceModel()->rowCount(index);
    if (rows == 0)
        return true;
    for (int row = 0; row < rows; ++row) {
        if (filterAcceptsRow(row, index))
            return true;
    }
    return false;
}

} // namespace Client09
