// From the submitting dialog to the test server through the real engine and the root object: job
// names, one-job folders, separate jobs and folders as the server's journal shows them, originals
// marked "Delete" that go only once their upload arrived, and submissions that wait while the
// server is away.
#include "SubmittingTestSupport.h"

#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "Client/Submitting/JobFolder.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/MetadataFormTesting.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using Client09::ClientCore;
using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using TorvexTestServer::FaultKind;
using TorvexTestServer::TestServer;
using TorvexTestServer::UploadRecord;

namespace {

constexpr int kSubmitWaitMs = 30000;
constexpr int kForever = 1000000;
const QString kSubmitUser = QStringLiteral("operator");
const QString kSubmitPassword = QStringLiteral("secret");

// What the user does in the dialog.
struct Choices
{
    QString jobName;
    bool setJobName = false;
    bool deleteOriginals = false;
    bool separateJobs = false;
    QString customer = QStringLiteral("ACME");
    QString order = QStringLiteral("4711");
};

QByteArray contentOf(const QString& name)
{
    return QByteArray("content of ") + name.toUtf8() + QByteArray(3000, char('a' + name.size() % 26));
}

QByteArray sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QList<UploadRecord> completeUploads(TestServer& server)
{
    QList<UploadRecord> complete;
    for (const UploadRecord& upload : server.journal().uploads()) {
        if (upload.streamComplete)
            complete.append(upload);
    }
    return complete;
}

const UploadRecord* uploadNamed(const QList<UploadRecord>& uploads, const QString& jobName)
{
    for (const UploadRecord& upload : uploads) {
        if (upload.fields.value(QStringLiteral("jobName")) == jobName)
            return &upload;
    }
    return nullptr;
}

// The files of an upload: entry name below its root folder (or the file's own name) -> SHA-256.
QMap<QString, QByteArray> receivedFiles(const UploadRecord& upload)
{
    QMap<QString, QByteArray> files;
    for (const TorvexTestServer::ReceivedEntry& entry : upload.entries) {
        if (!entry.header.isFile)
            continue;
        const qsizetype slash = entry.header.name.indexOf(QLatin1Char('/'));
        files.insert(slash < 0 ? entry.header.name : entry.header.name.mid(slash + 1), entry.dataSha256);
    }
    return files;
}

QStringList folderEntries(const UploadRecord& upload)
{
    QStringList folders;
    for (const TorvexTestServer::ReceivedEntry& entry : upload.entries) {
        if (!entry.header.isFile)
            folders << entry.header.name;
    }
    return folders;
}

} // namespace

