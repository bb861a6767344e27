/*
 * Runs a ServerConnection against a test server in the same process and compares its status text,
 * signals and counters with what the server's journal recorded. The usual path is to add users,
 * start the server plain or through startTlsServer(), build a connection with connectionTo(),
 * connect, and then inject faults or change settings. Some state belongs to the whole process and
 * outlives a test: the connection ids, the installed TLS client files, the stored passphrase and
 * the host look-up. Tests that change the look-up or the passphrase put it back, and the order of
 * the slots matters for the ids and the CA warning.
 */
#include "ConnectionTestSupport.h"

#include "ClientLib/Sources/ConnectionTimings.h"

#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/ServiceFactory.h"
#include "ClientLib/Sources/TlsClientFiles.h"

#include "ServiceBinding/Service.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using TorvexTestServer::FaultKind;
using TorvexTestServer::Fixture;
using TorvexTestServer::JobFixture;
using TorvexTestServer::TestServer;
using TorvexTestServer::TlsFiles;

namespace {

const QString kUser = QStringLiteral("operator");
const QString kPassword = QStringLiteral("secret");
// The generated client key is locked with the default passphrase, so it opens when no passphrase
// is set.
const QString kKeyPassword = QString::fromLatin1(ClientLib09::kDefaultTlsClientKeyPassword);
// A name only the test's look-up knows.
const QString kElsewhere = QStringLiteral("elsewhere.torvex.test");

// The warnings the engine prints while one lives, texts only.
class WarningRecorder
{
public:
    WarningRecorder()
    {
        // The list is shared by all recorders, because a Qt message handler is a plain function
        // without an object. A new recorder empties it, so two must not live at the same time.
        s_warnings.clear();
        m_previous = qInstallMessageHandler(record);
    }
    // Puts the earlier handler back, also when a failing check leaves the test early.
    ~WarningRecorder() { qInstallMessageHandler(m_previous); }

    QStringList warnings() const { return s_warnings; }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Other message types are dropped, and nothing is passed on to the earlier handler: while
        // a recorder lives, messages do not reach the usual output.
        if (type == QtWarningMsg)
            s_warnings << text;
    }

    static inline QStringList s_warnings;
    QtMessageHandler m_previous = nullptr;
};

// Exposes the proxies so that the recycling can be watched.
class ObservedConnection : public ServerConnection
{
public:
    using ServerConnection::idleProxy;
    using ServerConnection::ServerConnection;
};

// The defaults give a plain connection to the loopback address with the right password. The server
// must be started already, as its port is read here. With secure left false the connect may still
// end up on TLS, when the server speaks nothing else.
std::unique_ptr<ObservedConnection> connectionTo(const TestServer& server,
    const QString& host = QStringLiteral("127.0.0.1"), const QString& password = kPassword,
    bool secure = false)
{
    return std::make_unique<ObservedConnection>(kUser, password, host, server.port(), secure, true);
}

} // namespace

class tst_ServerConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First among the tests because it expects the very first id: a ServerConnection made earlier
    // in the process would have taken 101.
    void idsStartAt101AndAreNeverReused();
    // Before any other TLS set-up: the warning it watches is given once per process.
    void missingCaFileIsToldOnceAndOnlyForTls();
    void schemeTypedBeforeTheHostIsStripped();
    void nameTakenFromTheAddressFollowsIt_data();
    void nameTakenFromTheAddressFollowsIt();
    void plainServerConnects();
    void tlsOnlyServerConnectsSecurely();
    void tlsNamesTheHostAskedFor_data();
    void tlsNamesTheHostAskedFor();
    void tlsFailures_data();
    void tlsFailures();
    void clientKeyIsUnlockedWithThePassphraseSetting_data();
    void clientKeyIsUnlockedWithThePassphraseSetting();
    void secureConnectionIsNeverRetriedOverPlainHttp();
    void unreachableServerIsToldWhy_data();
    void unreachableServerIsToldWhy();
    void aNameConnectsThroughAnyOfItsAddresses();
    void aTlsServerWhoseFlightsTakeLongConnects();
    void statusCheck_data();
    void statusCheck();
    void fourFailuresAreForgivenTheFifthDisconnects_data();
    void fourFailuresAreForgivenTheFifthDisconnects();
    void onlyProvingCallsResetTheFailureCount();
    void aCancelBeforeACallBeginsIsKept_data();
    void aCancelBeforeACallBeginsIsKept();
    void failedStatusCallDisconnectsAtOnce_data();
    void failedStatusCallDisconnectsAtOnce();
    void proxyInUseIsReplacedAfterMoreThan120Calls_data();
    void proxyInUseIsReplacedAfterMoreThan120Calls();
    void pushReportsTheJobsTheServerDidNotProcess_data();
    void pushReportsTheJobsTheServerDidNotProcess();

