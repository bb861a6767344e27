#include "ConnectionTestSupport.h"

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferManager.h"
#include "ClientLib/Sources/TransferTimings.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/Sources/UserJobsProgressor.h"
#include "ClientLib/TestSupport/EngineAnswers.h"

#include "Foundation/QtBridge/GflTranslators.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using ClientLib09::JobLockAnswer;
using ClientLib09::JobLockChange;
using ClientLib09::LogQueryAnswer;
using ClientLib09::LogQueryKind;
using ClientLib09::PushJobRecord;
using ClientLib09::ServerProxy;
using ClientLib09::waitForJobLock;
using ClientLib09::waitForJobLockChange;
using ClientLib09::waitForLogAnswer;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::JobFixture;
using TorvexTestServer::LogMessageFixture;
using TorvexTestServer::Role;
using TorvexTestServer::TestServer;

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");
const QString kPassword = QStringLiteral("secret");
constexpr int kProxyWaitMs = 20000;

// The job "0A1B2" of a test server, locked by the owner (empty: free).
JobFixture lockedJob(const QString& owner)
{
    JobFixture job;
    job.prefix = QStringLiteral("0A1B2");
    job.lockOwner = owner;
    return job;
}

// Ports nobody listens on: the connections stay disabled, only their settings matter.
constexpr int kPortA = 1;
constexpr int kPortB = 2;

bool hasOwnAddress(const QString& text)
{
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(own.begin(), own.end(), [&](const QHostAddress& a) { return a.toString() == text; });
}

} // namespace

class tst_ServerProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placeholdersAreNumberedAcrossServers();
    void duplicates_data();
    void duplicates();
    void connectionListsLeaveOutDisabledAndDuplicates();
    void customerGetsNoLogData();
    void oneSlowServerDelaysOnlyItsOwnQuestions();
    void questionsOfARemovedConnectionAreAnsweredAtOnce();
    void logRecordsAreParsedAndIllFormedOnesDropped();
    void statusIsKnownFromTheConnectOn();
    void ownLockOnThisMachine();
    void lockOfAnotherUserOrMachine_data();
    void lockOfAnotherUserOrMachine();
    void failedLockQueryLooksFree();
    void userJobsNeedARequestThread();
    void transferManagersByKind();
    void cancelTakesAQueuedReplacementOffByItsJobKey();
    void requestThreadEndsBeforeItsConnection_data();
    void requestThreadEndsBeforeItsConnection();

private:
    ulong connectTo(const TestServer& server, const QString& user);
    JobInfo09 jobOn(ulong id, const QString& prefix) const;

    ClientLib09::ResultEventRecorder m_receiver;
};

void tst_ServerProxy::initTestCase()
{
}

void tst_ServerProxy::init()
{
    useFastTimings();
}

void tst_ServerProxy::cleanup()
{
    ServerProxy::destroyInstance();
}

ulong tst_ServerProxy::connectTo(const TestServer& server, const QString& user)
{
    const ConnectionInfo info = ServerProxy::instance()->addConnection(user, kPassword, kLocal, server.port(), false, true);
    const ulong id = info.id();
    // Connected and the log-in checked: the user's role is known.
    const auto ready = [&] {
        const ServerConnection* connection = ClientLib09::ConnectionManager::instance()->findConnection(id);
        return connection && connection->isStatusKnown() && connection->isConnected();
    };
    if (!QTest::qWaitFor(ready, kProxyWaitMs))
        qWarning() << "not connected:" << info.statusText();
    return id;
}

JobInfo09 tst_ServerProxy::jobOn(ulong id, const QString& prefix) const
{
    JobInfo09 job;
    job.connectionId = id;
    job.prefix = prefix;
    job.id = QStringLiteral("%1_%2").arg(id).arg(prefix);
    job.flowId = QStringLiteral("F1");
    job.pointId = QStringLiteral("C1");
    return job;
}

