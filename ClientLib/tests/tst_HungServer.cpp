// A server that stops answering (the test server paused as a process stopped by the system: its port
// still takes connections, nothing comes back) through the real engine: it shows as not responding
// within the check interval and one idle bound of its last answer, is tried again, and nothing the
// interface does with it waits on the network.
#include "ConnectionTestSupport.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QElapsedTimer>
#include <QTest>

using ClientLib09::ServerProxy;
using TorvexTestServer::TestServer;

namespace {

constexpr int kCheckMs = 200;
constexpr int kCallIdleSeconds = 2;
constexpr int kProbeIdleSeconds = 1;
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

} // namespace

class tst_HungServer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ServerProxy::destroyInstance();
        useHungServerTimings(kCheckMs, kCallIdleSeconds, kProbeIdleSeconds);
    }
    void cleanupTestCase() { ServerProxy::destroyInstance(); }

    void showsNotRespondingWithinTheBoundAndComesBack();
    void queriesOfTheMainThreadDoNotWaitForIt();
    void leavingItReturnsAtOnce_data();
    void leavingItReturnsAtOnce();
    void theDefaultsShowItWithinHalfAMinute();
};

void tst_HungServer::showsNotRespondingWithinTheBoundAndComesBack()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    const ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);

    server.pause();
    QElapsedTimer sincePause;
    sincePause.start();
    QTRY_VERIFY_WITH_TIMEOUT(!connection.isConnected(), kWaitMs);
    QVERIFY2(sincePause.elapsed() <= kCheckMs + kCallIdleSeconds * 1000 + kMarginMs,
        qPrintable(QString::number(sincePause.elapsed())));
    QCOMPARE(connection.statusText(), QStringLiteral("Server not responding"));
    // Tried again as a stopped server is, each probe as short as its bound: the reason stays.
    QTest::qWait(3 * kProbeIdleSeconds * 1000);
    QVERIFY(!connection.isConnected());
    QCOMPARE(connection.statusText(), QStringLiteral("Server not responding"));

    server.resume();
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    QCOMPARE(connection.statusText(), QStringLiteral("Connected"));
}

// Once the server is known not to answer, the messages pane's and the lock queries fail at once.
void tst_HungServer::queriesOfTheMainThreadDoNotWaitForIt()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    const ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    ServerProxy* engine = ServerProxy::instance();
    const QString countQuery = QStringLiteral("select count(id) from logmessages");
    QCOMPARE(engine->getLogRecordCount(countQuery, connection.id()), 0);

    server.pause();
    QTRY_COMPARE_WITH_TIMEOUT(connection.statusText(), QStringLiteral("Server not responding"), kWaitMs);
    JobInfo09 job;
    job.connectionId = connection.id();
    job.flowId = QStringLiteral("F1");
    job.pointId = QStringLiteral("CP1");
    job.prefix = QStringLiteral("P1");
    int count = 0;
    QString owner;
    bool locked = true;
    bool set = true;
    const qint64 taken = msTaken([&] {
        count = engine->getLogRecordCount(countQuery, connection.id());
        locked = engine->isJobLockedByOther(&job, owner, true);
        set = engine->setJobLock(&job, 1);
    });
    QVERIFY2(taken < kAtOnceMs, qPrintable(QString::number(taken)));
    QCOMPARE(count, -1);
    QVERIFY(!locked);
    QVERIFY(!set);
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
    // The calls wait far longer than a window may.
    useHungServerTimings(kCheckMs, 20, kProbeIdleSeconds);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ConnectionInfo connection = connectTo(server);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    server.pause();
    // Several checks come and go; at least one is waiting for its answer now.
    QTest::qWait(5 * kCheckMs);
    QVERIFY(connection.isConnected());

    ServerProxy* engine = ServerProxy::instance();
    const qint64 taken = msTaken([&] {
        if (action == QLatin1String("remove")) {
            QVERIFY(engine->removeConnection(connection.id()));
        } else if (action == QLatin1String("disable")) {
            engine->stopTransfers(connection.id());
            connection.setEnabled(false);
            QVERIFY(engine->checkConnection(connection.id()));
        } else {
            ServerProxy::destroyInstance();
        }
    });
    QVERIFY2(taken < kAtOnceMs, qPrintable(QString::number(taken)));
    if (action != QLatin1String("disable"))
        QVERIFY(!connection.isValid());
    // What is left behind ends once the server answers, or with the process.
    server.resume();
}

// With the product's own bounds, a server's last answer is at most one check interval old when the
// next check starts, and that check gives up after one idle bound.
void tst_HungServer::theDefaultsShowItWithinHalfAMinute()
{
    const ClientLib09::ConnectionTimings defaults;
    QVERIFY(defaults.checkIntervalMs + defaults.callIdleSeconds * 1000 <= 30000 - kMarginMs);
    QVERIFY(defaults.probeIdleSeconds * 1000 < defaults.checkIntervalMs);
}

QTEST_GUILESS_MAIN(tst_HungServer)
#include "tst_HungServer.moc"
