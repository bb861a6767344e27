#include "NetworkLib/Mail/GNIPWorksSendEmailImp.h"

#include "NetworkLib/Kit/GNCurlMailer.h"
#include "NetworkLib/Mail/GNMailbox.h"
#include "NetworkLib/Library/GNNetworkLibrary.h"
#include "NetworkLib/Library/GNProgressSpan.h"
#include "NetworkLib/Messages/GNKitErrors.h"
#include "NetworkLib/Messages/GNMessages.h"

#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Localization/GLocalizedMessage.h"
#include "Foundation/Localization/GProgressor.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/QtBridge/GflConversions.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

using GNKit::MailerMethod;
using GNKit::MailerRole;

namespace {

std::unique_ptr<GNKit::Mailer> curlMailer()
{
    gnRequireNetworkLibrary();
    return std::make_unique<GNCurlMailer>();
}

// Every byte of the text's UTF-8: a NUL is kept, to be refused rather than cut at.
QByteArray utf8(const GString& text)
{
    GBuffer bytes;
    text.convertTo(bytes, GUTF8Encoding::instance());
    return gflToQByteArray(bytes);
}

GBuffer buffer(const QByteArray& bytes)
{
    return gflQByteArrayToGBuffer(bytes);
}

// A line break would start a header of its own, in a name or subject even once encoded (a reader
// decodes it back into the header); a NUL ends the text where the header is written.
bool isHeaderText(const QByteArray& bytes)
{
    return !bytes.contains('\r') && !bytes.contains('\n') && !bytes.contains('\0');
}

// The address as a message shows it: control characters as their visible pictures (U+2400 on).
GString shownAddress(const QByteArray& address)
{
    QString shown = QString::fromUtf8(address);
    for (QChar& c : shown)
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    return gflToGString(shown);
}

// Empty: "Please specify ..."; anything but one plain mailbox: the field's message with the address.
GLocalizedMessage addressRefusal(const QByteArray& address, int missingCode, std::uint32_t notPlainId)
{
    if (address.isEmpty())
        return GLocalizedMessage(std::int32_t(GNKitErrors::mapEmail(missingCode)));
    if (GNMailbox::isPlain(address))
        return GLocalizedMessage();
    GLocalizedMessage message{std::int32_t(notPlainId)};
    message.addTextArgument(shownAddress(address));
    return message;
}

// A name's encoded word, a blank and "<address>": encoded words stand bare in a phrase, never
// inside quotes (RFC 2047, section 5), and a blank ends the last one before the address.
GBuffer nameAndAddress(const GString& name, const GString& address)
{
    GBuffer line = GNIPWorksSendEmailImp::encodedWord(name);
    line += buffer(" <" + utf8(address) + '>');
    return line;
}

} // namespace

// Advances the attached progressor by the bytes sent against the body's length.
class GNIPWorksSendEmailImp::Progress : public GNKit::MailerListener
{
public:
    void transferred(std::int64_t bytesSent) override { span.advance(bytesSent, expected); }

    GNProgressSpan span;
    std::int64_t expected = 0;
};

GNIPWorksSendEmailImp::GNIPWorksSendEmailImp() : m_mailer(curlMailer()), m_progress(std::make_unique<Progress>())
{
    m_mailer->setListener(m_progress.get());
}

GNIPWorksSendEmailImp::~GNIPWorksSendEmailImp()
{
    m_mailer->setListener(nullptr);
}

