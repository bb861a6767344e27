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
    prepareSortKeys(left);
    quint64 leftBits = 0;
    quint64 rightBits = 0;
    if (numberKey(left, leftBits) && numberKey(right, rightBits)) {
        switch (m_sortKeysType) {
        case QMetaType::LongLong:
            return qint64(leftBits) < qint64(rightBits);
        default:
            return leftBits < rightBits;
        }
    }
    return sortValueLess(valueKey(left), valueKey(right), sortCaseSensitivity());
}

QVariant JobTableFilterModel::readSortValue(const QModelIndex& sourceIndex) const
{
    RecordCopy buffer;
    const JobInfo09* job = sourceRecord(sourceIndex, buffer);
    return job ? jobSortValue(*job, sourceIndex.column()) : QVariant();
}

void JobTableFilterModel::prepareSortKeys(const QModelIndex& sourceIndex) const
{
    const int rows = sourceModel()->rowCount();
    if (m_sortKeysColumn == sourceIndex.column() && m_sortKeysRows == rows)
        return;
    if (m_sortKeysColumn != sourceIndex.column()) {
        m_numberKeys.clear();
        m_numberKeysRead.clear();
        m_valueKeys.clear();
        m_sortKeysType = QMetaType::UnknownType;
        m_sortKeysColumn = sourceIndex.column();
    }
    m_sortKeysRows = rows;
    if (m_sortKeysType == QMetaType::Void) {
        m_valueKeys.resize(rows);
    } else {
        m_numberKeys.resize(size_t(rows));
        m_numberKeysRead.resize(size_t(rows));
    }
}

bool JobTableFilterModel::numberKey(const QModelIndex& sourceIndex, quint64& bits) const
{
    if (m_sortKeysType == QMetaType::Void)
        return false;
    if (m_numberKeysGeneration != sourceGeneration()) {
        m_numberKeysRead.assign(m_numberKeysRead.size(), false);
        m_numberKeysGeneration = sourceGeneration();
    }
    const size_t row = size_t(sourceIndex.row());
    if (!m_numberKeysRead[row]) {
        const QVariant value = readSortValue(sourceIndex);
        const int type = value.userType();
        const bool isNumber = type == QMetaType::UInt || type == QMetaType::LongLong || type == QMetaType::ULongLong;
        if (m_sortKeysType == QMetaType::UnknownType && isNumber)
            m_sortKeysType = type;
        if (!isNumber || type != m_sortKeysType) {
            // Values of mixed or other types compare as values from now on.
            m_sortKeysType = QMetaType::Void;
            m_numberKeys.clear();
            m_numberKeysRead.clear();
            m_valueKeys.resize(m_sortKeysRows);
            return false;
        }
        m_numberKeys[row] = type == QMetaType::LongLong ? quint64(value.toLongLong()) : value.toULongLong();
        m_numberKeysRead[row] = true;
    }
    bits = m_numberKeys[row];
    return true;
}

const QVariant& JobTableFilterModel::valueKey(const QModelIndex& sourceIndex) const
{
    ValueKey& key = m_valueKeys[sourceIndex.row()];
    if (key.generation != sourceGeneration()) {
        key.value = readSortValue(sourceIndex);
        key.generation = sourceGeneration();
    }
    return key.value;
}

} // namespace Client09
