// The binding's own send on a plain socket: a streamed upload reaches a real peer as the very bytes
// the toolkit's send writes, every chunk's size line in its place, however the socket takes them.
#include "MemoryTransport.h"
#include "TestSupport.h"

#include "ServiceBinding/Attachments.h"
#include "ServiceBinding/ChunkedSend.h"
#include "ServiceBinding/Service.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

using namespace sarvolt;

namespace {

// Bounds each single socket wait in serve, not the whole exchange. A call that never connects
// therefore keeps finish, and with it the test, waiting for up to this long.
constexpr int kChunkedPeerWaitMs = 30000;

QByteArray chunkedSendPayload(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The i / 251 term shifts the pattern as it goes, so it does not simply repeat after 256
    // bytes: byte 0 is 0, byte 256 is (1792 + 1) & 0xff = 1. A stretch sent twice, dropped or
    // moved then shows in the comparison.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

class ChunkedSendSource : public AttachmentSource
{
public:
    explicit ChunkedSendSource(const QByteArray& bytes) : m_bytes(bytes) { }
    // Rewinds, so a source opened again yields the same bytes from the start.
    void open() override { m_offset = 0; }
    bool read(char* buffer, std::size_t length, std::size_t& count) override
    {
        // The clip keeps m_offset at or below the size, so the subtraction never goes negative. At
        // the end count becomes 0 while read still returns true: running out of bytes is no
        // failure.
        count = std::min(length, std::size_t(m_bytes.size() - m_offset));
        std::memcpy(buffer, m_bytes.constData() + m_offset, count);
        m_offset += qsizetype(count);
        return true;
    }
    void close() override { }

private:
    QByteArray m_bytes;
    qsizetype m_offset = 0;
};

// Whether bytes hold a whole chunked body from start on, read by the HTTP rules alone.
bool isWholeChunkedBody(const QByteArray& bytes, qsizetype start)
{
    // Steps from size line to size line without looking at the data. For "3\r\nabc\r\n0\r\n\r\n"
    // the first line ends at 1, so at becomes 1 + 2 + 3 + 2 = 8; there the zero size ends at 9,
    // and 9 + 4 = 13 bytes make the body whole.
    qsizetype at = start;
    for (;;) {
        const qsizetype lineEnd = bytes.indexOf("\r\n", at);
        if (lineEnd < 0)
            return false;
        bool isNumber = false;
        const qint64 size = bytes.mid(at, lineEnd - at).toLongLong(&isNumber, 16);
        // A malformed size line, one with a chunk extension included, gives the same answer as a
        // body still on its way. serve then goes on reading until its wait runs out.
        if (!isNumber)
            return false;
        // The four bytes are the end of the zero size line and the empty line after it; trailer
        // fields are not looked for.
        if (size == 0)
            return bytes.size() >= lineEnd + 4;
        at = lineEnd + 2 + size + 2;
        if (bytes.size() < at)
            return false;
    }
}

// One request on 127.0.0.1: keeps its body as it came and answers it once the body is whole.
class ChunkedSendPeer
{
public:
    explicit ChunkedSendPeer(const QByteArray& answer)
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        // The answer is copied into the thread, as the argument may be gone by the time serve
        // writes it. The promise is a local taken by reference: the constructor stays in get until
        // serve has set a port, which it does on a failed listen as well. Starting the thread in
        // the body means m_body already exists.
        m_thread = std::thread([this, answer, &listening] { serve(answer, listening); });
        m_port = port.get();
    }
    ~ChunkedSendPeer() { finish(); }

    quint16 port() const { return m_port; }
    // Once the call is over.
    QByteArray body()
    {
        finish();
        return m_body;
    }

private:
    // Runs from body() and again from the destructor, hence the joinable check. The join is also
    // what lets m_body be read without a lock, since the thread that writes it has ended.
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    void serve(const QByteArray& answer, std::promise<quint16>& listening)
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            // Port 0 tells the test that listening failed; without a value here the constructor
            // would wait for ever.
            listening.set_value(0);
            return;
        }
        listening.set_value(server.serverPort());
        if (!server.waitForNewConnection(kChunkedPeerWaitMs))
            return;
        // The socket is a child of the server. Declared after it, the pointer is destroyed first
        // and the socket leaves its parent before the server deletes its children.
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray received;
        qsizetype bodyStart = -1;
        while (bodyStart < 0 || !isWholeChunkedBody(received, bodyStart)) {
            // Giving up here leaves m_body empty, so the test's comparison fails instead of
            // hanging.
            if (!socket->waitForReadyRead(kChunkedPeerWaitMs))
                return;
            received += socket->readAll();
            if (bodyStart < 0 && received.contains("\r\n\r\n"))
                bodyStart = received.indexOf("\r\n\r\n") + 4;
        }
        m_body = received.mid(bodyStart);
        socket->write(answer);
        // The thread runs no event loop, so the answer moves only inside these waits; leaving
        // earlier could drop part of it with the socket.
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(kChunkedPeerWaitMs)) { }
        socket->disconnectFromHost();
    }

    std::thread m_thread;
    quint16 m_port = 0;
    QByteArray m_body;
};