class tst_SubmittingEndToEnd : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BrandingTest::ClientIdentity> m_identity;
    std::unique_ptr<QTemporaryDir> m_dir;
    // What the start-up found in "JobFolders": left by earlier runs, and pointed at from there.
    QTemporaryDir m_earlierRun;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<ClientCore> m_core;
    ulong m_connectionId = 0;

    QString makeFile(const QString& name)
    {
        const QString path = m_dir->filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contentOf(QFileInfo(name).fileName()));
        return path;
    }
    // Starts a server with two submit points and connects the root object's engine to it.
    bool startServer();
    // The placeholders of this test's server in the jobs pane.
    QList<JobInfo09> placeholders() const
    {
        QList<JobInfo09> own;
        for (const JobInfo09& job : ClientCore::jobsPane()->placeholders()) {
            if (job.connectionId == m_connectionId)
                own.append(job);
        }
        return own;
    }
    // The server answers nothing from now on (true), or again (false).
    void setServerAway(bool away);
    // Runs the dialog for the paths with the choices and presses OK; true when it was accepted.
    bool submit(const QStringList& paths, const Choices& choices);
    QString jobFoldersPath() const { return Client09::applicationDataPath() + QStringLiteral("/JobFolders"); }
    bool jobFoldersEmpty() const
    {
        return QDir(jobFoldersPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    }
    // Checks `invariant` every few milliseconds until `done` holds; false when it failed once.
    static bool holdsUntil(const std::function<bool()>& invariant, const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(kSubmitWaitMs);
        while (!done() && !deadline.hasExpired()) {
            if (!invariant())
                return false;
            QTest::qWait(5);
        }
        return done() && invariant();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // First: the later tests expect an empty "JobFolders".
    void jobFoldersOfEarlierRunsGoUnlessPending();
    void oneFileTakesTheJobName_data();
    void oneFileTakesTheJobName();
    void twoFilesAsOneJobArriveAsOneFolder();
    void separateJobsGiveTwoPlaceholdersAndTwoUploads();
    void singleFolderTravelsUnderItsOwnNameOrTheJobName_data();
    void singleFolderTravelsUnderItsOwnNameOrTheJobName();
    void deletedOriginalsStayUntilTheirUploadArrived();
    void deletedOriginalsOfAJobFolderStayUntilItArrived();
    void originalStaysBetweenAFailureAndTheRetry();
    void placeholdersWaitWhileTheServerIsAway();
    void cancelledJobFolderGoesAtOnce();
    // Ends the client: the last test.
    void disablingTheConnectionLeavesEveryOriginal();
};

void tst_SubmittingEndToEnd::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
    GuiTest::useFixedFont();
    useFastTimings();
    m_identity = std::make_unique<BrandingTest::ClientIdentity>();
    // Left by earlier runs: a job folder nothing refers to, a link to a folder outside, and the
    // folder of a submission still stored for a connection that is not registered.
    const QString jobFolders = jobFoldersPath();
    QVERIFY(QDir().mkpath(jobFolders + QStringLiteral("/tmp_ended")));
    QVERIFY(QDir().mkpath(jobFolders + QStringLiteral("/tmp_pending")));
    QVERIFY(QDir().mkpath(m_earlierRun.filePath(QStringLiteral("outside"))));
    QFile outsideFile(m_earlierRun.filePath(QStringLiteral("outside/keep.txt")));
    QVERIFY(outsideFile.open(QIODevice::WriteOnly));
    outsideFile.close();
    QVERIFY(QFile::link(m_earlierRun.filePath(QStringLiteral("outside")), jobFolders + QStringLiteral("/tmp_link")));
    QSettings().setValue(QStringLiteral("PersistActions/127.0.0.1:1:nobody/SubmitActions/SubmitList:F:P/1/path"),
        jobFolders + QStringLiteral("/tmp_pending"));
    QSettings().setValue(QStringLiteral("PersistActions/127.0.0.1:1:nobody/SubmitActions/SubmitList:F:P/size"), 1);
    // One root object for the whole program: the client's event receiver, which routes the
    // engine's results to the dialog and the pane, closes for good when it goes.
    m_core = std::make_unique<ClientCore>();
    // The connection list reads the stored connections and then the pending submissions; a
    // submission made before that would be read back and sent twice.
    Client09::ConnectionView* connections = m_core->connectionDialog()->connectionView();
    QVERIFY(QTest::qWaitFor([connections] { return connections->isRestored(); }, kSubmitWaitMs));
}

void tst_SubmittingEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(startServer());
}

void tst_SubmittingEndToEnd::cleanup()
{
    if (m_core)
        ServerProxy::instance()->removeConnection(m_connectionId);
    m_server.reset();
    m_connectionId = 0;
}

void tst_SubmittingEndToEnd::cleanupTestCase()
{
    m_core.reset();
}

bool tst_SubmittingEndToEnd::startServer()
{
    TorvexTestServer::SubmitPointFixture point;
    point.flowId = QStringLiteral("1");
    point.flowName = QStringLiteral("Brochures");
    point.pointId = QStringLiteral("SP1");
    point.pointName = QStringLiteral("Hot folder");
    point.displayName = QStringLiteral("Brochures in");
    point.metadataXml = SubmittingTest::customerAndOrderFields();
    TorvexTestServer::SubmitPointFixture other = point;
    other.pointId = QStringLiteral("SP2");
    other.displayName = QStringLiteral("Brochures, second");
    m_server = std::make_unique<TestServer>(
        TorvexTestServer::FixtureBuilder().user(kSubmitUser, kSubmitPassword).submitPoint(point).submitPoint(other).build());
    if (!m_server->start())
        return false;
    m_connectionId = ServerProxy::instance()
                         ->addConnection(kSubmitUser, kSubmitPassword, QStringLiteral("127.0.0.1"), m_server->port(), false, true)
                         .id();
    return QTest::qWaitFor(
        [this] {
            const QList<ClientLib09::SubmitPointRecord>& points = m_core->submittingDialog()->submitPoints();
            return std::count_if(points.begin(), points.end(), [this](const ClientLib09::SubmitPointRecord& point) {
                return ulong(point.serverId) == m_connectionId;
            }) == 2;
        },
        kSubmitWaitMs);
}

