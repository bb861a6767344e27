/*
 * Runs a dialog that edits a list of named records, with the list at the left and a property form
 * for the record on show at the right. The buttons hand their work to RecordListSteps, which calls
 * back through StepsRecords to show, write, add, rename or remove a record. A row carries its
 * record's internal name under Qt::UserRole and the record is looked up by it, so the shown name
 * may change freely. The form edits a property collection made for one record at a time;
 * SubmitRecord carries its values into the record, and the form must let go of a collection before
 * it is destroyed. The constructor reads no records: listRecords has to follow it.
 */
#include "GuiLib/PropertiesExplorer/Dialogs/RecordListDialog.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"
#include "Mantlelib/Fields/TorvexFields.h"
#include "TorvexSupportCommon/Explorer/PropertiesExplorerForm.h"
#include "TorvexSupportCommon/Properties/IProperty.h"
#include "TorvexSupportCommon/Properties/PropertyCollection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

using TorvexSupportCommon::IProperty;

QString recordNameOf(const QListWidget* list, int row)
{
    // `row` must be a row of the list, as item() gives null for any other index.
    return list->item(row)->data(Qt::UserRole).toString();
}

QToolButton* toolButton(const QString& icon, const QString& name)
{
    // Made without a parent; the pane whose layout it is added to takes it over.
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

// What the steps of the list ask of this dialog.
class RecordListDialog::StepsRecords : public RecordListSteps::Records
{
public:
    explicit StepsRecords(RecordListDialog& dialog)
        : m_dialog(dialog)
    {
    }

    void showRecord(int row) override { m_dialog.ShowRecord(row); }
    void writeRecord(int row) override { m_dialog.SubmitRecord(row); }

    void renameRecord(int row, const QStringList& name) override
    {
        // The steps pass a name as a list of texts, of which this dialog uses the first; value(0)
        // gives an empty text for an empty list. The internal name in the row is left alone, so
        // the row still finds its record.
        QVCore::FlowObjectField record = m_dialog.records().getField(recordNameOf(m_dialog.m_list, row));
        if (!record.isNull())
            record.setProperty(m_dialog.m_frame.nameKey, name.value(0));
    }

    int addRecord(const QStringList& name) override
    {
        // The record comes first because the row stores its internal name. The row is appended at
        // the end, so its index is the count less one: the fourth row returns 3.
        const QVCore::FlowObjectField record = m_dialog.createRecord(name.value(0));
        m_dialog.appendRow(name.value(0), record.getName());
        return m_dialog.m_list->count() - 1;
    }

    void removeRecord(int row) override
    {
        // The row holds the key to the record, so the record goes before the row. takeItem gives
        // up the list's ownership of the item, hence the delete.
        m_dialog.records().RemoveField(recordNameOf(m_dialog.m_list, row), false);
        delete m_dialog.m_list->takeItem(row);
    }

    QStringList numberedName(int number) const override { return {m_dialog.numberedName(number)}; }

    QList<QLineEdit*> nameFields() const override
    {
        // Without a name field the list is empty, so the steps are never handed a null pointer in
        // it.
        QLineEdit* field = m_dialog.nameField();
        return field ? QList<QLineEdit*>{field} : QList<QLineEdit*>();
    }

    void showName(const QStringList& name) override { m_dialog.m_form->showText(m_dialog.nameProperty(), name.value(0)); }

    QString nameOf(const QString& typed) const override { return m_dialog.nameOf(typed); }
    void rowsChanged() override { m_dialog.rowsChanged(); }

private:
    // The dialog owns this object, so the reference stays valid for its whole life.
    RecordListDialog& m_dialog;
};

RecordListDialog::RecordListDialog(Frame frame, QWidget* parent)
    : QDialog(parent)
    , m_frame(std::move(frame))
    , m_list(new QListWidget)
    , m_form(new TorvexSupportCommon::PropertiesExplorerForm)
    , m_formBox(new QVBoxLayout)
    , m_records(std::make_unique<StepsRecords>(*this))
    , m_steps(std::make_unique<RecordListSteps>(m_list, *m_records, nullptr))
{
    auto* left = new QWidget;
    auto* leftGrid = new QGridLayout(left);
    leftGrid->setContentsMargins(0, 0, 0, 0);
    leftGrid->setSpacing(3);
    m_list->setObjectName(m_frame.listName);
    m_list->setStyleSheet(QStringLiteral("QListView { border: 1px solid gray; }"));
    m_list->setMinimumWidth(80);
    QToolButton* addButton = toolButton(QStringLiteral(":/Images/img_Add.png"), QStringLiteral("addButton"));
    QToolButton* removeButton = toolButton(QStringLiteral(":/Images/img_Remove.png"), QStringLiteral("removeButton"));
    leftGrid->addWidget(new QLabel(m_frame.listLabel), 0, 0, 1, 3);
    leftGrid->addWidget(m_list, 1, 0, 1, 3);
    leftGrid->addWidget(addButton, 2, 0);
    leftGrid->addWidget(removeButton, 2, 1);
    // Row 1 takes the spare height and the empty column 2 the spare width, which keeps the two
    // buttons together at the left under the list.
    leftGrid->setRowStretch(1, 1);
    leftGrid->setColumnStretch(2, 1);

    auto* right = new QWidget;
    auto* rightGrid = new QGridLayout(right);
    rightGrid->setContentsMargins(0, 0, 0, 0);
    rightGrid->setSpacing(3);
    auto* group = new QGroupBox;
    group->setLayout(m_formBox);
    m_form->setObjectName(QStringLiteral("propertiesForm"));
    m_form->setMinimumWidth(200);
    m_formBox->addWidget(m_form);
    rightGrid->addWidget(new QLabel(m_frame.formLabel), 0, 0);
    rightGrid->addWidget(group, 1, 0);
    rightGrid->setRowStretch(1, 1);

    // The left pane must have its grid by now: sideBySideSplitter widens that layout's right
    // margin, set to 0 above, to keep the panes' texts apart.
    m_splitter = EditorDialogParts::sideBySideSplitter(left, right, this);

    auto* okButton = new QPushButton(m_frame.okText, this);
    okButton->setObjectName(QStringLiteral("okButton"));
    auto* cancelButton = new QPushButton(m_frame.cancelText, this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(EditorDialogParts::okCancelRow(this, okButton, cancelButton));

    connect(okButton, &QPushButton::clicked, this, &RecordListDialog::AcceptDialog);
    connect(cancelButton, &QPushButton::clicked, this, &RecordListDialog::reject);
    connect(addButton, &QToolButton::clicked, this, &RecordListDialog::AddButtonClicked);
    connect(removeButton, &QToolButton::clicked, this, &RecordListDialog::RemoveButtonClicked);
}

RecordListDialog::~RecordListDialog()
{
    // The dialog that made the records is gone: emptying the form ends an edit, which must not
    // reach them any more.
    m_steps.reset();
    // The form is a child widget and outlives this class's members, so it has to be emptied here,
    // before the collection goes.
    dropCollection();
    // Runs after OK and Cancel alike: the split is kept even when the dialog is cancelled.
    EditorDialogParts::saveUsersSplitter(m_splitter, m_frame.splitterKey, m_frame.splitterStore);
}

// Call once, when the records are in place: rows are appended without clearing the list, so a
// second call would list the records twice. The rows are added before the pane is fitted, because
// its width comes from their texts.
void RecordListDialog::listRecords()
{
    const QList<QVCore::FlowObjectField> all = records().getFields();
    for (const QVCore::FlowObjectField& record : all)
        appendRow(record.getProperty(m_frame.nameKey), record.getName());
    m_steps->showFirstRow();

    setSizeGripEnabled(true);
    EditorDialogParts::fitListPaneToNames(m_splitter, m_splitter->widget(0), m_list, m_frame.splitterKey,
                                          m_frame.splitterStore);
    EditorDialogParts::finishConstruction(this);
}

QListWidgetItem* RecordListDialog::appendRow(const QString& shownName, const QString& recordName)
{
    // Given the list as parent, the item appends itself and belongs to the list.
    auto* item = new QListWidgetItem(QIcon(m_frame.rowIcon), shownName, m_list);
    item->setData(Qt::UserRole, recordName);
    return item;
}

void RecordListDialog::dropCollection()
{
    if (!m_collection)
        return;
    // The form lets go while the collection still lives, since emptying it ends an open edit that
    // still refers to the collection's properties.
    m_form->clearProperties(nullptr);
    m_collection.reset();
}

IProperty* RecordListDialog::nameProperty() const
{
    // Looked up on each call: ShowRecord replaces the collection, and a property pointer kept from
    // before would dangle.
    return m_collection ? IProperty::findProperty(m_collection.get(), m_frame.nameKey) : nullptr;
}

QLineEdit* RecordListDialog::nameField() const
{
    return m_form->lineEditOf(nameProperty());
}

void RecordListDialog::AddButtonClicked()
{
    // A focused editor hands its edit over before the record it belongs to is written.
    m_form->finishEditing();
    m_steps->addRecord();
}

void RecordListDialog::RemoveButtonClicked()
{
    m_steps->removeShownRecord();
}

// Takes an open edit into the collection, then the collection into the record. `row` must be the
// row on show, because the collection holds that record's values and would overwrite another's.
// Nothing is written while no record is shown or when the row's record is no longer found.
void RecordListDialog::SubmitRecord(int row)
{
    if (!m_collection)
        return;
    m_form->finishEditing();
    QVCore::FlowObjectField record = records().getField(recordNameOf(m_list, row));
    if (!record.isNull())
        writeRecord(*m_collection, record);
}

// Saves nothing itself: the record shown before must have gone through SubmitRecord, or its values
// are lost with the collection. A negative row leaves the form empty. recordShown comes last, when
// the form already holds the new properties.
void RecordListDialog::ShowRecord(int row)
{
    dropCollection();
    if (row < 0)
        return;
    m_collection = collectionOf(records().getField(recordNameOf(m_list, row)));
    m_form->clearProperties(m_collection.get());
    recordShown(m_list->item(row));
}

void RecordListDialog::AcceptDialog()
{
    // The open editor hands over its text before the steps finish, and accept() comes last, so
    // that a caller waiting in exec() goes on only after both.
    m_form->finishEditing();
    m_steps->finish();
    accept();
}

QWidget* RecordListDialog::parentWidget()
{
    // Gives the dialog itself, not its parent. The name hides QWidget::parentWidget(), which must
    // be called with its class name where the real parent is wanted.
    return this;
}

QString RecordListDialog::parentName()
{
    return m_frame.contextName;
}

QString RecordListDialog::nameOf(const QString& typed) const
{
    // By default the typed text is the name as it stands, blanks included.
    return typed;
}

void RecordListDialog::recordShown(QListWidgetItem*)
{
}

void RecordListDialog::rowsChanged()
{
}

} // namespace GuiLib