// Runs first: the placeholder counter belongs to the process.
void tst_ServerProxy::placeholdersAreNumberedAcrossServers()
{
    ClientLib09::SubmitPointRecord first;
    first.serverId = 101;
    first.pointId = QStringLiteral("P1");
    ClientLib09::SubmitPointRecord second = first;
    second.serverId = 102;
    const JobInfo09 a = ServerProxy::makeSubmitJobInfo(first, nullptr, nullptr);
    const JobInfo09 b = ServerProxy::makeSubmitJobInfo(second, nullptr, nullptr);
    QCOMPARE(a.id, QStringLiteral("101_1"));
    QCOMPARE(b.id, QStringLiteral("102_2"));
    QCOMPARE(a.status, 2);
    QCOMPARE(a.connectionId, 101ul);
    QVERIFY(!a.isJobAccessible);
}

void tst_ServerProxy::duplicates_data()
{
    QTest::addColumn<QString>("firstHost");
    QTest::addColumn<int>("firstPort");
    QTest::addColumn<QString>("firstUser");
    QTest::addColumn<QString>("secondHost");
    QTest::addColumn<int>("secondPort");
    QTest::addColumn<QString>("secondUser");
    QTest::addColumn<bool>("duplicate");

    const QString op = QStringLiteral("operator");
    const QString other = QStringLiteral("manager");
    QTest::newRow("same address, same user") << kLocal << kPortA << op << kLocal << kPortA << op << true;
    QTest::newRow("same address, another user") << kLocal << kPortA << op << kLocal << kPortA << other << true;
    QTest::newRow("same address, another port") << kLocal << kPortA << op << kLocal << kPortB << op << false;
    QTest::newRow("localhost then its address") << QStringLiteral("localhost") << kPortA << op << kLocal << kPortA << op << true;
    QTest::newRow("address then LOCALHOST") << kLocal << kPortA << op << QStringLiteral("LOCALHOST") << kPortA << op
                                            << hasOwnAddress(kLocal);
    QTest::newRow("unresolvable names differ") << QStringLiteral("no-such-host-a.invalid") << kPortA << op
                                               << QStringLiteral("no-such-host-b.invalid") << kPortA << op << false;
    QTest::newRow("unresolvable names equal but case") << QStringLiteral("no-such-host.invalid") << kPortA << op
                                                       << QStringLiteral("No-Such-Host.INVALID") << kPortA << op << true;
}

void tst_ServerProxy::duplicates()
{
    QFETCH(QString, firstHost);
    QFETCH(int, firstPort);
    QFETCH(QString, firstUser);
    QFETCH(QString, secondHost);
    QFETCH(int, secondPort);
    QFETCH(QString, secondUser);
    QFETCH(bool, duplicate);

    ServerProxy* proxy = ServerProxy::instance();
    const ConnectionInfo first = proxy->addConnection(firstUser, kPassword, firstHost, firstPort, false, false);
    const ConnectionInfo second = proxy->addConnection(secondUser, kPassword, secondHost, secondPort, false, false);
    QVERIFY(!first.isDuplicate());
    QCOMPARE(second.isDuplicate(), duplicate);
    QCOMPARE(proxy->checkDuplicateConnection(secondHost, secondPort, secondUser, second.id()), duplicate);
}

