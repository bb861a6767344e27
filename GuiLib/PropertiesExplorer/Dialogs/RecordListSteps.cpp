/*
 * Keeps a list or tree view and the form beside it on the same record. A selection change, Add,
 * Remove or a row change first settles the record on show through writeShownRecord (Remove drops
 * it instead), then ends in showRow, which points m_shown at the new row and m_storedName at its
 * name before the form is filled. Typing in the name fields goes through takenName, which judges
 * the text against m_storedName and the other rows. While m_stepping is set, selection changes
 * made by the steps themselves are ignored, so one action shows one record once.
 */
#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"

#include "BasicQtGui/Dialogs/FieldRefusal.h"
#include "BasicQtGui/Widgets/ReadableTexts.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

// The rows under `parent` and under those, each before the rows under it.
void collectRows(const QAbstractItemModel* model, const QModelIndex& parent, QModelIndexList& rows)
{
    // Depth first: a row A with a child A1, followed by B, gives A, A1, B, so B is row 2 although
    // the model counts it as 1 under its parent.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        rows.append(index);
        collectRows(model, index, rows);
    }
}

} // namespace

QString RecordListSteps::Records::nameOf(const QString& typed) const
{
    return typed;
}

void RecordListSteps::Records::nameShown(const QStringList&)
{
}

void RecordListSteps::Records::rowsChanged()
{
}

RecordListSteps::RecordListSteps(QAbstractItemView* rows, Records& records, QObject* parent)
    : QObject(parent)
    , m_rows(rows)
    , m_records(records)
{
    // The view must have its model by now: setting a model gives a view a new selection model, and
    // this connection would stay with the old one.
    connect(m_rows->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordListSteps::selectionChanged);
    // A name wider than the list ends with "…" at its edge (a tree's columns cut theirs so already).
    if (auto* list = qobject_cast<QListView*>(m_rows))
        ReadableTexts::cutListItemsAtEnd(list);
}

void RecordListSteps::showFirstRow()
{
    showOnly(rowCount() > 0 ? 0 : -1);
}

void RecordListSteps::addRecord()
{
    // This goes before the names are gathered, because ending the edit can change the name the row
    // on show has.
    writeShownRecord();
    QStringList listed;
    for (const QModelIndex& index : rows())
        listed << nameAt(index).join(QString());
    const int number = Parts::freeNumber(
        [this](int each) { return m_records.numberedName(each).join(QString()); }, listed);
    // Inserting a row can move the view's selection. Unguarded, selectionChanged would show a
    // record halfway through the addition; showOnly does it once the row number is known.
    m_stepping = true;
    const int added = m_records.addRecord(m_records.numberedName(number));
    m_stepping = false;
    showOnly(added);
}

void RecordListSteps::removeShownRecord()
{
    const int row = shownRow();
    if (row < 0)
        return;
    // The record goes unwritten: nothing of the form reaches it or its row any more. A name being
    // typed ends here, while no row is on show, rather than when the next row's form takes the
    // focus from it (Remove may be a button that takes none), which would give that row this name.
    m_shown = QPersistentModelIndex();
    // With m_shown cleared, shownRow() gives -1, so the editingFinished that losing the focus
    // sends ends in endNameEdit without touching a row.
    m_storedName.clear();
    if (QWidget* focus = QApplication::focusWidget(); m_records.nameFields().contains(focus))
        focus->clearFocus();
    m_stepping = true;
    m_records.removeRecord(row);
    m_stepping = false;
    // The row the list made current in its place, else the one now at that place or above it.
    const QModelIndex current = m_rows->currentIndex();
    // Without a current row, removing row 2 of three leaves two rows and shows qMin(2, 1), the new
    // last one.
    showOnly(rowCount() == 0 ? -1 : current.isValid() ? rowOf(current) : qMin(row, rowCount() - 1));
}

void RecordListSteps::finish()
{
    writeShownRecord();
}

void RecordListSteps::changeRows(const std::function<void()>& change)
{
    writeShownRecord();
    m_stepping = true;
    change();
    m_stepping = false;
    // Row numbers from before the change may be stale, so the row is taken from the current index.
    // It is shown anew even when it is the same record as before.
    const QModelIndex current = m_rows->currentIndex();
    showOnly(current.isValid() ? rowOf(current) : -1);
}

