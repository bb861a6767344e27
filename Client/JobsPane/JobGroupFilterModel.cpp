#include "Client/JobsPane/JobGroupFilterModel.h"

#include "Client/JobsPane/JobGroupNode.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobsGroupModel.h"

namespace Client09 {

JobGroupFilterModel::JobGroupFilterModel(QObject* parent)
    : JobFilterModel(parent)
{
}

void JobGroupFilterModel::setSourceModel(QAbstractItemModel* sourceModel)
{
    m_sourceIsGroupModel = qobject_cast<JobsGroupModel*>(sourceModel) != nullptr;
    JobFilterModel::setSourceModel(sourceModel);
}

const JobInfo09* JobGroupFilterModel::sourceRecord(const QModelIndex& sourceIndex, RecordCopy& buffer) const
{
    if (!m_sourceIsGroupModel || !sourceIndex.isValid())
        return JobFilterModel::sourceRecord(sourceIndex, buffer);
    // The grouped model's indexes point at its nodes.
    const JobItem* item = static_cast<const JobGroupNode*>(sourceIndex.internalPointer())->item();
    return item ? &item->job() : nullptr;
}

bool JobGroupFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    RecordCopy buffer;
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

bool JobGroupFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QString leftKey = left.data(GroupKeyRole).toString();
    const QString rightKey = right.data(GroupKeyRole).toString();
    if (leftKey.isEmpty() || rightKey.isEmpty())
        return JobFilterModel::lessThan(left, right);
    // A descending sort asks the other way round: the keys answer so that they ascend all the same.
    return sortOrder() == Qt::AscendingOrder ? leftKey < rightKey : rightKey < leftKey;
}

} // namespace Client09