private:
    bool startTlsServer(TestServer& server);

    ClientLib09::ResultEventRecorder m_receiver;
    // Holds the generated certificates and keys; they are deleted with the test object, so
    // m_tlsFiles is usable until then.
    QTemporaryDir m_tlsFolder;
    TlsFiles m_tlsFiles;
};

void tst_ServerConnection::initTestCase()
{
    useFastTimings();
    QVERIFY(m_tlsFolder.isValid());
    QString error;
    // Generated once and used by all TLS tests. If it fails here, Qt Test runs none of the tests.
    QVERIFY2(TlsFiles::generate(m_tlsFolder.path(), kKeyPassword, &m_tlsFiles, &error), qPrintable(error));
}

// The client files are installed anew at each call, so a test that removed the CA file does not
// affect the next. If installing fails the server is not started and false is returned, so callers
// must check the result.
bool tst_ServerConnection::startTlsServer(TestServer& server)
{
    addTestUsers(server);
    return installTlsClientFiles(m_tlsFiles) && server.startTls(m_tlsFiles);
}

void tst_ServerConnection::missingCaFileIsToldOnceAndOnlyForTls()
{
    const QString caFile
        = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/ssl_client/cacert.pem");
    // The precondition of the whole test: with a CA file in place there would be nothing to warn
    // of.
    QVERIFY(!QFile::exists(caFile));
    const QRegularExpression caWarning(QStringLiteral("^No TLS CA file"));
    WarningRecorder recorder;

    // Connections over plain HTTP never look for the TLS files.
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    auto plain = connectionTo(server);
    auto other = connectionTo(server);
    QVERIFY(plain->connectToServer());
    QVERIFY(plain->checkStatus());
    QVERIFY(other->connectToServer());
    QVERIFY(recorder.warnings().filter(caWarning).isEmpty());

    // The first TLS probe tells; later ones, on any connection, do not again.
    const int closedPort = server.port();
    server.stop();
    for (int i = 0; i < 3; ++i) {
        // The first pass asks for a secure connection, the other two start plain, and each is a
        // new object: the single warning must cover all three, so it cannot be remembered per
        // connection.
        ObservedConnection unreachable(kUser, kPassword, QStringLiteral("127.0.0.1"), closedPort, i == 0, true);
        QVERIFY(!unreachable.connectToServer());
    }
    QCOMPARE(recorder.warnings().filter(caWarning).size(), 1);
}

void tst_ServerConnection::idsStartAt101AndAreNeverReused()
{
    auto first = std::make_unique<ServerConnection>(kUser, kPassword, QStringLiteral("host"), 1, false, true);
    QCOMPARE(first->id(), 101ul);
    QCOMPARE(first->statusText(), QStringLiteral("Never connected"));
    // Gone before the second is made: an id handed back on destruction would give 101 again
    // instead of 102.
    first.reset();
    ServerConnection second(kUser, kPassword, QStringLiteral("host"), 1, false, true);
    QCOMPARE(second.id(), 102ul);
}

void tst_ServerConnection::schemeTypedBeforeTheHostIsStripped()
{
    ServerConnection connection(
        kUser, kPassword, QStringLiteral("https://torvex.example"), 51088, false, true);
    QCOMPARE(connection.activeSettings().host, QStringLiteral("torvex.example"));
    // The endpoint's scheme comes from the secure argument, which is false, and not from the typed
    // https.
    QCOMPARE(connection.endpointUrl(), QByteArray("http://torvex.example:51088"));
    // What the user typed stays as typed.
    QCOMPARE(connection.editedSettings().host, QStringLiteral("https://torvex.example"));
}

void tst_ServerConnection::nameTakenFromTheAddressFollowsIt_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("from the address") << "127.0.0.1" << QString() << "torvex.example";
    // The name shown until the change is the host as typed, scheme included, and it still counts
    // as taken from the address.
    QTest::newRow("from the address with a scheme") << "https://127.0.0.1" << QString() << "torvex.example";
    QTest::newRow("stored from the address") << "127.0.0.1" << "127.0.0.1" << "torvex.example";
    // The stored name differs from the host, so it is taken as the user's own and stays when the
    // address changes.
    QTest::newRow("a name of its own") << "127.0.0.1" << "Prepress" << "Prepress";
}

