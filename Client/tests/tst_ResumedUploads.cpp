// Submissions the client keeps for its next start, as the user meets them there, over the real
// engine and the project's test server: an upload cut off by a killed client, and uploads whose
// file or folder went before they could be sent. Each shows on its card as an upload, with its
// progress or the reason it fails, and a Cancel that removes it for good.
//
// Every start of the client is another run of this program (a process has one root object that
// takes the engine's results): the killed client runs the engine alone, and each later start runs
// one step of ClientRun over the whole client, which the test drives from outside (the server, the
// files). Runs in a keyring session (the connection list keeps its password there).
#include "ClientCoreFixture.h"
#include "ConnectionsBench.h"

#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

using Client09::ClientCore;
using ClientLib09::ServerProxy;
using TorvexTestServer::TestServer;

namespace {

constexpr int kWaitMs = 30000;
// The stored connection's.
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
const QString kServerName = QStringLiteral("Torvex Test Server");
const QString kPointId = QStringLiteral("SP1");
const QString kGoneText = QStringLiteral("Error: the file or folder no longer exists");
// Set for the run that submits the path and is killed mid-upload: the server's port and the path.
const char* const kKilledRunPort = "TORVEX_RESUMED_KILLED_RUN_PORT";
const char* const kUploadPath = "TORVEX_RESUMED_UPLOAD_PATH";
// Set for a start of the client: the step of ClientRun it runs, and how a resumed upload ends.
const char* const kClientStep = "TORVEX_RESUMED_CLIENT_STEP";
const char* const kCancelled = "TORVEX_RESUMED_CANCELLED";
// The file and the folder of the step that submits them.
const char* const kFolderPath = "TORVEX_RESUMED_FOLDER_PATH";
// What a client run prints once it deleted the files it submitted.
const QByteArray kDeletedLine = "DELETED";

TorvexTestServer::SubmitPointFixture hotFolder()
{
    TorvexTestServer::SubmitPointFixture point;
    point.flowId = QStringLiteral("1");
    point.flowName = QStringLiteral("Brochures");
    point.pointId = kPointId;
    point.pointName = QStringLiteral("Hot folder");
    point.displayName = QStringLiteral("Brochures in");
    return point;
}

QStringList placeholderIds()
{
    QStringList ids;
    for (const JobInfo09& job : ClientCore::jobsPane()->placeholders())
        ids << job.id;
    return ids;
}

Client09::JobView* cardView()
{
    return qobject_cast<Client09::JobView*>(ClientCore::jobsPane()->widget(0));
}

// The job's card as the window paints it now; null when it has none.
const Client09::JobCard* paintedCard(const QString& id)
{
    Client09::JobView* view = cardView();
    QImage image(view->size(), QImage::Format_ARGB32);
    view->render(&image);
    return qobject_cast<const Client09::JobCard*>(Client09::CardsManager::instance()->card(id));
}

// The card's value of the line with the label; a null text when it shows no such line.
QString cardValue(const QString& id, const QString& label)
{
    const Client09::JobCard* card = paintedCard(id);
    if (!card)
        return QString();
    for (int column = 0; column < 16; column += 2) {
        const QList<TextColumn::Line>& labels = card->column(column)->ownLines();
        const QList<TextColumn::Line>& values = card->column(column + 1)->ownLines();
        for (int line = 0; line < labels.size() && line < values.size(); ++line) {
            if (labels.at(line).fullText == label)
                return values.at(line).fullText;
        }
    }
    return QString();
}

QString cancelCaption(const QString& id)
{
    const Client09::JobCard* card = paintedCard(id);
    return card && card->bottomButton()->isVisible() ? card->bottomButton()->text() : QString();
}

// A press and a release on the card's Cancel, as the user clicks it.
void clickCancel(const QString& id)
{
    const Client09::JobCard* card = paintedCard(id);
    QVERIFY(card);
    QWidget* viewport = cardView()->viewport();
    const QPoint point = card->bottomButton()->rect().center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
}

QList<TorvexTestServer::UploadRecord> completeUploads(TestServer& server)
{
    QList<TorvexTestServer::UploadRecord> complete;
    for (const TorvexTestServer::UploadRecord& upload : server.journal().uploads()) {
        if (upload.streamComplete)
            complete << upload;
    }
    return complete;
}

void nameTheApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
}

