#include "ConnectionTestSupport.h"

#include "ClientLib/Sources/IPersistAction.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/PendingSecretStore.h"
#include "ClientLib/Sources/PushJobsAction.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/SubmitFilesAction.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

#include "Mantlelib/Fields/MetadataFields.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using ClientLib09::PushJobRecord;
using ClientLib09::ServerProxy;
using ClientLib09::SubmitPointRecord;
using TorvexTestServer::FaultKind;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::TestServer;

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");
// The progress text of an upload whose file or folder was deleted before it could be sent.
const QString kGoneText = QStringLiteral("Error: the file or folder no longer exists");
const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
constexpr int kWaitMs = 10000;
const char* const kOrganization = "TorvexTests";
const char* const kApplication = "tst_PersistActions";
// Set for the second process of a restart test: the server's port.
const char* const kNextRunVariable = "TORVEX_PERSIST_NEXT_RUN_PORT";
// Set for a process that submits the file named by kUploadFileVariable and is killed mid-upload.
const char* const kKilledRunVariable = "TORVEX_PERSIST_KILLED_RUN_PORT";
const char* const kUploadFileVariable = "TORVEX_PERSIST_UPLOAD_FILE";
// Set for the killed process: it tells once every byte of its upload went out, not once the first did.
const char* const kAllSentVariable = "TORVEX_PERSIST_KILLED_ALL_SENT";
// Set for the second process of a restart whose reloaded upload the server may have: the server's
// port; with kSendAgainVariable the user then chooses to send it again.
const char* const kChoiceRunVariable = "TORVEX_PERSIST_CHOICE_RUN_PORT";
const char* const kSendAgainVariable = "TORVEX_PERSIST_SEND_AGAIN";

QString storedKey(const TestServer& server, const QString& user = kUser)
{
    return QStringLiteral("PersistActions/%1:%2:%3").arg(kLocal).arg(server.port()).arg(user);
}

int storedCount(const QString& key)
{
    QSettings settings;
    return settings.value(key).toInt();
}

// The interface's side of a submission: the files and progressors it keeps. Like the client, a
// test lets a file go only after its upload's release or once the engine has ended: a test that
// keeps its Submission to the end ends the engine before the files go.
class Submission
{
public:
    JobInfo09 add(const SubmitPointRecord& point, const QString& path)
    {
        m_progressors.push_back(std::make_unique<TransferProgressor>());
        m_files.push_back(std::make_unique<TransferedFile>(path, m_progressors.back().get()));
        return ServerProxy::makeSubmitJobInfo(point, m_files.back().get(), m_progressors.back().get());
    }

    // Keeps the upload objects of placeholders the engine handed over.
    void takeOver(const QList<JobInfo09>& jobs)
    {
        for (const JobInfo09& job : jobs) {
            m_progressors.emplace_back(job.transferProgressor);
            m_files.emplace_back(job.transferedFile);
        }
    }

private:
    // Files first: a file reports its progress to its progressor until it goes.
    std::vector<std::unique_ptr<TransferProgressor>> m_progressors;
    std::vector<std::unique_ptr<TransferedFile>> m_files;
};

// Every run of this program reads and writes the same settings.
void nameTheApplication()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplication));
}

// The environment of another run of this test program, with the server's port in the given variable.
QProcessEnvironment runEnvironment(const char* variable, int port, const QString& uploadFile = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QString::number(port));
    if (!uploadFile.isEmpty())
        environment.insert(QString::fromLatin1(kUploadFileVariable), uploadFile);
    return environment;
}

// Runs the next start of the client (runNextRun, or another run named by its variable) against the
// server; its exit code, -1 when it did not end normally in time.
int restartAgainst(const TestServer& server, QProcessEnvironment environment = QProcessEnvironment())
{
    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.setProcessEnvironment(environment.isEmpty() ? runEnvironment(kNextRunVariable, server.port()) : environment);
    next.start(QCoreApplication::applicationFilePath(), {});
    if (!next.waitForFinished(3 * kWaitMs) || next.exitStatus() != QProcess::NormalExit)
        return -1;
    return next.exitCode();
}

// A run of the client that submits the path to the server and is killed once every byte of it went
// out; true when it ended so.
bool killedOnceAllSent(const TestServer& server, const QString& path)
{
    QProcessEnvironment killedRun = runEnvironment(kKilledRunVariable, server.port(), path);
    killedRun.insert(QString::fromLatin1(kAllSentVariable), QStringLiteral("1"));
    return killedMidUpload(killedRun);
}

QByteArray bigContent(int size)
{
    QByteArray content(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        content[i] = char((quint32(i) * 2654435761u) >> 24);
    return content;
}

// Values typed for a submission or push: a customer and a password.
const QString kTypedWithSecret = QStringLiteral(
    "<ValueDescription Type=\"metadatafields\"><Customer Type=\"string\" Editor=\"inline\">ACME</Customer>"
    "<Pin Type=\"password\" Editor=\"inline\">hunter2</Pin></ValueDescription>");

// Values with a secret of every kind, in values and in the defaults the server gave: a password, a
// remote folder's password of any type, a secret folder, masked text, a password list, mail
// accounts, data sources, and a field set holding a password.
const QString kEveryKindOfSecret = QStringLiteral(
    R"(<ValueDescription Type="metadatafields">)"
    R"(<Customer Type="string" Editor="inline" Default="Nobody">ACME</Customer>)"
    R"(<Token Type="password" Editor="inline" Default="Tok-Secret-77">Tok-Typed-1</Token>)"
    R"(<FTPPassword Type="string" Editor="inline" Default="Ftp-Secret-9">Ftp-Typed-4</FTPPassword>)"
    R"(<Vault Type="password" Editor="choosedir" Default="/Archive/2025">/Vault/2026</Vault>)"
    R"(<Pin Type="string" Editor="inline;hidden">Pin-Typed-2</Pin>)"
    R"(<Pdf Type="string" Editor="passwdef">&lt;ValueDescription Type="passwdef"&gt;&lt;Value&gt;Pdf-Secret-1&lt;/Value&gt;&lt;/ValueDescription&gt;</Pdf>)"
    R"(<Mail Type="string" Editor="accountsdef" Default="&lt;ValueDescription Type=&quot;accountsdef&quot;&gt;&lt;Value&gt;x@example.com;Mail-Secret-8&lt;/Value&gt;&lt;/ValueDescription&gt;">)"
    R"(&lt;ValueDescription Type="accountsdef"&gt;&lt;Value&gt;prepress@example.com;Mail-Secret-3&lt;/Value&gt;&lt;/ValueDescription&gt;</Mail>)"
    R"(<Sources Type="dbconnections" Editor="dbconnections">&lt;ValueDescription Type="dbconnections"&gt;)"
    R"(&lt;DataSource1 Name="Orders" DSN="orders" Username="dbuser" Password="Db-Secret-6" PasswordCheck="Db-Check-5"/&gt;&lt;/ValueDescription&gt;</Sources>)"
    R"(<Next Type="string" Editor="metadatafields">&lt;ValueDescription Type="metadatafields"&gt;)"
    R"(&lt;Code Type="password" Editor="inline" Default="Inner-Secret-8"&gt;Inner-Secret-9&lt;/Code&gt;&lt;/ValueDescription&gt;</Next>)"
    R"(</ValueDescription>)");
const QStringList kEverySecret = {"Tok-Secret-77", "Tok-Typed-1", "Ftp-Secret-9", "Ftp-Typed-4", "/Archive/2025",
                                  "/Vault/2026", "Pin-Typed-2", "Pdf-Secret-1", "Mail-Secret-8", "Mail-Secret-3",
                                  "Db-Secret-6", "Db-Check-5", "Inner-Secret-8", "Inner-Secret-9"};


// The whole settings file as written.
QByteArray settingsFileText()
{
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Customer=<value> Pin=<value>" of a metadata text.
QString customerAndPin(const QString& metadataXml)
{
    const MetadataFields fields(metadataXml);
    return QStringLiteral("Customer=%1 Pin=%2")
        .arg(fields.getField(QStringLiteral("Customer")).getValue(), fields.getField(QStringLiteral("Pin")).getValue());
}

QList<TorvexTestServer::UploadRecord> completeUploads(TestServer& server)
{
    QList<TorvexTestServer::UploadRecord> complete;
    for (const TorvexTestServer::UploadRecord& upload : server.journal().uploads()) {
        if (upload.streamComplete)
            complete.append(upload);
    }
    return complete;
}

// Waits for the one upload and the one push, and compares the values each carried.
void expectSentValues(TestServer& server, const QString& expected)
{
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(server).size(), 1, kWaitMs);
    QCOMPARE(customerAndPin(completeUploads(server).first().fields.value(QStringLiteral("metadataXmlStr"))), expected);
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().pushes().size(), 1, kWaitMs);
    QCOMPARE(customerAndPin(server.journal().pushes().first().metadataXml), expected);
}

} // namespace

