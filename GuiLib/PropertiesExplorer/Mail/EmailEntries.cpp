#include "GuiLib/PropertiesExplorer/Mail/EmailEntries.h"

#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"
#include "TorvexSupportCommon/Properties/StorableText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace GuiLib::EmailEntries {

namespace Parts = EditorDialogParts;

namespace {

// The stored key of the entry for every key not listed.
const QString kAllKey = QStringLiteral("<all>");
const QChar kAddressSeparator = QLatin1Char(';');

} // namespace

QString addressLines(const QString& sendTo)
{
    return QString(sendTo).replace(kAddressSeparator, QLatin1Char('\n'));
}

QString joinedAddresses(const QString& lines)
{
    QStringList addresses;
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        addresses << line.trimmed();
    return addresses.join(kAddressSeparator);
}

SingleEntry::SingleEntry(const Editors& editors)
    : m_editors(editors)
{
}

QLayout* SingleEntry::layOut(QVBoxLayout* editors)
{
    return editors;
}

QSize SingleEntry::defaultSize() const
{
    return {650, 420};
}

void SingleEntry::load(const QList<EmailInfo>& entries)
{
    if (!entries.isEmpty()) {
        // Kept for its html flag; the edit replaces the rest at commit.
        m_entry = entries.first();
        m_editors.addresses->setPlainText(addressLines(m_entry.sendTo));
        m_editors.body->setPlainText(m_entry.body);
    }
    m_editors.addresses->setFocus(Qt::OtherFocusReason);
}

QList<EmailInfo> SingleEntry::entries() const
{
    return {m_entry};
}

void SingleEntry::commit()
{
    EmailInfo entry;
    entry.body = m_editors.body->toPlainText();
    entry.sendTo = joinedAddresses(m_editors.addresses->toPlainText());
    entry.useHtml = m_entry.useHtml;
    m_entry = entry;
}

AddressCheck SingleEntry::check(const AddressRule& valid) const
{
    const QString typed = m_editors.addresses->toPlainText();
    AddressCheck check;
    check.typedInvalid = !typed.isEmpty() && !valid(joinedAddresses(typed));
    return check;
}

KeyedEntries::KeyedEntries(const Editors& editors, std::function<void()> changed)
    : m_editors(editors)
    , m_changed(std::move(changed))
    , m_allKeyText(EmailInfoDialog::tr("<all>"))
    , m_keyList(new QListWidget(editors.dialog))
    , m_addButton(new QPushButton(EmailInfoDialog::tr("Add"), editors.dialog))
    , m_removeButton(new QPushButton(EmailInfoDialog::tr("Remove"), editors.dialog))
    , m_keyEdit(new QLineEdit(editors.dialog))
    , m_steps(std::make_unique<RecordListSteps>(m_keyList, static_cast<Records&>(*this), nullptr))
{
    m_keyList->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    m_keyList->setObjectName(QStringLiteral("keyList"));
    m_keyEdit->setObjectName(QStringLiteral("keyEdit"));
    TorvexSupportCommon::guardLineEdit(m_keyEdit);
    // Through the steps, which go first, nothing reaches the part once it is being destroyed.
    QObject::connect(m_keyEdit, &QLineEdit::textChanged, m_steps.get(), [this] { m_changed(); });
    QObject::connect(m_addButton, &QPushButton::clicked, m_steps.get(), [this] { m_steps->addRecord(); });
    QObject::connect(m_removeButton, &QPushButton::clicked, m_steps.get(), [this] { m_steps->removeShownRecord(); });
}

KeyedEntries::~KeyedEntries()
{
    // The steps go before the entries they act on.
    m_steps.reset();
}

QLayout* KeyedEntries::layOut(QVBoxLayout* editors)
{
    auto* keyRow = new QHBoxLayout;
    keyRow->setContentsMargins(0, 0, 0, 0);
    keyRow->addWidget(new QLabel(EmailInfoDialog::tr("Map key"), m_editors.dialog));
    keyRow->addWidget(m_keyEdit);
    editors->insertLayout(0, keyRow);

    auto* keysColumn = new QVBoxLayout;
    keysColumn->addWidget(m_keyList);
    keysColumn->addLayout(Parts::rowAfterStretch({m_addButton, m_removeButton}));
    return Parts::sideBySide(keysColumn, editors, m_editors.dialog);
}

QSize KeyedEntries::defaultSize() const
{
    return {700, 480};
}

void KeyedEntries::load(const QList<EmailInfo>& entries)
{
    for (EmailInfo entry : entries) {
        if (entry.subfolderName.toLower() == kAllKey)
            entry.subfolderName = m_allKeyText;
        // One entry per key: a later record with the same key replaces the earlier one.
        const int row = m_steps->rowNamed({entry.subfolderName});
        if (row >= 0) {
            m_entries[row] = entry;
        } else {
            m_keyList->addItem(entry.subfolderName);
            m_entries << entry;
        }
    }
    m_steps->showFirstRow();
}

