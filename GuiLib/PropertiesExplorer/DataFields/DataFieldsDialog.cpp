/*
 * Builds a dialog that edits a list of tagged fields one at a time and hands the result back
 * through dataFields(). m_fields holds the data and the list widget shows one row per field in the
 * same order, so a row number indexes both, and each insertion or removal must touch both. The
 * buttons call m_steps, which calls back through the Records overrides to show, write, rename, add
 * or remove a field. With Kind::ScriptFields there are also model buttons and a file chooser;
 * otherwise m_chooseButton stays null and m_modelButtons empty, and the shared methods allow for
 * that.
 */
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsFrame.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/Widgets/FileDialogs.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

// The cast to Records& has to be made here: the base is private, so make_unique could not convert
// to it. In the body the order counts. fieldEditor() runs as an argument of layOut() and creates
// m_chooseButton, which connectButtons() then tests. The fields are loaded before showFirstRow()
// has one to show, and openWideEnough() comes last because it measures the loaded tags and adds to
// the width from setDefaultSize().
DataFieldsDialog::DataFieldsDialog(QWidget* parent, const QString& title, const QList<DataFieldDefinition>& fields,
                                   Kind kind)
    : QDialog(parent)
    , m_headerLabel(Parts::titleLabel(QString(), this))
    , m_kind(kind)
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_addButton(new QPushButton(tr("Add"), this))
    , m_removeButton(new QPushButton(tr("Remove"), this))
    , m_tagList(new QListWidget(this))
    , m_tagEdit(new QLineEdit(this))
    , m_valueEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_steps(std::make_unique<RecordListSteps>(m_tagList, static_cast<Records&>(*this), nullptr))
{
    setWindowTitle(title);
    setSizeGripEnabled(true);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_tagList->setObjectName(QStringLiteral("tagList"));
    DataFieldsFrame::layOut(this, Parts::titleLabel(tr("Tags"), this), m_tagList, m_addButton, m_removeButton,
                            fieldEditor(), m_okButton, m_cancelButton);
    Parts::setDefaultSize(this, QSize(470, 270));
    connectButtons();
    loadFields(fields);
    m_steps->showFirstRow();
    DataFieldsFrame::openWideEnough(this, m_tagList);
}

QVBoxLayout* DataFieldsDialog::fieldEditor()
{
    m_tagEdit->setObjectName(QStringLiteral("tagEdit"));
    TorvexSupportCommon::guardLineEdit(m_tagEdit);
    m_valueEdit->setObjectName(QStringLiteral("valueEdit"));
    m_valueEdit->setAcceptRichText(false);
    m_valueEdit->setMinimumHeight(50);
    // For ScriptFields the value is a path picked with the file chooser, not typed. setPlainText()
    // still works on a read-only editor.
    m_valueEdit->setReadOnly(isCodewright());
    auto* tagLabel = new QLabel(tr("Tag"), this);
    auto* valueLabel = new QLabel(tr("Value"), this);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* editor = new QVBoxLayout;
    editor->addWidget(m_headerLabel);
    editor->addLayout(Parts::rowBeforeStretch({tagLabel, m_tagEdit}));
    // addDatasetRows() appends its rows at the moment of the call, so this place puts Model and
    // Dataset between Tag and Value. Its labels join the list before alignLabelWidths() runs: two
    // labels are aligned for PrivateFields, four for ScriptFields.
    QList<QLabel*> fieldLabels = {tagLabel, valueLabel};
    if (isCodewright())
        fieldLabels << addDatasetRows(editor);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(m_valueEdit);
    editor->addLayout(valueRow);
    Parts::alignLabelWidths(fieldLabels);
    return editor;
}