void tst_ServerConnection::nameTakenFromTheAddressFollowsIt()
{
    QFETCH(QString, host);
    QFETCH(QString, storedName);
    QFETCH(QString, nameAfter);
    ServerConnection connection(kUser, kPassword, host, 51088, false, true);
    connection.setServerName(storedName);
    connection.applySettings();
    // An empty stored name is filled from the host when the settings are applied.
    QCOMPARE(connection.serverName(), storedName.isEmpty() ? host : storedName);
    connection.setHost(QStringLiteral("torvex.example"));
    connection.applySettings();
    QCOMPARE(connection.serverName(), nameAfter);
    // The name in force and the one in the edited settings must agree, or the next applySettings()
    // could bring the old address back as the name.
    QCOMPARE(connection.editedSettings().serverName, nameAfter);
    // Other edits leave the name alone.
    connection.setPort(51089);
    connection.applySettings();
    QCOMPARE(connection.serverName(), nameAfter);
}

void tst_ServerConnection::plainServerConnects()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    auto connection = connectionTo(server);
    // Set up before the connect, since a spy records just the signals sent after it was made.
    QSignalSpy connected(connection.get(), &ServerConnection::connected);
    QVERIFY(connection->connectToServer());
    QCOMPARE(connection->statusText(), QStringLiteral("Connected"));
    // Named by the server from the connect on.
    QCOMPARE(connection->serverName(), QStringLiteral("Torvex Test Server"));
    QVERIFY(!connection->isSecure());
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.first().first().value<ulong>(), connection->id());
    // The connect's own status answer counts.
    QVERIFY(connection->isStatusKnown());
    // One such call belongs to the status the connect fetches itself; the explicit checkStatus()
    // makes it two at the end.
    QCOMPARE(server.journal().callCount(QStringLiteral("GetCompressClientJobs")), 1);
    QVERIFY(connection->checkStatus());
    QCOMPARE(connection->statusText(), QStringLiteral("Connected"));
    QCOMPARE(connection->serverName(), QStringLiteral("Torvex Test Server"));
    QVERIFY(connection->isStatusKnown());
    QCOMPARE(connection->endpointUrl(), server.url().toLatin1());
    QCOMPARE(server.journal().callCount(QStringLiteral("GetCompressClientJobs")), 2);
}

void tst_ServerConnection::tlsOnlyServerConnectsSecurely()
{
    TestServer server;
    QVERIFY(startTlsServer(server));
    // Asks for no secure connection. The server takes TLS alone, so the connect has to find that
    // out and change over, which the status, isSecure() and the https endpoint confirm.
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    QCOMPARE(connection->statusText(), QStringLiteral("Connected securely"));
    QVERIFY(connection->isSecure());
    QVERIFY(connection->checkStatus());
    QCOMPARE(connection->statusText(), QStringLiteral("Connected securely"));
    QCOMPARE(connection->endpointUrl(), server.url().toLatin1());
    QCOMPARE(connection->userNameUtf8(), kUser.toUtf8());
}

// Connects go to the address the engine keeps for a name, but the certificate must name the host
// asked for: the name a TLS connect asks for and verifies is the host's, never the address's.
void tst_ServerConnection::tlsNamesTheHostAskedFor_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("connects");
    // The certificate names 127.0.0.1 and "localhost"; the test's look-up gives 127.0.0.1 for the
    // names below.
    QTest::newRow("the address") << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("a name it has") << QStringLiteral("localhost") << true;
    // Resolves to the same address as the others, so the connection itself succeeds and the check
    // of the name against the certificate is what fails.
    QTest::newRow("a name it has not") << kElsewhere << false;
}

void tst_ServerConnection::tlsNamesTheHostAskedFor()
{
    QFETCH(QString, host);
    QFETCH(bool, connects);
    // Replaces the look-up for the whole process: one name gives the loopback address, the others
    // give nothing.
    useHostLookup([](const QString& name) {
        return name == kElsewhere ? QList<QHostAddress> {QHostAddress(QHostAddress::LocalHost)} : QList<QHostAddress> {};
    });
    TestServer server;
    QVERIFY(startTlsServer(server));
    auto connection = connectionTo(server, host);
    QCOMPARE(connection->connectToServer(), connects);
    QCOMPARE(connection->statusText(), connects ? QStringLiteral("Connected securely") : QStringLiteral("Secure connection failed"));
    // A connect refused over the name must not send a single call, neither over TLS nor over plain
    // HTTP afterwards.
    QCOMPARE(server.journal().callCount(QStringLiteral("CheckConnect")), connects ? 1 : 0);
    // Put back so that later tests do not resolve names through this function.
    useHostLookup(nullptr);
}

