/*
 * Filters and sorts log rows by texts kept in the source model's own header data. A filter run
 * asks termsOf() for one column after another, which keeps the split terms in m_filters, and drops
 * the row at the first column that does not match. The model's layout signal starts the next run.
 */
#include "tests/LogPaneTestSupport/HeaderFilterProxyModel.h"

#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/LogRoles.h"

#include "BasicQtGui/Search/SearchStringSplit.h"

namespace LogPaneTest {

HeaderFilterProxyModel::HeaderFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void HeaderFilterProxyModel::setLogModel(GuiLib::BasicLogModel* model)
{
    setSourceModel(model);
    connect(model, &GuiLib::BasicLogModel::dataLayoutChanged, this, &HeaderFilterProxyModel::invalidate);
}

// The terms of a column's filter text, split again only when the text changed.
const QStringList& HeaderFilterProxyModel::termsOf(int column) const
{
    // New entries start with an empty text and no terms, so a column without filter text is never
    // split. The returned reference holds only until the list grows again, so use it before asking
    // for another column.
    if (m_filters.size() <= column)
        m_filters.resize(column + 1);
    ColumnFilter& filter = m_filters[column];
    const QString text = sourceModel()->headerData(column, Qt::Horizontal, GuiLib::LogRoles::FilterText).toString();
    if (text != filter.text) {
        filter.text = text;
        filter.terms = splitSearchString(text);
    }
    return filter.terms;
}

bool HeaderFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    for (int column = 0; column < sourceModel()->columnCount(sourceParent); ++column) {
        const QStringList& terms = termsOf(column);
        if (terms.isEmpty())
            continue;
        const QString text = sourceModel()->index(sourceRow, column, sourceParent).data().toString();
        if (!GuiLib::matchesAnyFilterText(text, terms))
            return false;
    }
    return true;
}

bool HeaderFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (left.column() != GuiLib::TimeColumn)
        return QSortFilterProxyModel::lessThan(left, right);
    // Record numbers compare as integers, so 9 sorts before 10 whatever the time texts say.
    return left.data(GuiLib::LogRoles::RecordNumber).toInt() < right.data(GuiLib::LogRoles::RecordNumber).toInt();
}

} // namespace LogPaneTest