class tst_PersistActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void submissionWhileDownSurvivesARestartAndUploadsOnce();
    void twoSubmissionsToOnePointAndTwoEqualPushesBothSurvive();
    void cancellingPendingFilesDropsTheEmptyAction();
    void reloadedSubmissionKeepsJobNameAndRemoval();
    void pushWhileDownPushesOnConnect();
    void performedSubmissionIsStoredUntilItsUploadEnds_data();
    void performedSubmissionIsStoredUntilItsUploadEnds();
    void uploadCutByAKilledClientArrivesOnceAfterTheRestart();
    void restartAfterALostAnswerAsksBeforeSending();
    void restartWhileTheServerStillWorksOnTheUploadSendsNothing();
    void uploadDroppedByDisablingArrivesOnceWhenReenabled();
    void waitingSubmissionLetsTheInterfacesFileGoWhenTransfersStop();
    void failedPushStaysStoredAndIsPushedAgain();
    void routeUnderWayAtTheQuitIsAskedAboutAtTheNextStart_data();
    void routeUnderWayAtTheQuitIsAskedAboutAtTheNextStart();
    void connectionKeyThatDoesNotSplitIsSkipped();
    void secretValuesAreSentButNeverStored();
    void reloadedActionsGoWithoutSecretsAndSayItOnce();
    void secretValuesKeptInTheStoreSurviveTwoRestarts();
    void storedSecretValuesGoWhenTheirActionEnds();
    void everyKindOfSecretWaitsInTheStore();
    void actionsMadeBeforeLoadingAreSentOnce();
    void saveBeforeLoadingKeepsWhatTheLastRunLeft();
    void reloadedUploadsAreTheInterfacesOnceTaken_data();
    void reloadedUploadsAreTheInterfacesOnceTaken();
    void goneFilesSayWhyAndStayUntilCancelled();
    void storedActionsFollowTheConnectionsEditedIdentity();
    void submissionToARemovedConnectionSaysSoAndIsNotKept();

private:
    // Submits a file and pushes a job, both with kTypedWithSecret, while the server is down.
    void submitAndPushWithSecret(ClientLib09::RealServerProxy& proxy, TestServer& server, Submission& interfaceSide);

    SubmitPointRecord pointOn(const ConnectionInfo& connection) const;
    PushJobRecord pushOn(const ConnectionInfo& connection) const;
    QString makeFile(const QString& name, const QByteArray& content);
    // A folder and a file to submit: "orders" (holding a.pdf) and "b.pdf".
    std::pair<QString, QString> makeFolderAndFile();

    // The secret store of the tests that use one; set as the engine's until cleanup.
    ClientLib09::MemoryPendingSecretStore& useMemoryStore();

    ClientLib09::ResultEventRecorder m_receiver;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ClientLib09::MemoryPendingSecretStore> m_store;
};

void tst_PersistActions::initTestCase()
{
    nameTheApplication();
}

