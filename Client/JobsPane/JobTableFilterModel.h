#pragma once

#include "Client/JobsPane/JobFilterModel.h"

#include <QList>
#include <QVariant>

#include <vector>

namespace Client09 {

// The table view's jobs: every column, sorted by the columns' sort values. Over the job model the
// sort values are read once per row, kept until the source changes, so a sort compares neighbouring
// values instead of reaching into every record again; the order is the proxy's own. A column of
// numbers of one type keeps them bare, 8 bytes a row beside one bit that says the row was read under
// the source's current generation, which keeps a sort of many rows in the processor's caches; once
// every row's number is read, the rows' ranks among them (4 bytes a row) are compared instead. Any
// other column keeps the values themselves.
class JobTableFilterModel : public JobFilterModel
{
    Q_OBJECT

public:
    explicit JobTableFilterModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct ValueKey
    {
        quint64 generation = 0;
        QVariant value;
    };
    QVariant readSortValue(const QModelIndex& sourceIndex) const;
    // Makes the keys those of the index's column (afresh after a change of column), one per source row.
    void prepareSortKeys(const QModelIndex& sourceIndex) const;
    // The number of the row; false (and the column keeps values from then on) where the row's value
    // is not a number of the column's type.
    bool numberKey(const QModelIndex& sourceIndex, quint64& bits) const;
    const QVariant& valueKey(const QModelIndex& sourceIndex) const;
    // Whether the rows' ranks are known: once every row's number is read under the source's current
    // generation, the numbers are ranked (equal numbers alike).
    bool ranksReady() const;

    mutable std::vector<quint32> m_ranks;
    mutable quint64 m_ranksGeneration = 0;
    mutable int m_numberKeysReadCount = 0;

    mutable std::vector<quint64> m_numberKeys;
    mutable std::vector<bool> m_numberKeysRead;
    mutable quint64 m_numberKeysGeneration = 0;
    mutable QList<ValueKey> m_valueKeys;
    // The type of the column's numbers; UnknownType while it is not known, Void for values.
    mutable int m_sortKeysType = QMetaType::UnknownType;
    mutable int m_sortKeysColumn = -1;
    mutable int m_sortKeysRows = -1;
};

} // namespace Client09
