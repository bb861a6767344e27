#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace GuiLib {

namespace Parts = EditorDialogParts;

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
    connect(m_rows->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RecordListSteps::selectionChanged);
}

void RecordListSteps::showFirstRow()
{
    showOnly(rowCount() > 0 ? 0 : -1);
}

void RecordListSteps::addRecord()
{
    writeShownRecord();
    QStringList listed;
    for (int row = 0; row < rowCount(); ++row)
        listed << rowName(row).join(QString());
    const int number = Parts::freeNumber(
        [this](int each) { return m_records.numberedName(each).join(QString()); }, listed);
    m_records.addRecord(m_records.numberedName(number));
    showOnly(rowCount() - 1);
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
    m_storedName.clear();
    if (QWidget* focus = QApplication::focusWidget(); m_records.nameFields().contains(focus))
        focus->clearFocus();
    m_stepping = true;
    m_records.removeRecord(row);
    m_stepping = false;
    // The row the list made current in its place, else the one now at that place or above it.
    const QModelIndex current = m_rows->currentIndex();
    showOnly(rowCount() == 0 ? -1 : current.isValid() ? current.row() : qMin(row, rowCount() - 1));
}

void RecordListSteps::finish()
{
    writeShownRecord();
}

void RecordListSteps::writeShownRecord()
{
    // A focused editor's last edit belongs to the record on show.
    endNameEdit();
    if (m_shown.isValid())
        m_records.writeRecord(m_shown.row());
}

int RecordListSteps::shownRow() const
{
    return m_shown.isValid() ? m_shown.row() : -1;
}

int RecordListSteps::rowCount() const
{
    return m_rows->model()->rowCount();
}

QStringList RecordListSteps::rowName(int row) const
{
    const QAbstractItemModel* model = m_rows->model();
    QStringList name;
    for (int column = 0; column < model->columnCount(); ++column)
        name << model->index(row, column).data(Qt::DisplayRole).toString();
    return name;
}

int RecordListSteps::rowNamed(const QStringList& name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rowName(row).join(QString()) == name.join(QString()))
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
    for (int row = 0; row < rowCount(); ++row) {
        if (row != exceptRow && Parts::sameListedName(rowName(row).join(QString()), joined))
            return true;
    }
    return false;
}

void RecordListSteps::selectionChanged()
{
    if (m_stepping)
        return;
    const QModelIndexList selected = m_rows->selectionModel()->selectedRows(0);
    const int row = selected.size() == 1 ? selected.first().row() : -1;
    if (row == shownRow()) {
        m_records.rowsChanged();
        return;
    }
    writeShownRecord();
    showRow(row);
}

void RecordListSteps::showOnly(int row)
{
    m_stepping = true;
    if (row >= 0)
        m_rows->selectionModel()->setCurrentIndex(m_rows->model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_rows->selectionModel()->clearSelection();
    m_stepping = false;
    showRow(row);
}

void RecordListSteps::showRow(int row)
{
    m_shown = row >= 0 ? QPersistentModelIndex(m_rows->model()->index(row, 0)) : QPersistentModelIndex();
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
    for (int column = 0; column < name.size() && column < model->columnCount(); ++column)
        model->setData(model->index(row, column), name.at(column), Qt::DisplayRole);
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
    if (joined == stored)
        return typed;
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
        m_storedName = name;
        m_records.renameRecord(row, name);
    }
    m_records.showName(name);
    m_records.nameShown(name);
    markNameFields();
}

void RecordListSteps::nameFieldFinished(QLineEdit* field)
{
    // The focus going on to another part of the name is no end of its edit.
    const QList<QLineEdit*> fields = m_records.nameFields();
    QWidget* focus = QApplication::focusWidget();
    if (focus != field && fields.contains(focus))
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
        const bool wrong = text.trimmed().isEmpty() || (refused && text != m_storedName.value(part));
        fields.at(part)->setPalette(wrong ? Parts::warningPalette() : QPalette());
    }
}

void RecordListSteps::watchNameFields()
{
    m_watched.removeAll(nullptr);
    for (QLineEdit* field : m_records.nameFields()) {
        if (m_watched.contains(field))
            continue;
        m_watched.append(field);
        Parts::listFollowsTyping({field}, this, [this] {
            followName();
            markNameFields();
        });
        connect(field, &QLineEdit::textChanged, this, &RecordListSteps::markNameFields);
        connect(field, &QLineEdit::editingFinished, this, [this, field] { nameFieldFinished(field); });
    }
}

} // namespace GuiLib
