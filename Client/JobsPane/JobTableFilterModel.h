#pragma once

#include "Client/JobsPane/JobFilterModel.h"

#include <QList>
#include <QVariant>

namespace Client09 {

// The table view's jobs: every column, sorted by the columns' sort values. Over the job model the
// sort values are read once per row into one array, kept until the source changes, so a sort
// compares neighbouring values instead of reaching into every record again; the order is the
// proxy's own.
class JobTableFilterModel : public JobFilterModel
{
    Q_OBJECT

public:
    explicit JobTableFilterModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct SortKey
    {
        quint64 generation = 0;
        QVariant value;
    };
    const QVariant& sortKey(const QModelIndex& sourceIndex) const;

    mutable QList<SortKey> m_sortKeys;
    mutable int m_sortKeysColumn = -1;
};

} // namespace Client09
