// One call that a live server never answers (a worker stuck on it) through the real engine: the
// server's other calls go on beside it (log and lock queries, jobs refreshes, status checks), its
// status stays what the server says, and the user's disabling acts at once.
#include "ConnectionTestSupport.h"

#include "ClientLib/TestSupport/EngineAnswers.h"

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/ServerProxy.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using ClientLib09::ServerProxy;
using TorvexTestServer::TestServer;

namespace {

constexpr int kHeldWaitMs = 30000;
// Far below anything the held call could be waited for, with room for a loaded machine.
constexpr int kActsAtOnceMs = 5000;
const QString kHeldCountQuery = QStringLiteral("select count(id) from logmessages");

JobInfo09 heldJobOf(const ConnectionInfo& connection)
{
    JobInfo09 job;
    job.connectionId = connection.id();
    job.flowId = QStringLiteral("F1");
    job.pointId = QStringLiteral("CP1");
    job.prefix = QStringLiteral("P1");
    return job;
}

// Starts the call the server is to hold, as the engine makes it.
void startHeldCall(const QString& operation, const ConnectionInfo& connection)
{
    ServerProxy* engine = ServerProxy::instance();
    if (operation == QLatin1String("GetLogData09")) {
        engine->queryLog(connection.id(), ClientLib09::LogQueryKind::Count, kHeldCountQuery);
    } else if (operation == QLatin1String("GetJobLockStatus")) {
        engine->queryJobLock(heldJobOf(connection));
    } else if (operation == QLatin1String("PushCheckpointJob")) {
        ClientLib09::PushJobRecord record;
        record.serverId = int(connection.id());
        record.flowId = QStringLiteral("F1");
        record.checkPointId = QStringLiteral("CP1");
        record.jobPrefix = QStringLiteral("P1");
        record.jobName = QStringLiteral("held.pdf");
        engine->pushJobs({record});
    } else if (operation == QLatin1String("SendClientRequest")) {
        engine->requestUserJobs(connection.id(), {QStringLiteral("P1")}, {});
    }
    // GetStatus: the next status check.
}

} // namespace

class tst_HeldCalls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ServerProxy::destroyInstance();
        useFastTimings(1000);
    }
    void cleanupTestCase() { ServerProxy::destroyInstance(); }

    void othersGoOnBesideIt_data();
    void othersGoOnBesideIt();
    void theUsersCheckStartsAHeldConnectAnew();

private:
    // The receiver of the process's result events; the first one made is it.
    ClientLib09::ResultEventRecorder m_receiver;
    PaneStandIn m_panes;
};

void tst_HeldCalls::othersGoOnBesideIt_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("a log query") << QStringLiteral("GetLogData09");
    QTest::newRow("a lock query") << QStringLiteral("GetJobLockStatus");
    QTest::newRow("a user-jobs request") << QStringLiteral("SendClientRequest");
    QTest::newRow("a status check") << QStringLiteral("GetStatus");
    QTest::newRow("a push") << QStringLiteral("PushCheckpointJob");
}

