#include "Client/Submitting/SelectSubmitPointView.h"

#include "Client/Submitting/FilterSPModel.h"
#include "Client/Submitting/SelectSPHeader.h"

#include "BasicQtGui/Views/ColumnFit.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSettings>
#include <QStandardItemModel>

namespace Client09 {

namespace {

const QString kHeaderStateKey = QStringLiteral("client_select_sp_view_header_state");
// Whether the widths in that state are the user's (a section's edge dragged or double-clicked).
const QString kWidthsSetByUserKey = QStringLiteral("client_select_sp_view_widths_set_by_user");

} // namespace

SelectSubmitPointView::SelectSubmitPointView(QStandardItemModel* model, QWidget* parent)
    : QTableView(parent)
{
    model->setHorizontalHeaderLabels({tr("Icon"), tr("Server name"), tr("Flow"), tr("Element name"),
                                      tr("Display name")});
    m_filter = new FilterSPModel(this);
    m_filter->setSourceModel(model);
    m_filter->setDynamicSortFilter(true);
    setModel(m_filter);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();

    m_header = new SelectSPHeader(Qt::Horizontal, this, model);
    setHorizontalHeader(m_header);
    m_header->setStretchLastSection(true);
    m_header->setSortIndicatorShown(true);
    m_header->setSortIndicator(0, Qt::AscendingOrder);
    m_header->setSectionsClickable(true);
    m_header->setSectionsMovable(true);
    m_header->setHighlightSections(false);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // After the header is in place, so that its sort indicator drives the sorting.
    setSortingEnabled(true);

    // The view and the selection model move the current row on their own (the first focus sets it
    // without selecting, a filter that removes it moves it to a neighbour): the row the user sees
    // highlighted is always the one chosen.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SelectSubmitPointView::selectCurrentRow);
}

void SelectSubmitPointView::selectCurrentRow()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isRowSelected(current.row(), current.parent()))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Told also when nothing changed: the changes told while a filter removed rows may not add up
    // to the selection left.
    emit hasSelection(selectionModel()->hasSelection());
}

void SelectSubmitPointView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // The selection as it stands, not the change: a filter's removals report changes that select
    // nothing while the chosen row stays selected.
    emit hasSelection(selectionModel()->hasSelection());
}

void SelectSubmitPointView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    const QByteArray state = QSettings().value(kHeaderStateKey).toByteArray();
    if (!state.isEmpty())
        m_header->restoreState(state);
    // A state written elsewhere may have hidden or moved the "Icon" column; it is always shown first.
    m_header->showSection(0);
    m_header->checkIconFirst(0, 0, 0);
    if (m_header->isSortIndicatorShown())
        sortByColumn(m_header->sortIndicatorSection(), m_header->sortIndicatorOrder());
    const QList<QAction*>& actions = m_header->actions();
    for (int column = 0; column < actions.size(); ++column)
        actions.at(column)->setChecked(!m_header->isSectionHidden(column));
    // Widths an earlier chooser's fitting left, maybe in another language, are fitted again to the
    // texts and titles of this one; widths the user set stay.
    ColumnFit::fitColumnsToTexts(this, m_header, QSettings().value(kWidthsSetByUserKey, false).toBool());
}

void SelectSubmitPointView::hideEvent(QHideEvent* event)
{
    QSettings().setValue(kHeaderStateKey, m_header->saveState());
    QSettings().setValue(kWidthsSetByUserKey, ColumnFit::userSetWidths(m_header));
    QTableView::hideEvent(event);
}

} // namespace Client09
