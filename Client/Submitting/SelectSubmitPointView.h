#pragma once

#include <QTableView>

class QStandardItemModel;

namespace Client09 {

class FilterSPModel;
class SelectSPHeader;

// The submit point chooser's table: the item model's rows through a FilterSPModel, sortable, whole
// rows selected one at a time, with a SelectSPHeader whose state (order, sizes, hidden columns,
// sort) is kept under "client_select_sp_view_header_state" from hiding to the next showing.
class SelectSubmitPointView : public QTableView
{
    Q_OBJECT

public:
    // Sets the column titles on the model, which must outlive the view.
    SelectSubmitPointView(QStandardItemModel* model, QWidget* parent);

    FilterSPModel* filterModel() const { return m_filter; }
    SelectSPHeader* header() const { return m_header; }

signals:
    // Whether the latest selection change selected a row.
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