GBuffer GNIPWorksSendEmailImp::encodedWord(const GString& text)
{
    // Words of at most 75 characters (45 bytes of text each, whole characters only), one to a line:
    // servers refuse longer words and header lines over 1000 characters.
    constexpr qsizetype kMostBytes = 45;
    const QByteArray bytes = utf8(text);
    QByteArray words;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = std::min(bytes.size(), start + kMostBytes);
        // Never between the bytes of one character: a continuation byte is 10xxxxxx.
        while (end < bytes.size() && end > start + 1 && (static_cast<unsigned char>(bytes[end]) & 0xc0) == 0x80)
            --end;
        if (!words.isEmpty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + bytes.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return buffer(words);
}

GBuffer GNIPWorksSendEmailImp::senderLine(const GString& address, const GString& name)
{
    if (name.isEmpty())
        return buffer(utf8(address));
    return nameAndAddress(name, address);
}

GBuffer GNIPWorksSendEmailImp::recipientLine(const GString& address, const GString& name)
{
    if (name.isEmpty())
        return buffer('<' + utf8(address) + '>');
    return nameAndAddress(name, address);
}

GLocalizedMessage GNIPWorksSendEmailImp::refusal(const GString& senderAddress, const GString& senderName,
                                                 const GString& recipientAddress, const GString& recipientName,
                                                 const GString& subject)
{
    GLocalizedMessage message = addressRefusal(utf8(senderAddress), GNKit::Code::MailNoSender,
                                               GNMessages::BadSenderAddress);
    if (message.isEmpty() && !isHeaderText(utf8(senderName)))
        message = GLocalizedMessage(std::int32_t(GNMessages::BreakInSenderName));
    if (message.isEmpty())
        message = addressRefusal(utf8(recipientAddress), GNKit::Code::MailNoRecipient,
                                 GNMessages::BadRecipientAddress);
    if (message.isEmpty() && !isHeaderText(utf8(recipientName)))
        message = GLocalizedMessage(std::int32_t(GNMessages::BreakInRecipientName));
    if (message.isEmpty() && !isHeaderText(utf8(subject)))
        message = GLocalizedMessage(std::int32_t(GNMessages::BreakInSubject));
    return message;
}

void GNIPWorksSendEmailImp::setCredentials(const GString& user, const GString& password)
{
    m_user = user;
    m_password = password;
}

int GNIPWorksSendEmailImp::compose(const GBuffer& host, int port, const GString& senderAddress,
                                   const GString& senderName, const GString& recipientAddress,
                                   const GString& recipientName, const GString& subject, const GString& htmlBody,
                                   const std::vector<GPathName>& attachments, std::uint32_t& context)
{
    const QByteArray body = utf8(htmlBody);
    int code = m_mailer->run(MailerMethod::Reset);
    if (code == 0 && (code = m_mailer->setText(MailerRole::MailServer, host)) != 0)
        context = GNMessages::SettingSmtpServer;
    if (code == 0 && (code = m_mailer->setNumber(MailerRole::MailPort, port)) != 0)
        context = GNMessages::SettingSmtpPort;
    // Log-in texts go as UTF-8, which is ASCII for ASCII texts.
    if (code == 0 && !m_user.isEmpty())
        code = m_mailer->setText(MailerRole::User, buffer(utf8(m_user)));
    if (code == 0 && !m_password.isEmpty())
        code = m_mailer->setText(MailerRole::Password, buffer(utf8(m_password)));
    if (code == 0)
        code = m_mailer->setText(MailerRole::From, senderLine(senderAddress, senderName));
    if (code == 0)
        code = m_mailer->setText(MailerRole::SendTo, recipientLine(recipientAddress, recipientName));
    if (code == 0)
        code = m_mailer->setText(MailerRole::Subject, encodedWord(subject));
    if (code == 0)
        code = m_mailer->setText(MailerRole::MessageHtml, buffer(body));
    if (code == 0)
        code = m_mailer->run(MailerMethod::ClearAttachments);
    for (const GPathName& attachment : attachments) {
        if (code != 0)
            break;
        // By its own path; one that cannot be opened fails the send rather than going missing.
        if (m_mailer->addAttachment(buffer(gNativePath(attachment).toUtf8())) != 0)
            code = GNKit::Code::MailCannotOpen;
    }
    if (code == 0)
        m_progress->expected = QString::fromUtf8(body).size();
    return code;
}

bool GNIPWorksSendEmailImp::send(const GBuffer& host, int port, const GString& senderAddress,
                                 const GString& senderName, const GString& recipientAddress,
                                 const GString& recipientName, const GString& subject, const GString& htmlBody,
                                 const std::vector<GPathName>& attachments, GProgressor* progressor)
{
    // Nothing goes out for a log-in or texts a header cannot carry as given.
    GLocalizedMessage refused;
    if (utf8(m_user).contains('\0'))
        refused = GLocalizedMessage(std::int32_t(GNMessages::NulInSmtpUser));
    else if (utf8(m_password).contains('\0'))
        refused = GLocalizedMessage(std::int32_t(GNMessages::NulInSmtpPassword));
    else
        refused = refusal(senderAddress, senderName, recipientAddress, recipientName, subject);
    if (!refused.isEmpty()) {
        refused.formatCurrent(m_errorText);
        return false;
    }
    std::uint32_t context = 0;
    int code = compose(host, port, senderAddress, senderName, recipientAddress, recipientName, subject, htmlBody,
                       attachments, context);
    if (code == 0) {
        m_progress->span.attach(progressor);
        if (progressor)
            progressor->setStatusText(GStringTableRegistry::getString(std::int32_t(GNMessages::SendingMessage)));
        m_mailer->run(MailerMethod::Connect);
        code = m_mailer->run(MailerMethod::Send);
        m_progress->span.finish();
        m_mailer->run(MailerMethod::Disconnect);
    }
    m_errorText = context != 0 ? GStringTableRegistry::getString(std::int32_t(context)) : GString();
    if (code != 0)
        m_errorText.append(GStringTableRegistry::getString(std::int32_t(GNKitErrors::mapEmail(code))));
    return code == 0;
}

GString GNIPWorksSendEmailImp::errorText() const
{
    return m_errorText;
}
