#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsDialog.h"

#include "GuiLib/Host/IAppProxy.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsFrame.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/Widgets/FileDialogs.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "XmlVocabulary/XMLValues.h"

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

DataFieldsDialog::DataFieldsDialog(QWidget* parent, const QString& title, const QList<DataFieldDefinition>& fields,
                                   const QString& editorKey)
    : QDialog(parent)
    , m_headerLabel(Parts::titleLabel(QString(), this))
    , m_editorKey(editorKey)
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_addButton(new QPushButton(tr("Add"), this))
    , m_removeButton(new QPushButton(tr("Remove"), this))
    , m_tagList(new QListWidget(this))
    , m_tagEdit(new QLineEdit(this))
    , m_valueEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_warningPalette(Parts::warningPalette())
{
    setWindowTitle(title);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_tagList->setObjectName(QStringLiteral("tagList"));
    m_tagEdit->setObjectName(QStringLiteral("tagEdit"));
    m_valueEdit->setObjectName(QStringLiteral("valueEdit"));
    TorvexSupportCommon::guardLineEdit(m_tagEdit);

    auto* tagLabel = new QLabel(tr("Tag"), this);
    auto* valueLabel = new QLabel(tr("Value"), this);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Parts::listFollowsTyping({m_tagEdit}, this, [this] { commitField(); });
    connect(m_tagEdit, &QLineEdit::textChanged, this, &DataFieldsDialog::validateLabelEdit);
    m_valueEdit->setAcceptRichText(false);
    m_valueEdit->setMinimumHeight(50);
    m_valueEdit->setReadOnly(isCodewright());

    auto* editors = new QVBoxLayout;
    editors->addWidget(m_headerLabel);
    editors->addLayout(Parts::rowBeforeStretch({tagLabel, m_tagEdit}));
    QList<QLabel*> fieldLabels = {tagLabel, valueLabel};
    if (isCodewright()) {
        auto* modelLabel = new QLabel(tr("Model"), this);
        auto* datasetLabel = new QLabel(tr("Dataset"), this);
        m_modelButtons = {
            {new QRadioButton(tr("XML"), this), QStringLiteral("XML"), QStringLiteral("*.xml")},
            {new QRadioButton(tr("JDF"), this), QStringLiteral("JDF"), QStringLiteral("*.jdf")},
            {new QRadioButton(tr("XMP"), this), QStringLiteral("XMP"), QStringLiteral("*.xmp")},
            {new QRadioButton(tr("Opaque"), this), QStringLiteral("Opaque"), QStringLiteral("*.*")},
        };
        m_modelButtons.first().button->setChecked(true);
        m_chooseButton = new QPushButton(tr("Choose metadata backing file..."), this);
        auto* modelRow = new QHBoxLayout;
        modelRow->addWidget(modelLabel);
        for (const ModelButton& model : m_modelButtons)
            modelRow->addWidget(model.button);
        modelRow->addStretch();
        editors->addLayout(modelRow);
        editors->addLayout(Parts::rowBeforeStretch({datasetLabel, m_chooseButton}));
        fieldLabels << modelLabel << datasetLabel;
    }
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(m_valueEdit);
    editors->addLayout(valueRow);
    Parts::alignLabelWidths(fieldLabels);

    DataFieldsFrame::layOut(this, Parts::titleLabel(tr("Tags"), this), m_tagList, m_addButton, m_removeButton,
                            editors, m_okButton, m_cancelButton);
    Parts::setDefaultSize(this, QSize(470, 270));

    // OK writes the field on show back after accept(), before exec() returns.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_okButton, &QPushButton::clicked, this, &DataFieldsDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tagList, &QListWidget::itemSelectionChanged, this, &DataFieldsDialog::itemSelectionChanged);
    connect(m_addButton, &QPushButton::clicked, this, &DataFieldsDialog::addClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &DataFieldsDialog::removeClicked);
    if (m_chooseButton)
        connect(m_chooseButton, &QPushButton::clicked, this, &DataFieldsDialog::chooseMetadataClicked);
    setSizeGripEnabled(true);

    for (const DataFieldDefinition& field : fields) {
        // One field per tag: a later record with the same tag replaces the earlier one.
        if (!m_fields.contains(field.tag))
            m_tagList->addItem(field.tag);
        m_fields.insert(field.tag, field);
    }
    if (m_tagList->count() > 0)
        m_tagList->setCurrentRow(0);
    updateDialog();
    DataFieldsFrame::openWideEnough(this, m_tagList);
}

QList<DataFieldDefinition> DataFieldsDialog::dataFields() const
{
    QList<DataFieldDefinition> result;
    for (int row = 0; row < m_tagList->count(); ++row)
        result << m_fields.value(m_tagList->item(row)->text());
    return result;
}

