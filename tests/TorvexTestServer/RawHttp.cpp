#include "tests/TorvexTestServer/RawHttp.h"

#include "stdsoap2.h"

#include <QCryptographicHash>

namespace TorvexTestServer {

int sendGeneratedBody(struct soap *context, const GeneratedFile &file)
{
    context->http_content = "application/octet-stream";
    soap_set_omode(context, SOAP_IO_CHUNK);
    if (soap_response(context, SOAP_FILE))
        return soap_closesock(context);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (qint64 offset = 0; offset < file.size; offset += piece.size()) {
        const qint64 length = qMin<qint64>(piece.size(), file.size - offset);
        file.fill(offset, piece.data(), length);
        if (soap_send_raw(context, piece.constData(), size_t(length)))
            return soap_closesock(context);
    }
    soap_end_send(context);
    return soap_closesock(context);
}

qint64 receiveBody(struct soap *context, QByteArray *sha256)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 received = 0;
    const bool lengthKnown = context->length > 0;
    for (;;) {
        // The runtime may already hold the first part of the body in its buffer.
        if (context->bufidx < context->buflen) {
            const size_t available = context->buflen - context->bufidx;
            hash.addData(QByteArrayView(context->buf + context->bufidx, qsizetype(available)));
            received += qint64(available);
            context->bufidx = context->buflen;
        }
        if (lengthKnown && quint64(received) >= context->length)
            break;
        if (soap_recv(context))
            break; // end of a chunked body, or the peer closed
    }
    if (lengthKnown && quint64(received) != context->length)
        return -1;
    *sha256 = hash.result().toHex();
    return received;
}

int sendText(struct soap *context, int status, const QByteArray &text, const char *contentType)
{
    context->http_content = contentType;
    context->length = ULONG64(text.size());
    if (soap_response(context, status) || soap_send_raw(context, text.constData(), size_t(text.size())))
        return soap_closesock(context);
    soap_end_send(context);
    return soap_closesock(context);
}

} // namespace TorvexTestServer
