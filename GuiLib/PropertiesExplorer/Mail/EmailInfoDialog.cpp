/*
 * Builds the e-mail dialog and turns the address check of its mode's part into the message line,
 * the error marks and the state of OK. The constructor makes the editors, hands them to a
 * SingleEntry or KeyedEntries part, which sets its own upper layout around them, and then loads
 * the entries. A change in the addresses editor, or one the map part reports, runs updateDialog()
 * again. OK has the part commit the edit on show, and emailInfos() reads the entries back from the
 * same part.
 */
#include "GuiLib/PropertiesExplorer/Mail/EmailInfoDialog.h"

#include "BasicQtGui/Widgets/ReasonNote.h"
#include "GuiLib/PropertiesExplorer/Dialogs/EditorDialogParts.h"
#include "GuiLib/PropertiesExplorer/Mail/EmailEntries.h"
#include "TorvexSupportCommon/Properties/PropertyValidators.h"
#include "TorvexSupportCommon/Properties/StorableText.h"
#include "XmlVocabulary/XMLKey.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace GuiLib {

namespace Parts = EditorDialogParts;

EmailInfoDialog::EmailInfoDialog(QWidget* parent, const QString& title, const QList<EmailInfo>& entries,
                                 const QString& contextName, bool mapMode, const QString& propertyName)
    : QDialog(parent)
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
    , m_validator(new TorvexSupportCommon::EmailsValidator(QStringLiteral(";"), this))
{
    setWindowTitle(title);
    m_bodyEdit->setObjectName(QStringLiteral("bodyEdit"));
    m_addressesEdit->setObjectName(QStringLiteral("addressesEdit"));
    m_errorIcon->setObjectName(QStringLiteral("errorIcon"));
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_fixedErrorLabel->setObjectName(QStringLiteral("fixedErrorLabel"));
    m_bodyEdit->setAcceptRichText(false);
    m_addressesEdit->setAcceptRichText(false);
    m_messageLabel->setTextFormat(Qt::PlainText);

    // One and a half times the text's width, cut to whole pixels: a text 91 pixels wide gives 136.
    // Equal minimum and maximum fix the button at that width.
    const int buttonWidth =
        int(m_defineVariablesButton->fontMetrics().horizontalAdvance(m_defineVariablesButton->text()) * 1.5);
    m_defineVariablesButton->setMinimumWidth(buttonWidth);
    m_defineVariablesButton->setMaximumWidth(buttonWidth);
    connect(m_defineVariablesButton, &QPushButton::clicked, this, &EmailInfoDialog::defineVarBtnClicked);
    if (!mapMode && contextName == QVCore::XMLKey::UP_USERPREFERENCES)
        m_defineVariablesButton->hide();

    m_addressesEdit->setMinimumHeight(80);
    m_addressesEdit->setMaximumHeight(80);
    m_addressesEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The part gets plain pointers to widgets the dialog owns, so they have to exist before it
    // does.
    const EmailEntries::Editors editors{this, m_addressesEdit, m_bodyEdit, m_defineVariablesButton};
    if (mapMode)
        m_entries = std::make_unique<EmailEntries::KeyedEntries>(editors, [this] { updateDialog(); });
    else
        m_entries = std::make_unique<EmailEntries::SingleEntry>(editors);
    auto* editorsColumn = new QVBoxLayout;
    editorsColumn->addWidget(m_addressesLabel);
    editorsColumn->addWidget(m_addressesEdit);
    editorsColumn->addWidget(m_bodyLabel);
    editorsColumn->addWidget(m_bodyEdit);
    editorsColumn->addLayout(Parts::rowAfterStretch({m_defineVariablesButton}));
    // Needs m_entries set: the dialog's layOut() also asks the part for its default size.
    layOut(m_entries->layOut(editorsColumn));
    m_errorIcon->hide();
    m_messageLabel->hide();

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_addressesEdit, &QTextEdit::textChanged, this, &EmailInfoDialog::updateDialog);
    // OK writes the entry on show back after accept(), before exec() returns.
    connect(m_okButton, &QPushButton::clicked, this, &EmailInfoDialog::okClicked);
    setSizeGripEnabled(true);

    // The signals are connected by now, so loading may already run updateDialog(); the call after
    // it makes sure that the first state of OK and the message line comes from the loaded entries.
    m_entries->load(entries);
    updateDialog();
    Parts::finishConstruction(this);
}

