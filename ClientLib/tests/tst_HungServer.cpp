// A server that stops answering (the test server paused as a process stopped by the system: its port
// still takes connections, nothing comes back; or as a paused machine: not even a connect is
// answered; or its TLS handshakes unanswered) through the real engine: it shows as not responding
// within the check interval, a probe interval and the not-responding bound of its last answer, is
// tried again, and nothing the interface does with it waits on the network longer than a connect
// may take.
#include "ConnectionTestSupport.h"

#include "ClientLib/TestSupport/EngineAnswers.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/SubmitPointRecord.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "tests/TorvexTestServer/TlsFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using ClientLib09::ServerProxy;
using TorvexTestServer::TestServer;

namespace {

constexpr int kCheckMs = 200;
constexpr int kNotRespondingSeconds = 2;
constexpr int kProbeIntervalMs = 200;
// Room for a loaded machine, far below what any wait on the server takes.
constexpr int kMarginMs = 1500;
constexpr int kAtOnceMs = 1000;
constexpr int kWaitMs = 30000;

ConnectionInfo connectTo(const TestServer& server)
{
    return ServerProxy::instance()->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), server.port(), false, true);
}

// How long the action kept the caller, the main thread, from its event loop.
template <typename Action>
qint64 msTaken(Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return timer.elapsed();
}

// What the user does to the connection: "remove" it, "disable" it (its transfers stop first, as
// the connection list does) or "quit" the client.
void leave(const QString& action, ConnectionInfo& connection)
{
    ServerProxy* engine = ServerProxy::instance();
    if (action == QLatin1String("remove")) {
        QVERIFY(engine->removeConnection(connection.id()));
    } else if (action == QLatin1String("disable")) {
        engine->stopTransfers(connection.id());
        connection.setEnabled(false);
        QVERIFY(engine->checkConnection(connection.id()));
    } else {
        ServerProxy::destroyInstance();
    }
}

} // namespace

class tst_HungServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(TorvexTestServer::TlsFiles::generate(m_tlsFolder.path(), QStringLiteral("key"), &m_tlsFiles, &error),
            qPrintable(error));
    }
    void init()
    {
        ServerProxy::destroyInstance();
        useHungServerTimings(kCheckMs, kNotRespondingSeconds, kProbeIntervalMs);
    }
    void cleanupTestCase() { ServerProxy::destroyInstance(); }

    void showsNotRespondingWithinTheBoundAndComesBack_data();
    void showsNotRespondingWithinTheBoundAndComesBack();
    void queriesOfAKnownHungServerAreAnsweredAtOnce();
    void leavingItReturnsAtOnce_data();
    void leavingItReturnsAtOnce();
    void leavingItWhileAnUploadOpensItsConnection_data();
    void leavingItWhileAnUploadOpensItsConnection();
    void theDefaultsShowItWithinHalfAMinute();
    void boundsAreReadFromTheSettings_data();
    void boundsAreReadFromTheSettings();

private:
    QTemporaryDir m_tlsFolder;
    TorvexTestServer::TlsFiles m_tlsFiles;
};

void tst_HungServer::showsNotRespondingWithinTheBoundAndComesBack_data()
{
    QTest::addColumn<bool>("machinePaused");
    QTest::addColumn<bool>("secure");
    // Its port still takes connections, nothing comes back on them.
    QTest::newRow("server process paused") << false << false;
    // Not even a connect is answered.
    QTest::newRow("server machine paused") << true << false;
    // The TLS handshakes are never answered.
    QTest::newRow("secure server process paused") << false << true;
}

void tst_HungServer::showsNotRespondingWithinTheBoundAndComesBack()
{
    QFETCH(bool, machinePaused);
    QFETCH(bool, secure);
    TestServer server;
    addTestUsers(server);
    QVERIFY(secure ? installTlsClientFiles(m_tlsFiles) && server.startTls(m_tlsFiles) : server.start());
    const ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    QCOMPARE(connection.isSecure(), secure);

    server.pause();
    std::optional<UnansweredConnects> machine;
    if (machinePaused) {
        machine.emplace(server.port());
        if (!machine->full())
            QSKIP("This system answers connects beyond a listener's backlog");
    }
    QElapsedTimer sincePause;
    sincePause.start();
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isConnected(), kWaitMs);
    QVERIFY2(sincePause.elapsed() <= kCheckMs + kProbeIntervalMs + kNotRespondingSeconds * 1000 + kMarginMs,
        qPrintable(QString::number(sincePause.elapsed())));
    QCOMPARE(connection.statusText(), QStringLiteral("Server not responding"));
    // Tried again as a stopped server is, each connect probe as long as its bound: the reason stays.
    QTest::qWait(2 * kNotRespondingSeconds * 1000);
    QVERIFY(!connection.isConnected());
    QCOMPARE(connection.statusText(), QStringLiteral("Server not responding"));

    machine.reset();
    server.resume();
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    QCOMPARE(connection.statusText(), secure ? QStringLiteral("Connected securely") : QStringLiteral("Connected"));
}

