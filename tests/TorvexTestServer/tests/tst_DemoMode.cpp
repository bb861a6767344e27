/*
 * Runs a real TestServer and a DemoMode against it, with ServiceClient as the calling side. A test
 * first pushes, submits or replaces a job through the service, then calls advance() with times of
 * its own choosing and reads the job back from the server's fixture. Because the time is passed
 * in, a step of several seconds is tested without waiting. init() builds a new server and demo for
 * every data row, so a row starts from the same two jobs, while the temporary folder is shared by
 * the whole run.
 */
#include "ServiceClient.h"

#include "tests/TorvexTestServer/DemoMode.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace TorvexTestServer;

namespace {

const QString kDemoUser = QStringLiteral("operator");
const QString kDemoPassword = QStringLiteral("s3cret");
// The tests count in multiples of this: a job moves on at 3 seconds and not yet at 2.
constexpr int kDemoStepSeconds = 3;
const QDateTime kDemoStart(QDate(2026, 6, 1), QTime(9, 0));

// Job types as the client reads them.
constexpr int kDemoSubmittedType = 1;
constexpr int kDemoProcessingType = 4;
constexpr int kDemoOnHoldType = 5;
constexpr int kDemoAlertType = 6;
constexpr int kDemoCompletedType = 7;

// One submit point ("SP1" of flow "F1", where ServiceClient submits) and an alert job "A1" routed
// by "Approved" (C1), "Rejected" (C2) or "Hold back" (C3, which the demo does not name), and one
// "A2" whose push the server refuses.
Fixture demoModeFixture()
{
    SubmitPointFixture point;
    point.flowId = QStringLiteral("F1");
    point.flowName = QStringLiteral("Brochures");
    point.pointId = QStringLiteral("SP1");
    point.pointName = QStringLiteral("Hot folder");
    JobFixture alert;
    alert.prefix = QStringLiteral("A1");
    alert.type = kDemoAlertType;
    alert.alert = true;
    alert.flowId = point.flowId;
    alert.pointId = QStringLiteral("CP1");
    alert.checkPointName = QStringLiteral("Approval");
    alert.name = QStringLiteral("flyer.pdf");
    alert.onAlertSince = kDemoStart.addDays(-1);
    alert.pushConnections = {{QStringLiteral("C1"), QStringLiteral("Approved")},
                             {QStringLiteral("C2"), QStringLiteral("Rejected")},
                             {QStringLiteral("C3"), QStringLiteral("Hold back")}};
    // Copied after the alert job is complete, so A2 differs in its prefix and push result alone,
    // and a difference in behaviour comes from the refusal.
    JobFixture refused = alert;
    refused.prefix = QStringLiteral("A2");
    refused.pushResult = 1;
    return FixtureBuilder().user(kDemoUser, kDemoPassword).submitPoint(point).job(alert).job(refused).build();
}

// Routes are keyed by the connection's label, not its id: C1 leads to Completed because its label
// is "Approved".
DemoSetup demoSetup()
{
    DemoSetup setup;
    setup.enabled = true;
    setup.routes = {{QStringLiteral("Approved"), QStringLiteral("Completed")},
                    {QStringLiteral("Rejected"), QStringLiteral("On hold")}};
    setup.stepSeconds = kDemoStepSeconds;
    return setup;
}

// The size is the source's total, the same number that submit() passes beside the attachment. The
// name goes in as it is, so it must not contain XML special characters or a marker such as %2,
// which the second arg() would replace.
QString demoSubmitOptions(const FilesStreamSource &source, const QString &name)
{
    return QStringLiteral("<!DOCTYPE ClientDimeOptions>\n<ClientDimeOptions requestType=\"2\" flowId=\"F1\" "
                          "spId=\"SP1\" fileName=\"%1\" size=\"%2\"/>\n")
        .arg(name)
        .arg(source.totalSize());
}

// Comparing with the full size makes a short write fail the test at once, not later as a wrong job
// size.
bool writeDemoUpload(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// expected bytes.
QByteArray uploadedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test has a _data function where its cases differ; the helpers below hide the service calls
// and the lookup of a job.
class tst_DemoMode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void routedJobTakesItsRoutesStatus_data();
    void routedJobTakesItsRoutesStatus();
    void refusedOrUnknownPushChangesNothing();
    void submittedFileBecomesAJob_data();
    void submittedFileBecomesAJob();
    void replacedJobTakesTheFileAndItsRoute_data();
    void replacedJobTakesTheFileAndItsRoute();

private:
    // The returned object is built directly in the caller's variable, so the pointers to its own
    // members that the constructor hands to the binding stay valid.
    ServiceClient client() { return ServiceClient(m_server->url(), kDemoUser, kDemoPassword); }
    JobFixture job(const QString &prefix) const;
    // The server's answer to the push: 0 when it took it, else it refused; -1 when the call failed.
    int push(const QString &jobId, const QString &connectionId);

    // Declared before the demo, which works on this server, so that the demo is destroyed first.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<DemoMode> m_demo;
    QTemporaryDir m_folder;
};

// The sink stores files, because the demo's jobs are checked for the path, size and picture of
// what was uploaded. It is set before a test makes its first upload.
void tst_DemoMode::init()
{
    m_server = std::make_unique<TestServer>(demoModeFixture());
    QVERIFY(m_server->start());
    m_server->setUploadSink(SinkMode::File, m_folder.filePath(QStringLiteral("uploads")));
    m_demo = std::make_unique<DemoMode>(*m_server, demoSetup());
}

// The demo goes first, as it was built on a reference to the server.
void tst_DemoMode::cleanup()
{
    m_demo.reset();
    m_server.reset();
}

JobFixture tst_DemoMode::job(const QString &prefix) const
{
    // fixture() hands out a copy: keep it while the found job is read.
    const Fixture fixture = m_server->fixture();
    const JobFixture *found = fixture.findJob(prefix);
    // An unknown prefix gives a default job, so a missing job shows up as a failed comparison and
    // not as a crash.
    return found ? *found : JobFixture();
}

// Sends the name "flyer-approved.pdf", which differs from the fixture's "flyer.pdf", so a test can
// see that the job takes the name sent with the push.
int tst_DemoMode::push(const QString &jobId, const QString &connectionId)
{
    sarvolt::PushJobStatus status;
    status.jobName = L"flyer-approved.pdf";
    status.connectionIds.push_back(connectionId.toStdWString());
    // Starts at -1 so that a result the server did not fill in is not mistaken for 0, the answer
    // for a push it took.
    int result = -1;
    ServiceClient pusher = client();
    const int code = pusher.service().PushCheckpointJob(L"F1", L"CP1", jobId.toStdWString(), status, result);
    return code == 0 ? result : -1;
}

void tst_DemoMode::routedJobTakesItsRoutesStatus_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<int>("typeAtOnce");
    QTest::addColumn<int>("typeLater");
    // Completed is reached through Processing; a route the demo does not name leads there too.
    QTest::newRow("approved") << QStringLiteral("C1") << kDemoProcessingType << kDemoCompletedType;
    // On hold is an end state here: the type is the same at once and after a step.
    QTest::newRow("rejected") << QStringLiteral("C2") << kDemoOnHoldType << kDemoOnHoldType;
    QTest::newRow("unnamed route") << QStringLiteral("C3") << kDemoProcessingType << kDemoCompletedType;
}