// The killed run (see submitUntilKilled).
int runKilledRun(int argc, char** argv, int port, const QString& path)
{
    QCoreApplication app(argc, argv);
    nameTheApplication();
    ClientLib09::SubmitPointRecord point;
    point.flowId = hotFolder().flowId;
    point.flowName = hotFolder().flowName;
    point.pointId = kPointId;
    point.pointName = hotFolder().pointName;
    return submitUntilKilled(port, path, point);
}

// Runs a start of the client that runs the step; each line it prints is handed to onLine (and
// shown). Its exit code: 0 when the step passed, -1 when it did not end normally in time.
int runClientStep(const QString& step, const QMap<QString, QString>& values,
    const std::function<void(const QByteArray&)>& onLine = {})
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kClientStep), step);
    for (auto value = values.constBegin(); value != values.constEnd(); ++value)
        environment.insert(value.key(), value.value());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {});
    QDeadlineTimer deadline(5 * kWaitMs);
    while (run.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        run.waitForReadyRead(100);
        while (run.canReadLine()) {
            const QByteArray line = run.readLine().trimmed();
            QTextStream(stdout) << "    " << line << Qt::endl;
            if (onLine)
                onLine(line);
        }
    }
    if (run.state() != QProcess::NotRunning) {
        run.kill();
        run.waitForFinished();
        return -1;
    }
    if (run.exitStatus() != QProcess::NormalExit)
        return -1;
    QTextStream(stdout) << run.readAll();
    return run.exitCode();
}

} // namespace

// The starts of the client after the first, one step each (see runClientStep).
class ClientRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resumedUploadShowsAsAnUpload();
    void nothingIsResumed();
    void queuedFilesThatWentSayWhy();
    void goneFolderReadBackSaysWhy();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
    ConnectionInfo m_connection;
};

void ClientRun::init()
{
    useFastTimings();
    m_fixture = std::make_unique<ClientCoreTest::Fixture>();
    ClientCore* core = m_fixture->startOverRealEngine();
    core->window()->resize(1100, 700);
    core->window()->show();
    m_connection = ClientCoreTest::listedConnection(*core);
    QVERIFY(m_connection.isValid());
}

void ClientRun::cleanup()
{
    m_fixture.reset();
}

// The upload the killed client left shows as an upload, with its progress and its Cancel; it goes
// once sent, or at once when cancelled, its stored entry with it.
void ClientRun::resumedUploadShowsAsAnUpload()
{
    QTRY_COMPARE_WITH_TIMEOUT(placeholderIds().size(), 1, kWaitMs);
    const QString id = placeholderIds().first();
    QCOMPARE(cardValue(id, QStringLiteral("Status:")), QStringLiteral("Submitting"));
    QCOMPARE(cardValue(id, QStringLiteral("Server:")), kServerName);
    QCOMPARE(cardValue(id, QStringLiteral("Flow:")), hotFolder().flowName);
    QCOMPARE(cancelCaption(id), QStringLiteral("Cancel"));
    const QRegularExpression percentage(QStringLiteral("^\\d+%$"));
    QTRY_VERIFY_WITH_TIMEOUT(percentage.match(cardValue(id, QStringLiteral("Transferred:"))).hasMatch(), kWaitMs);
    if (qEnvironmentVariableIsSet(kCancelled)) {
        clickCancel(id);
        QVERIFY(storedSubmissionPaths().isEmpty());
    }
    QTRY_VERIFY_WITH_TIMEOUT(placeholderIds().isEmpty(), 3 * kWaitMs);
    QVERIFY(storedSubmissionPaths().isEmpty());
}

