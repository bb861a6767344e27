// Uploads whose answers are lost or awaited, through the real engine and the test server. An upload
// counts as sent only when a job of the server is its own and nothing else explains it, and one the
// server may hold is never sent again on its own: whatever became of it, the server ends with one job
// of each file, and no upload shown as sent lacks its job there. Answers awaited never hold up the
// server's later files, and a cancel acts on them at once.
#include "ConnectionTestSupport.h"
#include "TransferTestSupport.h"

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/Sources/UploadLife.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <list>

using ClientLib09::ServerProxy;
using TorvexTestServer::AnswerLoss;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::JobFixture;
using TorvexTestServer::TestServer;

namespace {

const QString kLostUser = QStringLiteral("operator");
const QString kLostPassword = QStringLiteral("secret");
constexpr int kLostWaitMs = 30000;
const QString kScansPoint = QStringLiteral("SP1");
// Its flow renames what it is given to PDF.
const QString kPhotosPoint = QStringLiteral("SP2");

// The interface's side of an upload, with its placeholder.
struct LostUpload : InterfaceUpload
{
    using InterfaceUpload::InterfaceUpload;
    JobInfo09 job;
};

// A job record as a user-jobs answer gives it: the user's, in "F1", submitted to "Scans"; size 0 is
// none in the record, files -1 a single file.
JobInfo09 jobRecord(const QString& prefix, const QString& name, qint64 size, int files = -1)
{
    JobInfo09 job;
    job.prefix = prefix;
    job.name = name;
    job.userName = QStringLiteral("operator");
    job.flowId = QStringLiteral("F1");
    job.submittedTo = QStringLiteral("Scans");
    job.fileInfo.setSize(size);
    if (files >= 0) {
        job.fileInfo.filesCount = files;
        job.fileInfo.filesCountUnknown = false;
    }
    return job;
}

ClientLib09::SentUpload sentFile(const QString& name, qint64 size, int files = -1)
{
    return {QStringLiteral("operator"), QStringLiteral("F1"), QStringLiteral("Scans"), name, size, files};
}

} // namespace

Q_DECLARE_METATYPE(ClientLib09::SentUpload)
Q_DECLARE_METATYPE(TorvexTestServer::AnswerLoss)

class tst_LostAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void whoseJobItIs_data();
    void whoseJobItIs();

    void twoFilesOfOneNameOneAnswerLost_data();
    void twoFilesOfOneNameOneAnswerLost();
    void jobAnotherClientMadeJustBeforeIsNotItsJob();
    void olderJobOfTheNameIsNotItsJobWhileTheFirstListIsSlow();
    void jobRenamedByItsFlowIsNotSentAgain();
    void serverStillAtWorkOnTheCutUploadEndsWithOneJob();
    void answersAwaitedLeaveTheThreadsToLaterFilesAndCancelActsAtOnce();
    void routedReplacementStillAtWorkIsSentOnce();

private:
    // A server with the user, the two submit points and an alert job "A1" waiting at "CP1" with a
    // route, connected; with listed, once the pane has the server's jobs.
    ConnectionInfo connectTo(TestServer& server, const QList<JobFixture>& jobs = {}, bool listed = true);
    ClientLib09::SubmitPointRecord point(const ConnectionInfo& connection, const QString& pointId) const;
    // A file of the size under the folder, submitted to the point.
    LostUpload& submit(const ConnectionInfo& connection, const QString& pointId, const QString& path, int size);
    QString makeFile(const QString& path, int size, char fill = 'x');
    // Every upload shown as sent has a job of its own at the server (of its size, at its point).
    bool sentUploadsHaveTheirJobs(TestServer& server) const;
    static int jobsNamed(TestServer& server, const QString& name);
    // Waits until the upload waits for the user, or ended, or was sent once more than the server's
    // submissions so far: true when it waits for the user with no more sent.
    bool waitsForTheUser(TestServer& server, const LostUpload& upload, int submissions) const;

    ClientLib09::ResultEventRecorder m_receiver;
    PaneStandIn m_pane;
    QTemporaryDir m_dir;
    std::list<LostUpload> m_uploads;
};