QByteArray submitAnswerBody()
{
    return TestSupport::requestEnvelope(
        "<sarvolt:SubmitFile08Response><outJobId>J1</outJobId></sarvolt:SubmitFile08Response>");
}

// Submits payload as a streamed attachment; the call's result.
int submitStreamed(Service& service, const QByteArray& payload, bool compress)
{
    // The content streams from this local while SubmitFile08 sends, so the source has to live
    // until the call returns.
    ChunkedSendSource source(payload);
    const xsd__base64Binary content = streamedAttachment(service, source, "streamer", "<o/>", compress);
    SubmitEntry entry;
    entry.flowId = L"flow-1";
    entry.jobName = L"a.bin";
    std::wstring jobId;
    return service.SubmitFile08(entry, content, {}, LONG64(payload.size()), jobId);
}

} // namespace

class tst_ChunkedSend : public QObject
{
    Q_OBJECT

private slots:
    // Together the rows give the rule: an optional line end, one to sixteen hexadecimal digits
    // that are not all zero, a line end, and nothing more. Sixteen digits are what 64 bits hold;
    // the closing chunk is not a size line.
    void sizeLineIsRecognised_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isSizeLine");
        QTest::newRow("first chunk") << QByteArray("10000\r\n") << true;
        QTest::newRow("later chunk") << QByteArray("\r\n10000\r\n") << true;
        QTest::newRow("lower-case digits") << QByteArray("\r\nfff8\r\n") << true;
        QTest::newRow("leading zeros") << QByteArray("\r\n0010\r\n") << true;
        QTest::newRow("sixteen digits") << QByteArray("\r\nFFFFFFFFFFFFFFFF\r\n") << true;
        QTest::newRow("seventeen digits") << QByteArray("\r\n1FFFFFFFFFFFFFFFF\r\n") << false;
        QTest::newRow("last chunk") << QByteArray("\r\n0\r\n\r\n") << false;
        QTest::newRow("size zero") << QByteArray("\r\n000\r\n") << false;
        QTest::newRow("no digits") << QByteArray("\r\n\r\n") << false;
        QTest::newRow("no line end") << QByteArray("\r\n10000") << false;
        QTest::newRow("not hexadecimal") << QByteArray("\r\n1G\r\n") << false;
        QTest::newRow("chunk extension") << QByteArray("\r\n10;x=1\r\n") << false;
        QTest::newRow("line end alone") << QByteArray("\r\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void sizeLineIsRecognised()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isSizeLine);
        QCOMPARE(isChunkSizeLine(bytes.constData(), std::size_t(bytes.size())), isSizeLine);
    }

    // The reference is the toolkit's own framing, written to memory send by send.
    void socketCarriesTheToolkitsBytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("compress");
        QTest::newRow("empty attachment") << 0 << false;
        QTest::newRow("one chunk") << 1000 << false;
        QTest::newRow("several chunks") << 300000 << false;
        // More than the socket buffers hold: sends are taken in part and wait for room.
        QTest::newRow("larger than the socket buffers") << (8 << 20) << false;
        QTest::newRow("compressed") << 300000 << true;
    }

    void socketCarriesTheToolkitsBytes()
    {
        QFETCH(int, size);
        QFETCH(bool, compress);
        const QByteArray payload = chunkedSendPayload(size);

        Service inMemory(ContextUse::Transfer);
        MemoryTransport transport(inMemory.context());
        transport.setAnswerBody(submitAnswerBody());
        QCOMPARE(submitStreamed(inMemory, payload, compress), 0);
        const QByteArray request = transport.request();
        // The HTTP header is cut off because the two calls have different endpoints; from the
        // first byte after the empty line on, the bodies must be equal.
        const QByteArray expected = request.mid(request.indexOf("\r\n\r\n") + 4);
        // Checks the reference first: a body that was not chunked would leave the peer waiting for
        // an end it cannot recognise.
        QVERIFY(isWholeChunkedBody(expected, 0));

        const QByteArray answerBody = submitAnswerBody();
        ChunkedSendPeer peer("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(answerBody.size()) + "\r\nConnection: close\r\n\r\n" + answerBody);
        QVERIFY(peer.port() != 0);
        Service onSocket(ContextUse::Transfer);
        onSocket.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(peer.port())).constData());
        QCOMPARE(submitStreamed(onSocket, payload, compress), 0);
        // body() joins the peer's thread, so the comparison sees the complete upload.
        QCOMPARE(peer.body(), expected);
    }
};

QTEST_GUILESS_MAIN(tst_ChunkedSend)
#include "tst_ChunkedSend.moc"
