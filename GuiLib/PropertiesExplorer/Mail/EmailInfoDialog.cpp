#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "XmlVocabulary/XMLKey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

namespace {

// The stored key of the entry for every key not listed.
const QString kAllKey = QStringLiteral("<all>");
const QChar kAddressSeparator = QLatin1Char(';');

QString addressLines(const QString& sendTo)
{
    return QString(sendTo).replace(kAddressSeparator, QLatin1Char('\n'));
}

} // namespace

EmailInfoDialog::EmailInfoDialog(QWidget* parent, const QString& title, const QList<EmailInfo>& entries,
                                 const QString& contextName, bool mapMode, const QString& propertyName)
    : QDialog(parent)
    , m_allKeyText(tr("<all>"))
    , m_mapMode(mapMode)
    , m_propertyName(propertyName)
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_bodyEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_addressesEdit(new TorvexSupportCommon::StorableTextEdit(this))
    , m_addressesLabel(Parts::wrappedLabel(tr("Enter one or more email adresses, one per line"), this))
    , m_bodyLabel(Parts::wrappedLabel(tr("Body text: enter one or more paragraphs."), this))
    , m_defineVariablesButton(new QPushButton(tr("Define variables"), this))
    , m_errorIcon(Parts::errorIcon(this))
    , m_messageLabel(new QLabel(this))
    , m_fixedErrorLabel(new QLabel(tr("Invalid email address defined"), this))
    , m_validator(new TorvexSupportCommon::EmailsValidator(QString(kAddressSeparator), this))
{
    setWindowTitle(title);
    m_bodyEdit->setObjectName(QStringLiteral("bodyEdit"));
    m_addressesEdit->setObjectName(QStringLiteral("addressesEdit"));
    m_errorIcon->setObjectName(QStringLiteral("errorIcon"));
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_fixedErrorLabel->setObjectName(QStringLiteral("fixedErrorLabel"));
    m_okButton->setDefault(true);
    m_bodyEdit->setAcceptRichText(false);
    m_addressesEdit->setAcceptRichText(false);
    m_messageLabel->setTextFormat(Qt::PlainText);

    const int buttonWidth =
        int(m_defineVariablesButton->fontMetrics().horizontalAdvance(m_defineVariablesButton->text()) * 1.5);
    m_defineVariablesButton->setMinimumWidth(buttonWidth);
    m_defineVariablesButton->setMaximumWidth(buttonWidth);
    connect(m_defineVariablesButton, &QPushButton::clicked, this, &EmailInfoDialog::defineVarBtnClicked);
    if (!m_mapMode && contextName == QVCore::XMLKey::UP_USERPREFERENCES)
        m_defineVariablesButton->hide();

    m_addressesEdit->setMinimumHeight(80);
    m_addressesEdit->setMaximumHeight(80);
    m_addressesEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    if (m_mapMode) {
        m_keyList = new QListWidget(this);
        m_keyList->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
        m_addButton = new QPushButton(tr("Add"), this);
        m_removeButton = new QPushButton(tr("Remove"), this);
        m_keyLabel = new QLabel(tr("Map key"), this);
        m_keyEdit = new QLineEdit(this);
        m_keyList->setObjectName(QStringLiteral("keyList"));
        m_keyEdit->setObjectName(QStringLiteral("keyEdit"));
        TorvexSupportCommon::guardLineEdit(m_keyEdit);
    }
    layOut();
    m_errorIcon->hide();
    m_messageLabel->hide();

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addressesEdit, &QTextEdit::textChanged, this, &EmailInfoDialog::updateDialog);
    // OK writes the entry on show back after accept(), before exec() returns.
    connect(m_okButton, &QPushButton::clicked, this, &EmailInfoDialog::okClicked);
    if (m_mapMode) {
        connect(m_keyList, &QListWidget::itemSelectionChanged, this, &EmailInfoDialog::itemSelectionChanged);
        connect(m_keyEdit, &QLineEdit::textChanged, this, &EmailInfoDialog::updateDialog);
        connect(m_addButton, &QPushButton::clicked, this, &EmailInfoDialog::addClicked);
        connect(m_removeButton, &QPushButton::clicked, this, &EmailInfoDialog::removeClicked);
    }
    setSizeGripEnabled(true);

    if (m_mapMode) {
        for (EmailInfo entry : entries) {
            if (entry.subfolderName.toLower() == kAllKey)
                entry.subfolderName = m_allKeyText;
            // One entry per key: a later record with the same key replaces the earlier one.
            if (!m_entries.contains(entry.subfolderName))
                m_keyList->addItem(entry.subfolderName);
            m_entries.insert(entry.subfolderName, entry);
        }
        if (m_keyList->count() > 0)
            m_keyList->setCurrentRow(0);
    } else if (!entries.isEmpty()) {
        // Kept for its html flag; the edit replaces the rest at commit.
        m_singleEntry = entries.first();
        m_addressesEdit->setPlainText(addressLines(m_singleEntry.sendTo));
        m_bodyEdit->setPlainText(m_singleEntry.body);
    }
    if (!m_mapMode)
        m_addressesEdit->setFocus(Qt::OtherFocusReason);
    updateDialog();
    Parts::finishConstruction(this);
}