void tst_ServerProxy::connectionListsLeaveOutDisabledAndDuplicates()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ServerProxy* proxy = ServerProxy::instance();
    const ConnectionInfo live = proxy->addConnection(QStringLiteral("operator"), kPassword, kLocal, server.port(), false, true);
    const ConnectionInfo twin = proxy->addConnection(QStringLiteral("manager"), kPassword, kLocal, server.port(), false, true);
    const ConnectionInfo off = proxy->addConnection(QStringLiteral("operator"), kPassword, kLocal, kPortB, false, false);
    QVERIFY(twin.isDuplicate());

    QList<ConnectionInfo> listed;
    proxy->getConnections(listed);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().id(), live.id());
    QList<ulong> ids = proxy->connectionIds();
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<ulong> {live.id(), twin.id()}));
    QCOMPARE(proxy->userName(off.id()), QString());
    QCOMPARE(proxy->userName(live.id()), QStringLiteral("operator"));
    QVERIFY(!proxy->isEnabled(off.id()));
    QVERIFY(!proxy->isConnected(999999));
    QVERIFY(!proxy->removeConnection(999999));

    QTRY_VERIFY_WITH_TIMEOUT(proxy->isConnected(live.id()), kProxyWaitMs);
    QVERIFY(!proxy->isConnected(twin.id())); // a duplicate is never connected
    QVERIFY(proxy->canViewMessages());
    QVERIFY(proxy->removeConnection(live.id()));
    QVERIFY(!live.isValid());
}

void tst_ServerProxy::customerGetsNoLogData()
{
    TestServer server(FixtureBuilder()
                          .user(QStringLiteral("customer"), kPassword, Role::Customer)
                          .user(QStringLiteral("operator"), kPassword, Role::Operator)
                          .generateLogMessages(7)
                          .build());
    QVERIFY(server.start());
    ServerProxy* proxy = ServerProxy::instance();
    const ulong customer = connectTo(server, QStringLiteral("customer"));
    QVERIFY(proxy->isConnected(customer));
    const QString count = QStringLiteral("select count(id) from logmessages");
    const QString any = QStringLiteral("select * from logmessages where id = '1'");
    const int callsBefore = server.journal().callCount(QStringLiteral("GetLogData09"));
    const LogQueryAnswer customerCount = waitForLogAnswer(customer, LogQueryKind::Count, count);
    QVERIFY(customerCount.ticket != 0);
    QVERIFY(!customerCount.answered);
    QCOMPARE(customerCount.number, -1);
    QVERIFY(!waitForLogAnswer(customer, LogQueryKind::Exists, any).exists);
    QVERIFY(!proxy->canViewMessages());
    QVERIFY(waitForLogAnswer(customer, LogQueryKind::Records, QStringLiteral("select id from logmessages")).records.isEmpty());
    QCOMPARE(server.journal().callCount(QStringLiteral("GetLogData09")), callsBefore);
    QVERIFY(proxy->removeConnection(customer));

    const ulong operatorId = connectTo(server, QStringLiteral("operator"));
    const LogQueryAnswer operatorCount = waitForLogAnswer(operatorId, LogQueryKind::Count, count);
    QVERIFY(operatorCount.answered);
    QCOMPARE(operatorCount.number, 7);
    QVERIFY(waitForLogAnswer(operatorId, LogQueryKind::Exists, any).exists);
    QVERIFY(proxy->canViewMessages());
}

// Each server's questions wait on a thread of its own: the other server's answer comes first.
void tst_ServerProxy::oneSlowServerDelaysOnlyItsOwnQuestions()
{
    TestServer slow(FixtureBuilder().user(QStringLiteral("operator"), kPassword).generateLogMessages(3).build());
    TestServer fast(FixtureBuilder().user(QStringLiteral("operator"), kPassword).generateLogMessages(5).build());
    QVERIFY(slow.start());
    QVERIFY(fast.start());
    const ulong slowId = connectTo(slow, QStringLiteral("operator"));
    const ulong fastId = connectTo(fast, QStringLiteral("operator"));
    slow.faults().setDelay(QStringLiteral("GetLogData09"), 3000);
    const QString count = QStringLiteral("select count(id) from logmessages");
    ClientLib09::ServerAnswers answers;
    QList<QPair<ulong, int>> answered;
    const auto note = [&answered](const LogQueryAnswer& answer) { answered << qMakePair(answer.serverId, answer.number); };
    answers.queryLog(slowId, LogQueryKind::Count, count, note);
    answers.queryLog(fastId, LogQueryKind::Count, count, note);
    QElapsedTimer taken;
    taken.start();
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, kProxyWaitMs);
    QVERIFY2(taken.elapsed() < 2000, qPrintable(QString::number(taken.elapsed())));
    QCOMPARE(answered.first(), qMakePair(fastId, 5));
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 2, kProxyWaitMs);
    QCOMPARE(answered.last(), qMakePair(slowId, 3));
}