void tst_LostAnswers::whoseJobItIs_data()
{
    QTest::addColumn<ClientLib09::SentUpload>("upload");
    QTest::addColumn<QList<JobInfo09>>("jobs");
    QTest::addColumn<QStringList>("claimed");
    QTest::addColumn<QList<ClientLib09::SentUpload>>("others");
    QTest::addColumn<QString>("own");
    const ClientLib09::SentUpload scan = sentFile(QStringLiteral("scan.pdf"), 10000);
    const JobInfo09 itsJob = jobRecord(QStringLiteral("S1"), QStringLiteral("scan.pdf"), 10000);
    JobInfo09 otherUser = itsJob;
    otherUser.userName = QStringLiteral("manager");
    JobInfo09 otherPoint = itsJob;
    otherPoint.submittedTo = QStringLiteral("Photos");
    QTest::newRow("the only job, exactly it") << scan << QList<JobInfo09> {itsJob} << QStringList() << QList<ClientLib09::SentUpload>()
                                              << QStringLiteral("S1");
    QTest::newRow("no job") << scan << QList<JobInfo09>() << QStringList() << QList<ClientLib09::SentUpload>() << QString();
    QTest::newRow("renamed by the flow")
        << scan << QList<JobInfo09> {jobRecord(QStringLiteral("S1"), QStringLiteral("scan.tif"), 10000)} << QStringList()
        << QList<ClientLib09::SentUpload>() << QString();
    QTest::newRow("another size") << scan << QList<JobInfo09> {jobRecord(QStringLiteral("S1"), QStringLiteral("scan.pdf"), 20000)}
                                  << QStringList() << QList<ClientLib09::SentUpload>() << QString();
    QTest::newRow("no size in the record")
        << scan << QList<JobInfo09> {jobRecord(QStringLiteral("S1"), QStringLiteral("scan.pdf"), 0)} << QStringList()
        << QList<ClientLib09::SentUpload>() << QStringLiteral("S1");
    QTest::newRow("another user's and another point's do not count")
        << scan << QList<JobInfo09> {otherUser, itsJob, otherPoint} << QStringList() << QList<ClientLib09::SentUpload>()
        << QStringLiteral("S1");
    QTest::newRow("a job that could be it beside it")
        << scan << QList<JobInfo09> {itsJob, jobRecord(QStringLiteral("S2"), QStringLiteral("other.pdf"), 500)} << QStringList()
        << QList<ClientLib09::SentUpload>() << QString();
    QTest::newRow("the other one claimed by its answer")
        << scan << QList<JobInfo09> {itsJob, jobRecord(QStringLiteral("S2"), QStringLiteral("scan.pdf"), 20000)}
        << QStringList {QStringLiteral("S2")} << QList<ClientLib09::SentUpload>() << QStringLiteral("S1");
    QTest::newRow("the other one sent exactly by another upload")
        << scan << QList<JobInfo09> {itsJob, jobRecord(QStringLiteral("S2"), QStringLiteral("scan.pdf"), 20000)} << QStringList()
        << QList<ClientLib09::SentUpload> {sentFile(QStringLiteral("scan.pdf"), 20000)} << QStringLiteral("S1");
    QTest::newRow("another upload sent the same")
        << scan << QList<JobInfo09> {itsJob} << QStringList() << QList<ClientLib09::SentUpload> {scan} << QString();
    QTest::newRow("its job claimed by another") << scan << QList<JobInfo09> {itsJob} << QStringList {QStringLiteral("S1")}
                                                << QList<ClientLib09::SentUpload>() << QString();
    QTest::newRow("a folder of as many files")
        << sentFile(QStringLiteral("pages"), 900, 3) << QList<JobInfo09> {jobRecord(QStringLiteral("S1"), QStringLiteral("pages"), 900, 3)}
        << QStringList() << QList<ClientLib09::SentUpload>() << QStringLiteral("S1");
    QTest::newRow("a folder of another count")
        << sentFile(QStringLiteral("pages"), 900, 3) << QList<JobInfo09> {jobRecord(QStringLiteral("S1"), QStringLiteral("pages"), 900, 2)}
        << QStringList() << QList<ClientLib09::SentUpload>() << QString();
}

