#pragma once

#include "NetworkLib/Kit/GNKit.h"

#include <memory>

// The HTML mailer over libcurl SMTP. The envelope's sender and recipient are the addresses in the
// From and SendTo lines (inside "<...>", else the whole line); the lines themselves, with the
// subject, are the message's headers. The message is one MIME tree: the HTML body as
// "text/html; charset=UTF-8" (quoted-printable) and each attachment base64-encoded. Connecting
// happens with Send; Disconnect ends the session. Progress is the bytes sent so far. Nothing is
// written to stderr.
//
// Kit codes: 4 an attachment that cannot be opened, 5 one that cannot be read, 102 a server name
// that cannot be one, 116 a port outside 1-65535, 161 a refusal by the server (log-in, sender,
// recipient), 162 a broken conversation, 163-165 no server, sender or recipient, 301 a time-out,
// 10004 an interrupt, and the shared connection codes.
class GNCurlMailer : public GNKit::Mailer
{
public:
    GNCurlMailer();
    ~GNCurlMailer() override;
    GNCurlMailer(const GNCurlMailer&) = delete;
    GNCurlMailer& operator=(const GNCurlMailer&) = delete;

    int configure(const GBuffer& entry) override;
    GBuffer lastError() const override;
    void interrupt() override;
    void setListener(GNKit::MailerListener* listener) override;
    int setText(GNKit::MailerRole role, const GBuffer& value) override;
    int setNumber(GNKit::MailerRole role, std::int64_t value) override;
    int addAttachment(const GBuffer& localPath) override;
    int run(GNKit::MailerMethod method) override;

    struct State;

private:
    std::unique_ptr<State> d;
};
