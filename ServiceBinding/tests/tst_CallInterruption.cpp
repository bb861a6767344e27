// The socket watch: a send that fails ends its call at once, so a peer that stops reading is given
// up on after one send time-out, not after the receive time-out as well; a call that waited out a
// time-out with nothing moving answers kTimedOut, told apart from a peer that closed, refused or reset;
// a call cut as unanswered (cutCall) answers kTimedOut and leaves the proxy's next call alone.
#include "ServiceBinding/Attachments.h"
#include "ServiceBinding/BrokenPipe.h"
#include "ServiceBinding/CallInterruption.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <cstring>
#include <thread>

using namespace sarvolt;

namespace {

// Far more than the socket buffers of a connection hold.
constexpr std::size_t kUploadSize = std::size_t(256) << 20;
// Negative toolkit time-outs are microseconds.
constexpr int kShortSendTimeout = -200000;
constexpr int kNoTimeLimit = 0;
// Generous: the call ends within a send time-out or two.
constexpr int kCallEndsWithinMs = 30000;

class EndlessSource : public AttachmentSource
{
public:
    void open() override {}
    bool read(char* buffer, std::size_t length, std::size_t& count) override
    {
        count = std::min(length, kUploadSize - m_sent);
        std::memset(buffer, 'u', count);
        m_sent += count;
        return true;
    }
    void close() override {}

private:
    std::size_t m_sent = 0;
};

// A probe on the proxy from a thread of its own, as the engine's threads call; a call still running
// at the end is cut, so a failed check never leaves the test waiting.
class ProbeOnThread
{
public:
    explicit ProbeOnThread(Service& service)
        : m_service(service), m_thread([this] {
              int answer = 0;
              m_result = m_service.CheckConnect(answer);
              m_ended = true;
          })
    {
    }
    ~ProbeOnThread()
    {
        if (!m_ended)
            interruptCalls(m_service);
        m_thread.join();
    }

    bool hasEnded() const { return m_ended; }
    // Whether the call ends on its own within the test's patience; one that does not is cut.
    bool endsOnItsOwn()
    {
        const bool ended = QTest::qWaitFor([this] { return m_ended.load(); }, kCallEndsWithinMs);
        if (!ended)
            interruptCalls(m_service);
        return ended;
    }
    // The call's code, once it has ended.
    int result() const { return m_result; }

private:
    Service& m_service;
    std::atomic<int> m_result {kCallOk};
    std::atomic<bool> m_ended {false};
    std::thread m_thread;
};

} // namespace