// The rule itself, case by case: a job is the upload's only when nothing else explains it.
void tst_LostAnswers::whoseJobItIs()
{
    QFETCH(ClientLib09::SentUpload, upload);
    QFETCH(QList<JobInfo09>, jobs);
    QFETCH(QStringList, claimed);
    QFETCH(QList<ClientLib09::SentUpload>, others);
    QFETCH(QString, own);
    QCOMPARE(ClientLib09::jobOfUpload(upload, jobs, QSet<QString>(claimed.cbegin(), claimed.cend()), others), own);
}

void tst_LostAnswers::init()
{
    ServerProxy::destroyInstance();
    m_receiver.clear();
    m_receiver.setTarget(&m_pane);
    m_pane.clear();
    useFastTimings();
    useFastTransferTimings();
}

void tst_LostAnswers::cleanup()
{
    // The engine goes before the uploads' objects.
    ServerProxy::destroyInstance();
    m_uploads.clear();
}

ConnectionInfo tst_LostAnswers::connectTo(TestServer& server, const QList<JobFixture>& jobs, bool listed)
{
    TorvexTestServer::SubmitPointFixture scans;
    scans.flowId = QStringLiteral("F1");
    scans.flowName = QStringLiteral("Prepress");
    scans.pointId = kScansPoint;
    scans.pointName = QStringLiteral("Scans");
    TorvexTestServer::SubmitPointFixture photos = scans;
    photos.pointId = kPhotosPoint;
    photos.pointName = QStringLiteral("Photos");
    JobFixture alert;
    alert.prefix = QStringLiteral("A1");
    alert.name = QStringLiteral("Waiting.pdf");
    alert.alert = true;
    alert.type = JobStatusAlert;
    alert.flowId = QStringLiteral("F1");
    alert.pointId = QStringLiteral("CP1");
    alert.userName = kLostUser;
    alert.fileSize = 3000;
    alert.fileType = QStringLiteral("pdf");
    alert.isAllowReplacingJob = true;
    alert.pushConnections = {{QStringLiteral("C1"), QStringLiteral("Approved")}};
    FixtureBuilder fixture;
    fixture.user(kLostUser, kLostPassword).submitPoint(scans).submitPoint(photos).job(alert);
    for (const JobFixture& job : jobs)
        fixture.job(job);
    server.setFixture(fixture.build());
    server.submissions().renameAtPoint(kPhotosPoint, QStringLiteral(".pdf"));
    if (!server.start())
        return ConnectionInfo();
    const ConnectionInfo connection = ServerProxy::instance()->addConnection(
        kLostUser, kLostPassword, QStringLiteral("127.0.0.1"), server.port(), false, true);
    const ulong id = connection.id();
    if (!QTest::qWaitFor([&] { return connection.isConnected(); }, kLostWaitMs))
        qWarning("The server did not connect");
    if (listed && !QTest::qWaitFor([&] { return m_pane.jobs.value(id).size() == 1 + jobs.size(); }, kLostWaitMs))
        qWarning("The server's jobs did not arrive");
    return connection;
}

ClientLib09::SubmitPointRecord tst_LostAnswers::point(const ConnectionInfo& connection, const QString& pointId) const
{
    ClientLib09::SubmitPointRecord point;
    point.serverId = int(connection.id());
    point.flowId = QStringLiteral("F1");
    point.flowName = QStringLiteral("Prepress");
    point.pointId = pointId;
    point.pointName = pointId == kScansPoint ? QStringLiteral("Scans") : QStringLiteral("Photos");
    return point;
}

QString tst_LostAnswers::makeFile(const QString& path, int size, char fill)
{
    const QString full = m_dir.filePath(path);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, fill)) != size)
        return QString();
    return full;
}

LostUpload& tst_LostAnswers::submit(const ConnectionInfo& connection, const QString& pointId, const QString& path, int size)
{
    LostUpload& upload = m_uploads.emplace_back(makeFile(path, size, char('a' + m_uploads.size())));
    const ClientLib09::SubmitPointRecord to = point(connection, pointId);
    upload.job = ServerProxy::makeSubmitJobInfo(to, &upload.file, &upload.progressor);
    ServerProxy::instance()->submitFiles(to, {upload.job});
    return upload;
}

