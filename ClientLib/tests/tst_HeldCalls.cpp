// One call that a live server never answers (a worker stuck on it) through the real engine: the
// server's other calls go on beside it (log and lock queries, jobs refreshes, status checks, later
// downloads), its status stays what the server says, and the user's disabling and cancelling act at
// once.
#include "ConnectionTestSupport.h"
#include "TransferTestSupport.h"

#include "ClientLib/TestSupport/EngineAnswers.h"

#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferManager.h"
#include "Mantlelib/Files/BaseFileHandler.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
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

const QString kDownload = QStringLiteral("DownloadFile08");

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

// The folders in the engine's temporary folder, where downloads are written.
QSet<QString> foldersInTemp()
{
    const QStringList names = QDir(QVCore::BaseFileHandler::GetInstance()->tempRoot())
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    return QSet<QString>(names.cbegin(), names.cend());
}

// The download of that job arrived whole: the file the engine reports has the server's bytes.
bool arrivedWhole(const QString& path, const JobInfo09& job, const TestServer& server)
{
    const TorvexTestServer::Fixture fixture = server.fixture();
    const TorvexTestServer::JobFixture* served = fixture.findJob(job.prefix);
    return served && !path.isEmpty() && fileSha256(path) == served->content.generated.sha256();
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
    void downloadsGoOnBesideHeldOnes();
    void aDownloadWhoseBytesFlowKeepsItsPlace();

private:
    // Connects the engine to the started server and waits for its jobs; false when they never came.
    bool connectForJobs(const TestServer& server, int jobs, ConnectionInfo& connection);
    // The finished downloads: their paths (empty for one that failed or was cancelled) by name.
    QMap<QString, QString> finishedDownloads() const;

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

bool tst_HeldCalls::connectForJobs(const TestServer& server, int jobs, ConnectionInfo& connection)
{
    m_panes.clear();
    m_receiver.clear();
    m_receiver.setTarget(&m_panes);
    connection = ServerProxy::instance()->addConnection(
        QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), server.port(), false, true);
    const ulong id = connection.id();
    return QTest::qWaitFor(
        [&] { return connection.isConnected() && m_panes.jobs.value(id).size() == jobs; }, kHeldWaitMs);
}

QMap<QString, QString> tst_HeldCalls::finishedDownloads() const
{
    QMap<QString, QString> finished;
    for (const auto& download : m_receiver.downloads())
        finished.insert(download.first, download.second);
    return finished;
}