// Defined here because the header only declares EmailEntries::Part, and the unique_ptr needs the
// complete type to delete it.
EmailInfoDialog::~EmailInfoDialog() = default;

QList<EmailInfo> EmailInfoDialog::emailInfos() const
{
    return m_entries->entries();
}

void EmailInfoDialog::okClicked()
{
    m_entries->commit();
}

void EmailInfoDialog::updateDialog()
{
    // Before the part is made, as its widgets are, there is nothing to check.
    if (!m_entries)
        return;
    const EmailEntries::AddressCheck check =
        m_entries->check([this](const QString& addresses) { return addressesValid(addresses); });
    // Two questions: `valid` is about wrong addresses, `okState` about what turns OK off. A wrong
    // address in single mode gives valid false and okState true, so the icon and the fixed label
    // show while OK stays on. A key without addresses gives valid true and okState false, so OK
    // goes off and the message line shows.
    const bool valid = check.invalidKeys == 0 && !check.typedInvalid;
    const bool okState = check.keysWithoutAddresses.isEmpty() && check.invalidKeys == 0;
    if (check.typedInvalid) {
        m_fixedErrorLabel->show();
        m_errorIcon->show();
    }
    m_messageLabel->setText(addressMessage(check));
    if (valid) {
        m_errorIcon->hide();
        m_fixedErrorLabel->hide();
    }
    ReasonNote::of(m_okButton)->setOffWithoutNote(!okState);
    // Has to follow the block above, which hides the icon when no address is wrong; a missing
    // address still needs it.
    m_errorIcon->setVisible(!(okState && valid));
    m_messageLabel->setVisible(!okState);
}

void EmailInfoDialog::defineVarBtnClicked()
{
    const QString inserted = Parts::defineTextWithVariables(this, tr("Define text with variables"),
                                                            QStringLiteral("EmailBodyText"), m_propertyName);
    // insertPlainText() replaces the selection, so an empty text would delete what is selected in
    // the body.
    if (!inserted.isEmpty())
        m_bodyEdit->insertPlainText(inserted);
}

// Missing addresses come first, then wrong ones. With keys a and b missing and one invalid entry,
// the untranslated text is "Email address is not defined for keys:a,b; Invalid email address for
// the key". typedInvalid adds nothing here, as m_fixedErrorLabel speaks for it.
QString EmailInfoDialog::addressMessage(const EmailEntries::AddressCheck& check)
{
    QString message;
    const QStringList& missing = check.keysWithoutAddresses;
    if (!missing.isEmpty()) {
        message = missing.size() == 1 ? tr("Email address is not defined for key:")
                                      : tr("Email address is not defined for keys:");
        message += missing.join(QLatin1Char(','));
    }
    if (check.invalidKeys > 0) {
        if (!message.isEmpty())
            message += QStringLiteral("; ");
        message += check.invalidKeys > 1 ? tr("Invalid email address defined for one of the keys")
                                         : tr("Invalid email address for the key");
    }
    return message;
}

bool EmailInfoDialog::addressesValid(const QString& addresses) const
{
    // validate() takes both arguments by non-const reference, hence the local copies. An
    // Intermediate result counts as not valid.
    QString text = addresses;
    int position = 0;
    return m_validator->validate(text, position) == QValidator::Acceptable;
}

void EmailInfoDialog::layOut(QLayout* top)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Parts::separator(Qt::Horizontal, this));
    layout->addLayout(
        Parts::messageAndButtonsRow(this, {m_errorIcon, m_fixedErrorLabel, m_messageLabel}, m_okButton, m_cancelButton));
    Parts::setDefaultSize(this, m_entries->defaultSize());
}

} // namespace GuiLib
