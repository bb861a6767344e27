#include "NetworkLib/Kit/GNCurlWeb.h"

#include "NetworkLib/Kit/GNCurlCommon.h"

#include "Foundation/QtBridge/GflConversions.h"

#include <QByteArray>
#include <QSaveFile>

#include <atomic>
#include <utility>
#include <vector>

using GNKit::WebRole;

namespace {

constexpr int kHttpError = 151;
constexpr int kBadUrl = 153;
constexpr int kDefaultTimeout = 60;

} // namespace

struct GNCurlWebRequest
{
    CURL* curl = nullptr;
    GNKit::WebListener* listener = nullptr;
    std::atomic<bool> interrupted{false};

    QByteArray url, localFile, proxyHost, proxyUser, proxyPassword;
    int timeout = kDefaultTimeout;
    int encoding = 0;
    int proxyPort = 0;
    int proxyAuthScheme = 0;
    std::vector<std::pair<QByteArray, QByteArray>> fields;
    std::vector<std::pair<QByteArray, std::unique_ptr<GNCurlCommon::FileSource>>> files;

    QByteArray lastError;
    QByteArray statusLine;
    std::int64_t received = 0;
    bool reportUpload = false;
    int percentDone = -1;
    QSaveFile* answerFile = nullptr;
    bool fileFailed = false;

    ~GNCurlWebRequest()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }

    // Every role back to its start value; the handle and the listener stay.
    void reset()
    {
        url.clear();
        localFile.clear();
        proxyHost.clear();
        proxyUser.clear();
        proxyPassword.clear();
        timeout = kDefaultTimeout;
        encoding = 0;
        proxyPort = 0;
        proxyAuthScheme = 0;
        fields.clear();
        files.clear();
        lastError.clear();
        interrupted = false;
    }

    int setText(WebRole role, const QByteArray& value)
    {
        switch (role) {
        case WebRole::Url: url = value; break;
        case WebRole::LocalFile: localFile = value; break;
        case WebRole::ProxyHost: proxyHost = value; break;
        case WebRole::ProxyUser: proxyUser = value; break;
        case WebRole::ProxyPassword: proxyPassword = value; break;
        default: return setNumber(role, value.toLongLong());
        }
        return GNKit::Code::Success;
    }

    int setNumber(WebRole role, std::int64_t value)
    {
        switch (role) {
        case WebRole::Timeout: timeout = int(value); break;
        case WebRole::Encoding: encoding = int(value); break;
        case WebRole::ProxyPort: proxyPort = int(value & 0xffff); break;
        case WebRole::ProxyAuthScheme: proxyAuthScheme = int(value); break;
        default: return setText(role, QByteArray::number(qlonglong(value)));
        }
        return GNKit::Code::Success;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<GNCurlWebRequest*>(self);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (line.startsWith("HTTP/"))
            s->statusLine = line;
        else if (colon > 0 && s->listener)
            s->listener->header(gflQByteArrayToGBuffer(line.left(colon).trimmed()),
                                gflQByteArrayToGBuffer(line.mid(colon + 1).trimmed()));
        return size * count;
    }

    static size_t onWrite(char* data, size_t size, size_t count, void* self)
    {
        auto* s = static_cast<GNCurlWebRequest*>(self);
        const qint64 n = qint64(size * count);
        if (s->answerFile && s->answerFile->write(data, n) != n) {
            s->fileFailed = true;
            return 0;
        }
        s->received += n;
        if (s->listener)
            s->listener->received(GBuffer(data, int(n)), s->received);
        return size * count;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t toSend, curl_off_t sent)
    {
        auto* s = static_cast<GNCurlWebRequest*>(self);
        if (s->interrupted)
            return 1;
        if (s->reportUpload && toSend > 0 && s->listener) {
            const int percent = int(sent * 100 / toSend);
            if (percent != s->percentDone) {
                s->percentDone = percent;
                s->listener->uploadProgress(percent);
            }
        }
        return 0;
    }

    void prepare()
    {
        if (!curl)
            curl = curl_easy_init();
        curl_easy_reset(curl);
        lastError.clear();
        statusLine.clear();
        received = 0;
        percentDone = -1;
        fileFailed = false;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        GNCurlCommon::setTimeouts(curl, timeout);
        curl_easy_setopt(curl, CURLOPT_PROXY, proxyHost.constData());
        if (!proxyHost.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxyPort));
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &GNCurlWebRequest::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &GNCurlWebRequest::onWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &GNCurlWebRequest::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    }

    bool fileReadFailed() const
    {
        for (const auto& file : files)
            if (file.second->readFailed())
                return true;
        return false;
    }

    int perform()
    {
        const CURLcode result = curl_easy_perform(curl);
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            if (status < 400)
                return GNKit::Code::Success;
            lastError = statusLine;
            return kHttpError;
        }
        lastError = curl_easy_strerror(result);
        if (fileFailed || fileReadFailed())
            return GNKit::Code::LocalFile;
        if (const int code = GNCurlCommon::connectionCode(curl, result))
            return code;
        switch (result) {
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_OPERATION_TIMEDOUT:
            return GNKit::Code::TimedOut;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return kBadUrl;
        case CURLE_WEIRD_SERVER_REPLY:
            return kHttpError;
        default:
            return GNKit::Code::Other;
        }
    }

    QByteArray encodedFields() const
    {
        QByteArray body;
        for (const auto& field : fields) {
            if (!body.isEmpty())
                body += '&';
            body += field.first.toPercentEncoding() + '=' + field.second.toPercentEncoding();
        }
        return body;
    }

    int submit()
    {
        prepare();
        const QByteArray body = encodedFields();
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.constData());
        if (localFile.isEmpty())
            return perform();
        QSaveFile file(QString::fromUtf8(localFile));
        if (!file.open(QIODevice::WriteOnly))
            return GNKit::Code::LocalFile;
        answerFile = &file;
        int code = perform();
        answerFile = nullptr;
        if (code == GNKit::Code::Success && !file.commit())
            code = GNKit::Code::LocalFile;
        return code;
    }

    int upload()
    {
        prepare();
        curl_mime* form = curl_mime_init(curl);
        for (const auto& file : files) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, file.first.constData());
            file.second->attachTo(part);
            curl_mime_type(part, "application/octet-stream");
        }
        for (const auto& field : fields) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, field.first.constData());
            curl_mime_data(part, field.second.constData(), size_t(field.second.size()));
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
        reportUpload = true;
        const int code = perform();
        reportUpload = false;
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
        curl_mime_free(form);
        return code;
    }
};

