#include "Client/JobsPane/JobCardFilterModel.h"

namespace Client09 {

JobCardFilterModel::JobCardFilterModel(QObject* parent)
    : JobFilterModel(parent)
{
}

bool JobCardFilterModel::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const
{
    return sourceColumn == 0;
}

bool JobCardFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    RecordCopy leftBuffer;
    RecordCopy rightBuffer;
    const JobInfo09* leftJob = sourceRecord(left, leftBuffer);
    const JobInfo09* rightJob = sourceRecord(right, rightBuffer);
    if (!leftJob || !rightJob)
        return leftJob == nullptr && rightJob != nullptr;
    return *leftJob < *rightJob;
}

} // namespace Client09