void tst_SubmittingEndToEnd::setServerAway(bool away)
{
    if (!away) {
        m_server->faults().clear();
        return;
    }
    for (const char* operation : {"CheckConnect", "GetStatus", "SubmitFile08"})
        m_server->faults().failNext(QString::fromLatin1(operation), kForever, FaultKind::Drop);
}

bool tst_SubmittingEndToEnd::submit(const QStringList& paths, const Choices& choices)
{
    Client09::SubmittingDialog* dialog = m_core->submittingDialog();
    ModalDialogDriver driver(kSubmitWaitMs);
    driver.onNextModal([&](QWidget*) {
        // The first point of this test's server (those of earlier tests' servers stay listed).
        const QList<ClientLib09::SubmitPointRecord>& points = dialog->submitPoints();
        for (int index = 0; index < points.size(); ++index) {
            if (ulong(points.at(index).serverId) == m_connectionId && points.at(index).pointId == QLatin1String("SP1"))
                dialog->submitPointChanged(index);
        }
        auto* explorer = dialog->findChild<TorvexSupportUI::GTSUMetadataExplorer*>(QStringLiteral("SubmitMetadataView"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OkButton"));
        // The point's required field waits for a value.
        QVERIFY(!ok->isEnabled());
        QVERIFY(MetadataFormTesting::type(explorer, QStringLiteral("Customer"), choices.customer));
        QVERIFY(MetadataFormTesting::type(explorer, QStringLiteral("Order number"), choices.order));
        dialog->findChild<QComboBox*>(QStringLiteral("OriginalFilesChoice"))->setCurrentIndex(choices.deleteOriginals ? 1 : 0);
        dialog->findChild<QComboBox*>(QStringLiteral("SubmitAsChoice"))->setCurrentIndex(choices.separateJobs ? 1 : 0);
        if (choices.setJobName)
            dialog->findChild<QLineEdit*>(QStringLiteral("JobNameEdit"))->setText(choices.jobName);
        QVERIFY(ok->isEnabled());
        ok->click();
    });
    const int result = m_core->submittingDialog()->executeDialog(paths);
    return driver.ok() && result == QDialog::Accepted;
}

void tst_SubmittingEndToEnd::oneFileTakesTheJobName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("arrivesAs");
    QTest::newRow("with a suffix") << "a.pdf" << "Y.pdf";
    QTest::newRow("without a suffix") << "Readme" << "Y";
}

void tst_SubmittingEndToEnd::oneFileTakesTheJobName()
{
    QFETCH(QString, file);
    QFETCH(QString, arrivesAs);
    const QString path = makeFile(file);
    Choices choices;
    choices.jobName = QStringLiteral("Y");
    choices.setJobName = true;
    QVERIFY(submit({path}, choices));
    QCOMPARE(placeholders().size(), 1);
    QCOMPARE(placeholders().first().name, arrivesAs);

    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(*m_server).size(), 1, kSubmitWaitMs);
    const UploadRecord upload = completeUploads(*m_server).first();
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), arrivesAs);
    QCOMPARE(upload.fields.value(QStringLiteral("submitPointId")), QStringLiteral("SP1"));
    const QString metadata = upload.fields.value(QStringLiteral("metadataXmlStr"));
    QVERIFY2(metadata.contains(QLatin1String("ACME")) && metadata.contains(QLatin1String("4711")), qPrintable(metadata));
    QCOMPARE(receivedFiles(upload), (QMap<QString, QByteArray> {{file, sha256Hex(contentOf(file))}}));
    // Released by the engine, the placeholder goes; "Keep" keeps the original.
    QTRY_VERIFY_WITH_TIMEOUT(placeholders().isEmpty(), kSubmitWaitMs);
    QVERIFY(QFileInfo::exists(path));
}