void tst_DemoMode::routedJobTakesItsRoutesStatus()
{
    QFETCH(QString, connection);
    QFETCH(int, typeAtOnce);
    QFETCH(int, typeLater);
    QCOMPARE(push(QStringLiteral("A1"), connection), 0);
    // Nothing moves before the demo looks.
    QVERIFY(job(QStringLiteral("A1")).alert);

    // The first look after the push applies the route and starts the clock: inStateSince becomes
    // exactly the time passed in.
    m_demo->advance(kDemoStart);
    const JobFixture routed = job(QStringLiteral("A1"));
    QVERIFY(!routed.alert);
    QCOMPARE(routed.type, typeAtOnce);
    // What belonged to the alert is gone once the job is routed: the check point's name, the time
    // of the alert and the connections to choose from.
    QVERIFY(routed.checkPointName.isEmpty());
    QVERIFY(!routed.onAlertSince.isValid());
    QVERIFY(routed.pushConnections.isEmpty());
    QCOMPARE(routed.name, QStringLiteral("flyer-approved.pdf"));
    QCOMPARE(routed.inStateSince, kDemoStart);
    // The on-hold time is set for the "rejected" row and stays invalid for the two rows that go to
    // Processing.
    QCOMPARE(routed.onHoldSince.isValid(), typeAtOnce == kDemoOnHoldType);

    // Both sides of the step's limit: 2 seconds after the start nothing has moved, at 3 seconds
    // the job has its later type.
    m_demo->advance(kDemoStart.addSecs(kDemoStepSeconds - 1));
    QCOMPARE(job(QStringLiteral("A1")).type, typeAtOnce);
    m_demo->advance(kDemoStart.addSecs(kDemoStepSeconds));
    QCOMPARE(job(QStringLiteral("A1")).type, typeLater);

    // A second push of the job, no longer waiting, is refused and changes nothing.
    QCOMPARE(push(QStringLiteral("A1"), QStringLiteral("C2")), 1);
    // At 30 seconds a wrongly accepted push to C2 would have put the job on hold.
    m_demo->advance(kDemoStart.addSecs(10 * kDemoStepSeconds));
    QCOMPARE(job(QStringLiteral("A1")).type, typeLater);
}