QList<QLabel*> DataFieldsDialog::addDatasetRows(QVBoxLayout* editor)
{
    auto* modelLabel = new QLabel(tr("Model"), this);
    auto* datasetLabel = new QLabel(tr("Dataset"), this);
    // The buttons share the dialog as parent, which makes Qt treat them as one exclusive group.
    // The model string, not the caption, is compared with scopeOrModel and put in the settings
    // key, so translating a caption changes nothing stored.
    m_modelButtons = {
        {new QRadioButton(tr("XML"), this), QStringLiteral("XML"), QStringLiteral("*.xml")},
        {new QRadioButton(tr("JDF"), this), QStringLiteral("JDF"), QStringLiteral("*.jdf")},
        {new QRadioButton(tr("XMP"), this), QStringLiteral("XMP"), QStringLiteral("*.xmp")},
        {new QRadioButton(tr("Opaque"), this), QStringLiteral("Opaque"), allFilesPattern()},
    };
    m_modelButtons.first().button->setChecked(true);
    m_chooseButton = new QPushButton(tr("Choose metadata backing file..."), this);
    auto* modelRow = new QHBoxLayout;
    modelRow->addWidget(modelLabel);
    for (const ModelButton& model : m_modelButtons)
        modelRow->addWidget(model.button);
    modelRow->addStretch();
    editor->addLayout(modelRow);
    editor->addLayout(Parts::rowBeforeStretch({datasetLabel, m_chooseButton}));
    return {modelLabel, datasetLabel};
}

void DataFieldsDialog::connectButtons()
{
    // OK writes the field on show back after accept(), before exec() returns.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_okButton, &QPushButton::clicked, this, &DataFieldsDialog::okClicked);
    // Cancel does not run finish(), and what was already written to m_fields is not rolled back.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &DataFieldsDialog::addClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &DataFieldsDialog::removeClicked);
    if (m_chooseButton)
        connect(m_chooseButton, &QPushButton::clicked, this, &DataFieldsDialog::chooseMetadataClicked);
}

// Tags A, B, A give two rows: the third record overwrites the field at row 0, so A keeps its first
// place with the later value.
void DataFieldsDialog::loadFields(const QList<DataFieldDefinition>& fields)
{
    for (const DataFieldDefinition& field : fields) {
        // One field per tag: a later record with the same tag replaces the earlier one.
        const int row = m_steps->rowNamed({field.tag});
        if (row >= 0) {
            m_fields[row] = field;
        } else {
            m_tagList->addItem(field.tag);
            m_fields << field;
        }
    }
}

QList<DataFieldDefinition> DataFieldsDialog::dataFields() const
{
    // The row on show shows the tag its field keeps once the edit ends.
    QList<DataFieldDefinition> result = m_fields;
    // If the field holds "Job" while its row already shows "JobId", the copy gets "JobId" and
    // m_fields keeps "Job". Value and model are those writeRecord() stored last.
    if (const int shown = m_steps->shownRow(); shown >= 0)
        result[shown].tag = m_steps->rowName(shown).value(0);
    return result;
}

// This calls the steps' own addRecord(), not the override below, which only appends the row and
// its field.
void DataFieldsDialog::addClicked()
{
    m_steps->addRecord();
}

void DataFieldsDialog::removeClicked()
{
    m_steps->removeShownRecord();
}

void DataFieldsDialog::okClicked()
{
    m_steps->finish();
}

// OK stays enabled with no field on show, so an empty list can be accepted.
void DataFieldsDialog::updateDialog()
{
    const bool one = m_steps->shownRow() >= 0;
    m_removeButton->setEnabled(one);
    m_tagEdit->setEnabled(one);
    m_valueEdit->setEnabled(one);
    for (const ModelButton& model : m_modelButtons)
        model.button->setEnabled(one);
    if (m_chooseButton)
        m_chooseButton->setEnabled(one);
    m_okButton->setFocus(Qt::OtherFocusReason);
}

// With XMP checked, the key is "Editors/Metadata_XMP_LastPath" and the filter "Metadata files
// (*.xmp)".
void DataFieldsDialog::chooseMetadataClicked()
{
    // The last path is kept per model; with no model checked any file is offered and none kept.
    QString pattern = allFilesPattern();
    QString lastPathKey;
    if (const ModelButton* model = checkedModelButton()) {
        pattern = model->pattern;
        lastPathKey = QStringLiteral("Editors/Metadata_%1_LastPath").arg(model->model);
    }
    IAppProxy* host = IAppProxy::instance();
    const QString start = host->value(lastPathKey, host->documentsFolder()).toString();
    const QString filter = tr("Metadata files") + QStringLiteral(" (") + pattern + QLatin1Char(')');
    host->beforeFileDialog();
    const QString chosen = getOpenFileName(this, tr("Choose metadata backing file"), start, filter);
    // An empty name means the chooser was cancelled; the value and the remembered path stay as
    // they were.
    if (chosen.isEmpty())
        return;
    if (!lastPathKey.isEmpty())
        rememberChosenPath(lastPathKey, chosen);
    // Only the editor changes here; the path reaches m_fields with the next writeRecord().
    m_valueEdit->setPlainText(chosen);
}

