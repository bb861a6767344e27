// One client per user: which process listens, messages acknowledged before they are reported,
// senders that give up, listeners that cut bad peers, and leftovers of a client that died.
#include "Client/Startup/LocalUserId.h"
#include "Client/Startup/SingleInstanceChannel.h"
#include "Client/Startup/SingleInstanceFrame.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <thread>

using Client09::SingleInstanceChannel;
namespace Frame = Client09::SingleInstanceFrame;

namespace {

// Four bytes, highest first: 2 becomes 00 00 00 02. Built by hand so that a test can announce a
// length that does not fit the bytes that follow.
QByteArray lengthPrefix(quint32 length)
{
    QByteArray prefix(4, '\0');
    qToBigEndian(length, prefix.data());
    return prefix;
}

} // namespace

// Both ends of a channel often live in one thread here, so the listener makes progress only while
// a test runs the event loop, through a QTRY macro or a spy's wait().
class tst_SingleInstanceChannel : public QObject
{
    Q_OBJECT

private:
    // A fresh channel name for every test, so no test meets another's socket or lock.
    QString nextId() { return QStringLiteral("ChannelTest%1").arg(++m_count); }

    // Raised before use, so the first name is "ChannelTest1". Every row of a test with data takes
    // a new number too.
    int m_count = 0;

private slots:
    void firstProcessListensAndLaterOnesSend();
    void coldStartAnswersFalse();
    void messageIsAcknowledgedBeforeItIsReported();
    void peerThatNeverAcknowledgesTimesOut();
    void badFramesGetNoAcknowledgementAndNoSignal_data();
    void badFramesGetNoAcknowledgementAndNoSignal();
    void socketAndLockOfADeadClientAreTakenOver();
    void onlyTheUserMayConnect();
};

void tst_SingleInstanceChannel::firstProcessListensAndLaterOnesSend()
{
    const QString id = nextId();
    SingleInstanceChannel first(id);
    SingleInstanceChannel second(id);
    // The order of these calls decides the roles: the first one to ask finds nobody and becomes
    // the listener, and the second then finds it running.
    QVERIFY(!first.isRunning());
    QVERIFY(second.isRunning());
    // The answer is decided once.
    QVERIFY(!first.isRunning());
    // The user's id is part of the name, so two users with the same channel id do not meet.
    QCOMPARE(QFileInfo(first.serverName()).fileName(), id + QLatin1Char('-') + Client09::localUserId());
    QVERIFY(first.serverName().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/')));
}

void tst_SingleInstanceChannel::coldStartAnswersFalse()
{
    SingleInstanceChannel channel(nextId());
    // Sending comes before any isRunning() call, and nobody listens. The check after it shows that
    // the failed attempt did not leave the channel looking occupied.
    QVERIFY(!channel.sendMessage(QStringLiteral("TORVEXclient_check"), 5000));
    QVERIFY(!channel.isRunning());
}

void tst_SingleInstanceChannel::messageIsAcknowledgedBeforeItIsReported()
{
    const QString id = nextId();
    SingleInstanceChannel listener(id);
    QVERIFY(!listener.isRunning());

    // Shared by two threads, hence atomic. The sender stores the result before it sets "sent", so
    // whoever sees "sent" as true also sees the final result.
    std::atomic<bool> acknowledged{false};
    std::atomic<bool> sent{false};
    // sendMessage() blocks until it has an answer, and the listener needs this thread's event loop
    // to give one. The sender therefore gets its own thread and its own channel object.
    std::thread sender([&] {
        SingleInstanceChannel channel(id);
        acknowledged = channel.sendMessage(QStringLiteral("TORVEXclient_check"), 10000);
        sent = true;
    });

    // While the listener reacts to the message, the sender already holds its acknowledgement.
    bool acknowledgedWhenReported = false;
    QStringList received;
    connect(&listener, &SingleInstanceChannel::messageReceived, this, [&](const QString& message) {
        received << message;
        // No events run here: only an acknowledgement already on its way lets the sender finish.
        const QDeadlineTimer patience(10000);
        // This blocks the listener inside its own signal. Had it acknowledged only after
        // reporting, the sender could not succeed during this wait, and the flag set below would
        // stay false.
        while (!sent && !patience.hasExpired())
            QThread::msleep(5);
        acknowledgedWhenReported = acknowledged;
    });
    // Waiting this way runs the event loop, which lets the listener accept and read the message.
    QTRY_VERIFY_WITH_TIMEOUT(sent.load(), 10000);
    sender.join();
    QVERIFY(acknowledged);
    QTRY_COMPARE(received, QStringList{QStringLiteral("TORVEXclient_check")});
    QVERIFY(acknowledgedWhenReported);
}

void tst_SingleInstanceChannel::peerThatNeverAcknowledgesTimesOut()
{
    SingleInstanceChannel sender(nextId());
    QLockFile holder(sender.lockFilePath());
    // With the lock held by someone else, the sender takes a client to be running. The bare server
    // then accepts the connection but never writes a byte, so only the 300 ms limit can end the
    // call.
    QVERIFY(holder.tryLock(0));
    QLocalServer silent;
    QVERIFY(silent.listen(sender.serverName()));

    QVERIFY(sender.isRunning());
    QVERIFY(!sender.sendMessage(QStringLiteral("act"), 300));
}

void tst_SingleInstanceChannel::badFramesGetNoAcknowledgementAndNoSignal_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // One byte more than allowed is announced, but only 16 bytes follow. The length alone must be
    // enough for the refusal, without waiting for the rest.
    QTest::newRow("length over the cap") << lengthPrefix(Frame::kMaxTextBytes + 1) + QByteArray(16, 'a');
    // Read as a signed 32-bit number this would be -1 and slip below an upper limit.
    QTest::newRow("huge length") << lengthPrefix(0xFFFFFFFFu);
    // The bytes FF and FE occur nowhere in valid UTF-8, while the length of 2 is correct.
    QTest::newRow("not UTF-8") << lengthPrefix(2) + QByteArray("\xff\xfe");
    QTest::newRow("bytes after the frame") << lengthPrefix(1) + QByteArray("ab");
    // Cut once the read bound has passed.
    QTest::newRow("half a frame") << lengthPrefix(3) + QByteArray("ac");
}