// Covers two refusals, a job whose fixture says so and a job that does not exist. Both are
// answered with 1 by a call that itself succeeds.
void tst_DemoMode::refusedOrUnknownPushChangesNothing()
{
    const Fixture before = m_server->fixture();
    QCOMPARE(push(QStringLiteral("A2"), QStringLiteral("C1")), 1);
    QCOMPARE(push(QStringLiteral("NOPE"), QStringLiteral("C1")), 1);
    m_demo->advance(kDemoStart);
    // The second look, ten steps on, would reveal a job that was scheduled to move without showing
    // it at the first.
    m_demo->advance(kDemoStart.addSecs(10 * kDemoStepSeconds));
    const JobFixture refused = job(QStringLiteral("A2"));
    QVERIFY(refused.alert);
    QCOMPARE(refused.type, kDemoAlertType);
    QCOMPARE(refused.pushConnections.size(), 3);
    QCOMPARE(m_server->fixture().jobs.size(), before.jobs.size());
}

void tst_DemoMode::submittedFileBecomesAJob_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QSize>("pictureSize");
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    QByteArray png;
    {
        // The inner block ends the buffer's life before png is used in the rows below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    // The upper-case extension checks that the file type comes out in lower case.
    QTest::newRow("picture") << QStringLiteral("Cover.PNG") << png << QStringLiteral("png") << QSize(300, 150);
    QTest::newRow("other file") << QStringLiteral("text.pdf") << QByteArray("%PDF-1.4 not a picture")
                                << QStringLiteral("pdf") << QSize();
    // 40 bytes hold the PNG signature (8) and the header chunk with the size (25), but no complete
    // picture. The job must then have neither dimensions nor a thumbnail.
    QTest::newRow("broken picture") << QStringLiteral("half.png") << png.left(40) << QStringLiteral("png") << QSize();
    // For a folder, bytes becomes the cover.png inside it, and the job is expected to take its
    // picture from there.
    QTest::newRow("folder") << QStringLiteral("Job 7") << png << QStringLiteral("folder") << QSize(300, 150);
}