void DataFieldsDialog::itemSelectionChanged()
{
    if (const QListWidgetItem* selected = soleSelectedItem()) {
        commitField();
        showField(m_fields.value(selected->text()));
    } else {
        m_currentTag.clear();
    }
    updateDialog();
}

void DataFieldsDialog::addClicked()
{
    commitField();
    const QString tag = newTagName();
    m_fields.insert(tag, DataFieldDefinition{tag, QString(), QString()});
    auto* item = new QListWidgetItem(tag);
    m_tagList->clearSelection();
    m_tagList->addItem(item);
    m_tagList->setCurrentItem(item);
}

void DataFieldsDialog::removeClicked()
{
    if (QListWidgetItem* selected = soleSelectedItem()) {
        // The field on show goes: nothing is written back when the selection moves on.
        m_currentTag.clear();
        m_fields.remove(selected->text());
        delete m_tagList->takeItem(m_tagList->row(selected));
        if (m_tagList->count() == 0) {
            m_headerLabel->clear();
            m_tagEdit->clear();
            m_valueEdit->clear();
            uncheckModels();
        }
    }
    updateDialog();
}

void DataFieldsDialog::okClicked()
{
    commitField();
}

void DataFieldsDialog::updateDialog()
{
    const bool one = soleSelectedItem() != nullptr;
    m_removeButton->setEnabled(one);
    m_tagEdit->setEnabled(one);
    m_valueEdit->setEnabled(one);
    for (const ModelButton& model : m_modelButtons)
        model.button->setEnabled(one);
    if (m_chooseButton)
        m_chooseButton->setEnabled(one);
    m_okButton->setEnabled(true);
    m_okButton->setFocus(Qt::OtherFocusReason);
    validateLabelEdit();
}

void DataFieldsDialog::chooseMetadataClicked()
{
    // The last path is kept per model; with no model checked any file is offered and none kept.
    QString pattern = QStringLiteral("*.*");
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
    if (chosen.isEmpty())
        return;
    if (!lastPathKey.isEmpty())
        host->setValue(lastPathKey, chosen);
    m_valueEdit->setPlainText(chosen);
}

void DataFieldsDialog::validateLabelEdit()
{
    const QString tag = m_tagEdit->text().trimmed();
    const bool wrong = tag.isEmpty() || (tagExists(tag) && tag != m_currentTag);
    m_tagEdit->setPalette(wrong ? m_warningPalette : QPalette());
}

bool DataFieldsDialog::isCodewright() const
{
    return m_editorKey == QVCore::XMLValues::EDITOR_SCR_METADATAFIELDS;
}

QListWidgetItem* DataFieldsDialog::soleSelectedItem() const
{
    const QList<QListWidgetItem*> selected = m_tagList->selectedItems();
    return selected.size() == 1 ? selected.first() : nullptr;
}

void DataFieldsDialog::showField(const DataFieldDefinition& field)
{
    m_headerLabel->setText(field.tag);
    m_tagEdit->setText(field.tag);
    m_currentTag = field.tag;
    m_shownTag = field.tag;
    m_valueEdit->setPlainText(field.value);
    for (const ModelButton& model : m_modelButtons) {
        if (model.model == field.scopeOrModel) {
            model.button->setChecked(true);
            break;
        }
    }
}

void DataFieldsDialog::commitField()
{
    if (m_currentTag.isEmpty())
        return;
    const QList<QListWidgetItem*> items = m_tagList->findItems(m_currentTag, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (items.size() != 1)
        return;
    const ModelButton* model = checkedModelButton();
    DataFieldDefinition field{m_tagEdit->text().trimmed(), model ? model->model : QString(),
                              m_valueEdit->toPlainText().trimmed()};
    // An empty tag, or one that names another field, is not taken: the field keeps the tag it had
    // before the edit, not one that typing passed through on the way.
    if (field.tag.isEmpty() || (field.tag != m_currentTag && tagExists(field.tag)))
        field.tag = m_shownTag;
    m_fields.remove(m_currentTag);
    items.first()->setText(field.tag);
    m_fields.insert(field.tag, field);
    m_currentTag = field.tag;
    m_headerLabel->setText(field.tag);
}

bool DataFieldsDialog::tagExists(const QString& tag) const
{
    return !tag.isEmpty() && m_fields.contains(tag);
}

QString DataFieldsDialog::newTagName() const
{
    const QString base = isCodewright() ? tr("XML") : tr("MyTag");
    int number = 1;
    while (tagExists(base + QString::number(number)))
        ++number;
    return base + QString::number(number);
}

const DataFieldsDialog::ModelButton* DataFieldsDialog::checkedModelButton() const
{
    for (const ModelButton& model : m_modelButtons) {
        if (model.button->isChecked())
            return &model;
    }
    return nullptr;
}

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