// A question waits on its server when the connection goes: it is answered at once, unanswered, and
// the server's late answer reaches nobody.
void tst_ServerProxy::questionsOfARemovedConnectionAreAnsweredAtOnce()
{
    const JobFixture fixtureJob = lockedJob(QStringLiteral("anna (10.1.2.3)"));
    TestServer server(FixtureBuilder().user(QStringLiteral("operator"), kPassword).job(fixtureJob).build());
    QVERIFY(server.start());
    const JobInfo09 job = jobOn(connectTo(server, QStringLiteral("operator")), fixtureJob.prefix);
    server.faults().setDelay(QStringLiteral("GetJobLockStatus"), 1500);
    ClientLib09::ServerAnswers answers;
    QList<JobLockAnswer> answered;
    answers.queryJobLock(job, [&answered](const JobLockAnswer& answer) { answered << answer; });
    // On the wire: the server holds it.
    QTest::qWait(300);
    QVERIFY(answered.isEmpty());
    QElapsedTimer taken;
    taken.start();
    QVERIFY(ServerProxy::instance()->removeConnection(job.connectionId));
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, kProxyWaitMs);
    QVERIFY2(taken.elapsed() < 500, qPrintable(QString::number(taken.elapsed())));
    QVERIFY(!answered.first().answered);
    QVERIFY(!answered.first().lockedByOther);
    QCOMPARE(answered.first().jobId, job.id);
    QTest::qWait(2000);
    QCOMPARE(answered.size(), 1);
    QCOMPARE(answers.waitingCount(), 0);
}

void tst_ServerProxy::logRecordsAreParsedAndIllFormedOnesDropped()
{
    LogMessageFixture good;
    good.id = 11;
    good.serverName = QStringLiteral("Server A");
    good.message = QStringLiteral(
        "<LogMessage time=\"2010-05-04T13:07:01.000Z\" type=\"info\" module=\"Flow element\" "
        "operation=\"Moved job to '%1'\" argument=\"Archive\" ticket=\"0A1B2\" flow=\"Brochures\" user=\"anna\" "
        "file=\"_0A1B2_Spring.pdf\"/>");
    LogMessageFixture broken = good;
    broken.id = 12;
    broken.message = QStringLiteral("<LogMessage time=\"2010-05-04T13:07:01.000Z\"");
    LogMessageFixture last = good;
    last.id = 15;
    TestServer server(FixtureBuilder()
                          .user(QStringLiteral("operator"), kPassword)
                          .logMessage(good)
                          .logMessage(broken)
                          .logMessage(last)
                          .build());
    QVERIFY(server.start());
    const ulong id = connectTo(server, QStringLiteral("operator"));

    const QString all = QStringLiteral("select id from logmessages order by id");
    const LogQueryAnswer unknown = waitForLogAnswer(999999, LogQueryKind::Records, all);
    QVERIFY(!unknown.answered);
    QVERIFY(unknown.records.isEmpty());
    const LogQueryAnswer answer = waitForLogAnswer(id, LogQueryKind::Records, all);
    QVERIFY(answer.answered);
    QCOMPARE(answer.serverId, id);
    const QList<LogRecord>& records = answer.records;
    QCOMPARE(records.size(), 2);
    const LogRecord& record = records.first();
    QCOMPARE(record.id, 11);
    QCOMPARE(record.serverId, id);
    QCOMPARE(record.serverName, QStringLiteral("Server A"));
    QCOMPARE(record.argument, QStringLiteral("Archive"));
    QCOMPARE(record.ticket, QStringLiteral("0A1B2"));
    QCOMPARE(record.outfile, QString());
    const QDateTime local(QDate(2010, 5, 4), QTime(13, 7, 1));
    QCOMPARE(record.timeStamp, uint(local.toSecsSinceEpoch()));
    QCOMPARE(record.time, gflShortDateTimeText(local));
    QCOMPARE(waitForLogAnswer(id, LogQueryKind::LowestId, QStringLiteral("select min(id) from logmessages")).number, 11);
    QCOMPARE(waitForLogAnswer(id, LogQueryKind::HighestId, QStringLiteral("select max(id) from logmessages")).number, 15);
}

