// Calls whose answer a gateway replaced with a page of its own, or that the server never answered, through
// the real engine and the test server behind a gateway of the test's. After every byte of an upload or a
// route went out, only the server's own word says it was not taken: a reverse proxy's 502, 503 or 504 page
// (written once it gave up waiting, while the server went on and did the work) or a page of a failing
// server is a lost answer, and the work is never done again before the server was asked about it. The
// server ends with one job of each submission, one replacement and one route, and the user is not told
// that a routed job was deleted or processed.
#include "ConnectionTestSupport.h"
#include "GatewayRelay.h"
#include "TransferTestSupport.h"

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/PersistActionList.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/EngineAnswers.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <list>

using ClientLib09::ServerProxy;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::JobFixture;
using TorvexTestServer::TestServer;

namespace {

const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
constexpr int kWaitMs = 30000;
// Long enough for an engine that would do the work again to have done it.
constexpr int kSettleMs = 3000;
const QString kAlertJob = QStringLiteral("A1");
const QString kAlertJobName = QStringLiteral("Waiting.pdf");

} // namespace

class tst_GatewayPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void uploadWhoseAnswerAGatewayReplacedIsNotSentAgain_data();
    void uploadWhoseAnswerAGatewayReplacedIsNotSentAgain();
    void routeWhoseAnswerAGatewayReplacedIsNotSentAgain_data();
    void routeWhoseAnswerAGatewayReplacedIsNotSentAgain();
    void routeWhoseAnswerWasLostWhileTheServerWasPausedIsNotSentAgain();
    void lockChangeAGatewayAnsweredIsNoVerdict();

private:
    // The server, with the user, a submit point "SP1" and an alert job "A1" waiting at "CP1" with a
    // route, routing as a server does; the engine connected to it through the port, its jobs listed.
    ConnectionInfo connectTo(TestServer& server, quint16 port);
    QString makeFile(const QString& name, int size);
    JobFixture alertJob(TestServer& server) const;
    ClientLib09::PushJobRecord routeOfTheAlertJob(const ConnectionInfo& connection) const;
    ClientLib09::PersistActionList& pendingActions() const;
    // The server dropped the next status check: the engine connects again, and performs what is pending.
    void reconnect(TestServer& server, const ConnectionInfo& connection);
    int unprocessedEvents() const { return int(m_receiver.unprocessedJobs().size()); }

    ClientLib09::ResultEventRecorder m_receiver;
    PaneStandIn m_pane;
    QTemporaryDir m_dir;
    std::list<InterfaceUpload> m_uploads;
};

void tst_GatewayPages::init()
{
    ServerProxy::destroyInstance();
    m_receiver.clear();
    m_receiver.setTarget(&m_pane);
    m_pane.clear();
    useFastTimings();
    useFastTransferTimings();
}

void tst_GatewayPages::cleanup()
{
    // The engine goes before the uploads' objects.
    ServerProxy::destroyInstance();
    m_uploads.clear();
}

ConnectionInfo tst_GatewayPages::connectTo(TestServer& server, quint16 port)
{
    TorvexTestServer::SubmitPointFixture scans;
    scans.flowId = QStringLiteral("F1");
    scans.flowName = QStringLiteral("Prepress");
    scans.pointId = QStringLiteral("SP1");
    scans.pointName = QStringLiteral("Scans");
    JobFixture alert;
    alert.prefix = kAlertJob;
    alert.name = kAlertJobName;
    alert.alert = true;
    alert.type = JobStatusAlert;
    alert.flowId = QStringLiteral("F1");
    alert.pointId = QStringLiteral("CP1");
    alert.userName = kUser;
    alert.fileSize = 3000;
    alert.fileType = QStringLiteral("pdf");
    alert.isAllowReplacingJob = true;
    alert.pushConnections = {{QStringLiteral("C1"), QStringLiteral("Approved")}};
    server.setFixture(FixtureBuilder().user(kUser, kPassword).submitPoint(scans).job(alert).build());
    server.submissions().routeAtOnce(true);
    if (!server.isRunning() && !server.start())
        return ConnectionInfo();
    const ConnectionInfo connection
        = ServerProxy::instance()->addConnection(kUser, kPassword, QStringLiteral("127.0.0.1"), port, false, true);
    const ulong id = connection.id();
    if (!QTest::qWaitFor([&] { return connection.isConnected() && m_pane.jobs.value(id).size() == 1; }, kWaitMs))
        qWarning("The server did not connect, or its jobs did not arrive");
    return connection;
}

QString tst_GatewayPages::makeFile(const QString& name, int size)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'g')) != size)
        return QString();
    return path;
}