QList<EmailInfo> EmailInfoDialog::emailInfos() const
{
    if (!m_mapMode)
        return {m_singleEntry};
    QList<EmailInfo> result;
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        EmailInfo info = entry.value();
        if (entry.key() == m_allKeyText)
            info.subfolderName = kAllKey;
        result << info;
    }
    return result;
}

void EmailInfoDialog::itemSelectionChanged()
{
    if (!m_mapMode)
        return;
    if (const QListWidgetItem* selected = soleSelectedItem()) {
        commitEntry();
        showEntry(m_entries.value(selected->text()));
    } else {
        m_currentKey.clear();
    }
    updateDialog();
}

void EmailInfoDialog::addClicked()
{
    if (!m_mapMode)
        return;
    commitEntry();
    EmailInfo entry;
    entry.subfolderName = newKeyName();
    m_entries.insert(entry.subfolderName, entry);
    auto* item = new QListWidgetItem(entry.subfolderName);
    m_keyList->clearSelection();
    m_keyList->addItem(item);
    m_keyList->setCurrentItem(item);
}

void EmailInfoDialog::removeClicked()
{
    if (!m_mapMode)
        return;
    if (QListWidgetItem* selected = soleSelectedItem()) {
        const QString key = selected->text();
        // The entry on show goes: nothing is written back when the selection moves on.
        m_currentKey.clear();
        delete m_keyList->takeItem(m_keyList->row(selected));
        m_entries.remove(key);
        if (m_keyList->count() == 0) {
            m_bodyEdit->clear();
            m_addressesEdit->clear();
            m_keyEdit->clear();
        }
    }
    updateDialog();
}

void EmailInfoDialog::okClicked()
{
    commitEntry();
}

void EmailInfoDialog::updateDialog()
{
    bool valid = true;
    bool someInvalid = false;
    int invalidCount = 0;
    QStringList keysWithoutAddresses;
    const QString typed = m_addressesEdit->toPlainText();

    if (m_mapMode) {
        const bool one = soleSelectedItem() != nullptr;
        for (QWidget* editor : std::initializer_list<QWidget*>{m_removeButton, m_bodyEdit, m_defineVariablesButton,
                                                               m_addressesEdit, m_keyEdit})
            editor->setEnabled(one);
        m_bodyEdit->setForegroundRole(QPalette::Text);
        m_addressesEdit->setForegroundRole(QPalette::Text);
        for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
            const QString listed = QStringLiteral(" '%1'").arg(entry.key());
            if (entry.key() == m_currentKey) {
                if (typed.isEmpty())
                    keysWithoutAddresses << listed;
            } else if (entry.value().sendTo.isEmpty()) {
                keysWithoutAddresses << listed;
            } else if (!addressesValid(entry.value().sendTo)) {
                ++invalidCount;
                someInvalid = true;
                valid = false;
            }
        }
    }

    if (!typed.isEmpty() && !addressesValid(typedAddresses())) {
        if (m_mapMode) {
            ++invalidCount;
            someInvalid = true;
        } else {
            m_fixedErrorLabel->show();
            m_errorIcon->show();
        }
        valid = false;
    }

    bool okState = keysWithoutAddresses.isEmpty();
    QString message;
    if (m_mapMode && !keysWithoutAddresses.isEmpty()) {
        message = keysWithoutAddresses.size() == 1 ? tr("Email address is not defined for key:")
                                                   : tr("Email address is not defined for keys:");
        message += keysWithoutAddresses.join(QLatin1Char(','));
    }
    if (someInvalid) {
        if (!message.isEmpty())
            message += QStringLiteral("; ");
        message += m_mapMode && invalidCount > 1 ? tr("Invalid email address defined for one of the keys")
                                                 : tr("Invalid email address for the key");
        okState = false;
    }

    m_messageLabel->setText(message);
    if (valid) {
        m_errorIcon->hide();
        m_fixedErrorLabel->hide();
    }
    m_okButton->setEnabled(okState);
    m_errorIcon->setVisible(!(okState && valid));
    m_messageLabel->setVisible(!okState);
}