void DataFieldsDialog::showRecord(int row)
{
    // With no field on show the editors keep their texts, disabled, until no field is left.
    if (row < 0)
        return;
    const DataFieldDefinition& field = m_fields.at(row);
    m_tagEdit->setText(field.tag);
    m_valueEdit->setPlainText(field.value);
    for (const ModelButton& model : m_modelButtons) {
        if (model.model == field.scopeOrModel) {
            model.button->setChecked(true);
            break;
        }
    }
}

// Stores everything but the tag, which goes through renameRecord(). PrivateFields has no model
// buttons, so scopeOrModel becomes empty there. Whitespace around the value is dropped, line
// breaks included.
void DataFieldsDialog::writeRecord(int row)
{
    const ModelButton* model = checkedModelButton();
    m_fields[row].scopeOrModel = model ? model->model : QString();
    m_fields[row].value = m_valueEdit->toPlainText().trimmed();
}

// Changes the field only, not the text of its row.
void DataFieldsDialog::renameRecord(int row, const QStringList& name)
{
    m_fields[row].tag = name.value(0);
}

int DataFieldsDialog::addRecord(const QStringList& name)
{
    m_fields << DataFieldDefinition{name.value(0), QString(), QString()};
    m_tagList->addItem(name.value(0));
    return m_tagList->count() - 1;
}

// takeItem() gives up ownership, so the item is deleted here. showRecord() leaves the editors
// alone when no row is on show, so they are emptied here once the last field has gone.
void DataFieldsDialog::removeRecord(int row)
{
    m_fields.removeAt(row);
    delete m_tagList->takeItem(row);
    if (m_fields.isEmpty()) {
        m_headerLabel->clear();
        m_tagEdit->clear();
        m_valueEdit->clear();
        uncheckModels();
    }
}

// Number 3 gives "XML3" for ScriptFields and "MyTag3" for PrivateFields, where the prefixes are
// not translated otherwise.
QStringList DataFieldsDialog::numberedName(int number) const
{
    return {(isCodewright() ? tr("XML") : tr("MyTag")) + QString::number(number)};
}

QList<QLineEdit*> DataFieldsDialog::nameFields() const
{
    return {m_tagEdit};
}

// setText() moves the cursor to the end and drops the undo history, so it is skipped when the text
// already matches; otherwise typing in the middle of a tag would be disturbed.
void DataFieldsDialog::showName(const QStringList& name)
{
    if (m_tagEdit->text() != name.value(0))
        m_tagEdit->setText(name.value(0));
}

// "  Job Id " becomes "Job Id"; a text of blanks alone becomes empty.
QString DataFieldsDialog::nameOf(const QString& typed) const
{
    return typed.trimmed();
}

void DataFieldsDialog::nameShown(const QStringList& name)
{
    m_headerLabel->setText(name.value(0));
}

void DataFieldsDialog::rowsChanged()
{
    updateDialog();
}

bool DataFieldsDialog::isCodewright() const
{
    return m_kind == Kind::ScriptFields;
}

// The pointer leads into m_modelButtons, which is filled once during construction and must not
// change while the pointer is in use.
const DataFieldsDialog::ModelButton* DataFieldsDialog::checkedModelButton() const
{
    for (const ModelButton& model : m_modelButtons) {
        if (model.button->isChecked())
            return &model;
    }
    return nullptr;
}

// Afterwards checkedModelButton() answers null, so writeRecord() stores no model until a button is
// checked again.
void DataFieldsDialog::uncheckModels()
{
    // Exclusive radio buttons cannot be unchecked one by one while they are exclusive.
    for (const ModelButton& model : m_modelButtons) {
        model.button->setAutoExclusive(false);
        model.button->setChecked(false);
        model.button->setAutoExclusive(true);
    }
}

} // namespace GuiLib