void tst_PersistActions::init()
{
    useFastTimings();
    QSettings().clear();
    m_receiver.clear();
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_PersistActions::cleanup()
{
    ServerProxy::destroyInstance();
    ClientLib09::PendingSecretStore::setCurrent(nullptr);
    m_store.reset();
}

ClientLib09::MemoryPendingSecretStore& tst_PersistActions::useMemoryStore()
{
    m_store = std::make_unique<ClientLib09::MemoryPendingSecretStore>();
    ClientLib09::PendingSecretStore::setCurrent(m_store.get());
    return *m_store;
}

SubmitPointRecord tst_PersistActions::pointOn(const ConnectionInfo& connection) const
{
    SubmitPointRecord point;
    point.serverId = int(connection.id());
    point.flowId = QStringLiteral("F1");
    point.pointId = QStringLiteral("P1");
    point.metadataXml = QStringLiteral("<ValueDescription/>");
    return point;
}

PushJobRecord tst_PersistActions::pushOn(const ConnectionInfo& connection) const
{
    PushJobRecord record;
    record.serverId = int(connection.id());
    record.flowId = QStringLiteral("F1");
    record.checkPointId = QStringLiteral("C1");
    record.jobPrefix = QStringLiteral("0A1B2");
    record.jobName = QStringLiteral("Spring.pdf");
    return record;
}

QString tst_PersistActions::makeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

std::pair<QString, QString> tst_PersistActions::makeFolderAndFile()
{
    const QString folder = m_dir->filePath(QStringLiteral("orders"));
    QDir().mkpath(folder);
    makeFile(QStringLiteral("orders/a.pdf"), "a");
    return {folder, makeFile(QStringLiteral("b.pdf"), "b")};
}

void tst_PersistActions::submissionWhileDownSurvivesARestartAndUploadsOnce()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    Submission interfaceSide;
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        const SubmitPointRecord point = pointOn(connection);
        JobInfo09 first = interfaceSide.add(point, makeFile(QStringLiteral("a.txt"), "first file"));
        JobInfo09 second = interfaceSide.add(point, makeFile(QStringLiteral("b.txt"), "second"));
        proxy->submitFiles(point, {first, second});
        QCOMPARE(first.transferedFile->status(), int(TransferedFile::WaitingForConnection));
        QCOMPARE(proxy->persistActions().actions().size(), 1);
        // Stored at once, not only at shut-down.
        QCOMPARE(storedCount(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")), 2);
        ServerProxy::destroyInstance();
    }

    // The next run is another process, started once the server is reachable again; it exits 0
    // when it reloaded the submission and saw its uploads sent.
    server.faults().clear();
    QCOMPARE(restartAgainst(server), 0);

    const auto uploads = server.journal().uploads();
    QCOMPARE(uploads.size(), 2);
    for (const TorvexTestServer::UploadRecord& upload : uploads) {
        QVERIFY(upload.streamComplete);
        QCOMPARE(upload.fields.value(QStringLiteral("submitPointId")), QStringLiteral("P1"));
    }
    QSettings settings;
    settings.sync();
    QVERIFY(settings.value(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")).isNull());
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

// A later start of the engine, once its application and its result receiver are made: the connection
// to the server on the port registered, and the stored actions read back.
ClientLib09::RealServerProxy* startAgainst(int port)
{
    nameTheApplication();
    useFastTimings();
    ClientLib09::RealServerProxy* proxy = &realEngine();
    proxy->addConnection(kUser, kPassword, kLocal, port, false, true);
    proxy->loadPersistActions();
    return proxy;
}

// The second process of submissionWhileDownSurvivesARestartAndUploadsOnce: registers the
// connection, loads, and exits 0 once the reloaded uploads are finished and nothing is pending.
int runNextRun(int argc, char** argv, int port)
{
    QCoreApplication app(argc, argv);
    ClientLib09::ResultEventRecorder receiver;
    ClientLib09::RealServerProxy* proxy = startAgainst(port);
    const bool done = QTest::qWaitFor(
        [&] { return !receiver.released().isEmpty() && proxy->persistActions().actions().isEmpty(); }, kWaitMs);
    if (!done)
        qWarning() << "released" << receiver.released() << "pending" << proxy->persistActions().actions().size();
    ServerProxy::destroyInstance();
    return done ? 0 : 2;
}

// The killed run of uploadCutByAKilledClientArrivesOnceAfterTheRestart,
// restartAfterALostAnswerAsksBeforeSending and restartWhileTheServerStillWorksOnTheUploadSendsNothing.
int runKilledRun(int argc, char** argv, int port, const QString& path)
{
    QCoreApplication app(argc, argv);
    nameTheApplication();
    SubmitPointRecord point;
    point.flowId = QStringLiteral("F1");
    point.pointId = QStringLiteral("P1");
    return submitUntilKilled(port, path, point, qEnvironmentVariableIsSet(kAllSentVariable));
}

// The next starts of restartAfterALostAnswerAsksBeforeSending and
// restartWhileTheServerStillWorksOnTheUploadSendsNothing: reload, take the reloaded upload as the
// interface does, and exit 0 once the upload waits for the user. With sendAgain the user then sends it again, and the run exits 0 once it was
// released and nothing is pending.
int runChoiceRun(int argc, char** argv, int port, bool sendAgain)
{
    QCoreApplication app(argc, argv);
    ClientLib09::ResultEventRecorder receiver;
    ClientLib09::RealServerProxy* proxy = startAgainst(port);
    Submission interfaceSide;
    QList<JobInfo09> resumed;
    const bool waits = QTest::qWaitFor(
        [&] {
            receiver.deliver();
            if (resumed.isEmpty()) {
                resumed = proxy->takeResumedUploads();
                interfaceSide.takeOver(resumed);
            }
            return resumed.size() == 1 && resumed.first().transferedFile->awaitsChoice();
        },
        kWaitMs);
    bool done = waits;
    if (waits && sendAgain) {
        done = proxy->sendUploadAgain(resumed.first().connectionId, resumed.first().id)
            && QTest::qWaitFor(
                [&] { return receiver.released().contains(resumed.first().id) && proxy->persistActions().actions().isEmpty(); },
                kWaitMs);
    }
    if (!done)
        qWarning() << "resumed" << resumed.size() << "released" << receiver.released();
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
    return done ? 0 : 2;
}

void tst_PersistActions::twoSubmissionsToOnePointAndTwoEqualPushesBothSurvive()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    Submission interfaceSide;
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        const SubmitPointRecord point = pointOn(connection);
        const JobInfo09 withMetadata = interfaceSide.add(point, makeFile(QStringLiteral("a.txt"), "a"));
        ClientLib09::MetadataFillRecord value;
        value.label = QStringLiteral("Customer");
        value.value = QStringLiteral("ACME");
        value.key = QStringLiteral("k1");
        value.valueIsRequired = true;
        withMetadata.transferedFile->setMetadata({value});
        proxy->submitFiles(point, {withMetadata});
        proxy->submitFiles(point, {interfaceSide.add(point, makeFile(QStringLiteral("b.txt"), "b"))});
        PushJobRecord record;
        record.serverId = int(connection.id());
        record.jobPrefix = QStringLiteral("0A1B2");
        record.jobName = QStringLiteral("Spring.pdf");
        record.pushConnections = QStringList {QStringLiteral("c1"), QStringLiteral("c2")};
        QVERIFY(!proxy->pushJobs({record}));
        record.metadataXml = QStringLiteral("<second/>");
        QVERIFY(!proxy->pushJobs({record}));
        QCOMPARE(proxy->persistActions().actions().size(), 4);
        ServerProxy::destroyInstance();
    }
    ClientLib09::RealServerProxy* proxy = &realEngine();
    proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    proxy->loadPersistActions();
    int files = 0;
    QStringList pushed;
    for (ClientLib09::IPersistAction* action : proxy->persistActions().actions()) {
        if (const auto* submit = qobject_cast<ClientLib09::SubmitFilesAction*>(action)) {
            files += int(submit->jobs().size());
            for (const JobInfo09& job : submit->jobs()) {
                QCOMPARE(job.transferedFile->status(), int(TransferedFile::WaitingForConnection));
                const QList<ClientLib09::MetadataFillRecord> metadata = job.transferedFile->metadata();
                if (job.name == QStringLiteral("a.txt")) {
                    QCOMPARE(metadata.size(), 1);
                    QCOMPARE(metadata.first().value, QStringLiteral("ACME"));
                    QCOMPARE(metadata.first().key, QStringLiteral("k1"));
                    QVERIFY(metadata.first().valueIsRequired);
                    QVERIFY(!metadata.first().rememberLastValue);
                }
            }
        } else if (const auto* push = qobject_cast<ClientLib09::PushJobsAction*>(action)) {
            for (const PushJobRecord& record : push->records()) {
                pushed << record.metadataXml;
                QCOMPARE(record.pushConnections, (QStringList {QStringLiteral("c1"), QStringLiteral("c2")}));
            }
        }
    }
    QCOMPARE(files, 2);
    pushed.sort();
    QCOMPARE(pushed, (QStringList {QString(), QStringLiteral("<second/>")}));
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

void tst_PersistActions::cancellingPendingFilesDropsTheEmptyAction()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    const SubmitPointRecord point = pointOn(connection);
    const JobInfo09 first = interfaceSide.add(point, makeFile(QStringLiteral("a.txt"), "a"));
    const JobInfo09 second = interfaceSide.add(point, makeFile(QStringLiteral("b.txt"), "b"));
    proxy->submitFiles(point, {first, second});
    QVERIFY(!proxy->cancelTransfer(connection.id(), first.id, true));
    QCOMPARE(proxy->persistActions().actions().size(), 1);
    QCOMPARE(storedCount(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")), 1);
    proxy->cancelTransfer(connection.id(), second.id, true);
    QVERIFY(proxy->persistActions().actions().isEmpty());
    QVERIFY(QSettings().value(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")).isNull());
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

// A file stored with its job name, its removal flags and the values typed for its submission comes
// back with them and travels under that name with those values; an entry written before those keys
// existed loads as it did (its file's name, kept, no values).
void tst_PersistActions::reloadedSubmissionKeepsJobNameAndRemoval()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    const QString jobFolder = m_dir->filePath(QStringLiteral("tmp_0a1b2"));
    QVERIFY(QDir().mkpath(jobFolder));
    makeFile(QStringLiteral("tmp_0a1b2/a.pdf"), "a");
    const QString original = makeFile(QStringLiteral("a.pdf"), "a");
    const QString oldEntry = makeFile(QStringLiteral("old.txt"), "stored before the keys");
    const QString typed = QStringLiteral("<ValueDescription><Customer>ACME</Customer></ValueDescription>");
    Submission interfaceSide;
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        SubmitPointRecord point = pointOn(connection);
        point.metadataXml = typed;
        JobInfo09 folder = interfaceSide.add(point, jobFolder);
        folder.transferedFile->setName(QStringLiteral("Spring orders"));
        folder.transferedFile->setRemoveAfterTransfer(true);
        folder.transferedFile->setAlsoRemoveAfterTransfer({original});
        proxy->submitFiles(point, {folder});
        ServerProxy::destroyInstance();
    }
    const QString oldList = storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F2:P2");
    {
        QSettings settings;
        settings.setValue(oldList + QStringLiteral("/FlowId"), QStringLiteral("F2"));
        settings.setValue(oldList + QStringLiteral("/SubmitPointId"), QStringLiteral("P2"));
        settings.setValue(oldList + QStringLiteral("/1/path"), oldEntry);
        settings.setValue(oldList + QStringLiteral("/size"), 1);
    }

    ClientLib09::RealServerProxy* proxy = &realEngine();
    proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    proxy->loadPersistActions();
    QStringList reloaded;
    for (ClientLib09::IPersistAction* action : proxy->persistActions().actions()) {
        const auto* submit = qobject_cast<ClientLib09::SubmitFilesAction*>(action);
        QVERIFY(submit);
        for (const JobInfo09& job : submit->jobs()) {
            const TransferedFile* file = job.transferedFile;
            reloaded << QStringLiteral("%1 removed:%2 also:%3")
                            .arg(file->name(), file->removesAfterTransfer() ? QStringLiteral("yes") : QStringLiteral("no"),
                                 file->alsoRemovesAfterTransfer().join(QLatin1Char(',')));
        }
    }
    reloaded.sort();
    QCOMPARE(reloaded, (QStringList {QStringLiteral("Spring orders removed:yes also:") + original,
                                     QStringLiteral("old.txt removed:no also:")}));

    server.faults().clear();
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(server).size(), 2, kWaitMs);
    QMap<QString, QString> valuesByName;
    for (const TorvexTestServer::UploadRecord& upload : completeUploads(server))
        valuesByName.insert(upload.fields.value(QStringLiteral("jobName")), upload.fields.value(QStringLiteral("metadataXmlStr")));
    QCOMPARE(valuesByName, (QMap<QString, QString> {{QStringLiteral("Spring orders"), typed}, {QStringLiteral("old.txt"), QString()}}));
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

void tst_PersistActions::pushWhileDownPushesOnConnect()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    const PushJobRecord record = pushOn(connection);
    QVERIFY(!proxy->pushJobs({record}));
    QVERIFY(!proxy->pushJobs({}));
    QCOMPARE(proxy->persistActions().actions().size(), 1);
    server.faults().clear();
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().pushes().size(), 1, kWaitMs);
    QCOMPARE(server.journal().pushes().first().jobId, QStringLiteral("0A1B2"));
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
    QVERIFY(proxy->pushJobs({record}));
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().pushes().size(), 2, kWaitMs);
}

void tst_PersistActions::performedSubmissionIsStoredUntilItsUploadEnds_data()
{
    QTest::addColumn<bool>("cancelledByTheUser");
    QTest::newRow("sent") << false;
    QTest::newRow("cancelled by the user mid-upload") << true;
}

// Performed at once, the submission is still stored while its upload runs; its end, sent or
// cancelled where the user sees it, removes it.
void tst_PersistActions::performedSubmissionIsStoredUntilItsUploadEnds()
{
    QFETCH(bool, cancelledByTheUser);
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    // Read slowly, the upload is still running when the user cancels it; otherwise the server
    // takes its time to answer once it has the whole upload.
    if (cancelledByTheUser)
        server.faults().setSlowRead(QStringLiteral("SubmitFile08"), 20);
    else
        server.faults().setDelay(QStringLiteral("SubmitFile08"), 1000);
    QVERIFY(server.start());
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    const SubmitPointRecord point = pointOn(connection);
    const JobInfo09 job = interfaceSide.add(point, makeFile(QStringLiteral("big.bin"), bigContent(1 << 20)));
    proxy->submitFiles(point, {job});

    QCOMPARE(proxy->persistActions().actions().size(), 1);
    const QString storedSize = storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size");
    QCOMPARE(storedCount(storedSize), 1);
    QTRY_VERIFY_WITH_TIMEOUT(job.transferedFile->bytesRead() > 0, kWaitMs);
    QVERIFY(m_receiver.released().isEmpty());
    QCOMPARE(storedCount(storedSize), 1);
    if (cancelledByTheUser)
        job.transferedFile->cancel();

    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList {job.id}, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
    QVERIFY(QSettings().value(storedSize).isNull());
    QCOMPARE(completeUploads(server).size(), cancelledByTheUser ? 0 : 1);
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

// The client is killed while its upload runs: the next start sends the file again, and the
// server has it exactly once, whole.
void tst_PersistActions::uploadCutByAKilledClientArrivesOnceAfterTheRestart()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), 50);
    QVERIFY(server.start());
    const QByteArray content = bigContent(8 << 20);
    const QString path = makeFile(QStringLiteral("cut.bin"), content);

    QVERIFY(killedMidUpload(runEnvironment(kKilledRunVariable, server.port(), path)));
    QVERIFY(completeUploads(server).isEmpty());

    server.faults().clear();
    QCOMPARE(restartAgainst(server), 0);

    const QList<TorvexTestServer::UploadRecord> uploads = completeUploads(server);
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().entries.size(), 1);
    QCOMPARE(uploads.first().entries.first().dataSha256,
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    QSettings settings;
    settings.sync();
    QVERIFY(settings.value(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")).isNull());
}

// The client is killed after every byte of its upload went out, while the server, busy with it, had
// not answered yet; the server keeps it. The next start cannot tell the job the server made of it from
// an earlier submission's: nothing is sent and the upload waits for the user. At a later start the
// user sends it again.
void tst_PersistActions::restartAfterALostAnswerAsksBeforeSending()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    server.faults().setDelay(QStringLiteral("SubmitFile08"), 3000);
    QVERIFY(server.start());
    const QString path = makeFile(QStringLiteral("lost.pdf"), bigContent(256 << 10));
    QVERIFY(killedOnceAllSent(server, path));
    // The server kept what it read.
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(server).size(), 1, kWaitMs);
    server.faults().clear();

    QCOMPARE(restartAgainst(server, runEnvironment(kChoiceRunVariable, server.port())), 0);
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QCOMPARE(storedSubmissionPaths(), QStringList {path});

    QProcessEnvironment sendAgain = runEnvironment(kChoiceRunVariable, server.port());
    sendAgain.insert(QString::fromLatin1(kSendAgainVariable), QStringLiteral("1"));
    QCOMPARE(restartAgainst(server, sendAgain), 0);
    QCOMPARE(completeUploads(server).size(), 2);
    QVERIFY(storedSubmissionPaths().isEmpty());
}