void tst_HeldCalls::othersGoOnBesideIt()
{
    QFETCH(QString, operation);
    // Jobs to refresh.
    TestServer server(TorvexTestServer::FixtureBuilder().generate(1, 1, 5, 1).build());
    addTestUsers(server);
    QVERIFY(server.start());
    PaneStandIn& panes = m_panes;
    panes.clear();
    m_receiver.setTarget(&panes);
    ServerProxy* engine = ServerProxy::instance();
    ConnectionInfo connection = engine->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), server.port(), false, true);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected() && panes.prefixLists > 0, kHeldWaitMs);

    QSignalSpy logAnswers(engine, &ServerProxy::logQueried);
    QSignalSpy lockAnswers(engine, &ServerProxy::jobLockQueried);
    server.faults().holdNext(operation, 1);
    startHeldCall(operation, connection);
    QTRY_COMPARE_WITH_TIMEOUT(server.faults().heldCalls(), 1, kHeldWaitMs);

    // The log and lock queries are answered.
    QElapsedTimer sinceHeld;
    sinceHeld.start();
    const ClientLib09::LogQueryAnswer count
        = ClientLib09::waitForLogAnswer(connection.id(), ClientLib09::LogQueryKind::Count, kHeldCountQuery, kHeldWaitMs);
    QVERIFY2(count.answered, "a log query waited behind the held call");
    const ClientLib09::JobLockAnswer lock = ClientLib09::waitForJobLock(heldJobOf(connection), kHeldWaitMs);
    QVERIFY2(lock.answered, "a lock query waited behind the held call");
    // The jobs are refreshed: the user's refresh reaches the server and its answers (the prefixes, then
    // their jobs) the panes.
    panes.clear();
    engine->refreshJobs();
    QTRY_VERIFY_WITH_TIMEOUT(panes.prefixLists > 0 && !panes.jobs.value(connection.id()).isEmpty(), kHeldWaitMs);
    // Status checks reach the server, and the user's Check at once.
    const int checks = server.journal().callCount(QStringLiteral("GetStatus"));
    QTRY_VERIFY_WITH_TIMEOUT(server.journal().callCount(QStringLiteral("GetStatus")) > checks, kHeldWaitMs);
    const int beforeAsked = server.journal().callCount(QStringLiteral("GetStatus"));
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    QVERIFY(engine->checkConnection(connection.id()));
    QTRY_VERIFY_WITH_TIMEOUT(server.journal().callCount(QStringLiteral("GetStatus")) > beforeAsked, kActsAtOnceMs);
    QVERIFY2(sinceAsked.elapsed() < kActsAtOnceMs, qPrintable(QString::number(sinceAsked.elapsed())));
    QVERIFY(connection.isConnected());
    QCOMPARE(connection.statusText(), QStringLiteral("Connected"));
    QVERIFY2(sinceHeld.elapsed() < kHeldWaitMs, qPrintable(QString::number(sinceHeld.elapsed())));
    QCOMPARE(server.faults().heldCalls(), 1);

    // Disabling acts at once on the held call: a held query is answered, unanswered; and enabling
    // again finds the server as it was.
    QElapsedTimer sinceDisabled;
    sinceDisabled.start();
    engine->stopTransfers(connection.id());
    connection.setEnabled(false);
    QVERIFY(engine->checkConnection(connection.id()));
    if (operation == QLatin1String("GetLogData09"))
        QTRY_COMPARE_WITH_TIMEOUT(logAnswers.count(), 2, kActsAtOnceMs);
    if (operation == QLatin1String("GetJobLockStatus"))
        QTRY_COMPARE_WITH_TIMEOUT(lockAnswers.count(), 2, kActsAtOnceMs);
    QVERIFY2(sinceDisabled.elapsed() < kActsAtOnceMs, qPrintable(QString::number(sinceDisabled.elapsed())));
    connection.setEnabled(true);
    QVERIFY(engine->checkConnection(connection.id()));
    panes.clear();
    engine->refreshJobs();
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected() && panes.prefixLists > 0, kHeldWaitMs);
    server.faults().releaseHeld();
}

void tst_HeldCalls::theUsersCheckStartsAHeldConnectAnew()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    // The connect's log-in check is the call the server holds.
    server.faults().holdNext(QStringLiteral("CheckUserNameAndPass"), 1);
    ServerProxy* engine = ServerProxy::instance();
    ConnectionInfo connection = engine->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), server.port(), false, true);
    QTRY_COMPARE_WITH_TIMEOUT(server.faults().heldCalls(), 1, kHeldWaitMs);
    QVERIFY(!connection.isConnected());

    // The user's Check acts at once: the held connect ends and a new one connects.
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    QVERIFY(engine->checkConnection(connection.id()));
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kActsAtOnceMs);
    QVERIFY2(sinceAsked.elapsed() < kActsAtOnceMs, qPrintable(QString::number(sinceAsked.elapsed())));
    QCOMPARE(connection.statusText(), QStringLiteral("Connected"));
    QCOMPARE(server.faults().heldCalls(), 1);
    server.faults().releaseHeld();
}

QTEST_GUILESS_MAIN(tst_HeldCalls)
#include "tst_HeldCalls.moc"