class tst_CallInterruption : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ignoreBrokenPipe(); }

    // The peer accepts the connection (the listener's backlog does) but never reads it.
    void sendTimeOutEndsTheCall()
    {
        QTcpServer silentPeer;
        QVERIFY(silentPeer.listen(QHostAddress::LocalHost, 0));
        // Not even accepted: an accepted socket would read the upload into memory.
        silentPeer.pauseAccepting();
        Service service(ContextUse::Transfer);
        QVERIFY(attachCallInterruption(service));
        service.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(silentPeer.serverPort())).constData());
        service.context()->send_timeout = kShortSendTimeout;
        // Without a receive time-out only the send time-out can end the call.
        service.context()->recv_timeout = kNoTimeLimit;

        EndlessSource source;
        const xsd__base64Binary content = streamedAttachment(service, source, "streamer", "<o/>", false);
        std::atomic<int> result {kCallOk};
        std::atomic<bool> ended {false};
        std::thread call([&] {
            std::wstring jobId;
            result = service.SubmitFile08(SubmitEntry(), content, {}, LONG64(kUploadSize), jobId);
            ended = true;
        });
        const bool endedOnItsOwn = QTest::qWaitFor([&] { return ended.load(); }, kCallEndsWithinMs);
        if (!endedOnItsOwn)
            interruptCalls(service);
        call.join();

        QVERIFY(endedOnItsOwn);
        QCOMPARE(result.load(), kTimedOut);
        QCOMPARE(outcomeOf(result), CallOutcome::TimedOut);
    }

    void receiveTimeOutIsToldApart_data()
    {
        QTest::addColumn<bool>("peerCloses");
        QTest::addColumn<bool>("peerResets");
        QTest::addColumn<int>("outcome");
        QTest::newRow("peer says nothing") << false << false << int(CallOutcome::TimedOut);
        QTest::newRow("peer closes without an answer") << true << false << int(CallOutcome::NoAnswer);
        // Aborted with the request unread: the system resets the connection.
        QTest::newRow("peer resets") << false << true << int(CallOutcome::Reset);
    }

    // The peer accepts the call, reads it and answers nothing.
    void receiveTimeOutIsToldApart()
    {
        QFETCH(bool, peerCloses);
        QFETCH(bool, peerResets);
        QFETCH(int, outcome);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> accepted;
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = peer.nextPendingConnection();
            accepted << socket;
            // What is left unread in the system's buffer makes the abort a reset.
            if (peerResets)
                socket->setReadBufferSize(1);
            connect(socket, &QTcpSocket::readyRead, socket, [socket, peerCloses, peerResets] {
                if (peerResets) {
                    socket->abort();
                    return;
                }
                socket->readAll();
                if (peerCloses)
                    socket->disconnectFromHost();
            });
        });
        Service service;
        QVERIFY(attachCallInterruption(service));
        service.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(peer.serverPort())).constData());
        service.setIdleTimeouts(1, 1);
        ProbeOnThread call(service);
        const bool endedOnItsOwn = call.endsOnItsOwn();
        qDeleteAll(accepted);

        QVERIFY(endedOnItsOwn);
        QCOMPARE(int(outcomeOf(call.result())), outcome);
    }

    void connectTimeOutIsToldApart_data()
    {
        QTest::addColumn<bool>("answersConnects");
        QTest::addColumn<int>("outcome");
        QTest::newRow("connect unanswered") << false << int(CallOutcome::TimedOut);
        QTest::newRow("connect refused") << true << int(CallOutcome::Unreachable);
    }

    // As a paused machine: the peer's backlog is full, so its system answers no connect at all; a
    // port nobody listens on refuses it at once.
    void connectTimeOutIsToldApart()
    {
        QFETCH(bool, answersConnects);
        QFETCH(int, outcome);
        QTcpServer peer;
        peer.setListenBacklogSize(0);
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        const quint16 port = peer.serverPort();
        peer.pauseAccepting();
        QTcpSocket waiting;
        if (answersConnects) {
            peer.close();
        } else {
            waiting.connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(waiting.waitForConnected(kCallEndsWithinMs));
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(500))
                QSKIP("This system answers connects beyond a listener's backlog");
        }
        Service service;
        QVERIFY(attachCallInterruption(service));
        service.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(port)).constData());
        // A connect is bounded by the call's bound.
        service.setIdleTimeouts(1, 1);
        int answer = 0;
        const int result = service.CheckConnect(answer);
        QCOMPARE(int(outcomeOf(result)), outcome);
    }

    // The call waits on a peer that says nothing, without a time-out of its own; cut as unanswered, it
    // answers kTimedOut, and the proxy's next call reaches its peer as usual.
    void cutCallEndsThatCallOnly()
    {
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        int accepted = 0;
        QList<QTcpSocket*> sockets;
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = peer.nextPendingConnection();
            sockets << socket;
            const bool answers = ++accepted > 1;
            connect(socket, &QTcpSocket::readyRead, socket, [socket, answers] {
                socket->readAll();
                if (answers)
                    socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            });
        });
        Service service;
        QVERIFY(attachCallInterruption(service));
        service.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(peer.serverPort())).constData());
        service.setIdleTimeouts(kNoTimeLimit, kNoTimeLimit);
        {
            ProbeOnThread call(service);
            QVERIFY(QTest::qWaitFor([&] { return accepted == 1; }, kCallEndsWithinMs));
            QTest::qWait(200);
            QVERIFY(!call.hasEnded());
            cutCall(service);
            QVERIFY(call.endsOnItsOwn());
            QCOMPARE(call.result(), kTimedOut);
        }
        ProbeOnThread next(service);
        const bool nextEnded = next.endsOnItsOwn();
        qDeleteAll(sockets);
        QVERIFY(nextEnded);
        QCOMPARE(accepted, 2);
        QCOMPARE(outcomeOf(next.result()), CallOutcome::HttpError);
    }

    // A call cut from another thread is not a time-out, however long it waited.
    void interruptedCallIsNoTimeOut()
    {
        QTcpServer silentPeer;
        QVERIFY(silentPeer.listen(QHostAddress::LocalHost, 0));
        silentPeer.pauseAccepting();
        Service service;
        QVERIFY(attachCallInterruption(service));
        service.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(silentPeer.serverPort())).constData());
        service.setIdleTimeouts(1, 1);
        ProbeOnThread call(service);
        QTest::qWait(300);
        interruptCalls(service);
        QVERIFY(call.endsOnItsOwn());
        QCOMPARE(outcomeOf(call.result()), CallOutcome::NoAnswer);
    }
};

QTEST_GUILESS_MAIN(tst_CallInterruption)
#include "tst_CallInterruption.moc"
