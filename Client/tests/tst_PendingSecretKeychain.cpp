// The passwords typed for a pending submission wait in the system's credential store (a real
// Secret Service in the test's keyring session), never in the settings file, and go with the
// submission after two restarts; once it is sent their entry goes.
#include "ConnectionsBench.h"

#include "Client/Connections/CredentialStore.h"
#include "Client/Connections/PendingSecretKeychain.h"

#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Client09::CredentialStore;
using Client09::PendingSecretKeychain;
using ClientLib09::ServerProxy;
using ClientLib09::SubmitPointRecord;
using TorvexTestServer::FaultKind;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::TestServer;

namespace {

const QString kLocal = QStringLiteral("127.0.0.1");
const QString kKeychainUser = QStringLiteral("operator");
const QString kKeychainPassword = QStringLiteral("secret");
constexpr int kKeychainWaitMs = 10000;
// A failure count high enough to last until faults().clear() is called.
constexpr int kForever = 1000000;
// One plain field and one password field; only the password's value must stay out of the settings
// file.
const QString kTyped = QStringLiteral(
    "<ValueDescription Type=\"metadatafields\"><Customer Type=\"string\" Editor=\"inline\">ACME</Customer>"
    "<Pin Type=\"password\" Editor=\"inline\">hunter2</Pin></ValueDescription>");

QByteArray settingsFileText()
{
    // The sync writes pending changes out first, so the file read next holds the current settings.
    // The result is empty when the file cannot be opened.
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Times a keychain met no usable store: the values would then only be in memory.
int s_unavailable = 0;

std::unique_ptr<PendingSecretKeychain> makeKeychain()
{
    auto keychain = std::make_unique<PendingSecretKeychain>(CredentialStore::applicationService());
    // Connected right after construction; the counter adds up over all keychains of the run and is
    // checked at the end of the test.
    QObject::connect(keychain->credentialStore(), &CredentialStore::unavailable, [] { ++s_unavailable; });
    return keychain;
}

// A start of the client as far as the pending actions go: the keychain's entries read ahead, the
// connection registered, the actions loaded.
std::unique_ptr<PendingSecretKeychain> startClient(const TestServer& server)
{
    auto keychain = makeKeychain();
    bool read = false;
    // The read finishes asynchronously, hence the flag and the wait. The stored secrets must be at
    // hand before loadPersistActions restores the submissions they belong to; on a timeout the
    // caller gets a null pointer.
    keychain->readAhead(PendingSecretKeychain::storedKeys(), [&read] { read = true; });
    if (!QTest::qWaitFor([&] { return read; }, kKeychainWaitMs))
        return nullptr;
    ClientLib09::RealServerProxy& engine = realEngine();
    // The connection is added before the actions are loaded, so that a restored submission finds
    // the server it is meant for.
    engine.addConnection(kKeychainUser, kKeychainPassword, kLocal, server.port(), false, true);
    engine.loadPersistActions();
    return keychain;
}

// Ends one run of the client and leaves the pointer null, ready for the next start. The engine
// goes first, while the keychain still exists; then the keychain's open jobs get up to ten
// seconds, so that a write or removal under way is not cut off.
void stopClient(std::unique_ptr<PendingSecretKeychain>& keychain)
{
    ServerProxy::destroyInstance();
    keychain->waitForJobs(kKeychainWaitMs);
    keychain.reset();
}

} // namespace

class tst_PendingSecretKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void typedPasswordIsDeliveredAfterTwoRestarts();
};

void tst_PendingSecretKeychain::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TorvexTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_PendingSecretKeychain"));
    useFastTimings();
    // Removes what an earlier run left behind, which would upset the later check for exactly one
    // stored key. It follows the two names above because they decide which settings are cleared.
    QSettings().clear();
}

// Runs after the test function even when a check ended it early, so no engine outlives a failed
// test.
void tst_PendingSecretKeychain::cleanup()
{
    ServerProxy::destroyInstance();
}

