#pragma once

#include "TorvexSupportCommon/Properties/ValueRecords.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QLabel;
class QLayout;
class QPushButton;
class QTextEdit;

namespace TorvexSupportCommon {
class EmailsValidator;
}

namespace GuiLib {

namespace EmailEntries {
class Part;
struct AddressCheck;
} // namespace EmailEntries

// Edits e-mail information: the addresses a mail goes to (one per line, stored joined by ";") and
// its body (plain text), with "Define variables" inserting a text with variables into the body.
// What it edits is the part of its mode (EmailEntries):
//   single mode ("einfoedit"): one entry;
//   map mode ("mapeinfoedit"): entries under map keys, listed beside the editors with the steps and
//   the name rule of every list beside a form. The key "<all>" (in any case) is shown translated
//   and returned as "<all>"; Add names a new entry "<all>" while no entry has it, then "key 1",
//   "key 2", ...
// Map mode keeps OK disabled while an entry has no address or an invalid one, and says which in
// the message line; single mode only marks invalid addresses. Return in a field presses OK. Run it
// with exec() and read emailInfos() after an accepted run.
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
    ~EmailInfoDialog() override;

    // Single mode: the one entry. Map mode: the entries in ascending key order.
    QList<EmailInfo> emailInfos() const;

protected slots:
    void okClicked();
    // Checks the addresses and says what is wrong.
    void updateDialog();
    void defineVarBtnClicked();

private:
    // The message line's text for what the check found.
    static QString addressMessage(const EmailEntries::AddressCheck& check);
    bool addressesValid(const QString& addresses) const;
    void layOut(QLayout* top);

    QString m_propertyName;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QTextEdit* m_bodyEdit;
    QTextEdit* m_addressesEdit;
    QLabel* m_addressesLabel;
    QLabel* m_bodyLabel;
    QPushButton* m_defineVariablesButton;
    QLabel* m_errorIcon;
    QLabel* m_messageLabel;
    QLabel* m_fixedErrorLabel;
    TorvexSupportCommon::EmailsValidator* m_validator;
    std::unique_ptr<EmailEntries::Part> m_entries;
};

} // namespace GuiLib
