#include "Client/JobsPane/JobTableFilterModel.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"

namespace Client09 {

namespace {

// The proxy's own comparison for the types of the sort values: numbers by value, texts by code
// point with the proxy's case sensitivity.
bool sortValueLess(const QVariant& left, const QVariant& right, Qt::CaseSensitivity caseSensitivity)
{
    switch (left.userType()) {
    case QMetaType::UInt:
        return left.toUInt() < right.toUInt();
    case QMetaType::LongLong:
        return left.toLongLong() < right.toLongLong();
    case QMetaType::ULongLong:
        return left.toULongLong() < right.toULongLong();
    default:
        return left.toString().compare(right.toString(), caseSensitivity) < 0;
    }
}

} // namespace

JobTableFilterModel::JobTableFilterModel(QObject* parent)
    : JobFilterModel(parent)
{
}

bool JobTableFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (!sourceIsJobModel() || sortRole() != JobSortRole || isSortLocaleAware())
        return JobFilterModel::lessThan(left, right);
    return sortValueLess(sortKey(left), sortKey(right), sortCaseSensitivity());
}

const QVariant& JobTableFilterModel::sortKey(const QModelIndex& sourceIndex) const
{
    if (m_sortKeysColumn != sourceIndex.column()) {
        m_sortKeys.clear();
        m_sortKeysColumn = sourceIndex.column();
    }
    const int rows = sourceModel()->rowCount();
    if (m_sortKeys.size() != rows)
        m_sortKeys.resize(rows);
    SortKey& key = m_sortKeys[sourceIndex.row()];
    if (key.generation != sourceGeneration()) {
        RecordCopy buffer;
        const JobInfo09* job = sourceRecord(sourceIndex, buffer);
        key.value = job ? jobSortValue(*job, sourceIndex.column()) : QVariant();
        key.generation = sourceGeneration();
    }
    return key.value;
}

} // namespace Client09