// The connect reads the server's status itself: the log queries answer and uploads know whether to
// compress from then on, not from the first periodic check.
void tst_ServerProxy::statusIsKnownFromTheConnectOn()
{
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    timings.checkIntervalMs = 10 * 60 * 1000; // no periodic check within the test
    ClientLib09::ConnectionTimings::setCurrent(timings);
    TestServer server(FixtureBuilder()
                          .user(QStringLiteral("operator"), kPassword, Role::Operator)
                          .generateLogMessages(7)
                          .compressUploads(true)
                          .build());
    QVERIFY(server.start());
    ServerProxy* proxy = ServerProxy::instance();
    const ConnectionInfo info = proxy->addConnection(QStringLiteral("operator"), kPassword, kLocal, server.port(), false, true);
    QTRY_VERIFY_WITH_TIMEOUT(proxy->isConnected(info.id()), kProxyWaitMs);
    QCOMPARE(waitForLogAnswer(info.id(), LogQueryKind::Count, QStringLiteral("select count(id) from logmessages")).number, 7);
    QTRY_VERIFY_WITH_TIMEOUT(info.compressUploads(), kProxyWaitMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("GetStatus")), 1);
}

void tst_ServerProxy::ownLockOnThisMachine()
{
    const JobFixture fixtureJob = lockedJob(QString());
    TestServer server(FixtureBuilder().user(QStringLiteral("operator"), kPassword).job(fixtureJob).build());
    QVERIFY(server.start());
    const JobInfo09 job = jobOn(connectTo(server, QStringLiteral("operator")), fixtureJob.prefix);

    const JobLockAnswer free = waitForJobLock(job);
    QVERIFY(free.answered);
    QVERIFY(!free.isLocked());
    QVERIFY(!free.lockedByOther);
    QCOMPARE(free.jobId, job.id);
    QCOMPARE(free.serverId, job.connectionId);
    const JobLockChange locked = waitForJobLockChange(job, 1);
    QVERIFY(locked.done);
    QCOMPARE(locked.jobId, job.id);
    QCOMPARE(locked.lockStatus, 1);
    // The server records the lock as taken from 127.0.0.1, one of this machine's addresses.
    const JobLockAnswer own = waitForJobLock(job);
    QVERIFY(!own.lockedByOther);
    QVERIFY(own.isLocked());
    QVERIFY(own.owner.startsWith(QStringLiteral("operator (")));
    QVERIFY(waitForJobLockChange(job, 0).done);
    QVERIFY(!waitForJobLock(job).isLocked());
    QCOMPARE(server.journal().lockChanges().size(), 2);
}

void tst_ServerProxy::lockOfAnotherUserOrMachine_data()
{
    QTest::addColumn<QString>("lockOwner");
    QTest::addColumn<bool>("lockedByOther");
    QTest::addColumn<QString>("shownOwner");

    QTest::newRow("another user") << QStringLiteral("anna (10.1.2.3)") << true << QStringLiteral("anna (10.1.2.3)");
    QTest::newRow("a longer name") << QStringLiteral("operator2 (127.0.0.1)") << true << QStringLiteral("operator2 (127.0.0.1)");
    QTest::newRow("same user, another machine") << QStringLiteral("operator (192.0.2.7)") << !hasOwnAddress(QStringLiteral("192.0.2.7"))
                                                << QStringLiteral("operator (192.0.2.7)");
    QTest::newRow("no address") << QStringLiteral("operator") << true << QStringLiteral("operator");
}

