#pragma once

#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

namespace TorvexSupportCommon {
class EmailsValidator;
}

namespace GuiLib {

// Edits e-mail information: the addresses a mail goes to (one per line, stored joined by ";") and
// its body (plain text), with "Define variables" inserting a text with variables into the body.
//   single mode ("einfoedit"): one entry;
//   map mode ("mapeinfoedit"): entries under map keys, listed beside the editors. The key "<all>"
//   (in any case) is shown translated and returned as "<all>"; Add names a new entry "<all>" while
//   no entry has it, then "key 1", "key 2", ...
// Map mode keeps OK disabled while an entry has no address or an invalid one, and says which in
// the message line; single mode only marks invalid addresses. A rename to an empty key or to
// another entry's key is not taken at commit (the rest of the edit is). An entry keeps the html
// flag it was loaded with (new entries: none). Input records that share a key show as one entry,
// the later record. Run it with exec() and read emailInfos() after an accepted run.
// Object names (for style sheets and tests): "keyList", "keyEdit", "addressesEdit", "bodyEdit",
// "errorIcon", "messageLabel", "fixedErrorLabel".
// Main thread only.
class EmailInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // `contextName` "UserPreferences" hides "Define variables" in single mode; `propertyName` is
    // passed on when variables are defined.
    EmailInfoDialog(QWidget* parent, const QString& title, const QList<EmailInfo>& entries,
                    const QString& contextName, bool mapMode, const QString& propertyName);

    // Single mode: the one entry. Map mode: the entries in ascending key order.
    QList<EmailInfo> emailInfos() const;

protected slots:
    void itemSelectionChanged();
    void addClicked();
    void removeClicked();
    void okClicked();
    void updateDialog();
    void defineVarBtnClicked();

private:
    QListWidgetItem* soleSelectedItem() const;
    void showEntry(const EmailInfo& entry);
    void commitEntry();
    bool keyExists(const QString& key) const;
    QString newKeyName() const;
    // The addresses editor's lines, trimmed, without empty ones, joined by ";".
    QString typedAddresses() const;
    bool addressesValid(const QString& addresses) const;
    void layOut();

    QString m_currentKey;
    QString m_allKeyText;
    QMap<QString, EmailInfo> m_entries;
    EmailInfo m_singleEntry;
    bool m_mapMode;
    QString m_propertyName;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QTextEdit* m_bodyEdit;
    QLabel* m_keyLabel = nullptr;   // map mode only
    QLineEdit* m_keyEdit = nullptr; // map mode only
    QTextEdit* m_addressesEdit;
    QLabel* m_addressesLabel;
    QLabel* m_bodyLabel;
    QListWidget* m_keyList = nullptr;      // map mode only
    QPushButton* m_addButton = nullptr;    // map mode only
    QPushButton* m_removeButton = nullptr; // map mode only
    QPushButton* m_defineVariablesButton;
    QLabel* m_errorIcon;
    QLabel* m_messageLabel;
    QLabel* m_fixedErrorLabel;
    TorvexSupportCommon::EmailsValidator* m_validator;
};

} // namespace GuiLib