void RecordListSteps::writeShownRecord()
{
    // A focused editor's last edit belongs to the record on show.
    endNameEdit();
    // The persistent index follows its row when rows move and turns invalid when the row is
    // removed, so a record whose row has gone is not written.
    if (m_shown.isValid())
        m_records.writeRecord(shownRow());
}

QModelIndexList RecordListSteps::rows() const
{
    QModelIndexList rows;
    collectRows(m_rows->model(), QModelIndex(), rows);
    return rows;
}

QModelIndex RecordListSteps::rowIndex(int row) const
{
    // A row past the end gives an invalid index too, as value() falls back to a default one.
    return row >= 0 ? rows().value(row) : QModelIndex();
}

int RecordListSteps::rowOf(const QModelIndex& index) const
{
    // An index in any column finds its row, since rows() holds first-column indexes only. The view
    // is walked anew on each call, so the number holds only until the rows change.
    return index.isValid() ? int(rows().indexOf(index.siblingAtColumn(0))) : -1;
}

int RecordListSteps::shownRow() const
{
    return rowOf(m_shown);
}

int RecordListSteps::rowCount() const
{
    return int(rows().size());
}

QStringList RecordListSteps::rowName(int row) const
{
    return nameAt(rowIndex(row));
}

QStringList RecordListSteps::nameAt(const QModelIndex& index) const
{
    const int columns = m_rows->model()->columnCount(index.parent());
    QStringList name;
    for (int column = 0; column < columns; ++column)
        name << index.siblingAtColumn(column).data(Qt::DisplayRole).toString();
    return name;
}

int RecordListSteps::rowNamed(const QStringList& name) const
{
    const QModelIndexList all = rows();
    for (int row = 0; row < all.size(); ++row) {
        // The comparison is exact, letter case and blanks included, unlike that of listsName.
        if (nameAt(all.at(row)).join(QString()) == name.join(QString()))
            return row;
    }
    return -1;
}

QStringList RecordListSteps::nameOnShow() const
{
    if (shownRow() < 0)
        return QStringList();
    if (m_records.nameFields().isEmpty())
        return m_storedName;
    return takenName(typedName()).value_or(m_storedName);
}

bool RecordListSteps::listsName(const QStringList& name, int exceptRow) const
{
    const QString joined = name.join(QString());
    const QModelIndexList all = rows();
    for (int row = 0; row < all.size(); ++row) {
        if (row != exceptRow && Parts::sameListedName(nameAt(all.at(row)).join(QString()), joined))
            return true;
    }
    return false;
}

void RecordListSteps::selectionChanged()
{
    if (m_stepping)
        return;
    const QModelIndexList selected = m_rows->selectionModel()->selectedRows(0);
    // No selected row, or several, counts as no record, and the form is emptied.
    const int row = selected.size() == 1 ? rowOf(selected.first()) : -1;
    // The form is left alone when its record stays the same, so an edit in progress goes on.
    if (row == shownRow()) {
        m_records.rowsChanged();
        return;
    }
    // The record being left is written while m_shown and m_storedName still belong to it.
    writeShownRecord();
    showRow(row);
}