void tst_ServerProxy::lockOfAnotherUserOrMachine()
{
    QFETCH(QString, lockOwner);
    QFETCH(bool, lockedByOther);
    QFETCH(QString, shownOwner);
    const JobFixture fixtureJob = lockedJob(lockOwner);
    TestServer server(FixtureBuilder().user(QStringLiteral("operator"), kPassword).job(fixtureJob).build());
    QVERIFY(server.start());
    const JobInfo09 job = jobOn(connectTo(server, QStringLiteral("operator")), fixtureJob.prefix);
    const JobLockAnswer answer = waitForJobLock(job);
    QCOMPARE(answer.lockedByOther, lockedByOther);
    QCOMPARE(answer.owner, shownOwner);
}

void tst_ServerProxy::failedLockQueryLooksFree()
{
    const JobFixture fixtureJob = lockedJob(QStringLiteral("anna (10.1.2.3)"));
    TestServer server(FixtureBuilder().user(QStringLiteral("operator"), kPassword).job(fixtureJob).build());
    QVERIFY(server.start());
    const JobInfo09 job = jobOn(connectTo(server, QStringLiteral("operator")), fixtureJob.prefix);
    server.faults().failNext(QStringLiteral("GetJobLockStatus"), 1, TorvexTestServer::FaultKind::Http500);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not read the lock of job 0A1B2")));
    const JobLockAnswer failed = waitForJobLock(job);
    QVERIFY(failed.ticket != 0);
    QVERIFY(!failed.answered);
    QVERIFY(!failed.lockedByOther);
    QVERIFY(failed.owner.isEmpty());
    QVERIFY(ServerProxy::instance()->isConnected(job.connectionId)); // forgiven once
    QVERIFY(waitForJobLock(job).lockedByOther);
}

void tst_ServerProxy::userJobsNeedARequestThread()
{
    TestServer server(FixtureBuilder().user(QStringLiteral("operator"), kPassword).build());
    QVERIFY(server.start());
    ServerProxy* proxy = ServerProxy::instance();
    const ulong id = connectTo(server, QStringLiteral("operator"));
    QVERIFY(!proxy->requestUserJobs(999999, {}, {}));
    QVERIFY(proxy->requestUserJobs(id, {}, {}));
}

void tst_ServerProxy::transferManagersByKind()
{
    ServerProxy* proxy = ServerProxy::instance();
    const ulong id = proxy->addConnection(QStringLiteral("operator"), kPassword, kLocal, kPortA, false, false).id();
    ClientLib09::ConnectionManager* registry = ClientLib09::ConnectionManager::instance();
    // Nothing waits yet: a cancel makes the replace manager and finds nothing.
    QVERIFY(!proxy->cancelTransfer(id, QStringLiteral("1_7"), false));
    ClientLib09::TransferManager* submit = registry->transferManager(id, ClientLib09::ConnectionManager::SubmitTransfers);
    ClientLib09::TransferManager* download = registry->transferManager(id, ClientLib09::ConnectionManager::DownloadTransfers);
    QVERIFY(submit && download && submit != download);
    QCOMPARE(registry->transferManager(id, ClientLib09::ConnectionManager::SubmitTransfers), submit);
    QVERIFY(!registry->transferManager(id, ClientLib09::ConnectionManager::TransferKind(3)));
    QVERIFY(!registry->transferManager(999999, ClientLib09::ConnectionManager::SubmitTransfers));
    QVERIFY(!proxy->cancelTransfer(999999, QStringLiteral("x"), true));
    proxy->stopTransfers(id);
    QVERIFY(proxy->removeConnection(id));
}

