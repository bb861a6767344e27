#pragma once

#include "NetworkLib/Kit/GNKit.h"
#include "NetworkLib/Mail/GNSendEmailImp.h"

#include "Foundation/Localization/GLocalizedMessage.h"

#include <memory>

// The e-mail sender over the kit's HTML mailer (libcurl SMTP). Headers: the sender line is the
// address alone, the recipient line "<address>"; with a name, either is the name's encoded word, a
// blank and "<address>" (no quotes: RFC 2047 forbids encoded words inside them); the subject is its
// encoded word. Before anything is sent, a NUL in the log-in's user name or password (which would cut
// it) is refused with a message that names which, then the texts are checked in order (refusal): an
// empty address
// gives the text of a missing sender or recipient; an address other than one plain mailbox
// (GNMailbox: no name, comment, second address or non-ASCII text), a message that names the field
// and shows the address (control characters as their pictures); a CR, LF or NUL in a name or the
// subject, a message that names the field (a line break would end the header, in an encoded word too
// once a reader decodes it; a NUL would cut the text). An attachment that cannot be opened fails the
// send. The error text is empty after a successful send; after a failure it is the refusal, or the
// context ("Error while setting the SMTP server: " or "... port: ") when setting one of them failed,
// followed by the message of the kit's code.
class GNIPWorksSendEmailImp : public GNSendEmailImp
{
public:
    // Throws GNException 10111147 when the network library is not started.
    GNIPWorksSendEmailImp();
    ~GNIPWorksSendEmailImp() override;

    void setCredentials(const GString& user, const GString& password) override;
    bool send(const GBuffer& host, int port, const GString& senderAddress, const GString& senderName,
              const GString& recipientAddress, const GString& recipientName, const GString& subject,
              const GString& htmlBody, const std::vector<GPathName>& attachments, GProgressor* progressor) override;
    GString errorText() const override;

    // "=?UTF-8?B?" + Base64 of the text's UTF-8 + "?=" (RFC 2047); empty for an empty text.
    static GBuffer encodedWord(const GString& text);
    static GBuffer senderLine(const GString& address, const GString& name);
    static GBuffer recipientLine(const GString& address, const GString& name);
    // Why a send of these texts is refused before anything goes out; an empty message when it is not.
    static GLocalizedMessage refusal(const GString& senderAddress, const GString& senderName,
                                     const GString& recipientAddress, const GString& recipientName,
                                     const GString& subject);

private:
    class Progress;
    int compose(const GBuffer& host, int port, const GString& senderAddress, const GString& senderName,
                const GString& recipientAddress, const GString& recipientName, const GString& subject,
                const GString& htmlBody, const std::vector<GPathName>& attachments, std::uint32_t& context);

    std::unique_ptr<GNKit::Mailer> m_mailer;
    std::unique_ptr<Progress> m_progress;
    GString m_errorText;
    GString m_user;
    GString m_password;
};