void RecordListSteps::showOnly(int row)
{
    m_stepping = true;
    if (row >= 0)
        m_rows->selectionModel()->setCurrentIndex(rowIndex(row),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_rows->selectionModel()->clearSelection();
    m_stepping = false;
    showRow(row);
}

void RecordListSteps::showRow(int row)
{
    // The row and its stored name are set before showRecord, because filling the form can fire
    // textChanged on watched fields, which judges the text against them. The fields are watched
    // after it, as the form may have made new ones.
    m_shown = QPersistentModelIndex(rowIndex(row));
    m_storedName = row >= 0 ? rowName(row) : QStringList();
    m_records.showRecord(row);
    watchNameFields();
    if (row >= 0)
        m_records.nameShown(m_storedName);
    markNameFields();
    m_records.rowsChanged();
}

void RecordListSteps::setRowName(int row, const QStringList& name)
{
    QAbstractItemModel* model = m_rows->model();
    const QModelIndex index = rowIndex(row);
    for (int column = 0; column < name.size() && column < model->columnCount(index.parent()); ++column)
        model->setData(index.siblingAtColumn(column), name.at(column), Qt::DisplayRole);
}

QStringList RecordListSteps::typedName() const
{
    QStringList name;
    for (const QLineEdit* field : m_records.nameFields())
        name << m_records.nameOf(field->text());
    return name;
}

std::optional<QStringList> RecordListSteps::takenName(const QStringList& typed) const
{
    const QString joined = typed.join(QString());
    const QString stored = m_storedName.join(QString());
    // The parts may be divided differently though the joined text is equal: "ab" and "c" typed
    // over "a" and "bc". The typed parts are returned, and endNameEdit, which compares part by
    // part, then renames the record.
    if (joined == stored)
        return typed;
    // With "Invoice" stored, "invoice" is refused here, while typing "Invoice" again has already
    // passed above.
    if (joined.trimmed().isEmpty() || Parts::sameListedName(joined, stored)
        || listsName(typed, shownRow()))
        return std::nullopt;
    return typed;
}

void RecordListSteps::followName()
{
    const int row = shownRow();
    if (row < 0 || m_records.nameFields().isEmpty())
        return;
    // Only the row changes here; m_storedName stays, so the next keystroke is still judged against
    // the name the record really has.
    const QStringList name = nameOnShow();
    setRowName(row, name);
    m_records.nameShown(name);
}

void RecordListSteps::endNameEdit()
{
    const int row = shownRow();
    if (row < 0 || m_records.nameFields().isEmpty())
        return;
    const QStringList name = takenName(typedName()).value_or(m_storedName);
    setRowName(row, name);
    if (name != m_storedName) {
        // The stored name is replaced before renameRecord, so a check of the name during that call
        // already uses the new one.
        m_storedName = name;
        m_records.renameRecord(row, name);
    }
    // The fields are set even when the name did not change: this puts the stored name back over a
    // refused text, and the kept name over characters nameOf dropped.
    m_records.showName(name);
    m_records.nameShown(name);
    markNameFields();
}

void RecordListSteps::nameFieldFinished(QLineEdit* field)
{
    // The focus going on to another part of the name is no end of its edit.
    const QList<QLineEdit*> fields = m_records.nameFields();
    QWidget* focus = QApplication::focusWidget();
    // When Return ends the edit the focus is still in this field, so the check lets it through.
    if (focus != field && fields.contains(focus))
        return;
    // A refused name stays where it was typed, red, for the user to mend (a part refusing its text
    // hands nothing over itself; this holds the name when its other part ends). OK is off meanwhile.
    if (shownRow() >= 0 && !takenName(typedName()))
        return;
    endNameEdit();
}

void RecordListSteps::markNameFields()
{
    const QList<QLineEdit*> fields = m_records.nameFields();
    const QStringList typed = typedName();
    const bool refused = shownRow() >= 0 && !takenName(typed);
    for (int part = 0; part < fields.size(); ++part) {
        const QString text = typed.value(part);
        const bool empty = text.trimmed().isEmpty();
        // With "dc" and "title" stored, typing "creator" as the second part when another row has
        // that name marks only the second field. An empty part is marked even if the joined name
        // is not empty.
        const bool wrong = empty || (refused && text != m_storedName.value(part));
        QString why;
        if (empty)
            why = tr("A name is needed.");
        else if (wrong)
            why = tr("This name is taken: another entry has it, or it differs from this entry's own name only in "
                     "letter case or blanks around it.");
        FieldRefusal::setRefusal(fields.at(part), why);
    }
}

void RecordListSteps::nameFieldsChanged()
{
    watchNameFields();
    markNameFields();
}

void RecordListSteps::watchNameFields()
{
    // Fields deleted with an earlier form have become null pointers and are dropped; those still
    // listed are skipped below, so no field is connected twice.
    m_watched.removeAll(nullptr);
    for (QLineEdit* field : m_records.nameFields()) {
        if (m_watched.contains(field))
            continue;
        m_watched.append(field);
        Parts::listFollowsTyping({field}, this, [this] {
            followName();
            markNameFields();
        });
        // textChanged also fires when code sets the text, so a name put in by showName is judged
        // as well.
        connect(field, &QLineEdit::textChanged, this, &RecordListSteps::markNameFields);
        connect(field, &QLineEdit::editingFinished, this, [this, field] { nameFieldFinished(field); });
    }
}

} // namespace GuiLib
