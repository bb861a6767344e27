#include "NetworkLib/Kit/GNCurlMailer.h"

#include "NetworkLib/Kit/GNCurlCommon.h"
#include "NetworkLib/Kit/GNMailHeaders.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QByteArray>

#include <atomic>
#include <vector>

using GNKit::MailerMethod;
using GNKit::MailerRole;

namespace {

constexpr int kMailCannotRead = 5;
constexpr int kBadServerName = 102;
constexpr int kBadPort = 116;
constexpr int kRefusedByServer = 161;
constexpr int kMailCommunication = 162;
constexpr int kNoServer = 163;
constexpr int kTimeoutSeconds = 60;

// A name goes into the server's URL: nothing that would end the host part or break the line.
bool isServerName(const QByteArray& name)
{
    for (const char c : name)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || QByteArray("/\\?#@%<>[]").contains(c))
            return false;
    return !name.isEmpty();
}

} // namespace

struct GNCurlMailer::State
{
    CURL* curl = nullptr;
    GNKit::MailerListener* listener = nullptr;
    std::atomic<bool> interrupted{false};
    QByteArray server, user, password, from, sendTo, subject, html;
    int port = 25;
    std::vector<std::unique_ptr<GNCurlCommon::FileSource>> attachments;
    QByteArray lastError;

    void reset()
    {
        server.clear();
        user.clear();
        password.clear();
        from.clear();
        sendTo.clear();
        subject.clear();
        html.clear();
        port = 25;
        attachments.clear();
        lastError.clear();
        interrupted = false;
    }

    void close()
    {
        if (curl)
            curl_easy_cleanup(curl); // ends the session with QUIT
        curl = nullptr;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        auto* s = static_cast<State*>(self);
        if (s->interrupted)
            return 1;
        if (s->listener && uploaded > 0)
            s->listener->transferred(std::int64_t(uploaded));
        return 0;
    }

    bool readFailed() const
    {
        for (const auto& attachment : attachments)
            if (attachment->readFailed())
                return true;
        return false;
    }

    int finish(CURLcode result)
    {
        if (result == CURLE_OK)
            return GNKit::Code::Success;
        if (lastError.isEmpty())
            lastError = curl_easy_strerror(result);
        if (readFailed())
            return kMailCannotRead;
        if (const int code = GNCurlCommon::connectionCode(curl, result))
            return code;
        long reply = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
        switch (result) {
        case CURLE_ABORTED_BY_CALLBACK:
            return GNKit::Code::Interrupted;
        case CURLE_OPERATION_TIMEDOUT:
            return GNKit::Code::TimedOut;
        case CURLE_LOGIN_DENIED:
            return kRefusedByServer;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
            return reply >= 400 ? kRefusedByServer : kMailCommunication;
        default:
            return GNKit::Code::Other;
        }
    }

    int send()
    {
        if (server.isEmpty())
            return kNoServer;
        if (from.isEmpty())
            return GNKit::Code::MailNoSender;
        if (sendTo.isEmpty())
            return GNKit::Code::MailNoRecipient;
        if (!curl)
            curl = curl_easy_init();
        curl_easy_reset(curl);
        char errorText[CURL_ERROR_SIZE] = {};
        lastError.clear();
        const QByteArray url = "smtp://" + (server.contains(':') ? '[' + server + ']' : server) + ':' +
                               QByteArray::number(port);
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        GNCurlCommon::setTimeouts(curl, kTimeoutSeconds);
        if (!user.isEmpty())
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        if (!password.isEmpty())
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        const QByteArray sender = GNMailHeaders::envelopeAddress(from);
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.constData());
        curl_slist* recipients = curl_slist_append(nullptr, GNMailHeaders::envelopeAddress(sendTo).constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_slist* headers = nullptr;
        for (const QByteArray& line : GNMailHeaders::messageHeaders(from, sendTo, subject))
            headers = curl_slist_append(headers, line.constData());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

        curl_mime* message = curl_mime_init(curl);
        curl_mimepart* body = curl_mime_addpart(message);
        curl_mime_data(body, html.constData(), size_t(html.size()));
        curl_mime_type(body, "text/html; charset=UTF-8");
        curl_mime_encoder(body, "quoted-printable");
        for (const auto& attachment : attachments) {
            curl_mimepart* part = curl_mime_addpart(message);
            attachment->attachTo(part);
            // The name goes in a header of our own making, never raw.
            curl_mime_filename(part, nullptr);
            curl_mime_headers(part, curl_slist_append(nullptr, GNMailHeaders::disposition(attachment->fileName()).constData()),
                              1);
            curl_mime_type(part, "application/octet-stream");
            curl_mime_encoder(part, "base64");
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, message);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &State::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);

        const CURLcode result = curl_easy_perform(curl);
        if (errorText[0])
            lastError = errorText;
        const int code = finish(result);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        curl_mime_free(message);
        curl_slist_free_all(recipients);
        curl_slist_free_all(headers);
        return code;
    }
};

GNCurlMailer::GNCurlMailer() : d(std::make_unique<State>()) {}

GNCurlMailer::~GNCurlMailer()
{
    d->close();
}

int GNCurlMailer::configure(const GBuffer&)
{
    return GNKit::Code::Success;
}

GBuffer GNCurlMailer::lastError() const
{
    return gflQByteArrayToGBuffer(d->lastError);
}

void GNCurlMailer::interrupt()
{
    d->interrupted = true;
}

void GNCurlMailer::setListener(GNKit::MailerListener* listener)
{
    d->listener = listener;
}

int GNCurlMailer::setText(MailerRole role, const GBuffer& value)
{
    const QByteArray bytes = gflToQByteArray(value);
    switch (role) {
    case MailerRole::MailServer:
        if (bytes.isEmpty())
            return kNoServer;
        if (!isServerName(bytes))
            return kBadServerName;
        d->server = bytes;
        break;
    case MailerRole::MailPort: return setNumber(role, bytes.toLongLong());
    case MailerRole::User: d->user = bytes; break;
    case MailerRole::Password: d->password = bytes; break;
    case MailerRole::From: d->from = bytes; break;
    case MailerRole::SendTo: d->sendTo = bytes; break;
    case MailerRole::Subject: d->subject = bytes; break;
    case MailerRole::MessageHtml: d->html = bytes; break;
    }
    return GNKit::Code::Success;
}

int GNCurlMailer::setNumber(MailerRole role, std::int64_t value)
{
    if (role != MailerRole::MailPort)
        return setText(role, GBuffer(value));
    if (value < 1 || value > 65535)
        return kBadPort;
    d->port = int(value);
    return GNKit::Code::Success;
}

int GNCurlMailer::addAttachment(const GBuffer& localPath)
{
    auto source = std::make_unique<GNCurlCommon::FileSource>();
    if (!source->open(QString::fromUtf8(gflToQByteArray(localPath))))
        return GNKit::Code::MailCannotOpen;
    d->attachments.push_back(std::move(source));
    return GNKit::Code::Success;
}

int GNCurlMailer::run(MailerMethod method)
{
    switch (method) {
    case MailerMethod::Reset: d->reset(); return GNKit::Code::Success;
    // The session opens with the message: libcurl connects, logs in and sends in one go.
    case MailerMethod::Connect: return GNKit::Code::Success;
    case MailerMethod::Send: return d->send();
    case MailerMethod::Disconnect: d->close(); return GNKit::Code::Success;
    case MailerMethod::ClearAttachments: d->attachments.clear(); return GNKit::Code::Success;
    }
    return GNKit::Code::Other;
}