void tst_SingleInstanceChannel::badFramesGetNoAcknowledgementAndNoSignal()
{
    QFETCH(QByteArray, bytes);
    SingleInstanceChannel listener(nextId());
    QVERIFY(!listener.isRunning());
    QSignalSpy reported(&listener, &SingleInstanceChannel::messageReceived);

    QLocalSocket peer;
    QSignalSpy cut(&peer, &QLocalSocket::disconnected);
    peer.connectToServer(listener.serverName());
    QVERIFY(peer.waitForConnected(5000));
    peer.write(bytes);
    // Half a frame is cut only when the read bound runs out, so the wait must be longer than that
    // bound; the extra 5 seconds are slack for a slow machine.
    QVERIFY(cut.wait(SingleInstanceChannel::kReadBoundMs + 5000));
    QCOMPARE(peer.readAll(), QByteArray());
    QCOMPARE(reported.count(), 0);
}

void tst_SingleInstanceChannel::socketAndLockOfADeadClientAreTakenOver()
{
    SingleInstanceChannel listener(nextId());
    // A client that died left its socket file and its lock, naming a process that has ended.
    QProcess ended;
    qint64 deadProcess = 0;
    // The id is taken when the process starts, because processId() gives 0 once it has ended.
    connect(&ended, &QProcess::started, this, [&] { deadProcess = ended.processId(); });
    ended.start(QStringLiteral("/bin/true"));
    QVERIFY(ended.waitForFinished(5000));
    QVERIFY(deadProcess > 0);
    // An ordinary file at the socket's path is enough, since any existing file there keeps a
    // server from binding to it until it is removed.
    QFile socketFile(listener.serverName());
    QVERIFY(socketFile.open(QIODevice::WriteOnly));
    socketFile.close();
    QFile lockFile(listener.lockFilePath());
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    // The layout of a QLockFile: process id, application name, host name. The host must be this
    // machine, because a process id says nothing about processes on another one.
    lockFile.write(QByteArray::number(deadProcess) + "\nTorvexClient\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lockFile.close();

    QVERIFY(!listener.isRunning());
    QSignalSpy reported(&listener, &SingleInstanceChannel::messageReceived);
    QLocalSocket peer;
    peer.connectToServer(listener.serverName());
    QVERIFY(peer.waitForConnected(5000));
    peer.write(Frame::encode(QStringLiteral("ctrl")));
    // Runs the event loop for both ends until the single acknowledgement byte has arrived.
    QTRY_COMPARE(peer.bytesAvailable(), 1);
    QCOMPARE(peer.readAll(), QByteArray(1, Frame::kAcknowledgement));
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.first().first().toString(), QStringLiteral("ctrl"));
}

void tst_SingleInstanceChannel::onlyTheUserMayConnect()
{
    SingleInstanceChannel listener(nextId());
    QVERIFY(!listener.isRunning());
    const QFileInfo socket(listener.serverName());
    QVERIFY(socket.exists());
    // All rights of the group and of others, leaving out the owner's. On Linux, connecting to a
    // socket file needs write permission on it, so none of these bits may be set.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(socket.permissions() & others, QFile::Permissions());
}

// Needs no display, but still provides the event loop that the sockets and the waiting macros
// depend on.
QTEST_GUILESS_MAIN(tst_SingleInstanceChannel)
#include "tst_SingleInstanceChannel.moc"
