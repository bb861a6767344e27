#pragma once

#include <QTableView>

class QStandardItemModel;

namespace Client09 {

class FilterSPModel;
class SelectSPHeader;

// The submit point chooser's table: the item model's rows through a FilterSPModel, sortable, whole
// rows selected one at a time, with a SelectSPHeader whose state (order, sizes, hidden columns,
// sort) is kept under "client_select_sp_view_header_state" from hiding to the next showing. The
// highlighted (current) row is the selection: wherever the current row goes (a click, the arrow
// keys, the first focus, a filter that takes the current row away), its row is selected.
class SelectSubmitPointView : public QTableView
{
    Q_OBJECT

public:
    // Sets the column titles on the model, which must outlive the view.
    SelectSubmitPointView(QStandardItemModel* model, QWidget* parent);

    FilterSPModel* filterModel() const { return m_filter; }
    SelectSPHeader* header() const { return m_header; }

    // Selects the current row when it is not selected; nothing when there is no current row. Then
    // tells hasSelection.
    void selectCurrentRow();

signals:
    // Whether a row is selected, after every selection change and every selectCurrentRow().
    void hasSelection(bool selected);

protected slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    FilterSPModel* m_filter;
    SelectSPHeader* m_header;
};

} // namespace Client09