void tst_ServerConnection::tlsFailures_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("caInstalled");
    QTest::newRow("no CA file") << QStringLiteral("127.0.0.1") << false;
}

void tst_ServerConnection::tlsFailures()
{
    QFETCH(QString, host);
    QFETCH(bool, caInstalled);
    TestServer server;
    QVERIFY(startTlsServer(server));
    // Removed after startTlsServer(), which has just installed it. Without the CA the server's
    // certificate cannot be verified, and the connect must fail instead of going on unverified.
    if (!caInstalled)
        QVERIFY(QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
            + QStringLiteral("/ssl_client/cacert.pem")));
    auto connection = connectionTo(server, host);
    QVERIFY(!connection->connectToServer());
    QCOMPARE(connection->statusText(), QStringLiteral("Secure connection failed"));
    QVERIFY(!connection->isConnected());
    // The failure comes before the first call: the journal holds no CheckConnect.
    QCOMPARE(server.journal().callCount(QStringLiteral("CheckConnect")), 0);
}

void tst_ServerConnection::clientKeyIsUnlockedWithThePassphraseSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("ready");
    // An invalid QVariant stands for a setting that is not there, and the default passphrase is
    // used.
    QTest::newRow("no setting: the default passphrase") << QVariant() << true;
    QTest::newRow("the key's passphrase") << QVariant(kKeyPassword) << true;
    QTest::newRow("another passphrase") << QVariant(QStringLiteral("wobble")) << false;
    // An empty setting is still a setting: it does not fall back to the default, so the key stays
    // locked.
    QTest::newRow("empty") << QVariant(QString()) << false;
}

void tst_ServerConnection::clientKeyIsUnlockedWithThePassphraseSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, ready);
    // This test needs the client key itself in the folder as well, because unlocking it is what is
    // tested.
    QVERIFY(installTlsClientFiles(m_tlsFiles, ClientKey::Installed));
    // The folder searched first must be the one the files were installed in, or the test would
    // judge other files.
    QCOMPARE(ClientLib09::tlsClientFolders().first(),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QSettings settings;
    if (setting.isValid())
        settings.setValue(QLatin1String(ClientLib09::kTlsClientKeyPasswordSetting), setting);
    else
        settings.remove(QLatin1String(ClientLib09::kTlsClientKeyPasswordSetting));
    // Written out now, so that settings read through another QSettings object see the value.
    settings.sync();

    WarningRecorder recorder;
    // Starts as the opposite of what is expected, so the comparison passes only if createService()
    // really set it.
    bool tlsReady = !ready;
    const auto service = ClientLib09::createService(true, sarvolt::ContextUse::Calls, nullptr, &tlsReady);
    QCOMPARE(tlsReady, ready);
    const QStringList warnings = recorder.warnings();
    // A key that cannot be unlocked gives exactly one warning, and a usable one gives none.
    QCOMPARE(warnings.filter(QStringLiteral("TLS client files cannot be used")).size(), ready ? 0 : 1);
    // The passphrase is never printed, whatever is wrong.
    if (setting.isValid() && !setting.toString().isEmpty())
        QVERIFY(warnings.filter(setting.toString()).isEmpty());
    // Checked apart from the setting: in the rows with another or no setting, the key's own
    // passphrase is not the text looked for above.
    QVERIFY(warnings.filter(kKeyPassword).isEmpty());

    // The setting and the changed installation would outlast the test, so the setting is removed
    // and the files are installed the default way again.
    settings.remove(QLatin1String(ClientLib09::kTlsClientKeyPasswordSetting));
    QVERIFY(installTlsClientFiles(m_tlsFiles));
}

