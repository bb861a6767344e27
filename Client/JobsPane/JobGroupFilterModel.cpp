#include "Client/JobsPane/JobGroupFilterModel.h"

#include "Client/JobsPane/JobGroupNode.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobsGroupModel.h"

namespace Client09 {

JobGroupFilterModel::JobGroupFilterModel(QObject* parent)
    : JobFilterModel(parent)
{
    // A group row shows while one of its rows passes; the proxy asks again when rows come or change
    // under a group row it hides.
    setRecursiveFilteringEnabled(true);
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
    // A group row of its own passes only without rows; with rows, the recursive filtering shows it
    // while one of them passes.
    return sourceModel()->rowCount(index) == 0;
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
