// A server that is alive but slow, through the real engine and the test server: whether it is alive is
// judged by its probe on a connection of its own, so none of its calls is cut for its length (each
// answered once, the connection never leaving Connected), and a server that answers every call
// slowly connects. A server paused around a submission, and continued after the bound, has one job
// of it: the client asks it whether it has the upload before sending it again. The bounds are short
// here (they are settings); the server's delays are a little longer than they.
#include "ConnectionTestSupport.h"
#include "TransferTestSupport.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using ClientLib09::ServerProxy;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::TestServer;

namespace {

const QString kLiveUser = QStringLiteral("operator");
const QString kLivePassword = QStringLiteral("secret");
constexpr int kLiveCheckMs = 200;
constexpr int kLiveBoundSeconds = 1;
constexpr int kLiveProbeMs = 200;
// Longer than the bound: a call that waits this long on a live server outlived it.
constexpr int kSlowAnswerMs = 1800;
constexpr int kLiveWaitMs = 30000;

bool writeLiveFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The uploads of the operation that arrived whole.
int wholeLiveUploads(TestServer& server, const QString& operation)
{
    int count = 0;
    for (const TorvexTestServer::UploadRecord& upload : server.journal().uploads())
        count += upload.operation == operation && upload.streamComplete ? 1 : 0;
    return count;
}

// The jobs the server holds under that name.
int liveJobsNamed(TestServer& server, const QString& name)
{
    int count = 0;
    for (const TorvexTestServer::JobFixture& job : server.fixture().jobs)
        count += job.name == name ? 1 : 0;
    return count;
}

// The kinds of call that may wait long on a live server.
enum class LiveCall { JobsRequest, LogQuery, LockQuery, Push, Download, Submission, FolderSubmission, Replacement };

} // namespace

class tst_LiveServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { ServerProxy::destroyInstance(); }

    void callsOfALiveServerAreNeverCutForTheirLength_data();
    void callsOfALiveServerAreNeverCutForTheirLength();
    void slowServerConnects();
    void pausedServerAroundASubmissionHasOneJobOfIt_data();
    void pausedServerAroundASubmissionHasOneJobOfIt();

private:
    // A server with the user and one submit point, an alert job "A1" waiting at "CP1" with a route,
    // and log messages; connected, its jobs and submit point known to the pane.
    ConnectionInfo connectTo(TestServer& server);
    // Runs the action while the connection's state is watched: false when it left Connected meanwhile.
    bool staysConnected(const ConnectionInfo& connection, const std::function<bool()>& done);

    // A route of the alert job "A1" over its connection "C1".
    ClientLib09::PushJobRecord routeOfTheAlertJob(const ConnectionInfo& connection) const;
    JobInfo09 alertJob(const ConnectionInfo& connection) const;

    ClientLib09::ResultEventRecorder m_receiver;
    PaneStandIn m_pane;
    QTemporaryDir m_dir;
};

void tst_LiveServer::init()
{
    ServerProxy::destroyInstance();
    m_receiver.clear();
    m_receiver.setTarget(&m_pane);
    m_pane.clear();
    useHungServerTimings(kLiveCheckMs, kLiveBoundSeconds, kLiveProbeMs);
    useFastTransferTimings();
}

JobInfo09 tst_LiveServer::alertJob(const ConnectionInfo& connection) const
{
    return m_pane.jobs.value(connection.id()).value(QStringLiteral("%1_A1").arg(connection.id()));
}

ClientLib09::PushJobRecord tst_LiveServer::routeOfTheAlertJob(const ConnectionInfo& connection) const
{
    const JobInfo09 alert = alertJob(connection);
    ClientLib09::PushJobRecord route;
    route.serverId = int(connection.id());
    route.jobPrefix = alert.prefix;
    route.flowId = alert.flowId;
    route.checkPointId = alert.pointId;
    route.jobName = alert.name;
    route.pushConnections = {QStringLiteral("C1")};
    return route;
}