void tst_ServerConnection::secureConnectionIsNeverRetriedOverPlainHttp()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    // With the client files in place the one reason left for failing is that the server speaks no
    // TLS.
    QVERIFY(installTlsClientFiles(m_tlsFiles));
    auto connection = connectionTo(server, QStringLiteral("127.0.0.1"), kPassword, true);
    QVERIFY(!connection->connectToServer());
    QCOMPARE(connection->statusText(), QStringLiteral("Secure connection failed"));
    // No call may have arrived: a silent change to plain HTTP would show here as a CheckConnect.
    QCOMPARE(server.journal().callCount(QStringLiteral("CheckConnect")), 0);

    // Another address starts afresh, and a plain-only server there keeps working.
    TestServer other;
    addTestUsers(other);
    QVERIFY(other.start());
    connection->setPort(other.port());
    connection->applySettings();
    QVERIFY(connection->connectToServer());
    // Not "Connected securely": the connection was made with secure set, but what held for the old
    // address is not carried over to the new one.
    QCOMPARE(connection->statusText(), QStringLiteral("Connected"));
}

void tst_ServerConnection::unreachableServerIsToldWhy_data()
{
    QTest::addColumn<bool>("resets");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("status");
    const QString address = QStringLiteral("127.0.0.1");
    // The machine is there, nothing takes the connection.
    QTest::newRow("stopped") << false << false << address << QStringLiteral("Server not reachable");
    // Only a name that is none is not found.
    QTest::newRow("name that does not resolve") << false << false << QStringLiteral("nowhere.invalid")
                                                << QStringLiteral("Server not found");
    // As behind a relay that resets every connection, the TLS probe's included.
    QTest::newRow("every connection reset") << true << false << address
                                            << QStringLiteral("Connection reset by the server");
    // The same status as in the row above: a reset is told as a reset and not as a failed secure
    // connection.
    QTest::newRow("every connection reset, TLS only") << true << true << address
                                                       << QStringLiteral("Connection reset by the server");
}

void tst_ServerConnection::unreachableServerIsToldWhy()
{
    QFETCH(bool, resets);
    QFETCH(bool, secure);
    QFETCH(QString, host);
    QFETCH(QString, status);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    // No name resolves, whatever the network of the machine would answer. The rows with an address
    // are not affected, as a numeric address needs no look-up.
    useHostLookup([](const QString&) { return QList<QHostAddress>(); });
    // Takes the port while the server still runs; the stop below then leaves a port on which
    // nothing listens.
    auto connection = std::make_unique<ServerConnection>(
        QStringLiteral("operator"), kPassword, host, int(server.port()), secure, true);
    if (resets)
        server.faults().setResetEveryConnection(true);
    else
        server.stop();
    QVERIFY(!connection->connectToServer());
    useHostLookup(nullptr);
    QCOMPARE(connection->statusText(), status);
    QVERIFY(connection->isDisconnected());
}

// A name whose first address takes no connection (IPv6 first, the server listening on IPv4 only)
// connects through the next one, and so do the calls after the connect.
void tst_ServerConnection::aNameConnectsThroughAnyOfItsAddresses()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    const QString name = QStringLiteral("two-addresses.test");
    // IPv6 comes first on purpose: the server does not listen there, so the connect has to go on
    // to the second address.
    useHostLookup([name](const QString& host) {
        return host == name ? QList<QHostAddress> {QHostAddress(QHostAddress::LocalHostIPv6), QHostAddress(QHostAddress::LocalHost)}
                            : QList<QHostAddress> {};
    });
    auto connection = connectionTo(server, name);
    // Both results are kept and the look-up is put back before the first check, because a failing
    // check returns at once and would leave the look-up replaced. The status is checked only after
    // a good connect.
    const bool connected = connection->connectToServer();
    const bool checked = connected && connection->checkStatus();
    useHostLookup(nullptr);
    QVERIFY2(connected, qPrintable(connection->statusText()));
    QVERIFY(checked);
    QCOMPARE(connection->statusText(), QStringLiteral("Connected"));
}

// Each TLS flight takes longer than a connect may wait for an address: the handshake waits as the call
// does, and the calls of the connect after the probe go the same way.
void tst_ServerConnection::aTlsServerWhoseFlightsTakeLongConnects()
{
    TestServer server;
    QVERIFY(startTlsServer(server));
    // Just above the connect limit: a limit of 2 seconds gives 2100 ms for each held chunk. A
    // handshake bound by the connect limit would give up before the first answer came through.
    const int holdMs = ClientLib09::ConnectionTimings::current().connectTimeoutSeconds * 1000 + 100;
    // Stands between the two: the connection is given the relay's port, and the relay passes the
    // data on to the server.
    ChunkHoldingRelay far(server.port(), holdMs);
    ServerConnection connection(kUser, kPassword, QStringLiteral("127.0.0.1"), far.port(), true, true);
    QVERIFY2(connection.connectToServer(), qPrintable(connection.statusText()));
    QCOMPARE(connection.statusText(), QStringLiteral("Connected securely"));
}