// The client is killed after every byte of its upload went out, while the server, still at work on
// it, had made no job of it yet. The next start cannot tell whether the server will: it sends nothing
// and the upload waits for the user, while the server makes its one job.
void tst_PersistActions::restartWhileTheServerStillWorksOnTheUploadSendsNothing()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    server.submissions().takeLater(true);
    QVERIFY(server.start());
    const QString path = makeFile(QStringLiteral("late.pdf"), bigContent(256 << 10));
    QVERIFY(killedOnceAllSent(server, path));
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(server).size(), 1, kWaitMs);
    // Sent again, the upload would make a job at once.
    server.submissions().takeLater(false);

    QCOMPARE(restartAgainst(server, runEnvironment(kChoiceRunVariable, server.port())), 0);
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 1);
    QCOMPARE(storedSubmissionPaths(), QStringList {path});
    QCOMPARE(server.submissions().releaseLater(), 1);
    QCOMPARE(server.fixture().jobs.size(), 1);
}

// Disabling the connection drops its transfers mid-upload; enabling it again in the same run
// sends the file again, which the interface is given to show, and the server has it exactly
// once, whole.
void tst_PersistActions::uploadDroppedByDisablingArrivesOnceWhenReenabled()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), 50);
    QVERIFY(server.start());
    const QByteArray content = bigContent(8 << 20);
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    const SubmitPointRecord point = pointOn(connection);
    const JobInfo09 job = interfaceSide.add(point, makeFile(QStringLiteral("cut.bin"), content));
    proxy->submitFiles(point, {job});
    QTRY_VERIFY_WITH_TIMEOUT(job.transferedFile->bytesRead() > 0, kWaitMs);

    // What the connections pane does on a double click.
    proxy->stopTransfers(connection.id());
    connection.setEnabled(false);
    QVERIFY(completeUploads(server).isEmpty());
    const QString storedSize = storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size");
    QCOMPARE(storedCount(storedSize), 1);
    QCOMPARE(proxy->persistActions().actions().size(), 1);
    // The stopped upload's release comes once its thread has ended. The jobs of a disabled
    // connection are not shown: the engine keeps the upload it took back.
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released(), QStringList {job.id}, kWaitMs);
    QVERIFY(proxy->takeResumedUploads().isEmpty());

    // Sent again, the upload shows as one again.
    server.faults().setSlowRead(QStringLiteral("SubmitFile08"), 1);
    m_receiver.clear();
    connection.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(!m_receiver.eventsOf<ClientLib09::ResumedUploadsEvent>().isEmpty(), kWaitMs);
    const QList<JobInfo09> resumed = proxy->takeResumedUploads();
    interfaceSide.takeOver(resumed);
    QCOMPARE(resumed.size(), 1);
    QCOMPARE(resumed.first().name, QStringLiteral("cut.bin"));
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), 3 * kWaitMs);
    QCOMPARE(m_receiver.released(), QStringList {resumed.first().id});
    const QList<TorvexTestServer::UploadRecord> uploads = completeUploads(server);
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().entries.size(), 1);
    QCOMPARE(uploads.first().entries.first().dataSha256,
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    QVERIFY(QSettings().value(storedSize).isNull());
    // Taking back again finds nothing left to send.
    proxy->stopTransfers(connection.id());
    QVERIFY(proxy->persistActions().actions().isEmpty());
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

// A submission still waiting for its connection when its transfers are stopped (the connection
// disabled, or the interface ending) keeps the file as its own: the interface deletes its upload
// objects then, and once connected the file arrives once.
void tst_PersistActions::waitingSubmissionLetsTheInterfacesFileGoWhenTransfersStop()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    const SubmitPointRecord point = pointOn(connection);
    auto interfaceSide = std::make_unique<Submission>();
    const JobInfo09 job = interfaceSide->add(point, makeFile(QStringLiteral("waits.txt"), "waiting file"));
    proxy->submitFiles(point, {job});
    QCOMPARE(job.transferedFile->status(), int(TransferedFile::WaitingForConnection));

    proxy->stopTransfers(connection.id());
    const QList<ClientLib09::IPersistAction*> actions = proxy->persistActions().actions();
    QCOMPARE(actions.size(), 1);
    const auto* submission = qobject_cast<const ClientLib09::SubmitFilesAction*>(actions.first());
    QVERIFY(submission);
    QCOMPARE(submission->jobs().size(), 1);
    QVERIFY(submission->jobs().first().transferedFile);
    QVERIFY(submission->jobs().first().transferedFile != job.transferedFile);
    interfaceSide.reset();

    server.faults().clear();
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), 3 * kWaitMs);
    const QList<TorvexTestServer::UploadRecord> uploads = completeUploads(server);
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().fields.value(QStringLiteral("jobName")), QStringLiteral("waits.txt"));
}

