#include "tests/TorvexTestServer/DimeStreams.h"

#include "stdsoap2.h"

#include <QThread>

namespace TorvexTestServer {

UploadSession::UploadSession(SinkMode mode, const QString &folder) : sink(mode, folder), reader(sink) {}

namespace {

void *openWrite(struct soap *context, const char *id, const char *type, const char *options)
{
    auto *endpoint = static_cast<DimeEndpoint *>(context->user);
    return endpoint ? endpoint->openUpload(id, type, options) : nullptr;
}

int write(struct soap *context, void *handle, const char *bytes, size_t length)
{
    auto *session = static_cast<UploadSession *>(handle);
    if (!session)
        return SOAP_EOF;
    if (session->slowReadMs > 0)
        QThread::msleep(ulong(session->slowReadMs));
    session->reader.write(bytes, qint64(length));
    session->record.streamBytes = session->reader.bytesReceived();
    if (session->dropAfterBytes >= 0 && session->record.streamBytes >= session->dropAfterBytes) {
        dropConnection(context);
        return SOAP_EOF;
    }
    return SOAP_OK;
}

void closeWrite(struct soap *, void *handle)
{
    auto *session = static_cast<UploadSession *>(handle);
    if (!session)
        return;
    session->record.streamComplete = session->reader.finish();
    session->record.streamError = session->reader.errorString();
}

void *openRead(struct soap *, void *handle, const char *, const char *, const char *)
{
    return handle;
}

size_t read(struct soap *context, void *handle, char *bytes, size_t length)
{
    auto *session = static_cast<DownloadSession *>(handle);
    if (!session)
        return 0;
    if (session->slowReadMs > 0)
        QThread::msleep(ulong(session->slowReadMs));
    qint64 wanted = qint64(length);
    if (session->dropAfterBytes >= 0) {
        if (session->sent >= session->dropAfterBytes) {
            dropConnection(context);
            return 0;
        }
        wanted = qMin(wanted, session->dropAfterBytes - session->sent);
    }
    const qint64 got = session->source->read(bytes, wanted);
    if (got < 0) {
        context->error = SOAP_EOF;
        return 0;
    }
    session->sent += got;
    return size_t(got);
}

void closeRead(struct soap *, void *) {}

} // namespace

void installDimeCallbacks(struct soap *context)
{
    context->fdimewriteopen = openWrite;
    context->fdimewrite = write;
    context->fdimewriteclose = closeWrite;
    context->fdimereadopen = openRead;
    context->fdimeread = read;
    context->fdimereadclose = closeRead;
}

void dropConnection(struct soap *context)
{
    if (soap_valid_socket(context->socket))
        context->fshutdownsocket(context, context->socket, SOAP_SHUT_RDWR);
}

QByteArray dimeOptionContent(const char *options)
{
    if (!options)
        return {};
    // The length word is the sender's claim. The toolkit ends the field with a NUL of its own, and
    // the content is text, so the content ends there at the latest.
    const uint declared = (uint(quint8(options[2])) << 8) | quint8(options[3]);
    return QByteArray(options + 4, qsizetype(qstrnlen(options + 4, declared)));
}

} // namespace TorvexTestServer