void tst_DemoMode::submittedFileBecomesAJob()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileType);
    QFETCH(QSize, pictureSize);
    const bool folder = fileType == QLatin1String("folder");
    const QString path = m_folder.filePath(name);
    if (folder) {
        QVERIFY(QDir(m_folder.path()).mkpath(name));
        QVERIFY(writeDemoUpload(path + QStringLiteral("/cover.png"), bytes));
        QVERIFY(writeDemoUpload(path + QStringLiteral("/notes.txt"), "notes"));
    } else {
        QVERIFY(writeDemoUpload(path, bytes));
    }
    // A replacement is no submission: no job is made of it (the route sent with it takes A1 on).
    FilesStreamSource replacement(path);
    int isReplaced = 0;
    ServiceClient uploader = client();
    const QString replaceOptions =
        QStringLiteral("<ClientDimeOptions requestType=\"14\" flowId=\"F1\" cpId=\"CP1\" jobPrefix=\"A1\"/>");
    // This is the first upload of the row, and the submission below is the second, which is why
    // its job is called S2 and not S1. The route defaults to C1.
    QCOMPARE(uploader.replace(replacement, replaceOptions, QStringLiteral("A1"), &isReplaced), 0);
    FilesStreamSource source(path);
    // Taken before the call, so it is a lower limit for the job's submission time.
    const QDateTime submittedAt = QDateTime::currentDateTime();
    QCOMPARE(uploader.submit(source, demoSubmitOptions(source, name), name), 0);
    // The server makes the job as the submission arrives, before its answer goes.
    QCOMPARE(m_server->fixture().jobs.size(), 3);

    m_demo->advance(kDemoStart);
    // Still A1, A2 and the new job: the demo's first look must not make a second job of the same
    // upload.
    QCOMPARE(m_server->fixture().jobs.size(), 3);
    // Named as the submission's answer named it: the second upload.
    const JobFixture submitted = job(QStringLiteral("S2"));
    QCOMPARE(submitted.name, name);
    QCOMPARE(submitted.type, kDemoSubmittedType);
    QCOMPARE(submitted.flowId, QStringLiteral("F1"));
    QCOMPARE(submitted.flowName, QStringLiteral("Brochures"));
    QCOMPARE(submitted.pointId, QStringLiteral("SP1"));
    QCOMPARE(submitted.submittedTo, QStringLiteral("Hot folder"));
    QCOMPARE(submitted.userName, kDemoUser);
    // The millisecond of slack keeps the check from failing on rounding.
    QVERIFY(submitted.initiated >= submittedAt.addMSecs(-1));
    QVERIFY(submitted.initiated <= QDateTime::currentDateTime());
    QCOMPARE(submitted.fileType, fileType);
    // A single file has -1 as its count; the folder has two files, cover.png and notes.txt.
    QCOMPARE(submitted.filesCount, folder ? 2 : -1);
    // The 5 is the length of "notes", the content of the folder's second file.
    QCOMPARE(submitted.fileSize, folder ? bytes.size() + 5 : bytes.size());
    QVERIFY(!submitted.alert);
    // A default QSize is -1 by -1 and stands for "no picture" in the rows, while such a job has 0
    // by 0.
    QCOMPARE(QSize(submitted.dimensionHor, submitted.dimensionVer), pictureSize.isValid() ? pictureSize : QSize(0, 0));
    QCOMPARE(submitted.thumbnailPng.isEmpty(), !pictureSize.isValid());
    if (pictureSize.isValid()) {
        const QImage thumbnail = QImage::fromData(submitted.thumbnailPng, "PNG");
        // The picture is scaled down with its proportions kept: 300 by 150 becomes 128 by 64, as
        // 150 * 128 / 300 = 64.
        QCOMPARE(thumbnail.size(), QSize(128, 64));
    }
    // A download gives back what was submitted.
    QCOMPARE(QFileInfo(submitted.content.path).fileName(), name);
    QCOMPARE(QFileInfo(submitted.content.path).isDir(), folder);

    // On through the statuses, one step each, and then it stays.
    m_demo->advance(kDemoStart.addSecs(kDemoStepSeconds));
    QCOMPARE(job(QStringLiteral("S2")).type, kDemoProcessingType);
    QCOMPARE(job(QStringLiteral("S2")).inStateSince, kDemoStart.addSecs(kDemoStepSeconds));
    // One late look at 300 seconds. The job entered Processing at 3 seconds, so it was due to
    // complete at 6, and inStateSince must give that moment and not the time of the look.
    m_demo->advance(kDemoStart.addSecs(100 * kDemoStepSeconds));
    QCOMPARE(job(QStringLiteral("S2")).type, kDemoCompletedType);
    QCOMPARE(job(QStringLiteral("S2")).inStateSince, kDemoStart.addSecs(2 * kDemoStepSeconds));
    // The replacement's default route went to "Approved", so A1 has moved from Processing to
    // Completed over the same looks.
    QCOMPARE(job(QStringLiteral("A1")).type, kDemoCompletedType);
    QCOMPARE(m_server->fixture().jobs.size(), 3);
}