// A push whose call the server refused stays stored and goes out again when its action is next
// performed (the next connect); once answered it is gone.
void tst_PersistActions::failedPushStaysStoredAndIsPushedAgain()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    server.faults().failNext(QStringLiteral("PushCheckpointJob"), 1, FaultKind::SoapFault);
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
    const PushJobRecord record = pushOn(connection);
    QVERIFY(proxy->pushJobs({record}));
    const QString storedPush = storedKey(server) + QStringLiteral("/PushActions/PushList/0A1B2:Spring.pdf/JobPrefix");
    QCOMPARE(QSettings().value(storedPush).toString(), QStringLiteral("0A1B2"));
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().callCount(QStringLiteral("PushCheckpointJob")), 1, kWaitMs);
    QVERIFY(server.journal().pushes().isEmpty());

    // Performing again hands the record over only once the failure has come back.
    QVERIFY(QTest::qWaitFor(
        [&] {
            proxy->persistActions().performActions(connection.id());
            return server.journal().pushes().size() == 1;
        },
        kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
    QVERIFY(QSettings().value(storedPush).isNull());
    QCOMPARE(server.journal().pushes().size(), 1);
    QCOMPARE(server.journal().callCount(QStringLiteral("PushCheckpointJob")), 2);
}

void tst_PersistActions::routeUnderWayAtTheQuitIsAskedAboutAtTheNextStart_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("told");
    // The server took the route it held: the job left its check point. Nothing goes again.
    QTest::newRow("the server routed the job") << QStringLiteral("routed") << 1 << 0;
    // The server dropped the route unread: the job still waits, and is routed at the next start.
    QTest::newRow("the server never took the route") << QStringLiteral("dropped") << 2 << 0;
    // The job is gone from the server: the user is told, as the server tells of a push of it.
    QTest::newRow("the job is gone from the server") << QStringLiteral("deleted") << 1 << 1;
}