void tst_ServerConnection::statusCheck_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("good");
    QTest::newRow("good") << kPassword << 13 << QStringLiteral("Connected") << true;
    // The lower bound: release 10 is accepted and release 9, in the last row, is refused.
    QTest::newRow("oldest supported release") << kPassword << 10 << QStringLiteral("Connected") << true;
    QTest::newRow("wrong password") << QStringLiteral("wrong") << 13
                                    << QStringLiteral("Incorrect user information") << false;
    QTest::newRow("release 9") << kPassword << 9 << QStringLiteral("Incompatible Torvex server version")
                               << false;
}

void tst_ServerConnection::statusCheck()
{
    QFETCH(QString, password);
    QFETCH(int, release);
    QFETCH(QString, status);
    QFETCH(bool, good);
    TestServer server;
    addTestUsers(server);
    // Set before the start, so the very first status answer already carries this release.
    server.setReleaseVersion(release);
    QVERIFY(server.start());
    auto connection = connectionTo(server, QStringLiteral("127.0.0.1"), password);
    // Refused credentials and an old server are known from the connect on.
    QCOMPARE(connection->connectToServer(), good);
    QCOMPARE(connection->statusText(), status);
    // Made after the connect, so it sees just what checkStatus() changes. A status that is the
    // same as before must send no signal, whether it is good or bad.
    QSignalSpy changes(connection.get(), &ServerConnection::connectChanged);
    QCOMPARE(connection->checkStatus(), good);
    QCOMPARE(connection->statusText(), status);
    QCOMPARE(connection->isConnected(), good);
    // Known in the refused cases too: release 9 is reported as 9 although the connect failed.
    QCOMPARE(connection->releaseVersionNumber(), release);
    QCOMPARE(changes.count(), 0);
}

void tst_ServerConnection::fourFailuresAreForgivenTheFifthDisconnects_data()
{
    QTest::addColumn<FaultKind>("fault");
    QTest::addColumn<QString>("status");
    QTest::newRow("fault answers") << FaultKind::SoapFault << QStringLiteral("Server error");
    QTest::newRow("connections reset") << FaultKind::Reset << QStringLiteral("Connection reset by the server");
}

void tst_ServerConnection::fourFailuresAreForgivenTheFifthDisconnects()
{
    QFETCH(FaultKind, fault);
    QFETCH(QString, status);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    QVERIFY(connection->checkStatus());
    QSignalSpy changes(connection.get(), &ServerConnection::connectChanged);
    // Exactly five faults, one for each call below. They are tied to SendClientRequest, so other
    // operations are answered as usual.
    server.faults().failNext(QStringLiteral("SendClientRequest"), 5, fault);
    QByteArray answer;
    // Failures one to four go back to the caller, but the connection stays up, its status text is
    // unchanged and no signal is sent.
    for (int failure = 1; failure <= 4; ++failure) {
        QVERIFY(!connection->sendClientRequest(QStringLiteral("<RequestList/>"), answer));
        QVERIFY(connection->isConnected());
        QCOMPARE(connection->statusText(), QStringLiteral("Connected"));
    }
    QCOMPARE(changes.count(), 0);
    // The fifth failure in a row reaches the limit: the status now tells the kind of the last
    // failure, and connectChanged(false) is sent once.
    QVERIFY(!connection->sendClientRequest(QStringLiteral("<RequestList/>"), answer));
    QCOMPARE(connection->statusText(), status);
    QVERIFY(!connection->isConnected());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toBool(), false);
    // The count starts again at 0 after the disconnect, so a later connect has its full allowance.
    QCOMPARE(connection->failureCount(), 0);
}

void tst_ServerConnection::onlyProvingCallsResetTheFailureCount()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    // Three failures stay below the limit of five, so the connection is still up for the calls
    // that follow.
    server.faults().failNext(QStringLiteral("AbortClientRequest"), 3, FaultKind::Http500);
    QByteArray answer;
    for (int failure = 0; failure < 3; ++failure)
        QVERIFY(!connection->abortClientRequests({1}, answer));
    // Emptied so that the check below sees the new answer and nothing left from the failed calls.
    answer.clear();
    QVERIFY(connection->abortClientRequests({1}, answer));
    QVERIFY(answer.contains("RequestList"));
    // The fourth abort succeeded and the count is still 3: a good answer to this call is not taken
    // as proof that the server is well. The status check below is, and sets it to 0.
    QCOMPARE(connection->failureCount(), 3);
    QVERIFY(connection->checkStatus());
    QCOMPARE(connection->failureCount(), 0);
}