void tst_DemoMode::replacedJobTakesTheFileAndItsRoute_data()
{
    QTest::addColumn<QStringList>("route");
    QTest::addColumn<int>("replaceResult");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("takesTheFile");
    // A replacement answers the other way round from a push: 1 means taken and 0 refused.
    QTest::newRow("approved") << QStringList{QStringLiteral("C1")} << 1 << kDemoProcessingType << true;
    QTest::newRow("rejected") << QStringList{QStringLiteral("C2")} << 1 << kDemoOnHoldType << true;
    // Without a route the file is replaced but the job goes on waiting as an alert.
    QTest::newRow("without a route") << QStringList() << 1 << kDemoAlertType << true;
    // A refused replacement drops its route too, so the job keeps both its file and its state.
    QTest::newRow("refused") << QStringList{QStringLiteral("C1")} << 0 << kDemoAlertType << false;
}

// The route goes with the replacement: a server takes the job on as it would for a push.
void tst_DemoMode::replacedJobTakesTheFileAndItsRoute()
{
    QFETCH(QStringList, route);
    QFETCH(int, replaceResult);
    QFETCH(int, type);
    QFETCH(bool, takesTheFile);
    // The change is made on the server's own fixture; m_server->fixture() would give a copy, and
    // editing that would have no effect on the server.
    m_server->updateFixture([&](Fixture &fixture) {
        fixture.findJob(QStringLiteral("A1"))->replaceResult = replaceResult;
        // Locked for the demo user so that the check further down can see whether the route
        // released the lock.
        fixture.findJob(QStringLiteral("A1"))->lockOwner = kDemoUser;
    });
    const JobFixture before = job(QStringLiteral("A1"));
    // The size 4321 is compared with the job's file size, and the content with the stored file.
    const QByteArray bytes(4321, 'r');
    const QString path = m_folder.filePath(QStringLiteral("flyer-v2.pdf"));
    QVERIFY(writeDemoUpload(path, bytes));
    FilesStreamSource replacement(path);
    // Neither of the two possible answers, so a value that was never filled in fails the
    // comparison.
    int isReplaced = -1;
    ServiceClient uploader = client();
    const QString options =
        QStringLiteral("<ClientDimeOptions requestType=\"14\" flowId=\"F1\" cpId=\"CP1\" jobPrefix=\"A1\"/>");
    // The 0 says that the call went through. Whether the job was replaced is told by isReplaced,
    // also in the refused row.
    QCOMPARE(uploader.replace(replacement, options, QStringLiteral("A1"), &isReplaced, route), 0);
    QCOMPARE(isReplaced, replaceResult);

    m_demo->advance(kDemoStart);
    const JobFixture after = job(QStringLiteral("A1"));
    QCOMPARE(after.type, type);
    // Alert flag and lock go together: a job still waiting keeps both, a job taken on by its route
    // loses both.
    QCOMPARE(after.alert, type == kDemoAlertType);
    QCOMPARE(after.lockOwner.isEmpty(), type != kDemoAlertType);
    QCOMPARE(after.fileSize, takesTheFile ? qint64(bytes.size()) : before.fileSize);
    QCOMPARE(after.filesCount, -1);
    // In the refused row the job's content path must not lead to an existing file.
    QCOMPARE(QFileInfo(after.content.path).exists(), takesTheFile);
    if (takesTheFile)
        QCOMPARE(uploadedBytes(after.content.path), bytes);
    // The upload changes A1 in place; A1 and A2 are still the only jobs.
    QCOMPARE(m_server->fixture().jobs.size(), 2);

    // Taken on by its route, the job is no longer waiting: a further replacement and route of it
    // are refused.
    if (after.alert)
        return;
    // A new source for the second upload, since the first one has already been read through.
    FilesStreamSource again(path);
    QCOMPARE(uploader.replace(again, options, QStringLiteral("A1"), &isReplaced, route), 0);
    // isReplaced still holds 1 from the first replacement, so 0 here is a new answer from the
    // server.
    QCOMPARE(isReplaced, 0);
    // The row without a route has returned above, so route has a first element here.
    QCOMPARE(push(QStringLiteral("A1"), route.value(0)), 1);
}

// QImage needs no GUI application for reading, writing and scaling, so the test also runs without
// a display.
QTEST_GUILESS_MAIN(tst_DemoMode)
#include "tst_DemoMode.moc"
