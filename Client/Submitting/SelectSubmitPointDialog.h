#pragma once

#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QStandardItemModel;

namespace Client09 {

class SearchSP;
class SelectSubmitPointView;

// "Select submit point": every known submit point of every server as a row of a sortable,
// filterable table (picture, server, flow, element and display name) with a search field. It
// answers the chosen record's place in the list it was given, whatever the sorting and filtering
// (each row carries it under SubmitPointIndexRole). OK is enabled while a row is chosen, which is
// the highlighted row (SelectSubmitPointView), also after searching. The dialog's geometry is kept
// under "client_select_sp_dialog_geometry" from hiding to the next showing (GeometryHelper). Texts
// from the servers show as plain text. Main thread only.
//
// Object names: the table "SubmitPointTable", the search field "SubmitPointSearch", the buttons
// "SubmitPointButtons".
class SelectSubmitPointDialog : public QDialog
{
    Q_OBJECT

public:
    enum { SubmitPointIndexRole = Qt::UserRole + 13 };

    // Runs the chooser over the records; the chosen record's index, -1 when it was cancelled.
    static int selectSubmitPoint(const QList<ClientLib09::SubmitPointRecord>& points);
    // One row per record, in list order; the caller owns the model.
    static QStandardItemModel* buildModel(const QList<ClientLib09::SubmitPointRecord>& points);

    // The model must outlive the dialog.
    explicit SelectSubmitPointDialog(QStandardItemModel* model);

    // The list index of the selected row; -1 when nothing is selected.
    int selectedIndex() const;
    SelectSubmitPointView* view() const { return m_view; }

public slots:
    void search();

private:
    // The width that shows every column whole, as far as the screen allows.
    int widthForColumns();

    SelectSubmitPointView* m_view;
    SearchSP* m_search;
    QDialogButtonBox* m_buttons;
};

} // namespace Client09
