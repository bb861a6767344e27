#include "Client/JobsPane/JobTableFilterModel.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"

#include <algorithm>
#include <utility>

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
    if (ranksReady())
        return m_ranks[size_t(left.row())] < m_ranks[size_t(right.row())];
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
        m_numberKeysReadCount = 0;
    }
    m_sortKeysRows = rows;
    m_numberKeysGeneration = 0;
    m_ranksGeneration = 0;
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
        m_numberKeysReadCount = 0;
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
        ++m_numberKeysReadCount;
    }
    bits = m_numberKeys[row];
    return true;
}

bool JobTableFilterModel::ranksReady() const
{
    if (m_sortKeysType == QMetaType::Void || m_sortKeysType == QMetaType::UnknownType)
        return false;
    if (m_ranksGeneration == sourceGeneration())
        return true;
    if (m_numberKeysGeneration != sourceGeneration() || m_numberKeysReadCount != m_sortKeysRows)
        return false;
    // Signed numbers with the sign bit flipped order as unsigned ones.
    const quint64 flip = m_sortKeysType == QMetaType::LongLong ? quint64(1) << 63 : 0;
    std::vector<std::pair<quint64, quint32>> ordered(m_numberKeys.size());
    for (size_t row = 0; row < ordered.size(); ++row)
        ordered[row] = {m_numberKeys[row] ^ flip, quint32(row)};
    std::sort(ordered.begin(), ordered.end());
    m_ranks.resize(ordered.size());
    quint32 rank = 0;
    for (size_t at = 0; at < ordered.size(); ++at) {
        if (at > 0 && ordered[at].first != ordered[at - 1].first)
            ++rank;
        m_ranks[ordered[at].second] = rank;
    }
    m_ranksGeneration = sourceGeneration();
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