// Two downloads whose answers the server holds leave the two transfer threads: a later download of
// the server goes meanwhile; Cancel ends a held one at once, leaving nothing; released, the other
// arrives whole.
void tst_HeldCalls::downloadsGoOnBesideHeldOnes()
{
    useFastTransferTimings();
    TestServer server(TorvexTestServer::FixtureBuilder().generate(1, 1, 3, 0).build());
    addTestUsers(server);
    QVERIFY(server.start());
    ConnectionInfo connection;
    QVERIFY(connectForJobs(server, 3, connection));
    const QList<JobInfo09> jobs = m_panes.jobs.value(connection.id()).values();
    JobInfo09 cancelled = jobs.at(0);
    JobInfo09 released = jobs.at(1);
    JobInfo09 later = jobs.at(2);
    ServerProxy* engine = ServerProxy::instance();
    ClientLib09::TransferManager* downloads = ClientLib09::ConnectionManager::instance()->transferManager(
        connection.id(), ClientLib09::ConnectionManager::DownloadTransfers);
    QVERIFY(downloads);
    const QSet<QString> foldersBefore = foldersInTemp();

    server.faults().holdNext(kDownload, 2);
    engine->downloadJob(&cancelled, false);
    engine->downloadJob(&released, false);
    QTRY_COMPARE_WITH_TIMEOUT(server.faults().heldCalls(), 2, kHeldWaitMs);
    engine->downloadJob(&later, false);
    QTRY_VERIFY_WITH_TIMEOUT(finishedDownloads().contains(later.id), kHeldWaitMs);
    QVERIFY(arrivedWhole(finishedDownloads().value(later.id), later, server));
    QCOMPARE(server.faults().heldCalls(), 2);
    QCOMPARE(downloads->awaitingCount(), 2);
    QCOMPARE(finishedDownloads().size(), 1);

    // Cancel acts at once on a held download; nothing of it is left.
    QElapsedTimer sinceCancelled;
    sinceCancelled.start();
    QVERIFY(!ClientLib09::ConnectionManager::instance()->cancelTransfer(
        connection.id(), cancelled.id, ClientLib09::ConnectionManager::DownloadTransfers));
    QTRY_VERIFY_WITH_TIMEOUT(finishedDownloads().contains(cancelled.id), kActsAtOnceMs);
    QVERIFY2(sinceCancelled.elapsed() < kActsAtOnceMs, qPrintable(QString::number(sinceCancelled.elapsed())));
    QVERIFY(finishedDownloads().value(cancelled.id).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(downloads->awaitingCount(), 1, kActsAtOnceMs);
    const QString laterFolder = QDir(QVCore::BaseFileHandler::GetInstance()->tempRoot())
                                    .relativeFilePath(QFileInfo(finishedDownloads().value(later.id)).path());
    QCOMPARE(foldersInTemp() - foldersBefore, QSet<QString>({laterFolder}));

    // Released, the held one arrives whole.
    server.faults().releaseHeld();
    QTRY_VERIFY_WITH_TIMEOUT(finishedDownloads().contains(released.id), kHeldWaitMs);
    QVERIFY(arrivedWhole(finishedDownloads().value(released.id), released, server));
    QTRY_COMPARE_WITH_TIMEOUT(downloads->awaitingCount(), 0, kHeldWaitMs);
    QCOMPARE(finishedDownloads().size(), 3);
    QCOMPARE(foldersInTemp() - foldersBefore - QSet<QString>({laterFolder}),
        QSet<QString>({QDir(QVCore::BaseFileHandler::GetInstance()->tempRoot())
                .relativeFilePath(QFileInfo(finishedDownloads().value(released.id)).path())}));
}

// Downloads whose bytes trickle keep their places however long they take: two at a time, a third
// only once one of them has ended.
void tst_HeldCalls::aDownloadWhoseBytesFlowKeepsItsPlace()
{
    useFastTransferTimings();
    // The server reads 2 KiB at a time, a pause each, and sends 64 KiB at once: the first bytes come
    // well within the probe interval, the whole takes more than twice as long.
    constexpr qint64 kTrickledBytes = 1280 * 1024;
    constexpr int kPauseMs = 8;
    const int probeIntervalMs = ClientLib09::ConnectionTimings::current().probeIntervalMs;
    QVERIFY(kTrickledBytes / 2048 * kPauseMs > 2 * probeIntervalMs);
    TorvexTestServer::Fixture fixture = TorvexTestServer::FixtureBuilder().generate(1, 1, 3, 0).build();
    for (TorvexTestServer::JobFixture& job : fixture.jobs) {
        job.fileSize = kTrickledBytes;
        job.content.generated.size = kTrickledBytes;
    }
    TestServer server(fixture);
    addTestUsers(server);
    QVERIFY(server.start());
    server.faults().setSlowRead(kDownload, kPauseMs);
    ConnectionInfo connection;
    QVERIFY(connectForJobs(server, 3, connection));
    const QList<JobInfo09> jobs = m_panes.jobs.value(connection.id()).values();
    ClientLib09::TransferManager* downloads = ClientLib09::ConnectionManager::instance()->transferManager(
        connection.id(), ClientLib09::ConnectionManager::DownloadTransfers);
    QVERIFY(downloads);

    QElapsedTimer sinceStarted;
    sinceStarted.start();
    for (JobInfo09 job : jobs)
        ServerProxy::instance()->downloadJob(&job, false);
    bool overtaken = false;
    int mostAwaiting = 0;
    qint64 firstEndedMs = -1;
    // The server's count is read before the ends: the third call is journaled after an end was told.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const bool thirdBegan = server.journal().callCount(kDownload) > 2;
            const int ended = int(finishedDownloads().size());
            overtaken = overtaken || (thirdBegan && ended == 0);
            mostAwaiting = qMax(mostAwaiting, downloads->awaitingCount());
            if (ended > 0 && firstEndedMs < 0)
                firstEndedMs = sinceStarted.elapsed();
            return ended == 3;
        },
        4 * kHeldWaitMs));
    QVERIFY2(!overtaken, "a download whose bytes flowed was taken off the two");
    QCOMPARE(mostAwaiting, 0);
    // The third waited well past the probe interval of the first two.
    QVERIFY2(firstEndedMs > 2 * probeIntervalMs, qPrintable(QString::number(firstEndedMs)));
    for (const JobInfo09& job : jobs)
        QVERIFY(arrivedWhole(finishedDownloads().value(job.id), job, server));
}

QTEST_GUILESS_MAIN(tst_HeldCalls)
#include "tst_HeldCalls.moc"
