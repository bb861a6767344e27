/*
 * Where the base class by default tests column 0 alone, this goes through the columns of a row and
 * stops at the first match. A search for "prep" thus finds a row by its flow as well as by its
 * server name.
 */
#include "Client/Submitting/FilterSPModel.h"

#include <QRegularExpression>

namespace Client09 {

bool FilterSPModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QRegularExpression expression = filterRegularExpression();
    if (expression.pattern().isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    for (int column = 0; column < source->columnCount(sourceParent); ++column) {
        if (source->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString().contains(expression))
            return true;
    }
    return false;
}

} // namespace Client09