// The client quits while the server holds its route: the route is stored as under way, and the next
// start asks the server where the job is before it sends anything. The server processes each route
// once; the user is told that the job was deleted or processed only when it is gone from the server.
void tst_PersistActions::routeUnderWayAtTheQuitIsAskedAboutAtTheNextStart()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, calls);
    QFETCH(int, told);
    TorvexTestServer::JobFixture waiting;
    waiting.prefix = QStringLiteral("0A1B2");
    waiting.name = QStringLiteral("Spring.pdf");
    waiting.alert = true;
    waiting.type = JobStatusAlert;
    waiting.flowId = QStringLiteral("F1");
    waiting.pointId = QStringLiteral("C1");
    waiting.userName = kUser;
    TestServer server(FixtureBuilder().user(kUser, kPassword).job(waiting).build());
    server.submissions().routeAtOnce(true);
    QVERIFY(server.start());
    server.faults().holdNext(QStringLiteral("PushCheckpointJob"), 1);
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kWaitMs);
        QVERIFY(proxy->pushJobs({pushOn(connection)}));
        QTRY_COMPARE_WITH_TIMEOUT(server.faults().heldCalls(), 1, kWaitMs);
        ServerProxy::destroyInstance();
    }
    if (meanwhile == QLatin1String("dropped"))
        server.faults().failNext(QStringLiteral("PushCheckpointJob"), 1, FaultKind::Drop);
    server.faults().releaseHeld();
    const auto jobWaits = [&server] {
        const TorvexTestServer::Fixture fixture = server.fixture();
        const TorvexTestServer::JobFixture* job = fixture.findJob(QStringLiteral("0A1B2"));
        return job && job->alert;
    };
    if (meanwhile != QLatin1String("dropped"))
        QTRY_VERIFY_WITH_TIMEOUT(!jobWaits(), kWaitMs);
    if (meanwhile == QLatin1String("deleted"))
        server.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.jobs.clear(); });

    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    proxy->loadPersistActions();
    QCOMPARE(proxy->persistActions().actions().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected() && proxy->persistActions().actions().isEmpty(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(m_receiver.unprocessedJobs().size()), told, kWaitMs);
    QTest::qWait(1000);
    QCOMPARE(server.journal().callCount(QStringLiteral("PushCheckpointJob")), calls);
    QCOMPARE(server.journal().pushes().size(), 1);
    QCOMPARE(int(m_receiver.unprocessedJobs().size()), told);
    QVERIFY(!jobWaits());
}

void tst_PersistActions::connectionKeyThatDoesNotSplitIsSkipped()
{
    const QString user = QStringLiteral("us:er");
    const QString path = makeFile(QStringLiteral("a.txt"), "a");
    const QString key = QStringLiteral("PersistActions/%1:%2:%3/SubmitActions/SubmitList:F1:P1").arg(kLocal).arg(1).arg(user);
    {
        QSettings settings;
        settings.setValue(key + QStringLiteral("/FlowId"), QStringLiteral("F1"));
        settings.setValue(key + QStringLiteral("/SubmitPointId"), QStringLiteral("P1"));
        settings.setValue(key + QStringLiteral("/1/path"), path);
        settings.setValue(key + QStringLiteral("/size"), 1);
    }
    ClientLib09::RealServerProxy* proxy = &realEngine();
    proxy->addConnection(user, kPassword, kLocal, 1, false, false);
    proxy->loadPersistActions();
    QVERIFY(proxy->persistActions().actions().isEmpty());
    QCOMPARE(QSettings().value(key + QStringLiteral("/1/path")).toString(), path);
}

void tst_PersistActions::submitAndPushWithSecret(ClientLib09::RealServerProxy& proxy, TestServer& server,
                                                 Submission& interfaceSide)
{
    takeDown(server);
    const ConnectionInfo connection = proxy.addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    SubmitPointRecord point = pointOn(connection);
    point.metadataXml = kTypedWithSecret;
    JobInfo09 job = interfaceSide.add(point, makeFile(QStringLiteral("a.txt"), "a"));
    ClientLib09::MetadataFillRecord pin;
    pin.label = QStringLiteral("Pin");
    pin.dataType = QStringLiteral("Password");
    pin.value = QStringLiteral("hunter2");
    job.transferedFile->setMetadata({pin});
    proxy.submitFiles(point, {job});
    PushJobRecord record = pushOn(connection);
    record.metadataXml = kTypedWithSecret;
    proxy.pushJobs({record});
}

void tst_PersistActions::secretValuesAreSentButNeverStored()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    submitAndPushWithSecret(*proxy, server, interfaceSide);
    QCOMPARE(proxy->persistActions().actions().size(), 2);

    const QByteArray stored = settingsFileText();
    QVERIFY(stored.contains("ACME"));
    QVERIFY(!stored.contains("hunter2"));
    QSettings settings;
    const QString file = storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/1/");
    QCOMPARE(customerAndPin(settings.value(file + QStringLiteral("MetadataXmlStr")).toString()), QStringLiteral("Customer=ACME Pin="));
    QVERIFY(settings.value(file + QStringLiteral("SecretValuesLeftOut")).toBool());
    QCOMPARE(settings.value(file + QStringLiteral("Metadata/1/Label")).toString(), QStringLiteral("Pin"));

    // Within this run the values are all there.
    server.faults().clear();
    expectSentValues(server, QStringLiteral("Customer=ACME Pin=hunter2"));
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

void tst_PersistActions::reloadedActionsGoWithoutSecretsAndSayItOnce()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    {
        Submission interfaceSide;
        submitAndPushWithSecret(realEngine(), server, interfaceSide);
        ServerProxy::destroyInstance();
    }
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        proxy->loadPersistActions();
        m_receiver.deliver();
        const auto told = m_receiver.eventsOf<ClientLib09::ErrorMessageEvent>();
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first()->message().contains(QStringLiteral("passwords")));
        ServerProxy::destroyInstance();
    }

    // A second restart, still pending: the user was told already, and the values stay empty.
    m_receiver.clear();
    ClientLib09::RealServerProxy* proxy = &realEngine();
    proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    proxy->loadPersistActions();
    m_receiver.deliver();
    QVERIFY(m_receiver.eventsOf<ClientLib09::ErrorMessageEvent>().isEmpty());
    QVERIFY(!settingsFileText().contains("hunter2"));

    server.faults().clear();
    expectSentValues(server, QStringLiteral("Customer=ACME Pin="));
}

// With a secret store the typed values wait there, not in the settings file, and go with the
// submission and the push after two restarts; once both are sent the store is empty again.
void tst_PersistActions::secretValuesKeptInTheStoreSurviveTwoRestarts()
{
    ClientLib09::MemoryPendingSecretStore& store = useMemoryStore();
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    {
        Submission interfaceSide;
        submitAndPushWithSecret(realEngine(), server, interfaceSide);
        ServerProxy::destroyInstance();
    }
    QCOMPARE(store.size(), 2);
    QVERIFY(!settingsFileText().contains("hunter2"));
    for (int restart = 1; restart <= 2; ++restart) {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        proxy->loadPersistActions();
        QCOMPARE(proxy->persistActions().actions().size(), 2);
        QVERIFY(!settingsFileText().contains("hunter2"));
        QCOMPARE(store.size(), 2);
        if (restart == 2) {
            server.faults().clear();
            expectSentValues(server, QStringLiteral("Customer=ACME Pin=hunter2"));
            QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
        }
        ServerProxy::destroyInstance();
    }
    m_receiver.deliver();
    QVERIFY(m_receiver.eventsOf<ClientLib09::ErrorMessageEvent>().isEmpty());
    QCOMPARE(store.size(), 0);
}