ConnectionInfo tst_LiveServer::connectTo(TestServer& server)
{
    TorvexTestServer::JobFixture alert;
    alert.prefix = QStringLiteral("A1");
    alert.name = QStringLiteral("Waiting.pdf");
    alert.alert = true;
    alert.type = JobStatusAlert;
    alert.flowId = QStringLiteral("F1");
    alert.pointId = QStringLiteral("CP1");
    alert.lockOwner = QStringLiteral("someone (10.0.0.9)");
    alert.isAllowReplacingJob = true;
    alert.pushConnections = {{QStringLiteral("C1"), QStringLiteral("Approved")}};
    alert.content.generated = {QStringLiteral("Waiting.pdf"), 64 * 1024, 3};
    server.setFixture(FixtureBuilder()
                          .user(kLiveUser, kLivePassword)
                          .generate(1, 1, 3, 0)
                          .job(alert)
                          .generateLogMessages(12)
                          .build());
    if (!server.start())
        return ConnectionInfo();
    const ConnectionInfo connection = ServerProxy::instance()->addConnection(
        kLiveUser, kLivePassword, QStringLiteral("127.0.0.1"), server.port(), false, true);
    const ulong id = connection.id();
    if (!QTest::qWaitFor([&] { return m_pane.jobs.value(id).size() == 4 && m_pane.submitPoints.contains(id); }, kLiveWaitMs))
        qWarning("The server's jobs did not arrive");
    return connection;
}

bool tst_LiveServer::staysConnected(const ConnectionInfo& connection, const std::function<bool()>& done)
{
    bool stayed = connection.isConnected();
    const bool ended = QTest::qWaitFor(
        [&] {
            stayed = stayed && connection.isConnected() && connection.statusText() == QLatin1String("Connected");
            return !stayed || done();
        },
        kLiveWaitMs);
    return ended && stayed && done();
}

void tst_LiveServer::callsOfALiveServerAreNeverCutForTheirLength_data()
{
    QTest::addColumn<LiveCall>("call");
    QTest::addColumn<QString>("operation");
    QTest::newRow("jobs request") << LiveCall::JobsRequest << QStringLiteral("SendClientRequest");
    QTest::newRow("log query") << LiveCall::LogQuery << QStringLiteral("GetLogData09");
    QTest::newRow("lock query") << LiveCall::LockQuery << QStringLiteral("GetJobLockStatus");
    QTest::newRow("push") << LiveCall::Push << QStringLiteral("PushCheckpointJob");
    QTest::newRow("download") << LiveCall::Download << QStringLiteral("DownloadFile08");
    // The server is busy with the whole upload before it answers.
    QTest::newRow("submission's answer") << LiveCall::Submission << QStringLiteral("SubmitFile08");
    QTest::newRow("folder submission's answer") << LiveCall::FolderSubmission << QStringLiteral("SubmitFile08");
    QTest::newRow("replacement's answer") << LiveCall::Replacement << QStringLiteral("ReplaceFile08");
}