void ClientRun::nothingIsResumed()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_connection.isConnected(), kWaitMs);
    QTest::qWait(1000);
    QVERIFY(placeholderIds().isEmpty());
    QVERIFY(storedSubmissionPaths().isEmpty());
}

// Submitted while the server is away, a file and a folder wait for it; they are deleted, and
// once the server is back their cards say why they are not sent. Cancel removes the file's at once.
void ClientRun::queuedFilesThatWentSayWhy()
{
    const QString file = qEnvironmentVariable(kUploadPath);
    const QString folder = qEnvironmentVariable(kFolderPath);
    QVERIFY(!m_connection.isConnected());
    // As the submitting dialog hands a submission over: to the engine, and its placeholders to the
    // jobs pane, which owns the uploads.
    ClientLib09::SubmitPointRecord point;
    point.serverId = int(m_connection.id());
    point.serverName = kServerName;
    point.flowId = hotFolder().flowId;
    point.flowName = hotFolder().flowName;
    point.pointId = kPointId;
    point.pointName = hotFolder().pointName;
    QList<JobInfo09> jobs;
    for (const QString& path : {file, folder}) {
        auto* upload = new TransferedFile(path, new TransferProgressor);
        jobs << ServerProxy::makeSubmitJobInfo(point, upload, static_cast<TransferProgressor*>(upload->progressor()));
    }
    ServerProxy::instance()->submitFiles(point, jobs);
    ClientCore::jobsPane()->addJobs(jobs);
    for (const JobInfo09& job : jobs)
        QCOMPARE(cardValue(job.id, QStringLiteral("Transferred:")), QStringLiteral("Waiting for connection..."));
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir(folder).removeRecursively());
    QTextStream(stdout) << kDeletedLine << Qt::endl;

    for (const JobInfo09& job : jobs) {
        QTRY_COMPARE_WITH_TIMEOUT(cardValue(job.id, QStringLiteral("Transferred:")), kGoneText, kWaitMs);
        QCOMPARE(cardValue(job.id, QStringLiteral("Status:")), QStringLiteral("Not sent"));
        QCOMPARE(cancelCaption(job.id), QStringLiteral("Cancel"));
    }
    QCOMPARE(storedSubmissionPaths().size(), 2);
    clickCancel(jobs.first().id);
    QTRY_COMPARE_WITH_TIMEOUT(placeholderIds(), QStringList {jobs.last().id}, kWaitMs);
    QCOMPARE(storedSubmissionPaths(), QStringList {folder});
}

// The next start reads the gone folder back: its card says why again, and its Cancel removes it.
void ClientRun::goneFolderReadBackSaysWhy()
{
    QTRY_COMPARE_WITH_TIMEOUT(placeholderIds().size(), 1, kWaitMs);
    const QString id = placeholderIds().first();
    QTRY_COMPARE_WITH_TIMEOUT(cardValue(id, QStringLiteral("Transferred:")), kGoneText, kWaitMs);
    QCOMPARE(cardValue(id, QStringLiteral("Status:")), QStringLiteral("Not sent"));
    QCOMPARE(cardValue(id, QStringLiteral("Flow:")), hotFolder().flowName);
    clickCancel(id);
    QTRY_VERIFY_WITH_TIMEOUT(placeholderIds().isEmpty(), kWaitMs);
    QVERIFY(storedSubmissionPaths().isEmpty());
}

class tst_ResumedUploads : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void uploadCutByAKilledClientShowsAsAnUpload_data();
    void uploadCutByAKilledClientShowsAsAnUpload();
    void goneFilesSayWhyAndTheirCancelRemovesThemForGood();
};

void tst_ResumedUploads::init()
{
    nameTheApplication();
    QSettings().clear();
}

void tst_ResumedUploads::uploadCutByAKilledClientShowsAsAnUpload_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("file, sent") << false << false;
    QTest::newRow("file, cancelled") << false << true;
    QTest::newRow("folder, cancelled") << true << true;
}