// Once the server is known not to answer, the messages pane's and the lock queries are answered at
// once, unanswered, without a call.
void tst_HungServer::queriesOfAKnownHungServerAreAnsweredAtOnce()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    const ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    const QString countQuery = QStringLiteral("select count(id) from logmessages");
    QCOMPARE(ClientLib09::waitForLogAnswer(connection.id(), ClientLib09::LogQueryKind::Count, countQuery).number, 0);

    server.pause();
    QTRY_COMPARE_WITH_TIMEOUT(connection.statusText(), QStringLiteral("Server not responding"), kWaitMs);
    JobInfo09 job;
    job.connectionId = connection.id();
    job.flowId = QStringLiteral("F1");
    job.pointId = QStringLiteral("CP1");
    job.prefix = QStringLiteral("P1");
    ClientLib09::LogQueryAnswer count;
    ClientLib09::JobLockAnswer lock;
    ClientLib09::JobLockChange change;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not read the lock of job P1")));
    const qint64 taken = msTaken([&] {
        count = ClientLib09::waitForLogAnswer(connection.id(), ClientLib09::LogQueryKind::Count, countQuery);
        lock = ClientLib09::waitForJobLock(job);
        change = ClientLib09::waitForJobLockChange(job, 1);
    });
    QVERIFY2(taken < kAtOnceMs, qPrintable(QString::number(taken)));
    QVERIFY(count.ticket != 0 && lock.ticket != 0 && change.ticket != 0);
    QVERIFY(!count.answered);
    QCOMPARE(count.number, -1);
    QVERIFY(!lock.answered);
    QVERIFY(!lock.lockedByOther);
    QVERIFY(!change.done);
    server.resume();
}

void tst_HungServer::leavingItReturnsAtOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("remove") << QStringLiteral("remove");
    QTest::newRow("disable") << QStringLiteral("disable");
    QTest::newRow("quit") << QStringLiteral("quit");
}

// A status check is on the wire when the server stops answering, and the interface acts then.
void tst_HungServer::leavingItReturnsAtOnce()
{
    QFETCH(QString, action);
    // The server's probe waits far longer than a window may.
    useHungServerTimings(kCheckMs, 20, kProbeIntervalMs);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    server.pause();
    // Several checks come and go; at least one is waiting for its answer now.
    QTest::qWait(5 * kCheckMs);
    QVERIFY(connection.isConnected());

    const qint64 taken = msTaken([&] { leave(action, connection); });
    QVERIFY2(taken < kAtOnceMs, qPrintable(QString::number(taken)));
    if (action != QLatin1String("disable"))
        QVERIFY(!connection.isValid());
    // What is left behind ends once the server answers, or with the process.
    server.resume();
}

void tst_HungServer::leavingItWhileAnUploadOpensItsConnection_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("secure");
    for (const char* action : {"remove", "disable", "quit"}) {
        // The server's machine stopped answering even connects: the connect is cut, whatever the
        // connect bound.
        QTest::addRow("%s, connect unanswered", action) << QString::fromLatin1(action) << false;
        // Its process stopped: the connect is taken, the TLS handshake never answered.
        QTest::addRow("%s, TLS handshake unanswered", action) << QString::fromLatin1(action) << true;
    }
}