// The server answers the call past the bound, and its probe at once: the call waits for its answer,
// which arrives once; the connection stays Connected throughout.
void tst_LiveServer::callsOfALiveServerAreNeverCutForTheirLength()
{
    QFETCH(LiveCall, call);
    QFETCH(QString, operation);
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    QVERIFY(connection.isConnected());
    QCOMPARE(m_pane.jobs.value(connection.id()).size(), 4);
    ServerProxy* engine = ServerProxy::instance();
    JobInfo09 alert = alertJob(connection);
    const ClientLib09::SubmitPointRecord point = m_pane.submitPoints.value(connection.id());
    server.faults().setDelay(operation, kSlowAnswerMs);
    const int callsBefore = server.journal().callCount(operation);

    QElapsedTimer taken;
    taken.start();
    switch (call) {
    case LiveCall::JobsRequest: {
        // The next refresh: its prefix list and the user jobs it asks for.
        const int listsBefore = m_pane.prefixLists;
        m_pane.jobs.clear();
        engine->refreshJobs();
        QVERIFY(staysConnected(connection,
            [&] { return m_pane.prefixLists > listsBefore && m_pane.jobs.value(connection.id()).size() == 4; }));
        // The prefix list, and the user jobs of the alert job and of the others: each sent once.
        QCOMPARE(server.journal().callCount(operation), callsBefore + 3);
        break;
    }
    case LiveCall::LogQuery: {
        QList<ClientLib09::LogQueryAnswer> answers;
        const QMetaObject::Connection answered = QObject::connect(engine, &ServerProxy::logQueried,
            [&answers](const ClientLib09::LogQueryAnswer& answer) { answers << answer; });
        engine->queryLog(
            connection.id(), ClientLib09::LogQueryKind::Count, QStringLiteral("select count(id) from logmessages"));
        QVERIFY(staysConnected(connection, [&] { return !answers.isEmpty(); }));
        QObject::disconnect(answered);
        QVERIFY(answers.first().answered);
        QCOMPARE(answers.first().number, 12);
        QCOMPARE(server.journal().callCount(operation), callsBefore + 1);
        break;
    }
    case LiveCall::LockQuery: {
        QList<ClientLib09::JobLockAnswer> answers;
        const QMetaObject::Connection answered = QObject::connect(engine, &ServerProxy::jobLockQueried,
            [&answers](const ClientLib09::JobLockAnswer& answer) { answers << answer; });
        engine->queryJobLock(alert);
        QVERIFY(staysConnected(connection, [&] { return !answers.isEmpty(); }));
        QObject::disconnect(answered);
        QVERIFY(answers.first().answered);
        QVERIFY(answers.first().lockedByOther);
        QCOMPARE(answers.first().owner, QStringLiteral("someone (10.0.0.9)"));
        QCOMPARE(server.journal().callCount(operation), callsBefore + 1);
        break;
    }
    case LiveCall::Push: {
        QVERIFY(engine->pushJobs({routeOfTheAlertJob(connection)}));
        QVERIFY(staysConnected(connection, [&] { return server.journal().pushes().size() == 1; }));
        // Answered: nothing is pushed again.
        QTRY_VERIFY_WITH_TIMEOUT(realEngine().persistActions().actions().isEmpty(), kLiveWaitMs);
        QCOMPARE(server.journal().callCount(operation), callsBefore + 1);
        break;
    }
    case LiveCall::Download:
        engine->downloadJob(&alert, false);
        QVERIFY(staysConnected(connection, [&] { return m_receiver.downloads().size() == 1; }));
        QVERIFY(!m_receiver.downloads().first().second.isEmpty());
        QCOMPARE(server.journal().callCount(operation), callsBefore + 1);
        break;
    case LiveCall::Submission:
    case LiveCall::FolderSubmission: {
        QString path = m_dir.filePath(QStringLiteral("held.pdf"));
        QVERIFY(writeLiveFile(path, QByteArray(200 * 1024, 'h')));
        if (call == LiveCall::FolderSubmission) {
            path = m_dir.filePath(QStringLiteral("held folder"));
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));
            QVERIFY(writeLiveFile(path + QStringLiteral("/inner/page.pdf"), QByteArray(100 * 1024, 'p')));
        }
        InterfaceUpload upload(path);
        const JobInfo09 job = ServerProxy::makeSubmitJobInfo(point, &upload.file, &upload.progressor);
        engine->submitFiles(point, {job});
        QVERIFY(staysConnected(connection, [&] { return m_receiver.released().contains(job.id); }));
        QCOMPARE(upload.file.status(), int(TransferedFile::Sent));
        QCOMPARE(server.journal().callCount(operation), callsBefore + 1);
        QCOMPARE(wholeLiveUploads(server, operation), 1);
        QCOMPARE(liveJobsNamed(server, upload.file.name()), 1);
        ServerProxy::destroyInstance(); // before the upload's objects
        break;
    }
    case LiveCall::Replacement: {
        const QString path = m_dir.filePath(QStringLiteral("edited.pdf"));
        QVERIFY(writeLiveFile(path, QByteArray(200 * 1024, 'e')));
        const ClientLib09::PushJobRecord record = routeOfTheAlertJob(connection);
        auto progressor = std::make_unique<TransferProgressor>();
        auto file = std::make_unique<TransferedFile>(path, progressor.get());
        engine->replaceJob(record, std::make_unique<ClientLib09::OwnedUploadFile>(std::move(file), std::move(progressor)));
        const QString key = QStringLiteral("%1_A1").arg(connection.id());
        QVERIFY(staysConnected(connection, [&] { return m_receiver.released().contains(key); }));
        QCOMPARE(server.journal().callCount(operation), callsBefore + 1);
        QCOMPARE(wholeLiveUploads(server, operation), 1);
        break;
    }
    }
    // It did wait past the bound.
    QVERIFY2(taken.elapsed() >= kSlowAnswerMs, qPrintable(QString::number(taken.elapsed())));
}

