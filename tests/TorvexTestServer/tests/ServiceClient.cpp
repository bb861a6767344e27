/*
 * Wraps the service binding so that a test can upload from a FilesStreamSource and take a download
 * apart again. Uploads travel as a pointer: attachment() puts the source's address into the
 * content, and the gSOAP read callbacks get it back as their handle and pull the bytes while the
 * call is sent. Downloads go the other way, through m_sink into a reader and a hashing UploadSink
 * made anew for each download() call.
 */
#include "ServiceClient.h"

#include "stdsoap2.h"

using namespace TorvexTestServer;

namespace {

// gSOAP passes the attachment's __ptr as handle; it is already the source, so it is returned
// unchanged as the handle for read().
void *openRead(struct soap *, void *handle, const char *, const char *, const char *)
{
    return handle;
}

// gSOAP takes 0 as the end of the data. A negative result cast to size_t would become a huge
// length, so it is turned into 0.
size_t read(struct soap *, void *handle, char *bytes, size_t length)
{
    const qint64 got = static_cast<FilesStreamSource *>(handle)->read(bytes, qint64(length));
    return got < 0 ? 0 : size_t(got);
}

// Nothing to release: the source belongs to the caller.
void closeRead(struct soap *, void *) {}

} // namespace

ServiceClient::ServiceClient(const QString &url, const QString &user, const QString &password,
                             const QString &caFile)
    : m_service(sarvolt::ContextUse::Transfer), m_url(url.toUtf8()), m_caFile(caFile.toUtf8())
{
    struct soap *context = m_service.context();
    m_service.setEndpoint(m_url.constData());
    m_service.setCredentials(user.toStdString(), password.toStdString());
    // An empty caFile skips the TLS setup. The context keeps the pointer to the file name, which
    // is why the name lives in a member.
    if (!caFile.isEmpty()) {
        soap_ssl_init();
        soap_ssl_client_context(context, SOAP_SSL_DEFAULT, nullptr, nullptr, m_caFile.constData(), nullptr,
                                nullptr);
    }
    context->fdimereadopen = openRead;
    context->fdimeread = read;
    context->fdimereadclose = closeRead;
    sarvolt::receiveAttachmentsInto(m_service, m_sink);
}

// Describes a streamed attachment. The source must stay alive until the service call that sends
// the result has returned.
sarvolt::xsd__base64Binary ServiceClient::attachment(FilesStreamSource &source, const QString &optionsDocument)
{
    struct soap *context = m_service.context();
    soap_set_omode(context, SOAP_IO_CHUNK);
    sarvolt::xsd__base64Binary content;
    content.__ptr = reinterpret_cast<unsigned char *>(&source);
    // Size 0 together with chunked output makes gSOAP stream until read() returns 0, so no length
    // is needed up front.
    content.__size = 0;
    content.id = nullptr;
    content.type = const_cast<char *>("streamer");
    // The option text is copied into memory of the context, so the temporary Latin-1 array may go.
    content.options = soap_dime_option(context, 0, optionsDocument.toLatin1().constData());
    return content;
}

// The flag stays set on the context, so call this before the upload it is meant for; later uploads
// are compressed too.
void ServiceClient::compressUploads()
{
    soap_set_omode(m_service.context(), SOAP_ENC_ZLIB);
}

int ServiceClient::submit(FilesStreamSource &source, const QString &optionsDocument, const QString &jobName)
{
    sarvolt::SubmitEntry entry;
    entry.flowId = L"F1";
    entry.submitPointId = L"SP1";
    entry.jobName = jobName.toStdWString();
    entry.jobOrigin = L"/local/" + jobName.toStdWString();
    std::wstring jobId;
    return m_service.SubmitFile08(entry, attachment(source, optionsDocument), {}, source.totalSize(), jobId);
}

// An empty connectionIds sends the replacement without a route. isReplaced must not be null.
int ServiceClient::replace(FilesStreamSource &source, const QString &optionsDocument, const QString &jobId,
                           int *isReplaced, const QStringList &connectionIds)
{
    sarvolt::ReplaceEntry entry;
    entry.flowId = L"1";
    entry.checkPointId = L"CP1";
    entry.jobId = jobId.toStdWString();
    entry.fileName = L"replacement.pdf";
    sarvolt::PushJobStatus job;
    job.jobName = L"replacement.pdf";
    for (const QString &id : connectionIds)
        job.connectionIds.push_back(id.toStdWString());
    return m_service.ReplaceFile08(entry, attachment(source, optionsDocument), job, source.totalSize(), *isReplaced);
}

int ServiceClient::download(const QString &jobId, int downloadType)
{
    m_downloadSink = std::make_unique<UploadSink>(SinkMode::Sha256, QString());
    m_downloadReader = std::make_unique<FilesStreamReader>(*m_downloadSink);
    // The sink must point at the new reader before the call, as the attachment arrives during it.
    m_sink.reader = m_downloadReader.get();
    sarvolt::xsd__base64Binary content;
    const int result = m_service.DownloadFile08(L"F1", L"CP1", jobId.toStdWString(), downloadType, content);
    // A stream without a single byte does not count as complete, whatever finish() says.
    m_downloadComplete = m_downloadReader->finish() && m_downloadReader->bytesReceived() > 0;
    return result;
}

QList<ReceivedEntry> ServiceClient::downloadedEntries() const
{
    return m_downloadSink ? m_downloadSink->entries() : QList<ReceivedEntry>();
}