template <class Interface>
GNCurlWebComponent<Interface>::GNCurlWebComponent() : d(std::make_unique<GNCurlWebRequest>())
{
}

template <class Interface>
GNCurlWebComponent<Interface>::~GNCurlWebComponent() = default;

template <class Interface>
int GNCurlWebComponent<Interface>::configure(const GBuffer&)
{
    return GNKit::Code::Success;
}

template <class Interface>
GBuffer GNCurlWebComponent<Interface>::lastError() const
{
    return gflQByteArrayToGBuffer(d->lastError);
}

template <class Interface>
void GNCurlWebComponent<Interface>::interrupt()
{
    d->interrupted = true;
}

template <class Interface>
void GNCurlWebComponent<Interface>::setListener(GNKit::WebListener* listener)
{
    d->listener = listener;
}

template <class Interface>
int GNCurlWebComponent<Interface>::setText(WebRole role, const GBuffer& value)
{
    return d->setText(role, gflToQByteArray(value));
}

template <class Interface>
int GNCurlWebComponent<Interface>::setNumber(WebRole role, std::int64_t value)
{
    return d->setNumber(role, value);
}

template <class Interface>
int GNCurlWebComponent<Interface>::reset()
{
    d->reset();
    return GNKit::Code::Success;
}

template <class Interface>
int GNCurlWebComponent<Interface>::addFormField(const GBuffer& name, const GBuffer& value)
{
    d->fields.emplace_back(gflToQByteArray(name), gflToQByteArray(value));
    return GNKit::Code::Success;
}

template class GNCurlWebComponent<GNKit::WebForm>;
template class GNCurlWebComponent<GNKit::WebUpload>;

int GNCurlWebForm::submit()
{
    return d->submit();
}

int GNCurlWebUpload::addFile(const GBuffer& fieldName, const GBuffer& localPath)
{
    auto source = std::make_unique<GNCurlCommon::FileSource>();
    if (!source->open(QString::fromUtf8(gflToQByteArray(localPath))))
        return GNKit::Code::LocalFile;
    d->files.emplace_back(gflToQByteArray(fieldName), std::move(source));
    return GNKit::Code::Success;
}

int GNCurlWebUpload::upload()
{
    return d->upload();
}