void tst_SubmittingEndToEnd::twoFilesAsOneJobArriveAsOneFolder()
{
    const QStringList paths = {makeFile(QStringLiteral("in/a.pdf")), makeFile(QStringLiteral("other/a.pdf")),
                               makeFile(QStringLiteral("in/b.txt"))};
    Choices choices;
    choices.jobName = QStringLiteral("X");
    choices.setJobName = true;
    QVERIFY(submit(paths, choices));
    QCOMPARE(placeholders().size(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(*m_server).size(), 1, kSubmitWaitMs);
    const UploadRecord upload = completeUploads(*m_server).first();
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), QStringLiteral("X"));
    QVERIFY(upload.clientDimeOptions.contains(QLatin1String("X")));
    QCOMPARE(folderEntries(upload).size(), 1);
    // Two files of one name both arrive: the second under the next free name.
    QCOMPARE(receivedFiles(upload), (QMap<QString, QByteArray> {{"a.pdf", sha256Hex(contentOf("a.pdf"))},
                                                                {"a2.pdf", sha256Hex(contentOf("a.pdf"))},
                                                                {"b.txt", sha256Hex(contentOf("b.txt"))}}));
    // Sent, the job folder goes; the originals stay.
    QTRY_VERIFY_WITH_TIMEOUT(jobFoldersEmpty(), kSubmitWaitMs);
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));
}

void tst_SubmittingEndToEnd::separateJobsGiveTwoPlaceholdersAndTwoUploads()
{
    const QStringList paths = {makeFile(QStringLiteral("a.pdf")), makeFile(QStringLiteral("b.txt"))};
    Choices choices;
    choices.separateJobs = true;
    choices.jobName = QStringLiteral("Ignored");
    choices.setJobName = true;
    QVERIFY(submit(paths, choices));
    QVERIFY(!m_core->submittingDialog()->findChild<QLineEdit*>(QStringLiteral("JobNameEdit"))->isEnabled());
    QCOMPARE(placeholders().size(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(*m_server).size(), 2, kSubmitWaitMs);
    const QList<UploadRecord> uploads = completeUploads(*m_server);
    for (const QString& name : {QStringLiteral("a.pdf"), QStringLiteral("b.txt")}) {
        const UploadRecord* upload = uploadNamed(uploads, name);
        QVERIFY2(upload, qPrintable(name));
        QCOMPARE(receivedFiles(*upload), (QMap<QString, QByteArray> {{name, sha256Hex(contentOf(name))}}));
    }
    QVERIFY(jobFoldersEmpty());
}

void tst_SubmittingEndToEnd::singleFolderTravelsUnderItsOwnNameOrTheJobName_data()
{
    QTest::addColumn<QString>("jobName");
    QTest::addColumn<QString>("arrivesAs");
    QTest::newRow("its own name") << "" << "Spring.2024";
    QTest::newRow("the job name, no suffix") << "Y" << "Y";
}

void tst_SubmittingEndToEnd::singleFolderTravelsUnderItsOwnNameOrTheJobName()
{
    QFETCH(QString, jobName);
    QFETCH(QString, arrivesAs);
    makeFile(QStringLiteral("Spring.2024/cover.pdf"));
    makeFile(QStringLiteral("Spring.2024/pages/p1.pdf"));
    Choices choices;
    choices.jobName = jobName;
    choices.setJobName = true;
    QVERIFY(submit({m_dir->filePath(QStringLiteral("Spring.2024"))}, choices));

    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(*m_server).size(), 1, kSubmitWaitMs);
    const UploadRecord upload = completeUploads(*m_server).first();
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), arrivesAs);
    QCOMPARE(receivedFiles(upload), (QMap<QString, QByteArray> {{"cover.pdf", sha256Hex(contentOf("cover.pdf"))},
                                                                {"pages/p1.pdf", sha256Hex(contentOf("p1.pdf"))}}));
    QVERIFY(jobFoldersEmpty());
}

