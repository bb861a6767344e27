/*
 * Serves HTTP on the loopback address from one worker thread, using blocking socket calls and no
 * event loop. listen starts the thread and waits on a semaphore until run has a port or an error
 * text. run then takes a connection and, request by request, reads the head and the body, picks a
 * relayed, remembered or plain answer and writes it. The helpers report a closed peer or a timeout
 * as an empty array, false or -1, and run then drops the connection. What other threads touch
 * meanwhile is atomic or guarded by the answer mutex.
 */
#include "DiscardSink.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

namespace {

// Bounds each single wait, not a whole message: a slow peer may take longer as long as bytes keep
// coming.
constexpr int kSinkWaitMs = 30000;
constexpr int kSinkAcceptPollMs = 100;

// The head of one HTTP message: its raw bytes and the headers that say how its body ends.
struct SinkHead
{
    // A contentLength of -1 means that no such header came; 0 is a real, empty body.
    QByteArray raw;
    qint64 contentLength = -1;
    bool chunked = false;
    bool expectContinue = false;
    bool dime = false;
};

bool waitForBytes(QTcpSocket& socket)
{
    // Buffered bytes are checked first because waitForReadyRead waits for new ones to arrive.
    return socket.bytesAvailable() > 0 || socket.waitForReadyRead(kSinkWaitMs);
}

// One line with its line end; empty when the peer closed first.
QByteArray readSinkLine(QTcpSocket& socket)
{
    while (!socket.canReadLine()) {
        // A timeout counts as a close. A blank line still carries its line end, so it is never
        // mistaken for either.
        if (!socket.waitForReadyRead(kSinkWaitMs))
            return QByteArray();
    }
    return socket.readLine();
}

// One line, kept in kept when there is one; false when the peer closed first.
bool readKeptSinkLine(QTcpSocket& socket, QByteArray* kept, QByteArray& line)
{
    line = readSinkLine(socket);
    if (kept)
        kept->append(line);
    return !line.isEmpty();
}

bool readSinkHead(QTcpSocket& socket, SinkHead& head)
{
    head = SinkHead();
    for (;;) {
        const QByteArray line = readSinkLine(socket);
        if (line.isEmpty())
            return false;
        head.raw += line;
        const QByteArray text = line.trimmed();
        // raw already includes the blank line, so it is longer only when something came before: a
        // lone "\r\n" gives 2 > 2, false.
        if (text.isEmpty())
            return head.raw.size() > line.size();
        const int colon = text.indexOf(':');
        // A request line such as "PUT /raw/in HTTP/1.1" has no colon and is kept in raw only.
        if (colon < 0)
            continue;
        const QByteArray name = text.left(colon).trimmed().toLower();
        const QByteArray value = text.mid(colon + 1).trimmed().toLower();
        if (name == "content-length")
            head.contentLength = value.toLongLong();
        else if (name == "transfer-encoding")
            head.chunked = value.contains("chunked");
        else if (name == "expect")
            head.expectContinue = value == "100-continue";
        else if (name == "content-type")
            head.dime = value.contains("application/dime");
    }
}

// Reads count bytes, keeping them in kept when there is one and dropping them otherwise.
bool readSinkBytes(QTcpSocket& socket, qint64 count, QByteArray* kept)
{
    while (count > 0) {
        if (!waitForBytes(socket))
            return false;
        // Never takes more than count, so the start of a following request stays in the socket for
        // the next head.
        const qint64 take = std::min(count, socket.bytesAvailable());
        if (kept)
            kept->append(socket.read(take));
        else
            socket.skip(take);
        count -= take;
    }
    return true;
}

// Reads the body the head announces; answers its length (without the chunk framing), or -1. A body
// without a length or chunks runs to the end of the connection when it is an answer's.
qint64 readSinkBody(QTcpSocket& socket, const SinkHead& head, bool isAnswer, QByteArray* kept)
{
    // Chunked framing wins over a Content-Length when both are given.
    if (head.chunked) {
        qint64 total = 0;
        QByteArray line;
        for (;;) {
            if (!readKeptSinkLine(socket, kept, line))
                return -1;
            bool isNumber = false;
            // The size is hexadecimal and may carry extensions: "1a;x=y" gives 26.
            const qint64 size = line.trimmed().split(';').first().toLongLong(&isNumber, 16);
            if (!isNumber || size < 0)
                return -1;
            if (size == 0)
                break;
            if (!readSinkBytes(socket, size, kept))
                return -1;
            // The line end after the chunk's data must follow at once; anything else means the
            // framing is lost.
            if (!readKeptSinkLine(socket, kept, line) || !line.trimmed().isEmpty())
                return -1;
            total += size;
        }
        // The trailer, to its empty line.
        for (;;) {
            if (!readKeptSinkLine(socket, kept, line))
                return -1;
            if (line.trimmed().isEmpty())
                return total;
        }
    }
    if (head.contentLength >= 0)
        return readSinkBytes(socket, head.contentLength, kept) ? head.contentLength : -1;
    if (!isAnswer)
        return 0;
    qint64 total = 0;
    // A close and a silence of kSinkWaitMs both end the body.
    while (waitForBytes(socket)) {
        total += socket.bytesAvailable();
        if (kept)
            kept->append(socket.readAll());
        else
            socket.skip(socket.bytesAvailable());
    }
    return total;
}

bool writeSinkBytes(QTcpSocket& socket, const QByteArray& bytes)
{
    if (socket.write(bytes) != bytes.size())
        return false;
    // write only queues the bytes; without an event loop they leave during these waits.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kSinkWaitMs))
            return false;
    }
    return true;
}

