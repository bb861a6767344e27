// The socket watch: a send that fails ends its call at once, so a peer that stops reading is given
// up on after one send time-out, not after the receive time-out as well; and a call that waited out
// a time-out with nothing moving answers kTimedOut, told apart from a peer that closed or refused.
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
        QTest::addColumn<int>("outcome");
        QTest::newRow("peer says nothing") << false << int(CallOutcome::TimedOut);
        QTest::newRow("peer closes without an answer") << true << int(CallOutcome::NoAnswer);
    }

    // The peer accepts the call, reads it and answers nothing.
    void receiveTimeOutIsToldApart()
    {
        QFETCH(bool, peerCloses);
        QFETCH(int, outcome);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket*> accepted;
        connect(&peer, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = peer.nextPendingConnection();
            accepted << socket;
            connect(socket, &QTcpSocket::readyRead, socket, [socket, peerCloses] {
                socket->readAll();
                if (peerCloses)
                    socket->disconnectFromHost();
            });
        });
        Service service;
        QVERIFY(attachCallInterruption(service));
        service.setEndpoint(QByteArray("http://127.0.0.1:" + QByteArray::number(peer.serverPort())).constData());
        service.setIdleTimeouts(1, 1);
        std::atomic<int> result {kCallOk};
        std::atomic<bool> ended {false};
        std::thread call([&] {
            int answer = 0;
            result = service.CheckConnect(answer);
            ended = true;
        });
        const bool endedOnItsOwn = QTest::qWaitFor([&] { return ended.load(); }, kCallEndsWithinMs);
        if (!endedOnItsOwn)
            interruptCalls(service);
        call.join();
        qDeleteAll(accepted);

        QVERIFY(endedOnItsOwn);
        QCOMPARE(int(outcomeOf(result)), outcome);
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
        service.setConnectTimeout(1);
        int answer = 0;
        const int result = service.CheckConnect(answer);
        QCOMPARE(int(outcomeOf(result)), outcome);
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
        std::atomic<int> result {kCallOk};
        std::thread call([&] {
            int answer = 0;
            result = service.CheckConnect(answer);
        });
        QTest::qWait(300);
        interruptCalls(service);
        call.join();
        QCOMPARE(outcomeOf(result), CallOutcome::NoAnswer);
    }
};

QTEST_GUILESS_MAIN(tst_CallInterruption)
#include "tst_CallInterruption.moc"