JobFixture tst_GatewayPages::alertJob(TestServer& server) const
{
    const TorvexTestServer::Fixture fixture = server.fixture();
    const JobFixture* job = fixture.findJob(kAlertJob);
    return job ? *job : JobFixture();
}

ClientLib09::PushJobRecord tst_GatewayPages::routeOfTheAlertJob(const ConnectionInfo& connection) const
{
    ClientLib09::PushJobRecord record;
    record.serverId = int(connection.id());
    record.jobPrefix = kAlertJob;
    record.flowId = QStringLiteral("F1");
    record.checkPointId = QStringLiteral("CP1");
    record.jobName = kAlertJobName;
    record.pushConnections = {QStringLiteral("C1")};
    return record;
}

ClientLib09::PersistActionList& tst_GatewayPages::pendingActions() const
{
    return realEngine().persistActions();
}

void tst_GatewayPages::reconnect(TestServer& server, const ConnectionInfo& connection)
{
    server.faults().failNext(QStringLiteral("GetStatus"), 1, TorvexTestServer::FaultKind::Drop);
    QVERIFY(QTest::qWaitFor([&] { return !connection.isConnected(); }, kWaitMs));
    const int lists = m_pane.prefixLists;
    QVERIFY(QTest::qWaitFor([&] { return connection.isConnected() && m_pane.prefixLists > lists; }, kWaitMs));
}

void tst_GatewayPages::uploadWhoseAnswerAGatewayReplacedIsNotSentAgain_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("serverWorksMs");
    for (const int status : {502, 503, 504, 500}) {
        QTest::addRow("submission, %d page", status) << QStringLiteral("SubmitFile08") << status << 0;
        QTest::addRow("routed replacement, %d page", status) << QStringLiteral("ReplaceFile08") << status << 0;
    }
    // The gateway gives up waiting while the server still stores the upload.
    QTest::newRow("submission, 504 page while the server works") << QStringLiteral("SubmitFile08") << 504 << 2000;
    QTest::newRow("routed replacement, 504 page while the server works") << QStringLiteral("ReplaceFile08") << 504 << 2000;
}

// The gateway answers the upload with its page once the server's answer begins, or while the server is
// still at work on it: the server makes the job (or routes the replaced one on), and the engine, asking
// it, finds that and ends the upload as sent without a second one.
void tst_GatewayPages::uploadWhoseAnswerAGatewayReplacedIsNotSentAgain()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(int, serverWorksMs);
    TestServer server;
    QVERIFY(server.start());
    GatewayRelay gateway(server.port());
    const ConnectionInfo connection = connectTo(server, gateway.port());
    QVERIFY(connection.isConnected());
    if (serverWorksMs > 0) {
        server.faults().setDelay(operation, serverWorksMs);
        gateway.answerWithPage(operation.toLatin1(), status, 1, GatewayRelay::When::GaveUpWaiting, serverWorksMs / 4);
    } else {
        gateway.answerWithPage(operation.toLatin1(), status);
    }

    const bool submission = operation == QLatin1String("SubmitFile08");
    InterfaceUpload& upload = m_uploads.emplace_back(makeFile(QStringLiteral("scan.pdf"), 7000));
    QString released;
    if (submission) {
        ClientLib09::SubmitPointRecord point;
        point.serverId = int(connection.id());
        point.flowId = QStringLiteral("F1");
        point.flowName = QStringLiteral("Prepress");
        point.pointId = QStringLiteral("SP1");
        point.pointName = QStringLiteral("Scans");
        const JobInfo09 job = ServerProxy::makeSubmitJobInfo(point, &upload.file, &upload.progressor);
        released = job.id;
        ServerProxy::instance()->submitFiles(point, {job});
    } else {
        released = ClientLib09::jobKey(connection.id(), kAlertJob);
        ServerProxy::instance()->replaceJob(routeOfTheAlertJob(connection), &upload.file);
    }
    const auto sent = [&] { return server.journal().callCount(operation); };
    QVERIFY(QTest::qWaitFor([&] { return m_receiver.released().contains(released) || sent() > 1; }, kWaitMs));
    QCOMPARE(gateway.pagesGiven(), 1);
    QCOMPARE(sent(), 1);
    QCOMPARE(upload.file.status(), int(TransferedFile::Sent));
    if (submission) {
        QCOMPARE(server.fixture().jobs.size(), 2);
        QCOMPARE(server.fixture().jobs.last().name, QStringLiteral("scan.pdf"));
    } else {
        const JobFixture routed = alertJob(server);
        QVERIFY(!routed.alert);
        QCOMPARE(routed.fileSize, 7000);
    }
}