bool tst_LostAnswers::sentUploadsHaveTheirJobs(TestServer& server) const
{
    QList<JobFixture> jobs = server.fixture().jobs;
    for (const LostUpload& upload : m_uploads) {
        if (upload.file.status() != TransferedFile::Sent)
            continue;
        const auto own = std::find_if(jobs.begin(), jobs.end(), [&upload](const JobFixture& job) {
            return job.fileSize == upload.file.size() && job.userName == kLostUser
                && job.submittedTo == (upload.job.pointId == kScansPoint ? QStringLiteral("Scans") : QStringLiteral("Photos"));
        });
        if (own == jobs.end())
            return false;
        jobs.erase(own);
    }
    return true;
}

bool tst_LostAnswers::waitsForTheUser(TestServer& server, const LostUpload& upload, int submissions) const
{
    const auto sent = [&server] { return server.journal().callCount(QStringLiteral("SubmitFile08")); };
    const bool settled = QTest::qWaitFor(
        [&] { return upload.file.awaitsChoice() || m_receiver.released().contains(upload.job.id) || sent() > submissions; },
        kLostWaitMs);
    return settled && upload.file.awaitsChoice() && sent() == submissions;
}

int tst_LostAnswers::jobsNamed(TestServer& server, const QString& name)
{
    const QList<JobFixture> jobs = server.fixture().jobs;
    return int(std::count_if(jobs.cbegin(), jobs.cend(), [&name](const JobFixture& job) { return job.name == name; }));
}

void tst_LostAnswers::twoFilesOfOneNameOneAnswerLost_data()
{
    QTest::addColumn<AnswerLoss>("loss");
    QTest::newRow("cut before the server made its job") << AnswerLoss::BeforeJob;
    QTest::newRow("cut after the server made its job") << AnswerLoss::AfterJob;
}