// A job's card cancels its replacement by the job's key; the replacement, refused once and waiting
// for its next try, is taken off the queue at once and ends unsent.
void tst_ServerProxy::cancelTakesAQueuedReplacementOffByItsJobKey()
{
    const ClientLib09::TransferTimings before = ClientLib09::TransferTimings::current();
    ClientLib09::TransferTimings timings = before;
    timings.dispatchIntervalMs = 20;
    timings.firstRetryDelayMs = 60000;
    ClientLib09::TransferTimings::setCurrent(timings);
    TestServer server(FixtureBuilder().user(QStringLiteral("operator"), kPassword).build());
    server.faults().failNext(QStringLiteral("ReplaceFile08"), 1, TorvexTestServer::FaultKind::Http500);
    QVERIFY(server.start());
    const ulong id = connectTo(server, QStringLiteral("operator"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edited.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF") == 4);
    }
    TransferedFile file(path, nullptr);
    PushJobRecord record;
    record.serverId = int(id);
    record.jobPrefix = QStringLiteral("AB12");
    ServerProxy* proxy = ServerProxy::instance();
    proxy->replaceJob(record, &file);
    ClientLib09::TransferManager* replacements =
        ClientLib09::ConnectionManager::instance()->transferManager(id, ClientLib09::ConnectionManager::ReplaceTransfers);
    QTRY_COMPARE(server.journal().callCount(QStringLiteral("ReplaceFile08")), 1);
    QTRY_COMPARE(replacements->waitingCount(), 1);
    QVERIFY(proxy->cancelTransfer(id, QStringLiteral("%1_AB12").arg(id), false));
    QCOMPARE(replacements->waitingCount(), 0);
    QCOMPARE(file.status(), int(TransferedFile::Error));
    QVERIFY(file.isCancelled());
    ServerProxy::destroyInstance(); // before the file
    ClientLib09::TransferTimings::setCurrent(before);
}

void tst_ServerProxy::requestThreadEndsBeforeItsConnection_data()
{
    QTest::addColumn<bool>("wholeEngine");
    QTest::newRow("connection removed") << false;
    QTest::newRow("engine destroyed") << true;
}

// The request collector polls through the connection from its own thread: the connection must
// outlive that thread, also while requests are pending and the poll timer keeps coming due.
void tst_ServerProxy::requestThreadEndsBeforeItsConnection()
{
    QFETCH(bool, wholeEngine);
    TestServer server(FixtureBuilder()
                          .user(QStringLiteral("operator"), kPassword)
                          .pendingPolls(ClientLib09::FlowsLayoutRequestKind, 1000000)
                          .build());
    QVERIFY(server.start());
    const ulong id = connectTo(server, QStringLiteral("operator"));
    ClientLib09::ConnectionManager* registry = ClientLib09::ConnectionManager::instance();
    ServerConnection* connection = registry->findConnection(id);
    QVERIFY(connection && connection->isConnected());
    // The progressor is the collector's child: it goes with the collector, in the request thread.
    QObject* progressor = registry->userJobsProgressor(id);
    QVERIFY(progressor);
    std::atomic<bool> collectorGone {false};
    bool connectionGone = false;
    bool collectorWentFirst = false;
    connect(progressor, &QObject::destroyed, [&collectorGone] { collectorGone = true; });
    connect(connection, &QObject::destroyed, [&] {
        connectionGone = true;
        collectorWentFirst = collectorGone;
    });
    registry->requestFlowsLayout(id);
    const auto polls = [&server] { return server.journal().callCount(QStringLiteral("CheckClientRequestStatus")); };
    QTRY_VERIFY_WITH_TIMEOUT(polls() >= 2, kProxyWaitMs);

    if (wholeEngine)
        ServerProxy::destroyInstance();
    else
        QVERIFY(ServerProxy::instance()->removeConnection(id));
    // A removed connection goes in the background, once its threads are done with it.
    QTRY_VERIFY_WITH_TIMEOUT(connectionGone, kProxyWaitMs);
    QVERIFY(collectorWentFirst);
}

QTEST_GUILESS_MAIN(tst_ServerProxy)
#include "tst_ServerProxy.moc"