// The client is killed while it uploads: the next start shows the upload it resumes as the
// submitting dialog's are shown, with its progress and its Cancel. Sent, it arrives once, whole;
// cancelled, it never arrives and no later start brings it back.
void tst_ResumedUploads::uploadCutByAKilledClientShowsAsAnUpload()
{
    QFETCH(bool, folder);
    QFETCH(bool, cancelled);
    TestServer server(TorvexTestServer::FixtureBuilder().user(kUser, kPassword).submitPoint(hotFolder()).build());
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), kSlowUploadReadMs);
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kUser, kPassword));
    QTemporaryDir files;
    const QByteArray content = incompressibleBytes(kSlowUploadSize);
    const QString path = files.filePath(folder ? QStringLiteral("orders") : QStringLiteral("cut.bin"));
    const QString filePath = folder ? path + QStringLiteral("/cut.bin") : path;
    QVERIFY(!folder || QDir().mkpath(path));
    {
        QFile file(filePath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kKilledRunPort), QString::number(server.port()));
    environment.insert(QString::fromLatin1(kUploadPath), path);
    QVERIFY(killedMidUpload(environment));
    QCOMPARE(storedSubmissionPaths(), QStringList {path});

    // Sent, the upload goes at the server's pace; cancelled, it is still on its way.
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), cancelled ? 50 : 1);
    QMap<QString, QString> values;
    if (cancelled)
        values.insert(QString::fromLatin1(kCancelled), QStringLiteral("1"));
    QCOMPARE(runClientStep(QStringLiteral("resumedUploadShowsAsAnUpload"), values), 0);
    if (!cancelled) {
        const QList<TorvexTestServer::UploadRecord> uploads = completeUploads(server);
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.first().entries.first().dataSha256,
            QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
        return;
    }
    QVERIFY(QFileInfo::exists(filePath));
    server.faults().clear();
    QCOMPARE(runClientStep(QStringLiteral("nothingIsResumed"), {}), 0);
    QVERIFY(completeUploads(server).isEmpty());
}

// Submitted while the server is away, a file and a folder are deleted before they could be sent.
// Once the server is back, their cards say why they are not sent; Cancel removes one at once and
// for good, and the other, read back by the next start, says so again until it is cancelled too.
// Nothing reaches the server.
void tst_ResumedUploads::goneFilesSayWhyAndTheirCancelRemovesThemForGood()
{
    TestServer server(TorvexTestServer::FixtureBuilder().user(kUser, kPassword).submitPoint(hotFolder()).build());
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kUser, kPassword));
    QTemporaryDir files;
    const QString folder = files.filePath(QStringLiteral("orders"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = files.filePath(QStringLiteral("flyer.pdf"));
    for (const QString& path : {file, folder + QStringLiteral("/a.pdf")}) {
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write("%PDF") == 4);
    }

    takeDown(server);
    const QMap<QString, QString> paths {
        {QString::fromLatin1(kUploadPath), file}, {QString::fromLatin1(kFolderPath), folder}};
    QCOMPARE(runClientStep(QStringLiteral("queuedFilesThatWentSayWhy"), paths,
                 [&server](const QByteArray& line) {
                     if (line == kDeletedLine)
                         server.faults().clear();
                 }),
        0);
    QCOMPARE(storedSubmissionPaths(), QStringList {folder});
    QCOMPARE(runClientStep(QStringLiteral("goneFolderReadBackSaysWhy"), {}), 0);
    QCOMPARE(runClientStep(QStringLiteral("nothingIsResumed"), {}), 0);
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 0);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kKilledRunPort))
        return runKilledRun(argc, argv, qEnvironmentVariableIntValue(kKilledRunPort), qEnvironmentVariable(kUploadPath));
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kClientStep)) {
        ClientRun run;
        return QTest::qExec(&run, {QString::fromLocal8Bit(argv[0]), qEnvironmentVariable(kClientStep)});
    }
    tst_ResumedUploads test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ResumedUploads.moc"
