#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Files/GPathName.h"

#include <vector>

class GProgressor;

// Sends one HTML e-mail with attachments through an SMTP server. Made by the library's factory
// (GNFactory::createSendEmail).
//
// Threads: one thread at a time.
class GNSendEmailImp
{
public:
    GNSendEmailImp() = default;
    GNSendEmailImp(const GNSendEmailImp&) = delete;
    GNSendEmailImp& operator=(const GNSendEmailImp&) = delete;
    virtual ~GNSendEmailImp() = default;

    // The log-in of the following sends; empty parts are not sent, and one holding a NUL refuses them.
    virtual void setCredentials(const GString& user, const GString& password) = 0;
    // Never throws: false with the reason in errorText. Each address is one plain mailbox
    // (name@domain); names and the subject may be any text without a line break or NUL; an empty name
    // leaves the bare address. The progressor (may be null) runs from its current step to its total.
    virtual bool send(const GBuffer& host, int port, const GString& senderAddress, const GString& senderName,
                      const GString& recipientAddress, const GString& recipientName, const GString& subject,
                      const GString& htmlBody, const std::vector<GPathName>& attachments,
                      GProgressor* progressor) = 0;
    // The text of the last send's outcome, rebuilt after each send (also a successful one).
    virtual GString errorText() const = 0;
};
