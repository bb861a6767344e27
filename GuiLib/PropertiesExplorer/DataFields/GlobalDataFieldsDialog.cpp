#include "GuiLib/PropertiesExplorer/DataFields/GlobalDataFieldsDialog.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "GuiLib/PropertiesExplorer/DataFields/DataFieldsFrame.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

// The scope of an added field.
const QString kNewFieldScope = QStringLiteral("myScript");

QString keyOf(const DataFieldDefinition& field)
{
    return field.scopeOrModel + field.tag;
}

} // namespace

GlobalDataFieldsDialog::GlobalDataFieldsDialog(QWidget* parent, const QString& title,
                                               const QList<DataFieldDefinition>& fields)
    : QDialog(parent)
    , m_headerLabel(Parts::titleLabel(QString(), this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_addButton(new QPushButton(tr("Add"), this))
    , m_removeButton(new QPushButton(tr("Remove"), this))
    , m_fieldTree(new QTreeWidget(this))
    , m_scopeEdit(new QLineEdit(this))
    , m_tagEdit(new QLineEdit(this))
    , m_valueEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_warningPalette(Parts::warningPalette())
{
    setWindowTitle(title);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_fieldTree->setObjectName(QStringLiteral("fieldTree"));
    m_scopeEdit->setObjectName(QStringLiteral("scopeEdit"));
    m_tagEdit->setObjectName(QStringLiteral("tagEdit"));
    m_valueEdit->setObjectName(QStringLiteral("valueEdit"));
    for (QLineEdit* edit : {m_scopeEdit, m_tagEdit})
        TorvexSupportCommon::guardLineEdit(edit);

    m_fieldTree->setColumnCount(2);
    m_fieldTree->setHeaderLabels({tr("Scope"), tr("Tag")});
    m_fieldTree->setRootIsDecorated(false);
    ColumnFit::fitColumnsToTexts(m_fieldTree, m_fieldTree->header());

    auto* scopeLabel = new QLabel(tr("Scope"), this);
    auto* tagLabel = new QLabel(tr("Tag"), this);
    auto* valueLabel = new QLabel(tr("Value"), this);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Parts::listFollowsTyping({m_scopeEdit, m_tagEdit}, this, [this] { commitField(); });
    connect(m_scopeEdit, &QLineEdit::textChanged, this, &GlobalDataFieldsDialog::validateLabelEdit);
    connect(m_tagEdit, &QLineEdit::textChanged, this, &GlobalDataFieldsDialog::validateLabelEdit);
    m_valueEdit->setAcceptRichText(false);
    m_valueEdit->setMinimumHeight(50);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(valueLabel);
    valueRow->addWidget(m_valueEdit);
    auto* editors = new QVBoxLayout;
    editors->addWidget(m_headerLabel);
    editors->addLayout(Parts::rowBeforeStretch({scopeLabel, m_scopeEdit}));
    editors->addLayout(Parts::rowBeforeStretch({tagLabel, m_tagEdit}));
    editors->addLayout(valueRow);
    Parts::alignLabelWidths({scopeLabel, tagLabel, valueLabel});

    DataFieldsFrame::layOut(this, Parts::titleLabel(tr("Tags"), this), m_fieldTree, m_addButton, m_removeButton,
                            editors, m_okButton, m_cancelButton);
    Parts::setDefaultSize(this, QSize(450, 260));

    // OK writes the field on show back after accept(), before exec() returns.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_okButton, &QPushButton::clicked, this, &GlobalDataFieldsDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fieldTree, &QTreeWidget::itemSelectionChanged, this, &GlobalDataFieldsDialog::itemSelectionChanged);
    connect(m_addButton, &QPushButton::clicked, this, &GlobalDataFieldsDialog::addClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &GlobalDataFieldsDialog::removeClicked);
    setSizeGripEnabled(true);

    for (const DataFieldDefinition& field : fields) {
        // One field per key: a later record with the same key replaces the earlier one.
        if (!m_fields.contains(keyOf(field)))
            appendItem(field.scopeOrModel, field.tag);
        m_fields.insert(keyOf(field), field);
    }
    if (m_fieldTree->topLevelItemCount() > 0)
        m_fieldTree->setCurrentItem(m_fieldTree->topLevelItem(0));
    updateDialog();
    DataFieldsFrame::openWideEnough(this, m_fieldTree);
}

QList<DataFieldDefinition> GlobalDataFieldsDialog::dataFields() const
{
    QList<DataFieldDefinition> result;
    for (int index = 0; index < m_fieldTree->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = m_fieldTree->topLevelItem(index);
        result << m_fields.value(item->text(0) + item->text(1));
    }
    return result;
}

void GlobalDataFieldsDialog::itemSelectionChanged()
{
    if (const QTreeWidgetItem* selected = soleSelectedItem()) {
        commitField();
        showField(m_fields.value(selected->text(0) + selected->text(1)));
    } else {
        m_currentKey.clear();
    }
    updateDialog();
}

void GlobalDataFieldsDialog::addClicked()
{
    commitField();
    const QString tag = newTagName();
    m_fields.insert(kNewFieldScope + tag, DataFieldDefinition{tag, kNewFieldScope, QString()});
    m_fieldTree->clearSelection();
    appendItem(kNewFieldScope, tag);
    m_fieldTree->setCurrentItem(m_fieldTree->topLevelItem(m_fieldTree->topLevelItemCount() - 1));
}

void GlobalDataFieldsDialog::removeClicked()
{
    if (QTreeWidgetItem* selected = soleSelectedItem()) {
        const int index = m_fieldTree->indexOfTopLevelItem(selected);
        // The field on show goes: nothing is written back when the selection moves on.
        m_currentKey.clear();
        m_fields.remove(selected->text(0) + selected->text(1));
        delete m_fieldTree->takeTopLevelItem(index);
        if (m_fieldTree->topLevelItemCount() == 0) {
            m_headerLabel->clear();
            m_scopeEdit->clear();
            m_tagEdit->clear();
            m_valueEdit->clear();
        } else {
            m_fieldTree->setCurrentItem(m_fieldTree->topLevelItem(qMax(index - 1, 0)));
        }
    }
    updateDialog();
}

void GlobalDataFieldsDialog::okClicked()
{
    commitField();
}

void GlobalDataFieldsDialog::updateDialog()
{
    const bool one = soleSelectedItem() != nullptr;
    m_removeButton->setEnabled(one);
    m_scopeEdit->setEnabled(one);
    m_tagEdit->setEnabled(one);
    m_valueEdit->setEnabled(one);
    m_okButton->setEnabled(true);
    m_okButton->setFocus(Qt::OtherFocusReason);
    validateLabelEdit();
}

void GlobalDataFieldsDialog::validateLabelEdit()
{
    const QString oldScope = m_currentKey.value(0);
    const QString oldTag = m_currentKey.value(1);
    const QString scope = m_scopeEdit->text().trimmed();
    const QString tag = m_tagEdit->text().trimmed();
    const bool taken = keyExists(scope + tag);
    m_tagEdit->setPalette(tag.isEmpty() || (taken && tag != oldTag) ? m_warningPalette : QPalette());
    m_scopeEdit->setPalette(scope.isEmpty() || (taken && scope != oldScope) ? m_warningPalette : QPalette());
}

QTreeWidgetItem* GlobalDataFieldsDialog::soleSelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = m_fieldTree->selectedItems();
    return selected.size() == 1 ? selected.first() : nullptr;
}

QList<QTreeWidgetItem*> GlobalDataFieldsDialog::itemsWithKey(const QString& scope, const QString& tag) const
{
    QList<QTreeWidgetItem*> found;
    for (int index = 0; index < m_fieldTree->topLevelItemCount(); ++index) {
        QTreeWidgetItem* item = m_fieldTree->topLevelItem(index);
        if (item->text(0) == scope && item->text(1) == tag)
            found << item;
    }
    return found;
}

void GlobalDataFieldsDialog::appendItem(const QString& scope, const QString& tag)
{
    m_fieldTree->addTopLevelItem(new QTreeWidgetItem(QStringList{scope, tag}));
}

void GlobalDataFieldsDialog::showField(const DataFieldDefinition& field)
{
    m_headerLabel->setText(field.scopeOrModel);
    m_scopeEdit->setText(field.scopeOrModel);
    m_tagEdit->setText(field.tag);
    m_valueEdit->setPlainText(field.value);
    m_currentKey = QStringList{field.scopeOrModel, field.tag};
    m_shownKey = m_currentKey;
}

void GlobalDataFieldsDialog::commitField()
{
    if (m_currentKey.isEmpty())
        return;
    const QString oldScope = m_currentKey.at(0);
    const QString oldTag = m_currentKey.at(1);
    const QList<QTreeWidgetItem*> items = itemsWithKey(oldScope, oldTag);
    if (items.size() != 1)
        return;
    DataFieldDefinition field{m_tagEdit->text().trimmed(), m_scopeEdit->text().trimmed(),
                              m_valueEdit->toPlainText().trimmed()};
    // An empty key, or one that another field has, is not taken: the field keeps the scope and tag
    // it had before the edit, not ones that typing passed through on the way.
    const QString oldKey = oldScope + oldTag;
    if (keyOf(field).isEmpty() || (keyOf(field) != oldKey && keyExists(keyOf(field)))) {
        field.scopeOrModel = m_shownKey.at(0);
        field.tag = m_shownKey.at(1);
    }
    m_fields.remove(oldKey);
    items.first()->setText(1, field.tag);
    items.first()->setText(0, field.scopeOrModel);
    m_fields.insert(keyOf(field), field);
    m_currentKey = QStringList{field.scopeOrModel, field.tag};
    m_headerLabel->setText(field.scopeOrModel);
}

bool GlobalDataFieldsDialog::keyExists(const QString& key) const
{
    return !key.isEmpty() && m_fields.contains(key);
}

QString GlobalDataFieldsDialog::newTagName() const
{
    int number = 1;
    while (keyExists(kNewFieldScope + tr("MyTag") + QString::number(number)))
        ++number;
    return tr("MyTag") + QString::number(number);
}

} // namespace GuiLib
