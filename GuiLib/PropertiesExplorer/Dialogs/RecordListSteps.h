#pragma once

#include <QList>
#include <QModelIndexList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemView;
class QLineEdit;

namespace GuiLib {

// The steps of a dialog that lists named records beside a form showing the record of the selected
// row: RecordListDialog, both data-field dialogs, the e-mail dialog's map mode and the metadata
// fields dialog. The records, the rows and the form are the dialog's (Records); the steps decide
// which row's record the form shows, which name it keeps, and what another row, Add, Remove and OK
// do. The rows are the view's in the order it shows them: a tree's items each before the items
// under it, counted from 0 at the top.
//
// A record's name is one text, or the parts its form types separately (a scope and a tag), which
// its row shows in its columns and which count as one text, the parts joined. One rule for every
// such dialog: a name is taken when it is the record's stored name, or when it is not empty and is
// neither another row's name nor the stored name written otherwise, names being compared without
// regard to case and to blanks around them (EditorDialogParts::sameListedName). A new record gets
// the first of its dialog's numbered names that no row shows.
//
// The row on show follows the typing (EditorDialogParts::listFollowsTyping): it shows the name the
// record would keep if the edit ended now, the stored one while the typed one is refused. A name
// field refuses its text (FieldRefusal: red, the reason in its tool tip) while its part is empty, or
// while the name is refused and its part differs from the stored one; the dialog's OK is off
// meanwhile (its ReasonNote). The edit of a name the rule takes ends when the focus leaves the name
// fields or Return is pressed in one, on another row, Add and OK: the record takes the typed name.
// A refused name stays in its fields, red, when the focus leaves them or Return is pressed, for the
// user to mend; another row or Add ends its edit, the record keeping the stored name and the form
// showing it.
//   Another row: the edit ends, the record left takes the form's values, the new one is shown.
//   Add:         the edit ends; a record under the first numbered name that no row shows is added
//                and its row selected.
//   Remove:      the record on show leaves with its row, unwritten; the row the list makes current
//                then is selected and shown (none: the form shows no record).
//   OK:          the edit ends and the record on show takes the form's values.
//   Rows moved:  a dialog that moves, adds or removes rows itself (a tree's dependencies, records
//                taken over) does it through changeRows: the edit ends and the record on show takes
//                the form's values first, and the list's current row is shown after.
// A name wider than the list ends with "…" at the list's edge (ReadableTexts::cutListItemsAtEnd for a
// list; a tree cuts its columns' texts so).
// Main thread only.
class RecordListSteps : public QObject
{
    Q_OBJECT

public:
    // What the dialog does with its records and its form; rows count from 0, -1 is none.
    class Records
    {
    public:
        virtual ~Records() = default;
        // The form shows the record of the row (-1: no record).
        virtual void showRecord(int row) = 0;
        // The record of the row takes the form's values but its name.
        virtual void writeRecord(int row) = 0;
        // The record of the row takes the name (its row shows it already).
        virtual void renameRecord(int row, const QStringList& name) = 0;
        // A record under the name, with a row of its own; answers that row.
        virtual int addRecord(const QStringList& name) = 0;
        // The record of the row leaves, with its row.
        virtual void removeRecord(int row) = 0;
        // The name of the n-th added record, n from 1.
        virtual QStringList numberedName(int number) const = 0;
        // The form's name fields, one per part; none while the form shows no name.
        virtual QList<QLineEdit*> nameFields() const = 0;
        // The form shows, and its record's editors hold, the name.
        virtual void showName(const QStringList& name) = 0;
        // What a typed part gives as a name: the text itself unless the dialog drops something.
        virtual QString nameOf(const QString& typed) const;
        // The row on show shows a name (a header may follow it).
        virtual void nameShown(const QStringList& name);
        // The selection or the rows changed (enabling).
        virtual void rowsChanged();
    };

    // `rows` shows a record a row, its name's parts in the first columns; `records` outlives the steps.
    RecordListSteps(QAbstractItemView* rows, Records& records, QObject* parent);

    // The rows are in: the first is selected and shown.
    void showFirstRow();
    void addRecord();
    void removeShownRecord();
    // OK: the edit ends and the record on show takes the form's values.
    void finish();
    // Runs `change`, which moves, adds or removes rows (the row on show among them, maybe): the edit
    // ends and the record on show takes the form's values first; the selection changes it makes are
    // no step; then the list's current row is shown (none: no record).
    void changeRows(const std::function<void()>& change);

    // The row whose record the form shows; -1 for none.
    int shownRow() const;
    // Every row of the view, those under a tree's items included.
    int rowCount() const;
    // The name the row shows; for the row on show, the name its record keeps once the edit ends,
    // as far as the user typed it.
    QStringList rowName(int row) const;
    // The first row whose name is exactly that (its parts joined); -1 for none.
    int rowNamed(const QStringList& name) const;

    // Whether `name` is another row's name (other than `exceptRow`'s), by the name rule.
    bool listsName(const QStringList& name, int exceptRow = -1) const;

    // The view's index of a row (in its first column; invalid for none), and the row of an index
    // (-1 for none): how a dialog whose view is a tree finds its items.
    QModelIndex rowIndex(int row) const;
    int rowOf(const QModelIndex& index) const;
    // The form's name fields are new widgets (the form was made anew while a record is on show).
    void nameFieldsChanged();

private:
    // The view's rows in order, each index in the first column.
    QModelIndexList rows() const;
    QStringList nameAt(const QModelIndex& index) const;
    void selectionChanged();
    // Selects the row alone (-1: none) and shows its record, as no step of the list.
    void showOnly(int row);
    void showRow(int row);
    // The edit of the name ends and the record on show takes the form's values.
    void writeShownRecord();
    void setRowName(int row, const QStringList& name);
    QStringList typedName() const;
    // The name the record on show would keep if its edit ended now.
    QStringList nameOnShow() const;
    // The name a typed one gives the record on show; none when it is refused.
    std::optional<QStringList> takenName(const QStringList& typed) const;
    void followName();
    void endNameEdit();
    void nameFieldFinished(QLineEdit* field);
    void markNameFields();
    // Connects the name fields the form shows now, each once.
    void watchNameFields();

    QAbstractItemView* m_rows;
    Records& m_records;
    QPersistentModelIndex m_shown;
    // The name the record on show had when it was shown or its edit last ended.
    QStringList m_storedName;
    QList<QPointer<QLineEdit>> m_watched;
    // While the steps remove a row or select one themselves, the list's selection changes are no
    // step of their own.
    bool m_stepping = false;
};

} // namespace GuiLib