void EmailInfoDialog::defineVarBtnClicked()
{
    const QString inserted = Parts::defineTextWithVariables(this, tr("Define text with variables"),
                                                            QStringLiteral("EmailBodyText"), m_propertyName);
    if (!inserted.isEmpty())
        m_bodyEdit->insertPlainText(inserted);
}

QListWidgetItem* EmailInfoDialog::soleSelectedItem() const
{
    const QList<QListWidgetItem*> selected = m_keyList ? m_keyList->selectedItems() : QList<QListWidgetItem*>();
    return selected.size() == 1 ? selected.first() : nullptr;
}

void EmailInfoDialog::showEntry(const EmailInfo& entry)
{
    m_addressesEdit->setPlainText(addressLines(entry.sendTo));
    m_bodyEdit->setPlainText(entry.body);
    m_keyEdit->setText(entry.subfolderName);
    m_currentKey = entry.subfolderName;
}

void EmailInfoDialog::commitEntry()
{
    EmailInfo entry;
    entry.body = m_bodyEdit->toPlainText();
    entry.sendTo = typedAddresses();
    if (!m_mapMode) {
        entry.useHtml = m_singleEntry.useHtml;
        m_singleEntry = entry;
        return;
    }
    if (m_currentKey.isEmpty())
        return;
    const QList<QListWidgetItem*> items = m_keyList->findItems(m_currentKey, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (items.size() != 1)
        return;
    entry.useHtml = m_entries.value(m_currentKey).useHtml;
    entry.subfolderName = m_keyEdit->text();
    // An empty key, or another entry's, is not taken: the entry keeps its key.
    if (entry.subfolderName.isEmpty() || (entry.subfolderName != m_currentKey && keyExists(entry.subfolderName)))
        entry.subfolderName = m_currentKey;
    m_entries.remove(m_currentKey);
    items.first()->setText(entry.subfolderName);
    m_entries.insert(entry.subfolderName, entry);
    m_currentKey = entry.subfolderName;
}

bool EmailInfoDialog::keyExists(const QString& key) const
{
    return !key.isEmpty() && m_entries.contains(key);
}

QString EmailInfoDialog::newKeyName() const
{
    if (!m_entries.contains(m_allKeyText) && !m_entries.contains(kAllKey))
        return m_allKeyText;
    int number = 1;
    while (m_entries.contains(tr("key ") + QString::number(number)))
        ++number;
    return tr("key ") + QString::number(number);
}

QString EmailInfoDialog::typedAddresses() const
{
    QStringList addresses;
    for (const QString& line : m_addressesEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        addresses << line.trimmed();
    return addresses.join(kAddressSeparator);
}

bool EmailInfoDialog::addressesValid(const QString& addresses) const
{
    QString text = addresses;
    int position = 0;
    return m_validator->validate(text, position) == QValidator::Acceptable;
}

void EmailInfoDialog::layOut()
{
    auto* editors = new QVBoxLayout;
    if (m_mapMode) {
        auto* keyRow = new QHBoxLayout;
        keyRow->setContentsMargins(0, 0, 0, 0);
        keyRow->addWidget(m_keyLabel);
        keyRow->addWidget(m_keyEdit);
        editors->addLayout(keyRow);
    }
    editors->addWidget(m_addressesLabel);
    editors->addWidget(m_addressesEdit);
    editors->addWidget(m_bodyLabel);
    editors->addWidget(m_bodyEdit);
    editors->addLayout(Parts::rowAfterStretch({m_defineVariablesButton}));

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_errorIcon);
    bottomRow->addWidget(m_fixedErrorLabel);
    bottomRow->addWidget(m_messageLabel);
    bottomRow->addStretch();
    bottomRow->addWidget(m_okButton);
    bottomRow->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    if (m_mapMode) {
        auto* keysColumn = new QVBoxLayout;
        keysColumn->addWidget(m_keyList);
        keysColumn->addLayout(Parts::rowAfterStretch({m_addButton, m_removeButton}));
        layout->addLayout(Parts::sideBySide(keysColumn, editors, this));
    } else {
        layout->addLayout(editors);
    }
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(bottomRow);
    Parts::setDefaultSize(this, m_mapMode ? QSize(700, 480) : QSize(650, 420));
}

} // namespace GuiLib