void tst_PendingSecretKeychain::typedPasswordIsDeliveredAfterTwoRestarts()
{
    TestServer server(FixtureBuilder().user(kKeychainUser, kKeychainPassword).build());
    QVERIFY(server.start());
    // The server keeps running but drops these calls, so to the client it looks down. Its port and
    // journal therefore stay the same through all three runs.
    server.faults().failNext(QStringLiteral("CheckConnect"), kForever, FaultKind::Drop);
    server.faults().failNext(QStringLiteral("GetStatus"), kForever, FaultKind::Drop);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    {
        // The scope closes the file, so its content is on disk before it is submitted.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a");
    }

    // As in the later starts, the keychain exists before the engine is set up.
    auto keychain = makeKeychain();
    {
        ClientLib09::RealServerProxy& engine = realEngine();
        const ConnectionInfo connection = engine.addConnection(kKeychainUser, kKeychainPassword, kLocal, server.port(), false, true);
        SubmitPointRecord point;
        // The id of the connection just added ties the submission to this server.
        point.serverId = int(connection.id());
        point.flowId = QStringLiteral("F1");
        point.pointId = QStringLiteral("P1");
        point.metadataXml = kTyped;
        TransferProgressor progressor;
        // The file holds a pointer to the progressor, so the progressor is declared first and
        // destroyed last.
        TransferedFile file(path, &progressor);
        engine.submitFiles(point, {ServerProxy::makeSubmitJobInfo(point, &file, &progressor)});
        // With the server out of reach the submission is kept as one pending action.
        QCOMPARE(engine.persistActions().actions().size(), 1);
        // This destroys the object behind the engine reference, so nothing later in the scope may
        // use that reference.
        stopClient(keychain);
    }
    QVERIFY(!settingsFileText().contains("hunter2"));
    // The keys can still be read with no keychain alive, which is how the next start learns what
    // to read ahead.
    const QStringList keys = PendingSecretKeychain::storedKeys();
    QCOMPARE(keys.size(), 1);
    const QString entry = PendingSecretKeychain::entryName(keys.first());
    // Together with the check of the settings file this shows that the password was moved and not
    // lost.
    QVERIFY(ConnectionsTest::credentialStoreEntry(entry).contains(QStringLiteral("hunter2")));

    // The first restart finds the server still down.
    keychain = startClient(server);
    QVERIFY(keychain);
    // Still one action: the failed start neither dropped the submission nor doubled it.
    QCOMPARE(realEngine().persistActions().actions().size(), 1);
    stopClient(keychain);
    QVERIFY(!settingsFileText().contains("hunter2"));
    // The key is unchanged, so the restart went on using the same entry and left no second one
    // behind.
    QCOMPARE(PendingSecretKeychain::storedKeys(), keys);

    // The second restart delivers it, with the password typed two runs before.
    server.faults().clear();
    keychain = startClient(server);
    QVERIFY(keychain);
    QTRY_VERIFY_WITH_TIMEOUT(realEngine().persistActions().actions().isEmpty(), kKeychainWaitMs);
    QList<TorvexTestServer::UploadRecord> uploads;
    for (const TorvexTestServer::UploadRecord& upload : server.journal().uploads()) {
        // Counts only uploads whose stream was completed; exactly one means the job was not
        // delivered twice.
        if (upload.streamComplete)
            uploads.append(upload);
    }
    QCOMPARE(uploads.size(), 1);
    const MetadataFields sent(uploads.first().fields.value(QStringLiteral("metadataXmlStr")));
    QVERIFY(sent.getField(QStringLiteral("Pin")).getValue() == QStringLiteral("hunter2"));
    // Stopping waits for the keychain's jobs, so the removal of the entry has finished before the
    // next line looks for it.
    stopClient(keychain);
    QCOMPARE(ConnectionsTest::credentialStoreEntry(entry), QString());
    // Covers the keychains of all three runs: the password really went through the store each
    // time.
    QCOMPARE(s_unavailable, 0);
}

// Creates a QCoreApplication, which is enough here because the test shows no widgets.
QTEST_GUILESS_MAIN(tst_PendingSecretKeychain)
#include "tst_PendingSecretKeychain.moc"