void tst_ServerConnection::failedStatusCallDisconnectsAtOnce_data()
{
    QTest::addColumn<FaultKind>("fault");
    QTest::addColumn<QString>("status");
    QTest::newRow("dropped") << FaultKind::Drop << QStringLiteral("Connection lost");
    QTest::newRow("fault answer") << FaultKind::SoapFault << QStringLiteral("Server error");
    // An answer that cannot be read is told like a lost connection, while a well-formed fault is
    // told as a server error.
    QTest::newRow("malformed answer") << FaultKind::Malformed << QStringLiteral("Connection lost");
    QTest::newRow("reset") << FaultKind::Reset << QStringLiteral("Connection reset by the server");
}

void tst_ServerConnection::failedStatusCallDisconnectsAtOnce()
{
    QFETCH(FaultKind, fault);
    QFETCH(QString, status);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    // One fault is enough here: a failed GetStatus gets none of the four chances that failed
    // client requests have.
    server.faults().failNext(QStringLiteral("GetStatus"), 1, fault);
    QVERIFY(!connection->checkStatus());
    QCOMPARE(connection->statusText(), status);
    QVERIFY(!connection->isConnected());
}

void tst_ServerConnection::proxyInUseIsReplacedAfterMoreThan120Calls_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("plain") << false;
    QTest::newRow("TLS") << true;
}

void tst_ServerConnection::proxyInUseIsReplacedAfterMoreThan120Calls()
{
    QFETCH(bool, tls);
    TestServer server;
    if (tls)
        QVERIFY(startTlsServer(server));
    else {
        addTestUsers(server);
        QVERIFY(server.start());
    }
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    // Kept to recognise the proxy by its address. The argument picks the plain or the TLS one, and
    // the connect must already have used it.
    const sarvolt::Service* used = connection->idleProxy(tls);
    QVERIFY(used);
    QByteArray answer;
    // The connect's calls count too.
    for (int call = connection->callCount(); call < 120; ++call)
        QVERIFY(connection->abortClientRequests({1}, answer));
    // 120 calls are not more than 120: the proxy stays.
    QCOMPARE(connection->callCount(), 120);
    // The same object after 120 calls, so the replacement does not come one call too early.
    QCOMPARE(connection->idleProxy(tls), used);
    QVERIFY(connection->abortClientRequests({1}, answer));
    // The 121st call was its last: the next call takes a fresh one.
    QCOMPARE(connection->callCount(), 0);
    QVERIFY(connection->abortClientRequests({1}, answer));
    // The fresh proxy counts from 0, and this is its first call. The count tells the change and
    // not the address, as a new proxy may be allocated where the old one was.
    QCOMPARE(connection->callCount(), 1);
    QVERIFY(connection->checkStatus());
}

void tst_ServerConnection::pushReportsTheJobsTheServerDidNotProcess_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<QStringList>>("events");
    // An answer of 0 means processed, and 1 means not. The second job has the 1, so one event
    // arrives, and it names "job 2" by its job name and not by its prefix.
    QTest::newRow("second not processed")
        << QList<int> {0, 1, 0} << QList<QStringList> {{QStringLiteral("job 2")}};
    // No event at all is expected, not an event with an empty list.
    QTest::newRow("all processed") << QList<int> {0, 0, 0} << QList<QStringList> {};
}