void tst_GatewayPages::routeWhoseAnswerAGatewayReplacedIsNotSentAgain_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("reachedServer");
    QTest::newRow("502 page once the server answered") << 502 << true;
    QTest::newRow("503 page once the server answered") << 503 << true;
    QTest::newRow("504 page once the server answered") << 504 << true;
    // The engine, asking, finds the job still waiting and routes it again.
    QTest::newRow("502 page before the server had it") << 502 << false;
}

// The gateway answers the route with its page: the server routed the job first, or never had the call.
// The engine asks the server where the job is before anything else: gone on, the route is done and never
// sent again, not at the next connect either; still waiting, it is routed again. The server sees one
// route, and the user is never told that the job was deleted or processed.
void tst_GatewayPages::routeWhoseAnswerAGatewayReplacedIsNotSentAgain()
{
    QFETCH(int, status);
    QFETCH(bool, reachedServer);
    TestServer server;
    QVERIFY(server.start());
    GatewayRelay gateway(server.port());
    const ConnectionInfo connection = connectTo(server, gateway.port());
    QVERIFY(connection.isConnected());
    gateway.answerWithPage("PushCheckpointJob", status, 1,
        reachedServer ? GatewayRelay::When::ServerAnswered : GatewayRelay::When::BeforeServer);

    ServerProxy::instance()->pushJobs({routeOfTheAlertJob(connection)});
    QTRY_COMPARE_WITH_TIMEOUT(gateway.pagesGiven(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!alertJob(server).alert, kWaitMs);
    // Whatever the engine still holds goes at its next connect.
    reconnect(server, connection);
    QTest::qWait(kSettleMs);
    QCOMPARE(server.journal().pushes().size(), 1);
    QCOMPARE(server.journal().callCount(QStringLiteral("PushCheckpointJob")), 1);
    QCOMPARE(unprocessedEvents(), 0);
    QVERIFY(pendingActions().actions().isEmpty());
}

// The server stops answering (paused as a process stopped by the system) while the route is on its way:
// the engine cuts the call and the server shows as not responding. Continued, the server reads the
// route and routes the job. Connected again, the engine asks where the job is, finds it gone on, and
// sends nothing again.
void tst_GatewayPages::routeWhoseAnswerWasLostWhileTheServerWasPausedIsNotSentAgain()
{
    useHungServerTimings(200, 2, 200);
    TestServer server;
    QVERIFY(server.start());
    const ConnectionInfo connection = connectTo(server, server.port());
    QVERIFY(connection.isConnected());

    server.pause();
    ServerProxy::instance()->pushJobs({routeOfTheAlertJob(connection)});
    QTRY_COMPARE_WITH_TIMEOUT(connection.statusText(), QStringLiteral("Server not responding"), kWaitMs);
    QVERIFY(server.journal().pushes().isEmpty());
    const int lists = m_pane.prefixLists;
    server.resume();
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected() && m_pane.prefixLists > lists, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!alertJob(server).alert, kWaitMs);
    QTest::qWait(kSettleMs);
    QCOMPARE(server.journal().pushes().size(), 1);
    QCOMPARE(unprocessedEvents(), 0);
    QVERIFY(pendingActions().actions().isEmpty());
}

// The gateway answers a lock change with its page once the server made it: the engine says that the
// server did not tell, not that it refused; asked, the server shows the lock taken.
void tst_GatewayPages::lockChangeAGatewayAnsweredIsNoVerdict()
{
    TestServer server;
    QVERIFY(server.start());
    GatewayRelay gateway(server.port());
    const ConnectionInfo connection = connectTo(server, gateway.port());
    QVERIFY(connection.isConnected());
    gateway.answerWithPage("SetJobLockStatus", 502);
    const JobInfo09 job = m_pane.jobs.value(connection.id()).value(ClientLib09::jobKey(connection.id(), kAlertJob));
    QCOMPARE(job.prefix, kAlertJob);

    const ClientLib09::JobLockChange change = ClientLib09::waitForJobLockChange(job, ClientLib09::JobLocked);
    QCOMPARE(gateway.pagesGiven(), 1);
    QVERIFY(!change.answered);
    QVERIFY(!change.done);
    const ClientLib09::JobLockAnswer lock = ClientLib09::waitForJobLock(job);
    QVERIFY(lock.answered);
    QVERIFY(lock.isLocked());
}

QTEST_GUILESS_MAIN(tst_GatewayPages)
#include "tst_GatewayPages.moc"
