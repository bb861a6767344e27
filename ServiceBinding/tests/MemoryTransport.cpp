#include "MemoryTransport.h"

#include <cstring>

namespace {

// Any valid-looking socket number: the hooks below are the only code that uses it.
constexpr SOAP_SOCKET kFakeSocket = 4242;

QByteArray joinChunks(const QByteArray& chunked)
{
    QByteArray body;
    qsizetype pos = 0;
    while (pos < chunked.size()) {
        const qsizetype lineEnd = chunked.indexOf("\r\n", pos);
        if (lineEnd < 0)
            break;
        bool ok = false;
        const qsizetype size = chunked.mid(pos, lineEnd - pos).trimmed().toLongLong(&ok, 16);
        if (!ok || size == 0)
            break;
        body += chunked.mid(lineEnd + 2, size);
        pos = lineEnd + 2 + size + 2;
    }
    return body;
}

} // namespace

MemoryTransport::MemoryTransport(struct soap* context)
{
    context->user = this;
    context->fopen = fopenHook;
    context->fsend = fsendHook;
    context->frecv = frecvHook;
    context->fclose = fcloseHook;
}

void MemoryTransport::setAnswer(const QByteArray& answer)
{
    m_answer = answer;
    m_answerPos = 0;
}

void MemoryTransport::setAnswerBody(const QByteArray& body, const QByteArray& contentType)
{
    setAnswer("HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

QByteArray MemoryTransport::requestHeader() const
{
    return m_request.left(m_request.indexOf("\r\n\r\n") + 2);
}

QByteArray MemoryTransport::requestBody() const
{
    const QByteArray body = m_request.mid(m_request.indexOf("\r\n\r\n") + 4);
    if (requestHeader().contains("Transfer-Encoding: chunked"))
        return joinChunks(body);
    return body;
}

MemoryTransport* MemoryTransport::of(struct soap* context)
{
    return static_cast<MemoryTransport*>(context->user);
}

SOAP_SOCKET MemoryTransport::fopenHook(struct soap* context, const char*, const char*, int)
{
    MemoryTransport* self = of(context);
    if (self->m_refuse) {
        context->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
    self->m_connected = true;
    self->m_request.clear();
    return kFakeSocket;
}

int MemoryTransport::fsendHook(struct soap* context, const char* data, size_t length)
{
    of(context)->m_request.append(data, static_cast<qsizetype>(length));
    return SOAP_OK;
}

size_t MemoryTransport::frecvHook(struct soap* context, char* data, size_t length)
{
    MemoryTransport* self = of(context);
    qsizetype count = qMin(static_cast<qsizetype>(length), self->m_answer.size() - self->m_answerPos);
    if (self->m_pieceSize > 0)
        count = qMin(count, self->m_pieceSize);
    std::memcpy(data, self->m_answer.constData() + self->m_answerPos, static_cast<size_t>(count));
    self->m_answerPos += count;
    return static_cast<size_t>(count);
}

int MemoryTransport::fcloseHook(struct soap* context)
{
    context->socket = SOAP_INVALID_SOCKET;
    return SOAP_OK;
}