// Sends the request to the upstream server and answers its whole answer, or nothing.
QByteArray relaySinkRequest(quint16 port, const QByteArray& request)
{
    QTcpSocket upstream;
    upstream.connectToHost(QHostAddress::LocalHost, port);
    if (!upstream.waitForConnected(kSinkWaitMs) || !writeSinkBytes(upstream, request))
        return QByteArray();
    SinkHead head;
    // An interim "100 Continue" is passed over: the whole request has been sent already.
    do {
        // In "HTTP/1.1 100 Continue" the status starts at offset 9. Each pass resets head, so raw
        // ends up with the final head alone.
        if (!readSinkHead(upstream, head))
            return QByteArray();
    } while (head.raw.mid(9, 4) == "100 ");
    QByteArray answer = head.raw;
    return readSinkBody(upstream, head, true, &answer) < 0 ? QByteArray() : answer;
}

QByteArray plainSinkAnswer(qint64 bodyBytes)
{
    // For 1073741824 bytes the text is ten digits and a newline, so Content-Length is 11.
    const QByteArray text = QByteArray::number(bodyBytes) + '\n';
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(text.size())
        + "\r\n\r\n" + text;
}

} // namespace

DiscardSink::~DiscardSink()
{
    // run looks at m_stop between connections, and the thread must have ended before the members
    // it uses go away.
    m_stop = true;
    wait();
}

bool DiscardSink::listen(QString* error)
{
    start();
    // run sets m_port or m_listenError before its release, so both can be read without a lock
    // after this.
    m_listening.acquire();
    if (m_port != 0)
        return true;
    if (error)
        *error = m_listenError;
    wait();
    return false;
}

bool DiscardSink::hasDimeAnswer() const
{
    return !dimeAnswer().isEmpty();
}

QByteArray DiscardSink::dimeAnswer() const
{
    QMutexLocker lock(&m_answerMutex);
    return m_dimeAnswer;
}

void DiscardSink::run()
{
    // Created here, not as a member, so that the server and its sockets belong to the worker
    // thread.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_listenError = server.errorString();
        m_listening.release();
        return;
    }
    m_port = server.serverPort();
    m_listening.release();
    while (!m_stop) {
        if (!server.waitForNewConnection(kSinkAcceptPollMs))
            continue;
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        SinkHead head;
        while (socket && readSinkHead(*socket, head)) {
            // Must precede reading the body: the client may hold it back until this answer comes.
            if (head.expectContinue && !writeSinkBytes(*socket, "HTTP/1.1 100 Continue\r\n\r\n"))
                break;
            // Read once per request, so that keeping the body and relaying it agree even if
            // relayTo is called in between.
            const quint16 upstream = m_upstreamPort;
            QByteArray request = head.raw;
            const qint64 body = readSinkBody(*socket, head, false, upstream != 0 ? &request : nullptr);
            if (body < 0)
                break;
            // Stored before the answer goes out, so a client that has its answer finds its own
            // count.
            m_lastBodyBytes = body;
            QByteArray answer;
            if (upstream != 0) {
                answer = relaySinkRequest(upstream, request);
                if (head.dime && !answer.isEmpty()) {
                    QMutexLocker lock(&m_answerMutex);
                    m_dimeAnswer = answer;
                }
            } else {
                // Empty when no DIME answer has been kept yet, which closes the connection below.
                answer = head.dime ? dimeAnswer() : plainSinkAnswer(body);
            }
            if (answer.isEmpty() || !writeSinkBytes(*socket, answer))
                break;
        }
    }
}