void tst_ServerConnection::pushReportsTheJobsTheServerDidNotProcess()
{
    QFETCH(QList<int>, answers);
    QFETCH(QList<QStringList>, events);
    Fixture fixture;
    QList<ClientLib09::PushJobRecord> records;
    // The server's job and the pushed record are built side by side with the same prefix, which
    // lets the server pick the answer meant for that job. Index 0 gives P1 and "job 1".
    for (int index = 0; index < answers.size(); ++index) {
        JobFixture job;
        job.prefix = QStringLiteral("P%1").arg(index + 1);
        job.name = QStringLiteral("job %1").arg(index + 1);
        job.pushResult = answers[index];
        fixture.jobs << job;
        ClientLib09::PushJobRecord record;
        record.jobPrefix = job.prefix;
        record.jobName = job.name;
        record.flowId = QStringLiteral("flow");
        record.checkPointId = QStringLiteral("check");
        record.pushConnections = {QStringLiteral("out-1"), QStringLiteral("out-2")};
        records << record;
    }
    TestServer server(fixture);
    addTestUsers(server);
    QVERIFY(server.start());
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    // Drops what connecting may have posted, so that just the push is judged.
    m_receiver.clear();
    connection->pushCheckpointJobs(records);
    // The push reports through posted events, which have to be delivered before the recorder can
    // show them.
    m_receiver.deliver();
    QCOMPARE(m_receiver.unprocessedJobs(), events);
    const QList<TorvexTestServer::PushRecord> pushes = server.journal().pushes();
    // All three jobs went out: the refused second one does not stop the third.
    QCOMPARE(pushes.size(), 3);
    QCOMPARE(pushes[1].jobId, QStringLiteral("P2"));
    QCOMPARE(pushes[1].connectionIds, records[1].pushConnections);
}

namespace {

using ConnectionCall = std::function<void(ServerConnection&)>;

} // namespace

// Lets a callable be a column of test data. The macro must stand outside a namespace and before
// the first use with addColumn(), which is why the two functions using it come after it.
Q_DECLARE_METATYPE(ConnectionCall)

void tst_ServerConnection::aCancelBeforeACallBeginsIsKept_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<ConnectionCall>("call");
    // The row's name of the operation must be the one its call sends, since the test holds and
    // counts by that name. The results are thrown away: whether the call reaches the server is
    // what matters.
    QTest::newRow("a log query") << QStringLiteral("GetLogData09") << ConnectionCall([](ServerConnection& connection) {
        int number = 0;
        bool exists = false;
        QList<LogRecord> records;
        connection.getLogData(2, QStringLiteral("select count(id) from logmessages"), number, exists, records);
    });
    QTest::newRow("a client request") << QStringLiteral("SendClientRequest")
                                      << ConnectionCall([](ServerConnection& connection) {
                                             QByteArray answer;
                                             connection.sendClientRequest(QStringLiteral("<request/>"), answer);
                                         });
}

// The user disables the connection the instant before one of its calls begins (a query thread about to
// call): the call ends unsent, as one on the wire would have, and the settings applied after it let
// calls go again.
void tst_ServerConnection::aCancelBeforeACallBeginsIsKept()
{
    QFETCH(QString, operation);
    QFETCH(ConnectionCall, call);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    auto connection = connectionTo(server);
    QVERIFY(connection->connectToServer());
    // Should a call reach the server, it is held there. The first caller would then not end in
    // time, and the second can be seen waiting.
    server.faults().holdNext(operation, 1);
    // Given before either thread starts, so no call is on the wire and the cancel must be
    // remembered for the next one.
    connection->cancelCalls();
    // Both threads are created here but started later, which lets the guard below cover them from
    // the beginning.
    std::unique_ptr<QThread> cancelled(QThread::create([&] { call(*connection); }));
    std::unique_ptr<QThread> resumed(QThread::create([&] { call(*connection); }));
    // Whatever the outcome, nothing is left held, and the callers end before the connection goes.
    struct Release
    {
        TestServer& server;
        QThread& first;
        QThread& second;
        // Held calls are released first, as a thread waiting for a held answer would not end and
        // wait() would block. For a thread that was not started, wait() returns at once. The guard
        // is declared last and so runs before the threads, the connection and the server are
        // destroyed.
        ~Release()
        {
            server.faults().releaseHeld();
            first.wait();
            second.wait();
        }
    } release {server, *cancelled, *resumed};
    cancelled->start();
    // The thread ends quickly when the call is refused locally. A call that went out would be held
    // by the server, and the wait would run into its 10 seconds.
    QVERIFY2(cancelled->wait(QDeadlineTimer(10000)), "the call went out after the user's cancel");
    QCOMPARE(server.journal().callCount(operation), 0);
    // A cancel ends calls, not the connection: the state stays connected.
    QVERIFY(connection->isConnected());

    // Applying the settings, even unchanged, lifts the cancel, so the next call goes out again.
    connection->applySettings();
    resumed->start();
    // The call held on the server proves that it got there. It is still held when the test ends,
    // and the guard lets it go.
    QTRY_COMPARE_WITH_TIMEOUT(server.faults().heldCalls(), 1, 10000);
}

QTEST_GUILESS_MAIN(tst_ServerConnection)
#include "tst_ServerConnection.moc"