// A cancelled push and the actions of a removed connection take their stored values with them.
void tst_PersistActions::storedSecretValuesGoWhenTheirActionEnds()
{
    ClientLib09::MemoryPendingSecretStore& store = useMemoryStore();
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    submitAndPushWithSecret(*proxy, server, interfaceSide);
    QCOMPARE(store.size(), 2);
    const ulong id = proxy->connectionIds().value(0);
    proxy->cancelTransfer(id, QStringLiteral("0A1B2"), false);
    QCOMPARE(store.size(), 1);
    proxy->removeConnection(id);
    QCOMPARE(store.size(), 0);
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

// Every kind of secret a form's values hold, whole or in part, values and defaults, waits in the
// store and never in the settings file; after a restart the submission and the push carry exactly
// the values they were made with.
void tst_PersistActions::everyKindOfSecretWaitsInTheStore()
{
    ClientLib09::MemoryPendingSecretStore& store = useMemoryStore();
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    {
        Submission interfaceSide;
        ClientLib09::RealServerProxy& proxy = realEngine();
        const ConnectionInfo connection = proxy.addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        SubmitPointRecord point = pointOn(connection);
        point.metadataXml = kEveryKindOfSecret;
        proxy.submitFiles(point, {interfaceSide.add(point, makeFile(QStringLiteral("a.txt"), "a"))});
        PushJobRecord record = pushOn(connection);
        record.metadataXml = kEveryKindOfSecret;
        proxy.pushJobs({record});
        ServerProxy::destroyInstance();
    }
    const QByteArray stored = settingsFileText();
    QVERIFY(stored.contains("prepress@example.com") && stored.contains("dbuser"));
    for (const QString& secret : kEverySecret)
        QVERIFY2(!stored.contains(secret.toUtf8()), qPrintable(secret));
    QCOMPARE(store.size(), 2);

    ClientLib09::RealServerProxy& proxy = realEngine();
    proxy.addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    proxy.loadPersistActions();
    server.faults().clear();
    QTRY_COMPARE_WITH_TIMEOUT(completeUploads(server).size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().pushes().size(), 1, kWaitMs);
    const QMap<QString, QString> typed = TorvexTestServer::metadataValuesAndDefaults(kEveryKindOfSecret);
    QCOMPARE(TorvexTestServer::metadataValuesAndDefaults(completeUploads(server).first().fields.value(QStringLiteral("metadataXmlStr"))), typed);
    QCOMPARE(TorvexTestServer::metadataValuesAndDefaults(server.journal().pushes().first().metadataXml), typed);
    QTRY_VERIFY_WITH_TIMEOUT(proxy.persistActions().actions().isEmpty(), kWaitMs);
    QCOMPARE(store.size(), 0);
}

void tst_PersistActions::actionsMadeBeforeLoadingAreSentOnce()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    const SubmitPointRecord point = pointOn(connection);
    const QString path = makeFile(QStringLiteral("a.txt"), "a");
    // Two equal submissions and two equal pushes are two of each, before loading and after.
    proxy->submitFiles(point, {interfaceSide.add(point, path)});
    proxy->submitFiles(point, {interfaceSide.add(point, path)});
    proxy->pushJobs({pushOn(connection), pushOn(connection)});
    QCOMPARE(storedCount(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")), 2);

    proxy->loadPersistActions();
    int files = 0;
    int records = 0;
    for (ClientLib09::IPersistAction* action : proxy->persistActions().actions()) {
        if (const auto* submit = qobject_cast<ClientLib09::SubmitFilesAction*>(action))
            files += int(submit->jobs().size());
        if (const auto* push = qobject_cast<ClientLib09::PushJobsAction*>(action))
            records += int(push->records().size());
    }
    QCOMPARE(files, 2);
    QCOMPARE(records, 2);
    QCOMPARE(storedCount(storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size")), 2);

    server.faults().clear();
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
    QCOMPARE(completeUploads(server).size(), 2);
    QCOMPARE(server.journal().pushes().size(), 2);
    ServerProxy::destroyInstance(); // before the interface's files (see Submission)
}

// The next run stores a push of its own before it loads: the last run's push is kept, and both go.
void tst_PersistActions::saveBeforeLoadingKeepsWhatTheLastRunLeft()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    const QString pushList = storedKey(server) + QStringLiteral("/PushActions/PushList");
    const auto storedPushes = [&pushList] {
        QSettings settings;
        settings.beginGroup(pushList);
        QStringList names = settings.childGroups();
        names.sort();
        return names;
    };
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        proxy->pushJobs({pushOn(connection)});
        ServerProxy::destroyInstance();
    }
    QCOMPARE(storedPushes(), QStringList {QStringLiteral("0A1B2:Spring.pdf")});

    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    proxy->savePersistActions();
    QCOMPARE(storedPushes(), QStringList {QStringLiteral("0A1B2:Spring.pdf")});
    PushJobRecord own = pushOn(connection);
    own.jobPrefix = QStringLiteral("0C3D4");
    own.jobName = QStringLiteral("Autumn.pdf");
    proxy->pushJobs({own});
    QCOMPARE(storedPushes(), (QStringList {QStringLiteral("0A1B2:Spring.pdf"), QStringLiteral("0C3D4:Autumn.pdf")}));

    proxy->loadPersistActions();
    QCOMPARE(storedPushes(), (QStringList {QStringLiteral("0A1B2:Spring.pdf"), QStringLiteral("0C3D4:Autumn.pdf")}));
    server.faults().clear();
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
    QStringList pushed;
    for (const TorvexTestServer::PushRecord& push : server.journal().pushes())
        pushed << push.jobId;
    pushed.sort();
    QCOMPARE(pushed, (QStringList {QStringLiteral("0A1B2"), QStringLiteral("0C3D4")}));
}

void tst_PersistActions::reloadedUploadsAreTheInterfacesOnceTaken_data()
{
    QTest::addColumn<bool>("connectedFirst");
    QTest::newRow("waiting for their connection") << false;
    QTest::newRow("handed to their transfers") << true;
}

// A reloaded submission's uploads are the engine's until the interface takes them: told when
// there are some, it gets their placeholders, which read as those of a fresh submission (the
// point, flow and server names included), and owns their objects from then on; the engine frees
// nothing of theirs when they end.
void tst_PersistActions::reloadedUploadsAreTheInterfacesOnceTaken()
{
    QFETCH(bool, connectedFirst);
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    const auto [folder, file] = makeFolderAndFile();
    {
        Submission interfaceSide;
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        SubmitPointRecord point = pointOn(connection);
        point.flowName = QStringLiteral("Brochures");
        point.pointName = QStringLiteral("Hot folder");
        proxy->submitFiles(point, {interfaceSide.add(point, folder), interfaceSide.add(point, file)});
        ServerProxy::destroyInstance();
    }
    if (connectedFirst)
        server.faults().clear();

    ClientLib09::RealServerProxy* proxy = &realEngine();
    ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    connection.setServerName(QStringLiteral("Production"));
    connection.applySettings();
    proxy->loadPersistActions();
    m_receiver.deliver();
    QVERIFY(!m_receiver.eventsOf<ClientLib09::ResumedUploadsEvent>().isEmpty());
    const auto* submission = qobject_cast<const ClientLib09::SubmitFilesAction*>(proxy->persistActions().actions().value(0));
    QVERIFY(submission);
    if (connectedFirst)
        QTRY_VERIFY_WITH_TIMEOUT(submission->jobs().isEmpty(), kWaitMs);

    Submission interfaceSide;
    const QList<JobInfo09> taken = proxy->takeResumedUploads();
    interfaceSide.takeOver(taken);
    QStringList shown;
    for (const JobInfo09& job : taken) {
        QVERIFY(job.transferedFile);
        QCOMPARE(job.transferedFile->progressor(), job.transferProgressor);
        QCOMPARE(job.connectionId, connection.id());
        QCOMPARE(job.status, int(JobStatusSubmitting));
        shown << QStringLiteral("%1 %2/%3/%4").arg(job.name, job.serverName, job.flowName, job.pointName);
    }
    QCOMPARE(shown, (QStringList {QStringLiteral("orders Production/Brochures/Hot folder"),
                                  QStringLiteral("b.pdf Production/Brochures/Hot folder")}));
    QVERIFY(proxy->takeResumedUploads().isEmpty());

    server.faults().clear();
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver.released().size(), 2, kWaitMs);
    QCOMPARE(completeUploads(server).size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(proxy->persistActions().actions().isEmpty(), kWaitMs);
    // The transfers go with the engine, and leave the files to the interface.
    ServerProxy::destroyInstance();
}

// A file or folder deleted before its upload could start is neither sent (no call reaches the
// server) nor dropped: its upload fails saying why, and it stays stored, also across a restart,
// until the user cancels it, which takes it off the queue at once.
void tst_PersistActions::goneFilesSayWhyAndStayUntilCancelled()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    const auto [folder, file] = makeFolderAndFile();
    const QString storedSize = storedKey(server) + QStringLiteral("/SubmitActions/SubmitList:F1:P1/size");
    Submission firstRun;
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        const SubmitPointRecord point = pointOn(connection);
        const JobInfo09 folderJob = firstRun.add(point, folder);
        const JobInfo09 fileJob = firstRun.add(point, file);
        proxy->submitFiles(point, {folderJob, fileJob});
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::remove(file));
        server.faults().clear();
        for (const JobInfo09& job : {folderJob, fileJob})
            QTRY_COMPARE_WITH_TIMEOUT(job.transferProgressor->statusText(), kGoneText, kWaitMs);
        QCOMPARE(storedCount(storedSize), 2);

        QVERIFY(proxy->cancelTransfer(connection.id(), fileJob.id, true));
        QCOMPARE(fileJob.transferedFile->status(), int(TransferedFile::Error));
        QVERIFY(fileJob.transferedFile->isCancelled());
        QCOMPARE(storedCount(storedSize), 1);
        ServerProxy::destroyInstance();
    }

    // The next start reads the folder back, and its upload says again why it is not sent.
    for (int run = 2; run <= 3; ++run) {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        proxy->loadPersistActions();
        Submission interfaceSide;
        const QList<JobInfo09> taken = proxy->takeResumedUploads();
        interfaceSide.takeOver(taken);
        if (run == 3) {
            QVERIFY(taken.isEmpty());
            QVERIFY(proxy->persistActions().actions().isEmpty());
        } else {
            QCOMPARE(taken.size(), 1);
            QCOMPARE(taken.first().name, QStringLiteral("orders"));
            QTRY_COMPARE_WITH_TIMEOUT(taken.first().transferProgressor->statusText(), kGoneText, kWaitMs);
            QVERIFY(proxy->cancelTransfer(connection.id(), taken.first().id, true));
            QVERIFY(QSettings().value(storedSize).isNull());
        }
        ServerProxy::destroyInstance(); // before the interface's files (see Submission)
    }
    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 0);
}