// "<all>" typed in any language is the all-key, shown translated: typed for another entry it is
// that entry's name, which the name rule refuses, rather than a second "<all>" once stored.
QString KeyedEntries::nameOf(const QString& typed) const
{
    return typed.trimmed().toLower() == kAllKey ? m_allKeyText : typed;
}

QList<EmailInfo> KeyedEntries::entries() const
{
    QList<EmailInfo> result = listed();
    std::stable_sort(result.begin(), result.end(),
                     [](const EmailInfo& one, const EmailInfo& other) { return one.subfolderName < other.subfolderName; });
    for (EmailInfo& entry : result) {
        if (entry.subfolderName == m_allKeyText)
            entry.subfolderName = kAllKey;
    }
    return result;
}

void KeyedEntries::commit()
{
    m_steps->finish();
}

AddressCheck KeyedEntries::check(const AddressRule& valid) const
{
    const QList<EmailInfo> entries = listed();
    QList<int> rows;
    for (int row = 0; row < entries.size(); ++row)
        rows << row;
    std::sort(rows.begin(), rows.end(),
              [&entries](int one, int other) { return entries.at(one).subfolderName < entries.at(other).subfolderName; });
    const QString typed = m_editors.addresses->toPlainText();
    AddressCheck check;
    for (const int row : rows) {
        const EmailInfo& entry = entries.at(row);
        const QString listedKey = QStringLiteral(" '%1'").arg(entry.subfolderName);
        // The entry on show is judged by its editor.
        if (row == m_steps->shownRow()) {
            if (typed.isEmpty())
                check.keysWithoutAddresses << listedKey;
        } else if (entry.sendTo.isEmpty()) {
            check.keysWithoutAddresses << listedKey;
        } else if (!valid(entry.sendTo)) {
            ++check.invalidKeys;
        }
    }
    if (!typed.isEmpty() && !valid(joinedAddresses(typed)))
        ++check.invalidKeys;
    return check;
}

void KeyedEntries::showRecord(int row)
{
    // With no entry on show the editors keep their texts, disabled, until no entry is left.
    if (row < 0)
        return;
    const EmailInfo& entry = m_entries.at(row);
    m_editors.addresses->setPlainText(addressLines(entry.sendTo));
    m_editors.body->setPlainText(entry.body);
    m_keyEdit->setText(m_steps->rowName(row).value(0));
}

void KeyedEntries::writeRecord(int row)
{
    m_entries[row].body = m_editors.body->toPlainText();
    m_entries[row].sendTo = joinedAddresses(m_editors.addresses->toPlainText());
}

void KeyedEntries::renameRecord(int row, const QStringList& name)
{
    m_entries[row].subfolderName = name.value(0);
}

int KeyedEntries::addRecord(const QStringList& name)
{
    EmailInfo entry;
    entry.subfolderName = name.value(0);
    m_entries << entry;
    m_keyList->addItem(entry.subfolderName);
    return m_keyList->count() - 1;
}

void KeyedEntries::removeRecord(int row)
{
    m_entries.removeAt(row);
    delete m_keyList->takeItem(row);
    if (m_entries.isEmpty()) {
        m_editors.body->clear();
        m_editors.addresses->clear();
        m_keyEdit->clear();
    }
}

QStringList KeyedEntries::numberedName(int number) const
{
    // "<all>" first, unless an entry already has it as typed.
    if (number == 1 && !m_steps->listsName({kAllKey}))
        return {m_allKeyText};
    return {EmailInfoDialog::tr("key ") + QString::number(number == 1 ? 1 : number - 1)};
}

QList<QLineEdit*> KeyedEntries::nameFields() const
{
    return {m_keyEdit};
}

void KeyedEntries::showName(const QStringList& name)
{
    if (m_keyEdit->text() != name.value(0))
        m_keyEdit->setText(name.value(0));
}

void KeyedEntries::rowsChanged()
{
    const bool one = m_steps->shownRow() >= 0;
    for (QWidget* editor : std::initializer_list<QWidget*>{m_removeButton, m_editors.body, m_editors.defineVariables,
                                                           m_editors.addresses, m_keyEdit})
        editor->setEnabled(one);
    m_editors.body->setForegroundRole(QPalette::Text);
    m_editors.addresses->setForegroundRole(QPalette::Text);
    m_changed();
}

QList<EmailInfo> KeyedEntries::listed() const
{
    QList<EmailInfo> result = m_entries;
    for (int row = 0; row < result.size(); ++row)
        result[row].subfolderName = m_steps->rowName(row).value(0);
    return result;
}

} // namespace GuiLib::EmailEntries