// Two files named alike from two folders go to one point; the first is read whole and its connection
// cut, the second is answered meanwhile. The second's job, which its answer named, never passes for
// the first's. Cut before the server made its job, the first waits for the user, who sends it again;
// cut after, the one job left is the first's, which ends sent without a question or a third job.
void tst_LostAnswers::twoFilesOfOneNameOneAnswerLost()
{
    QFETCH(AnswerLoss, loss);
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    server.submissions().loseAnswersOf(QStringLiteral("/a/"), loss, true);
    LostUpload& first = submit(connection, kScansPoint, QStringLiteral("a/scan.pdf"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(server.submissions().heldAnswers(), 1, kLostWaitMs);
    LostUpload& second = submit(connection, kScansPoint, QStringLiteral("b/scan.pdf"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(second.job.id), kLostWaitMs);
    server.submissions().releaseAnswers();

    if (loss == AnswerLoss::AfterJob) {
        QTRY_VERIFY_WITH_TIMEOUT(first.file.awaitsChoice() || m_receiver.released().contains(first.job.id), kLostWaitMs);
        QVERIFY(m_receiver.released().contains(first.job.id));
        QVERIFY(sentUploadsHaveTheirJobs(server));
        QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 2);
        QCOMPARE(first.file.status(), int(TransferedFile::Sent));
        QCOMPARE(jobsNamed(server, QStringLiteral("scan.pdf")), 2);
        return;
    }
    QVERIFY(waitsForTheUser(server, first, 2));
    QVERIFY(sentUploadsHaveTheirJobs(server));
    QCOMPARE(jobsNamed(server, QStringLiteral("scan.pdf")), 1);

    QVERIFY(ServerProxy::instance()->sendUploadAgain(connection.id(), first.job.id));
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(first.job.id), kLostWaitMs);
    QCOMPARE(first.file.status(), int(TransferedFile::Sent));
    QCOMPARE(jobsNamed(server, QStringLiteral("scan.pdf")), 2);
    QVERIFY(sentUploadsHaveTheirJobs(server));
}

// Another client of the same user submitted a file of the name a moment before this one set out, and
// this one's answer is lost before the server made its job: the other's job, which the server held
// before the attempt, is not taken for it.
void tst_LostAnswers::jobAnotherClientMadeJustBeforeIsNotItsJob()
{
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    server.updateFixture([](TorvexTestServer::Fixture& fixture) {
        fixture.jobs << TorvexTestServer::jobOfAnotherClient(fixture, kLostUser, kScansPoint, QStringLiteral("scan.pdf"), 20000,
                                                            QDateTime::currentDateTime());
    });
    server.submissions().loseAnswersOf(QStringLiteral("/a/"), AnswerLoss::BeforeJob);
    LostUpload& upload = submit(connection, kScansPoint, QStringLiteral("a/scan.pdf"), 10000);

    QVERIFY(waitsForTheUser(server, upload, 1));
    QVERIFY(sentUploadsHaveTheirJobs(server));
    QCOMPARE(jobsNamed(server, QStringLiteral("scan.pdf")), 1);
}

// The server answers its job lists slowly, and the user's history holds an older job of the name: an
// upload made before the first list arrived, whose answer is lost before its job was made, does not
// take that job for its own.
void tst_LostAnswers::olderJobOfTheNameIsNotItsJobWhileTheFirstListIsSlow()
{
    TestServer server;
    JobFixture older = TorvexTestServer::jobOfAnotherClient(
        TorvexTestServer::Fixture(), kLostUser, kScansPoint, QStringLiteral("scan.pdf"), 10000, QDateTime::currentDateTime().addSecs(-7200));
    older.prefix = QStringLiteral("H1");
    older.flowId = QStringLiteral("F1");
    older.submittedTo = QStringLiteral("Scans");
    server.faults().setDelay(QStringLiteral("SendClientRequest"), 1500);
    const ConnectionInfo connection = connectTo(server, {older}, false);
    QVERIFY(connection.isConnected());
    // One upload ends before the first list is in.
    LostUpload& other = submit(connection, kScansPoint, QStringLiteral("o/other.pdf"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(other.job.id), kLostWaitMs);
    server.submissions().loseAnswersOf(QStringLiteral("/a/"), AnswerLoss::BeforeJob);
    LostUpload& upload = submit(connection, kScansPoint, QStringLiteral("a/scan.pdf"), 10000);

    QVERIFY(waitsForTheUser(server, upload, 2));
    QVERIFY(sentUploadsHaveTheirJobs(server));
    QCOMPARE(jobsNamed(server, QStringLiteral("scan.pdf")), 1);
}

// The flow renames the job ("photo.jpg" becomes "photo.pdf") before the client asks about the upload
// whose answer was lost: no job of the sent name exists, but the renamed one may be it, so the upload
// is not sent again; it waits for the user.
void tst_LostAnswers::jobRenamedByItsFlowIsNotSentAgain()
{
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    server.submissions().loseAnswersOf(QStringLiteral("photo"), AnswerLoss::AfterJob);
    LostUpload& upload = submit(connection, kPhotosPoint, QStringLiteral("p/photo.jpg"), 10000);

    QVERIFY(waitsForTheUser(server, upload, 1));
    QCOMPARE(jobsNamed(server, QStringLiteral("photo.pdf")), 1);
    QVERIFY(sentUploadsHaveTheirJobs(server));
}

// The server read the upload whole and is still at work on it when its connection is cut: asked, it
// has no such job yet. The upload is not sent again; once the server made the job, the client finds
// it and the upload ends sent.
void tst_LostAnswers::serverStillAtWorkOnTheCutUploadEndsWithOneJob()
{
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    server.submissions().takeLater(true);
    LostUpload& upload = submit(connection, kScansPoint, QStringLiteral("a/scan.pdf"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().uploads().size(), 1, kLostWaitMs);
    server.submissions().takeLater(false);

    QVERIFY(waitsForTheUser(server, upload, 1));
    // It goes on asking, and sends nothing meanwhile.
    const int asked = server.journal().callCount(QStringLiteral("SendClientRequest"));
    QTRY_VERIFY_WITH_TIMEOUT(server.journal().callCount(QStringLiteral("SendClientRequest")) >= asked + 2, kLostWaitMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);

    QCOMPARE(server.submissions().releaseLater(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(upload.job.id), kLostWaitMs);
    QCOMPARE(upload.file.status(), int(TransferedFile::Sent));
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QCOMPARE(jobsNamed(server, QStringLiteral("scan.pdf")), 1);
    QVERIFY(sentUploadsHaveTheirJobs(server));
}

// The server holds the answers of two uploads it read whole: a third file of the server goes
// meanwhile, and a cancel of an upload whose answer is awaited ends it at once.
void tst_LostAnswers::answersAwaitedLeaveTheThreadsToLaterFilesAndCancelActsAtOnce()
{
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    server.submissions().holdAnswers(true);
    LostUpload& first = submit(connection, kScansPoint, QStringLiteral("a/first.pdf"), 10000);
    LostUpload& second = submit(connection, kScansPoint, QStringLiteral("b/second.pdf"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(server.submissions().heldAnswers(), 2, kLostWaitMs);
    LostUpload& third = submit(connection, kScansPoint, QStringLiteral("c/third.pdf"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(server.submissions().heldAnswers(), 3, kLostWaitMs);
    QCOMPARE(third.file.status(), int(TransferedFile::ReadCompletely));

    first.file.cancel();
    QVERIFY(!ServerProxy::instance()->cancelTransfer(connection.id(), first.job.id, true));
    QTRY_VERIFY(m_receiver.released().contains(first.job.id));
    QCOMPARE(first.file.status(), int(TransferedFile::Error));
    QCOMPARE(second.file.status(), int(TransferedFile::ReadCompletely));

    server.submissions().holdAnswers(false);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_receiver.released().contains(second.job.id) && m_receiver.released().contains(third.job.id), kLostWaitMs);
    QCOMPARE(second.file.status(), int(TransferedFile::Sent));
    QCOMPARE(third.file.status(), int(TransferedFile::Sent));
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 3);
    QVERIFY(sentUploadsHaveTheirJobs(server));
}

// A replacement that routes its job on is read whole, and the server is still at work on it when its
// connection is cut: the job still waits at its check point. The replacement is not sent again; once
// the job left with the replacing file, it ends sent.
void tst_LostAnswers::routedReplacementStillAtWorkIsSentOnce()
{
    TestServer server;
    const ConnectionInfo connection = connectTo(server);
    const QString path = makeFile(QStringLiteral("e/edited.pdf"), 7000, 'e');
    TransferProgressor progressor;
    TransferedFile file(path, &progressor);
    ClientLib09::PushJobRecord record;
    record.serverId = int(connection.id());
    record.jobPrefix = QStringLiteral("A1");
    record.flowId = QStringLiteral("F1");
    record.checkPointId = QStringLiteral("CP1");
    record.jobName = QStringLiteral("Waiting.pdf");
    record.pushConnections = {QStringLiteral("C1")};
    server.submissions().takeLater(true);
    ServerProxy::instance()->replaceJob(record, &file);
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().uploads().size(), 1, kLostWaitMs);
    server.submissions().takeLater(false);

    QTRY_VERIFY_WITH_TIMEOUT(
        file.awaitsChoice() || server.journal().callCount(QStringLiteral("ReplaceFile08")) > 1, kLostWaitMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("ReplaceFile08")), 1);
    const int asked = server.journal().callCount(QStringLiteral("SendClientRequest"));
    QTRY_VERIFY_WITH_TIMEOUT(server.journal().callCount(QStringLiteral("SendClientRequest")) >= asked + 2, kLostWaitMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("ReplaceFile08")), 1);

    QCOMPARE(server.submissions().releaseLater(), 1);
    const QString key = ClientLib09::jobKey(connection.id(), QStringLiteral("A1"));
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver.released().contains(key), kLostWaitMs);
    QCOMPARE(file.status(), int(TransferedFile::Sent));
    QCOMPARE(server.journal().callCount(QStringLiteral("ReplaceFile08")), 1);
    ServerProxy::destroyInstance(); // before the upload's objects
}

QTEST_GUILESS_MAIN(tst_LostAnswers)
#include "tst_LostAnswers.moc"
