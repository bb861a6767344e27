#pragma once

#include "stdsoap2.h"

#include <QByteArray>

// Stands in for the network under a SOAP context: the request the context sends is kept in
// memory and the answer it reads comes from a prepared byte string, so whole calls run without
// a socket.
class MemoryTransport
{
public:
    explicit MemoryTransport(struct soap* context);

    // The bytes the next call reads: an HTTP answer, header and body.
    void setAnswer(const QByteArray& answer);
    // An answer with a plain "200 OK" header and the given content.
    void setAnswerBody(
        const QByteArray& body, const QByteArray& contentType = "text/xml; charset=utf-8");

    QByteArray request() const { return m_request; }
    QByteArray requestHeader() const;
    // The HTTP body as sent; chunked bodies are joined.
    QByteArray requestBody() const;
    bool connected() const { return m_connected; }
    // Makes the connection attempt fail, as for an unreachable server.
    void refuseConnections() { m_refuse = true; }
    // Hands the answer out at most this many bytes per read, as a network may (0: as asked).
    void setPieceSize(qsizetype bytes) { m_pieceSize = bytes; }

private:
    static SOAP_SOCKET fopenHook(
        struct soap* context, const char* endpoint, const char* host, int port);
    static int fsendHook(struct soap* context, const char* data, size_t length);
    static size_t frecvHook(struct soap* context, char* data, size_t length);
    static int fcloseHook(struct soap* context);
    static MemoryTransport* of(struct soap* context);

    QByteArray m_request;
    QByteArray m_answer;
    qsizetype m_answerPos = 0;
    qsizetype m_pieceSize = 0;
    bool m_connected = false;
    bool m_refuse = false;
};
