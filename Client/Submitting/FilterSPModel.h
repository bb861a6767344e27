#pragma once

#include <QSortFilterProxyModel>

namespace Client09 {

// The filter between the chooser's item model and its table: a row stays when the display text of
// any of its columns contains the filter expression (the search text as a fixed string, ignoring
// case); an empty filter keeps every row.
class FilterSPModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace Client09
