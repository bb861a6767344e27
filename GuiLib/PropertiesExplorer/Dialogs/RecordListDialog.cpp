#include "GuiLib/PropertiesExplorer/Dialogs/RecordListDialog.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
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
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace GuiLib {

namespace {

using TorvexSupportCommon::IProperty;

QString recordNameOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

QToolButton* toolButton(const QString& icon, const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

RecordListDialog::RecordListDialog(Frame frame, QWidget* parent)
    : QDialog(parent)
    , m_frame(std::move(frame))
    , m_list(new QListWidget)
    , m_form(new TorvexSupportCommon::PropertiesExplorerForm)
    , m_formBox(new QVBoxLayout)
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

    m_splitter = EditorDialogParts::sideBySideSplitter(left, right, this);

    auto* okButton = new QPushButton(m_frame.okText);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(m_frame.cancelText);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(EditorDialogParts::rowAfterStretch({okButton, cancelButton}));

    connect(okButton, &QPushButton::clicked, this, &RecordListDialog::AcceptDialog);
    connect(cancelButton, &QPushButton::clicked, this, &RecordListDialog::reject);
    connect(addButton, &QToolButton::clicked, this, &RecordListDialog::AddButtonClicked);
    connect(removeButton, &QToolButton::clicked, this, &RecordListDialog::RemoveButtonClicked);
    connect(m_list, &QListWidget::currentItemChanged, this, &RecordListDialog::CurrentItemChangeHandler);
}

RecordListDialog::~RecordListDialog()
{
    // The dialog that made the records is gone: emptying the form ends an edit, which must not
    // reach them any more.
    if (QLineEdit* field = nameField())
        field->disconnect(this);
    dropCollection();
    if (m_frame.splitterSettings == SplitterSettings::Host)
        IAppProxy::instance()->setValue(m_frame.splitterKey, m_splitter->saveState());
    else
        QSettings().setValue(m_frame.splitterKey, m_splitter->saveState());
}

void RecordListDialog::listRecords()
{
    const QList<QVCore::FlowObjectField> all = records().getFields();
    for (const QVCore::FlowObjectField& record : all)
        appendRow(record.getProperty(m_frame.nameKey), record.getName());
    m_list->setCurrentRow(0);
    rowsChanged();

    setSizeGripEnabled(true);
    const QByteArray state = m_frame.splitterSettings == SplitterSettings::Host
                                 ? IAppProxy::instance()->value(m_frame.splitterKey, QVariant()).toByteArray()
                                 : QSettings().value(m_frame.splitterKey).toByteArray();
    if (!state.isEmpty())
        m_splitter->restoreState(state);
    else
        splitForNames();
    EditorDialogParts::finishConstruction(this);
}

void RecordListDialog::splitForNames()
{
    // The dialog opens as wide as both panes ask; of that width the list keeps what its names need
    // (at most half), so that the form's values show whole.
    QWidget* left = m_splitter->widget(0);
    // A little room after the longest name and the list's label, so they do not touch the form's.
    const int room = 2 * fontMetrics().averageCharWidth();
    const int names = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth()
                      + m_list->verticalScrollBar()->sizeHint().width() + room;
    const int total = left->sizeHint().width() + m_splitter->widget(1)->sizeHint().width();
    const int list = qBound(left->minimumSizeHint().width() + room, names, total / 2);
    m_splitter->setSizes({list, total - list});
}

QListWidgetItem* RecordListDialog::appendRow(const QString& shownName, const QString& recordName)
{
    auto* item = new QListWidgetItem(QIcon(m_frame.rowIcon), shownName, m_list);
    item->setData(Qt::UserRole, recordName);
    return item;
}

void RecordListDialog::dropCollection()
{
    m_shown = nullptr;
    if (!m_collection)
        return;
    m_form->clearProperties(nullptr);
    m_collection.reset();
}

bool RecordListDialog::listShowsName(const QString& name) const
{
    return EditorDialogParts::listShowsName(*m_list, name);
}

IProperty* RecordListDialog::nameProperty() const
{
    return m_collection ? IProperty::findProperty(m_collection.get(), m_frame.nameKey) : nullptr;
}

QLineEdit* RecordListDialog::nameField() const
{
    QWidget* editor = m_form->editorOf(nameProperty());
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

std::optional<QString> RecordListDialog::takenName(const QString& typed) const
{
    const QString name = nameOf(typed);
    if (name == m_storedName)
        return name;
    // The row on show follows the typing: the stored name stands for it.
    if (EditorDialogParts::sameListedName(name, m_storedName)
        || EditorDialogParts::listShowsName(*m_list, name, m_shown))
        return std::nullopt;
    return name;
}

void RecordListDialog::followName()
{
    QLineEdit* field = nameField();
    if (!m_shown || !field)
        return;
    const std::optional<QString> name = takenName(field->text());
    m_shown->setText(name.value_or(m_storedName));
    field->setPalette(name ? QPalette() : EditorDialogParts::warningPalette());
}

void RecordListDialog::finishNameEdit()
{
    IProperty* property = nameProperty();
    if (!m_shown || !property)
        return;
    QLineEdit* field = nameField();
    const QString typed = field ? field->text() : property->value().toString();
    const QString name = takenName(typed).value_or(m_storedName);
    m_shown->setText(name);
    if (name != m_storedName) {
        m_storedName = name;
        QVCore::FlowObjectField record = records().getField(recordNameOf(m_shown));
        if (!record.isNull())
            record.setProperty(m_frame.nameKey, name);
    }
    if (field)
        field->setPalette(QPalette());
    if (typed != name || property->value().toString() != name) {
        property->setValue(name, true, false);
        property->setEditorData(m_form->editorOf(property));
    }
}

void RecordListDialog::AddButtonClicked()
{
    m_form->finishEditing();
    finishNameEdit();
    const QString name = newRecordName();
    const QVCore::FlowObjectField record = createRecord(name);
    m_list->setCurrentItem(appendRow(name, record.getName()));
    rowsChanged();
}

void RecordListDialog::RemoveButtonClicked()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    for (QListWidgetItem* item : selected) {
        records().RemoveField(recordNameOf(item), false);
        delete m_list->takeItem(m_list->row(item));
    }
    if (!m_list->currentItem())
        dropCollection();
    rowsChanged();
}

void RecordListDialog::CurrentItemChangeHandler(QListWidgetItem* current, QListWidgetItem* previous)
{
    // A focused editor hands its edit over before the record it belongs to is written.
    m_form->finishEditing();
    finishNameEdit();
    SubmitRecord(previous);
    ShowRecord(current);
}

void RecordListDialog::PropertyChangedHandler()
{
    finishNameEdit();
}

void RecordListDialog::SubmitRecord(QListWidgetItem* item)
{
    if (!item || !m_collection)
        return;
    QVCore::FlowObjectField record = records().getField(recordNameOf(item));
    if (!record.isNull())
        writeRecord(*m_collection, record);
}

void RecordListDialog::ShowRecord(QListWidgetItem* item)
{
    dropCollection();
    if (!item)
        return;
    m_collection = collectionOf(records().getField(recordNameOf(item)));
    m_shown = item;
    m_storedName = item->text();
    m_form->clearProperties(m_collection.get());
    if (QLineEdit* field = nameField()) {
        EditorDialogParts::listFollowsTyping({field}, this, [this] { followName(); });
        connect(field, &QLineEdit::editingFinished, this, &RecordListDialog::PropertyChangedHandler);
    }
    recordShown(item);
}

void RecordListDialog::AcceptDialog()
{
    m_form->finishEditing();
    finishNameEdit();
    SubmitRecord(m_list->currentItem());
    accept();
}

QWidget* RecordListDialog::parentWidget()
{
    return this;
}

QString RecordListDialog::parentName()
{
    return m_frame.contextName;
}

QString RecordListDialog::nameOf(const QString& typed) const
{
    return typed;
}

void RecordListDialog::recordShown(QListWidgetItem*)
{
}

void RecordListDialog::rowsChanged()
{
}

} // namespace GuiLib