// Every call, the connect probe's too, is answered only after a while that is shorter than the bound:
// the server connects, and stays connected through its checks.
void tst_LiveServer::slowServerConnects()
{
    constexpr int kSlowBoundSeconds = 2;
    constexpr int kEveryAnswerMs = 1200;
    useHungServerTimings(kLiveCheckMs, kSlowBoundSeconds, kLiveProbeMs);
    TestServer server(FixtureBuilder().user(kLiveUser, kLivePassword).build());
    server.faults().setDelayEveryCall(kEveryAnswerMs);
    QVERIFY(server.start());
    const ConnectionInfo connection = ServerProxy::instance()->addConnection(
        kLiveUser, kLivePassword, QStringLiteral("127.0.0.1"), server.port(), false, true);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kLiveWaitMs);
    QCOMPARE(connection.statusText(), QStringLiteral("Connected"));
    // A status check later it is still connected.
    const int checksBefore = server.journal().callCount(QStringLiteral("GetStatus"));
    QVERIFY(staysConnected(
        connection, [&] { return server.journal().callCount(QStringLiteral("GetStatus")) > checksBefore; }));
}

void tst_LiveServer::pausedServerAroundASubmissionHasOneJobOfIt_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("file") << false;
    QTest::newRow("folder") << true;
}

// The server stops while it stores a submission it read whole, and goes on after the bound: the
// upload's call is cut once its probe goes unanswered; the server then keeps what was sent; the
// client, connected again, asks whether the server has it before sending it again, finds its job and
// does not send it.
void tst_LiveServer::pausedServerAroundASubmissionHasOneJobOfIt()
{
    QFETCH(bool, folder);
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    QVERIFY(connection.isConnected());
    // The server takes a while to store it, after it read it and before its job is made.
    server.faults().setDelay(QStringLiteral("SubmitFile08"), 1000);
    QString path = m_dir.filePath(QStringLiteral("paused.pdf"));
    QVERIFY(writeLiveFile(path, QByteArray(48 * 1024, 's')));
    if (folder) {
        path = m_dir.filePath(QStringLiteral("paused folder"));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeLiveFile(path + QStringLiteral("/page.pdf"), QByteArray(48 * 1024, 'f')));
    }
    InterfaceUpload upload(path);
    const ClientLib09::SubmitPointRecord point = m_pane.submitPoints.value(connection.id());
    const JobInfo09 job = ServerProxy::makeSubmitJobInfo(point, &upload.file, &upload.progressor);

    ServerProxy::instance()->submitFiles(point, {job});
    QTRY_COMPARE_WITH_TIMEOUT(upload.file.status(), int(TransferedFile::ReadCompletely), kLiveWaitMs);
    server.pause();
    // Its call is cut once the server leaves its probe unanswered.
    QTRY_COMPARE_WITH_TIMEOUT(upload.file.status(), int(TransferedFile::Unconfirmed), kLiveWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(connection.statusText(), QStringLiteral("Server not responding"), kLiveWaitMs);
    // Past the bound.
    QTest::qWait(kLiveBoundSeconds * 1000 + 500);
    server.resume();

    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(job.id), kLiveWaitMs);
    QCOMPARE(upload.file.status(), int(TransferedFile::Sent));
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QCOMPARE(wholeLiveUploads(server, QStringLiteral("SubmitFile08")), 1);
    QCOMPARE(liveJobsNamed(server, upload.file.name()), 1);
    ServerProxy::destroyInstance(); // before the upload's objects
}

QTEST_GUILESS_MAIN(tst_LiveServer)
#include "tst_LiveServer.moc"