// A connection edited to another identity (here its address: the same server by another name) while
// a submission waits for it: the submission is stored under the identity its row says now, and
// nothing stays under the old one, which a later connection of that identity would read back and
// send a second time.
void tst_PersistActions::storedActionsFollowTheConnectionsEditedIdentity()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    takeDown(server);
    const QString oldKey = storedKey(server);
    const QString newKey = QStringLiteral("PersistActions/localhost:%1:%2").arg(server.port()).arg(kUser);
    const QString list = QStringLiteral("/SubmitActions/SubmitList:F1:P1/size");
    Submission interfaceSide;
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        proxy->submitFiles(pointOn(connection), {interfaceSide.add(pointOn(connection), makeFile(QStringLiteral("a.txt"), "a"))});
        QCOMPARE(storedCount(oldKey + list), 1);
        connection.setHost(QStringLiteral("localhost"));
        proxy->checkConnection(connection.id());
        proxy->savePersistActions();
        QCOMPARE(storedCount(newKey + list), 1);
        QVERIFY(QSettings().value(oldKey + list).isNull());
        ServerProxy::destroyInstance();
    }
    {
        ClientLib09::RealServerProxy* proxy = &realEngine();
        proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
        proxy->loadPersistActions();
        QVERIFY(proxy->persistActions().actions().isEmpty());
        ServerProxy::destroyInstance();
    }
    QCOMPARE(storedCount(newKey + list), 1);
}

// A submission that reaches the engine after its connection was removed: no connection will ever
// take it, so its files say why at once, and nothing is stored for it.
void tst_PersistActions::submissionToARemovedConnectionSaysSoAndIsNotKept()
{
    TestServer server(FixtureBuilder().user(kUser, kPassword).build());
    QVERIFY(server.start());
    Submission interfaceSide;
    ClientLib09::RealServerProxy* proxy = &realEngine();
    const ConnectionInfo connection = proxy->addConnection(kUser, kPassword, kLocal, server.port(), false, true);
    const SubmitPointRecord point = pointOn(connection);
    QVERIFY(proxy->removeConnection(connection.id()));
    const JobInfo09 job = interfaceSide.add(point, makeFile(QStringLiteral("a.txt"), "a"));
    proxy->submitFiles(point, {job});
    QCOMPARE(job.transferedFile->status(), int(TransferedFile::Error));
    QCOMPARE(job.transferProgressor->statusText(), QStringLiteral("Error: its server connection was removed"));
    QVERIFY(proxy->persistActions().actions().isEmpty());
    QVERIFY(storedSubmissionPaths().isEmpty());
    ServerProxy::destroyInstance();
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kNextRunVariable))
        return runNextRun(argc, argv, qEnvironmentVariableIntValue(kNextRunVariable));
    if (qEnvironmentVariableIsSet(kChoiceRunVariable))
        return runChoiceRun(argc, argv, qEnvironmentVariableIntValue(kChoiceRunVariable),
            qEnvironmentVariableIsSet(kSendAgainVariable));
    if (qEnvironmentVariableIsSet(kKilledRunVariable))
        return runKilledRun(argc, argv, qEnvironmentVariableIntValue(kKilledRunVariable),
            qEnvironmentVariable(kUploadFileVariable));
    QCoreApplication app(argc, argv);
    tst_PersistActions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PersistActions.moc"