// The server stops answering as an upload sets out, and the user leaves it: the upload's question is
// dropped and its call cut, its connect or TLS handshake included, and nothing waits for the server, not
// even the end of the program. At a quit the submission waits for the next start.
void tst_HungServer::leavingItWhileAnUploadOpensItsConnection()
{
    QFETCH(QString, action);
    QFETCH(bool, secure);
    // What the rows before kept for the next start.
    QSettings().remove(QStringLiteral("PersistActions"));
    // No check or refresh finds the server gone meanwhile: it stays connected and the upload is sent.
    useHungServerTimings(kWaitMs, kNotRespondingSeconds, kProbeIntervalMs);
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    timings.refreshSoonMs = kWaitMs;
    // Raised, as a user with a far server may.
    timings.connectTimeoutSeconds = 10;
    ClientLib09::ConnectionTimings::setCurrent(timings);
    // The connect's last call asks whether to compress uploads: its answer shows the connection has
    // no call of its own left that the pause could hang (and turn it not responding).
    TorvexTestServer::Fixture fixture;
    fixture.status.compressClientJobs = true;
    TestServer server(fixture);
    addTestUsers(server);
    QVERIFY(secure ? installTlsClientFiles(m_tlsFiles) && server.startTls(m_tlsFiles) : server.start());
    ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected() && connection.compressUploads(), kWaitMs);
    QCOMPARE(connection.isSecure(), secure);
    server.pause();
    std::optional<UnansweredConnects> machine;
    if (!secure) {
        machine.emplace(server.port());
        if (!machine->full())
            QSKIP("This system answers connects beyond a listener's backlog");
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brochure.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF brochure") > 0);
    file.close();
    ClientLib09::SubmitPointRecord point;
    point.serverId = int(connection.id());
    point.flowId = QStringLiteral("F1");
    point.pointId = QStringLiteral("P1");
    TransferProgressor progressor;
    TransferedFile upload(path, &progressor);
    ServerProxy::instance()->submitFiles(point, {ServerProxy::makeSubmitJobInfo(point, &upload, &progressor)});
    QTRY_VERIFY_WITH_TIMEOUT(
        upload.status() == TransferedFile::Sending || upload.status() == TransferedFile::SendingCompressed, kWaitMs);
    // Under way: its first step, asking the server's job list, waits on the hung server.
    QTest::qWait(100);

    // The engine goes before the upload's objects, as at a quit; nothing of it waits on the network.
    const qint64 taken = msTaken([&] {
        leave(action, connection);
        ServerProxy::destroyInstance();
    });
    QVERIFY2(taken < kAtOnceMs, qPrintable(QString::number(taken)));
    if (action == QLatin1String("quit"))
        QCOMPARE(storedSubmissionPaths(), QStringList {path});
    machine.reset();
    server.resume();
}

// With the product's own bounds, a server's last answer is at most one check interval old when the
// next check starts, that check's call is probed one probe interval later, and the probe is given up
// on after the not-responding bound.
void tst_HungServer::theDefaultsShowItWithinHalfAMinute()
{
    const ClientLib09::ConnectionTimings defaults;
    QVERIFY(defaults.checkIntervalMs + defaults.probeIntervalMs + defaults.notRespondingSeconds * 1000
        <= 30000 - kMarginMs);
}

void tst_HungServer::boundsAreReadFromTheSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("notRespondingSeconds");
    QTest::addColumn<int>("connectTimeoutSeconds");
    QTest::addColumn<int>("probeIntervalMs");
    const ClientLib09::ConnectionTimings defaults;
    const int bound = defaults.notRespondingSeconds;
    const int connect = defaults.connectTimeoutSeconds;
    const int probe = defaults.probeIntervalMs;
    QTest::newRow("none set") << QString() << QVariant() << bound << connect << probe;
    QTest::newRow("bound raised") << "NotRespondingSeconds" << QVariant(90) << 90 << connect << probe;
    QTest::newRow("connect raised, as text") << "ConnectTimeoutSeconds" << QVariant(" 4 ") << bound << 4 << probe;
    QTest::newRow("probe interval") << "ProbeIntervalSeconds" << QVariant(5) << bound << connect << 5000;
    QTest::newRow("an hour at most") << "NotRespondingSeconds" << QVariant(3600) << 3600 << connect << probe;
    QTest::newRow("zero left out") << "NotRespondingSeconds" << QVariant(0) << bound << connect << probe;
    QTest::newRow("negative left out") << "ConnectTimeoutSeconds" << QVariant(-3) << bound << connect << probe;
    QTest::newRow("beyond an hour left out") << "NotRespondingSeconds" << QVariant(3601) << bound << connect << probe;
    QTest::newRow("not a number left out") << "ProbeIntervalSeconds" << QVariant("soon") << bound << connect << probe;
    QTest::newRow("fraction left out") << "NotRespondingSeconds" << QVariant("2.5") << bound << connect << probe;
}

// The user raises the bounds in the client's settings file; what is not a whole number of seconds
// from 1 to an hour is left out, the rest applies.
void tst_HungServer::boundsAreReadFromTheSettings()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    ClientLib09::ConnectionTimings::setCurrent(ClientLib09::ConnectionTimings());
    QSettings settings;
    settings.remove(QStringLiteral("Network"));
    if (!key.isEmpty())
        settings.setValue(QStringLiteral("Network/") + key, value);
    ClientLib09::ConnectionTimings::readSettings(settings);
    const ClientLib09::ConnectionTimings read = ClientLib09::ConnectionTimings::current();
    QTEST(read.notRespondingSeconds, "notRespondingSeconds");
    QTEST(read.connectTimeoutSeconds, "connectTimeoutSeconds");
    QTEST(read.probeIntervalMs, "probeIntervalMs");
    settings.remove(QStringLiteral("Network"));
}

QTEST_GUILESS_MAIN(tst_HungServer)
#include "tst_HungServer.moc"
