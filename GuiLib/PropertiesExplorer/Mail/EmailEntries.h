#pragma once

#include "GuiLib/PropertiesExplorer/Dialogs/RecordListSteps.h"
#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// What the e-mail dialog (EmailInfoDialog) edits, a part for each of its modes: one entry
// ("einfoedit"), or entries under map keys listed beside the editors ("mapeinfoedit"). Both edit
// the dialog's addresses and body editors. Main thread only.
namespace GuiLib::EmailEntries {

// The addresses as the addresses editor shows them, one a line.
QString addressLines(const QString& sendTo);
// The editor's lines, trimmed, without empty ones, joined by ";" as stored.
QString joinedAddresses(const QString& lines);

// What the addresses of the entries are, for the dialog's message line and OK.
struct AddressCheck
{
    // The keys of the entries without addresses, in ascending order.
    QStringList keysWithoutAddresses;
    // The entries with an address that is not one, the one on show judged by its editor.
    int invalidKeys = 0;
    // The one entry's addresses are not all addresses (single mode, where OK stays on).
    bool typedInvalid = false;
};

// Whether a text of addresses joined by ";" holds addresses only.
using AddressRule = std::function<bool(const QString& addresses)>;

// The dialog's editors both modes edit.
struct Editors
{
    QDialog* dialog;
    QTextEdit* addresses;
    QTextEdit* body;
    QPushButton* defineVariables;
};

class Part
{
public:
    virtual ~Part() = default;
    // The dialog's upper part around its editors' column, and its first and smallest size.
    virtual QLayout* layOut(QVBoxLayout* editors) = 0;
    virtual QSize defaultSize() const = 0;
    virtual void load(const QList<EmailInfo>& entries) = 0;
    // The entries after an accepted run.
    virtual QList<EmailInfo> entries() const = 0;
    // OK: the edit on show goes into the entries.
    virtual void commit() = 0;
    virtual AddressCheck check(const AddressRule& valid) const = 0;
};

// Single mode: the first input entry in the editors, further ones ignored; it keeps its html flag.
class SingleEntry : public Part
{
public:
    explicit SingleEntry(const Editors& editors);

    QLayout* layOut(QVBoxLayout* editors) override;
    QSize defaultSize() const override;
    void load(const QList<EmailInfo>& entries) override;
    QList<EmailInfo> entries() const override;
    void commit() override;
    AddressCheck check(const AddressRule& valid) const override;

private:
    Editors m_editors;
    EmailInfo m_entry;
};

// Map mode: the entries by key in a list beside the editors, with the steps and the name rule of
// every list beside a form (RecordListSteps); a key is taken as typed. The key "<all>" (in any
// case) is shown translated and given back as "<all>"; Add names a new entry "<all>" while no
// entry has it, then "key 1", "key 2", ... Input records that share a key show as one entry, the
// later record; the entries come back in ascending key order. An entry keeps the html flag it was
// loaded with (new ones: none). `changed` runs when the key is edited or another entry is shown.
// Object names: "keyList", "keyEdit".
class KeyedEntries : public Part, private RecordListSteps::Records
{
public:
    KeyedEntries(const Editors& editors, std::function<void()> changed);
    ~KeyedEntries() override;

    QLayout* layOut(QVBoxLayout* editors) override;
    QSize defaultSize() const override;
    void load(const QList<EmailInfo>& entries) override;
    QList<EmailInfo> entries() const override;
    void commit() override;
    AddressCheck check(const AddressRule& valid) const override;

private:
    void showRecord(int row) override;
    void writeRecord(int row) override;
    void renameRecord(int row, const QStringList& name) override;
    int addRecord(const QStringList& name) override;
    void removeRecord(int row) override;
    QStringList numberedName(int number) const override;
    QList<QLineEdit*> nameFields() const override;
    void showName(const QStringList& name) override;
    QString nameOf(const QString& typed) const override;
    void rowsChanged() override;

    // The entry of each row, with the key the row shows.
    QList<EmailInfo> listed() const;

    Editors m_editors;
    std::function<void()> m_changed;
    const QString m_allKeyText;
    QList<EmailInfo> m_entries; // an entry a row
    QListWidget* m_keyList;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QLineEdit* m_keyEdit;
    // Last, so it goes first.
    std::unique_ptr<RecordListSteps> m_steps;
};

} // namespace GuiLib::EmailEntries