// Each original marked "Delete" exists until its own upload is in the journal, then goes.
void tst_SubmittingEndToEnd::deletedOriginalsStayUntilTheirUploadArrived()
{
    m_server->faults().setDelay(QStringLiteral("SubmitFile08"), 300);
    const QStringList names = {QStringLiteral("a.pdf"), QStringLiteral("b.txt"), QStringLiteral("c.png")};
    QStringList paths;
    for (const QString& name : names)
        paths << makeFile(name);
    Choices choices;
    choices.separateJobs = true;
    choices.deleteOriginals = true;
    QVERIFY(submit(paths, choices));

    const auto eachGoneOneArrived = [&] {
        const QList<UploadRecord> uploads = completeUploads(*m_server);
        for (int i = 0; i < names.size(); ++i) {
            if (!QFileInfo::exists(paths.at(i)) && !uploadNamed(uploads, names.at(i)))
                return false;
        }
        return true;
    };
    const auto allGone = [&] {
        return std::none_of(paths.begin(), paths.end(), [](const QString& path) { return QFileInfo::exists(path); });
    };
    QVERIFY(holdsUntil(eachGoneOneArrived, allGone));
    QCOMPARE(completeUploads(*m_server).size(), 3);
}

// "Delete" with one job folder: the originals stay until the folder's upload arrived, then go with
// the folder.
void tst_SubmittingEndToEnd::deletedOriginalsOfAJobFolderStayUntilItArrived()
{
    m_server->faults().setDelay(QStringLiteral("SubmitFile08"), 300);
    const QStringList paths = {makeFile(QStringLiteral("in/a.pdf")), makeFile(QStringLiteral("in/Pictures/p.png"))};
    const QStringList submitted = {paths.at(0), QFileInfo(paths.at(1)).absolutePath()};
    Choices choices;
    choices.deleteOriginals = true;
    QVERIFY(submit(submitted, choices));
    QVERIFY(QFileInfo::exists(paths.at(0)));

    const auto keptUntilArrived = [&] {
        return !completeUploads(*m_server).isEmpty()
            || (QFileInfo::exists(paths.at(0)) && QFileInfo::exists(paths.at(1)) && !jobFoldersEmpty());
    };
    const auto allGone = [&] {
        return !QFileInfo::exists(submitted.at(0)) && !QFileInfo::exists(submitted.at(1)) && jobFoldersEmpty();
    };
    QVERIFY(holdsUntil(keptUntilArrived, allGone));
    const UploadRecord upload = completeUploads(*m_server).first();
    QCOMPARE(upload.fields.value(QStringLiteral("jobName")), QStringLiteral("in"));
    QCOMPARE(receivedFiles(upload).keys(), (QStringList {"Pictures/p.png", "a.pdf"}));
}

// An upload the server refused is tried again; in between, its original marked "Delete" is still there.
void tst_SubmittingEndToEnd::originalStaysBetweenAFailureAndTheRetry()
{
    m_server->faults().failNext(QStringLiteral("SubmitFile08"), 1, FaultKind::SoapFault);
    const QString path = makeFile(QStringLiteral("a.pdf"));
    Choices choices;
    choices.deleteOriginals = true;
    QVERIFY(submit({path}, choices));

    QTRY_VERIFY_WITH_TIMEOUT(m_server->journal().callCount(QStringLiteral("SubmitFile08")) >= 1, kSubmitWaitMs);
    QVERIFY(completeUploads(*m_server).isEmpty());
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(placeholders().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), kSubmitWaitMs);
    QCOMPARE(completeUploads(*m_server).size(), 1);
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SubmitFile08")), 2);
}

// The start-up, after reading the pending submissions, removed what none of them refers to, never
// following a link.
void tst_SubmittingEndToEnd::jobFoldersOfEarlierRunsGoUnlessPending()
{
    const QStringList left = QDir(jobFoldersPath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QVERIFY(left.contains(QStringLiteral("tmp_pending")));
    QVERIFY(!left.contains(QStringLiteral("tmp_ended")));
    QVERIFY(!left.contains(QStringLiteral("tmp_link")));
    QVERIFY(QFileInfo::exists(m_earlierRun.filePath(QStringLiteral("outside/keep.txt"))));
    QSettings().remove(QStringLiteral("PersistActions/127.0.0.1:1:nobody"));
    Client09::JobFolder::remove(jobFoldersPath() + QStringLiteral("/tmp_pending"));
}

// Cancelled while it waits for its connection: the job folder goes with the placeholder, the
// originals stay.
void tst_SubmittingEndToEnd::cancelledJobFolderGoesAtOnce()
{
    setServerAway(true);
    QTRY_VERIFY_WITH_TIMEOUT(!ServerProxy::instance()->isConnected(m_connectionId), kSubmitWaitMs);
    const QStringList paths = {makeFile(QStringLiteral("in/a.pdf")), makeFile(QStringLiteral("in/b.pdf"))};
    const QString folderBefore = jobFoldersPath();
    const QStringList before = QDir(folderBefore).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(submit(paths, Choices()));
    QTRY_COMPARE_WITH_TIMEOUT(placeholders().size(), 1, kSubmitWaitMs);
    const JobInfo09 waiting = placeholders().first();
    QVERIFY(Client09::JobFolder::isJobFolder(Client09::applicationDataPath(), waiting.transferedFile->path()));
    const QString folder = waiting.transferedFile->path();

    emit Client09::Messanger::instance()->clicked(QStringLiteral("Cancel:") + waiting.id);
    QVERIFY(placeholders().isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(QDir(folderBefore).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));
    setServerAway(false);
}

// Uploads cut when the user disables their connection leave every original marked "Delete" in
// place, also once the client has ended.
void tst_SubmittingEndToEnd::disablingTheConnectionLeavesEveryOriginal()
{
    // The server answers each upload two seconds after it has read it.
    m_server->faults().setDelay(QStringLiteral("SubmitFile08"), 2000);
    const QStringList paths = {makeFile(QStringLiteral("a.pdf")), makeFile(QStringLiteral("b.txt"))};
    Choices choices;
    choices.separateJobs = true;
    choices.deleteOriginals = true;
    QVERIFY(submit(paths, choices));
    const QList<JobInfo09> waiting = placeholders();
    QCOMPARE(waiting.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(waiting.first().transferedFile->status() == TransferedFile::ReadCompletely, kSubmitWaitMs);

    // What the connection list does on a double click of an enabled connection.
    ServerProxy::instance()->stopTransfers(m_connectionId);
    ConnectionInfo connection(m_connectionId);
    connection.setEnabled(false);
    connection.applySettings();
    ServerProxy::instance()->checkConnection(m_connectionId);
    QTest::qWait(500);
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));
    m_core.reset();
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));
}

// With the server away the placeholders wait and say so; once it is back, the upload arrives.
void tst_SubmittingEndToEnd::placeholdersWaitWhileTheServerIsAway()
{
    setServerAway(true);
    QTRY_VERIFY_WITH_TIMEOUT(!ServerProxy::instance()->isConnected(m_connectionId), kSubmitWaitMs);
    const QStringList paths = {makeFile(QStringLiteral("in/a.pdf")), makeFile(QStringLiteral("in/b.pdf"))};
    Choices choices;
    choices.jobName = QStringLiteral("Waiting job");
    choices.setJobName = true;
    choices.deleteOriginals = true;
    QVERIFY(submit(paths, choices));

    // The placeholders of the job name, each with its progress text.
    const auto shown = [this](const QString& name) {
        QStringList texts;
        for (const JobInfo09& job : placeholders()) {
            if (job.name == name)
                texts << (job.transferProgressor ? job.transferProgressor->statusText() : QString());
        }
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(QStringLiteral("Waiting job")), QStringList {QStringLiteral("Waiting for connection...")}, kSubmitWaitMs);
    QTest::qWait(500);
    QVERIFY(completeUploads(*m_server).isEmpty());
    for (const QString& path : paths)
        QVERIFY(QFileInfo::exists(path));

    setServerAway(false);
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(*m_server).size(), 1, kSubmitWaitMs);
    QCOMPARE(completeUploads(*m_server).first().fields.value(QStringLiteral("jobName")), QStringLiteral("Waiting job"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(paths.at(0)) && !QFileInfo::exists(paths.at(1)), kSubmitWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("Waiting job")).isEmpty(), kSubmitWaitMs);
}

QTEST_MAIN(tst_SubmittingEndToEnd)
#include "tst_SubmittingEndToEnd.moc"
