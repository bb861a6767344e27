// The connections dialog over the real engine against the project's test server on 127.0.0.1: a
// connection typed in shows what the server answers, what reaches the servers while a password or
// an address is typed key by key, the engine and the stored list hold the same connections whatever
// closes the dialog, and removing one whose server has a submission queued asks first. Runs in a
// keyring session.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/CredentialStore.h"
#include "Client/Connections/StoredConnections.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <memory>

using Client09::ConnectionDialog;
using ClientLib09::ServerProxy;

namespace {

const QString kDialogUser = QStringLiteral("operator");
const QString kDialogPassword = QStringLiteral("P\u00e4sswort-1");
constexpr int kDialogConnectWaitMs = 30000;

// Clicks into the field and types the text over its text, key by key (QTest::keyClicks knows ASCII
// only). The user is still in the field.
void retype(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// The same, and the user leaves the field with Tab.
void retypeAndLeave(QLineEdit* edit, const QString& text)
{
    retype(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Types the text key by key where the cursor is, pausing after each key longer than a typing pause.
void typeSlowly(QLineEdit* edit, const QString& text, int pauseMs)
{
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::qWait(pauseMs);
    }
}

// The dialog shown and active on its first row, once that row's connection is connected.
bool showConnectedRow(ConnectionDialog& dialog)
{
    if (!ConnectionsTest::waitForRestore(*dialog.connectionView()))
        return false;
    dialog.show();
    if (!QTest::qWaitForWindowActive(&dialog))
        return false;
    dialog.connectionView()->setCurrentItem(dialog.connectionView()->topLevelItem(0));
    const ConnectionInfo connection = dialog.connectionView()->connectionItem(0)->info();
    return QTest::qWaitFor([&] { return connection.isConnected(); }, kDialogConnectWaitMs);
}

// The passwords that reached the server, in any call that carried credentials (the connect probe
// carries none), each once.
QSet<QString> passwordsReceived(TorvexTestServer::TestServer& server)
{
    QSet<QString> passwords;
    for (const TorvexTestServer::CallRecord& call : server.journal().calls()) {
        if (!call.user.isEmpty())
            passwords.insert(call.password);
    }
    return passwords;
}

// Test servers of one user on several loopback addresses, all on one port.
class ServersOnAddresses
{
public:
    ServersOnAddresses(const QStringList& addresses, const QString& user, const QString& password)
    {
        for (int attempt = 0; attempt < 10 && m_servers.empty(); ++attempt) {
            quint16 port = 0;
            for (const QString& address : addresses) {
                auto server = std::make_unique<TorvexTestServer::TestServer>(TorvexTestServer::FixtureBuilder()
                        .serverName(QStringLiteral("Server at ") + address)
                        .user(user, password, TorvexTestServer::Role::JobManager)
                        .build());
                if (!server->startOn(address, port, &m_error)) {
                    // Another program has the port on one of the addresses: another port.
                    m_servers.clear();
                    break;
                }
                port = server->port();
                m_servers[address] = std::move(server);
            }
        }
    }
    bool started() const { return !m_servers.empty(); }
    QString error() const { return m_error; }
    TorvexTestServer::TestServer& at(const QString& address) { return *m_servers.at(address); }
    quint16 port() const { return m_servers.begin()->second->port(); }

private:
    std::map<QString, std::unique_ptr<TorvexTestServer::TestServer>> m_servers;
    QString m_error;
};

// A connection as the engine uses it, or as a start reads it from the stored list, as one text.
QString connectionText(const QString& host, int port, const QString& user, bool enabled, const QString& password)
{
    return QStringLiteral("%1:%2 %3 %4 password %5")
        .arg(host)
        .arg(port)
        .arg(user, enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"), password);
}

// The connections the engine holds among those the list showed (a removed one is gone from both).
QStringList engineConnections(const Client09::ConnectionView& list, QList<ulong>& seen)
{
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        if (!seen.contains(list.connectionItem(row)->info().id()))
            seen << list.connectionItem(row)->info().id();
    }
    QStringList texts;
    for (const ulong id : std::as_const(seen)) {
        const ConnectionInfo info(id);
        if (info.isValid())
            texts << connectionText(info.host(), info.port(), info.userName(), info.isEnabled(), info.password());
    }
    texts.sort();
    return texts;
}

// What the next start reads: the settings group and the passwords in the credential store.
QStringList storedConnections()
{
    QSettings settings;
    const QList<Client09::StoredConnection> stored = Client09::readStoredConnections(settings);
    QStringList keys;
    for (const Client09::StoredConnection& connection : stored)
        keys << connection.credentialKey();
    Client09::CredentialStore store(Client09::CredentialStore::applicationService());
    Client09::CredentialStore::Passwords passwords;
    bool read = false;
    store.read(keys, [&](const Client09::CredentialStore::Passwords& answer) {
        passwords = answer;
        read = true;
    });
    if (!QTest::qWaitFor([&] { return read; }, 10000))
        return {QStringLiteral("the credential store did not answer")};
    QStringList texts;
    for (const Client09::StoredConnection& connection : stored) {
        texts << connectionText(connection.host, connection.port, connection.user, connection.enabled,
                                passwords.value(connection.credentialKey()));
    }
    texts.sort();
    return texts;
}

// How the user changes the address of a connected row.
enum class AddressEdit { DigitErasedTwoTyped, NameTyped };

// How the user closes the connections dialog.
enum class Closing { Cancel, WindowX, Escape, Ok };
// What the user changes in it first.
enum class Change { Address, Password, Added, Removed, Disabled };

} // namespace

Q_DECLARE_METATYPE(AddressEdit)
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Change)

class tst_ConnectionDialogEndToEnd : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ConnectionsTest::ServerBench> m_bench;

private slots:
    void initTestCase()
    {
        m_bench = std::make_unique<ConnectionsTest::ServerBench>(kDialogUser, kDialogPassword);
        QVERIFY2(m_bench->started(), qPrintable(m_bench->error()));
    }
    // Each test starts without connections: a connection an earlier one left with the engine
    // would make the same one a duplicate.
    void init()
    {
        ServerProxy::destroyInstance();
        QSettings().clear();
        m_bench->server().faults().clear();
    }
    void cleanupTestCase() { m_bench.reset(); }

    void typedConnectionShowsTheServersAnswer();
    void aTypedPasswordReachesTheServerOnceFinished();
    void anEditedAddressIsReachedOnlyOnceFinished_data();
    void anEditedAddressIsReachedOnlyOnceFinished();
    void theEngineUsesWhatIsStored_data();
    void theEngineUsesWhatIsStored();
    void removingAConnectionWithAQueuedSubmissionAsksFirst_data();
    void removingAConnectionWithAQueuedSubmissionAsksFirst();
};

void tst_ConnectionDialogEndToEnd::typedConnectionShowsTheServersAnswer()
{
    ConnectionDialog dialog(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)});
    QVERIFY(ConnectionsTest::waitForRestore(*dialog.connectionView()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.connectionView()->addBtnClicked();
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("statusText"));
    QCOMPARE(status->text(), QStringLiteral("Incomplete information"));

    retypeAndLeave(dialog.findChild<QLineEdit*>(QStringLiteral("addressEdit")), QStringLiteral("127.0.0.1"));
    retypeAndLeave(dialog.findChild<QLineEdit*>(QStringLiteral("portEdit")), QString::number(m_bench->server().port()));
    retypeAndLeave(dialog.findChild<QLineEdit*>(QStringLiteral("userNameEdit")), QStringLiteral("operator"));
    retypeAndLeave(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("wrong"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Incorrect user information"), kDialogConnectWaitMs);

    retypeAndLeave(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), kDialogPassword);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Connected"), kDialogConnectWaitMs);
    const Client09::ConnectionItem& row = *dialog.connectionView()->connectionItem(1);
    QTRY_COMPARE(row.text(0), QStringLiteral("Torvex Test Server"));
    QVERIFY(row.icon(0).pixmap(24).toImage()
            == QIcon(QStringLiteral(":/PxClient/Images/img_ConnectItemOk.png")).pixmap(24).toImage());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("Torvex Test Server"));
}

// A password typed into a connected row key by key, at a pace with pauses: none of its beginnings
// reaches the server; once the user leaves the field it is sent, and refused. The periodic checks
// that follow do not send it again; the user's ask for a check (as Refresh asks) does, once; the
// right password typed then connects.
void tst_ConnectionDialogEndToEnd::aTypedPasswordReachesTheServerOnceFinished()
{
    useFastTimings();
    TorvexTestServer::TestServer& server = m_bench->server();
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kDialogUser, kDialogPassword));
    ConnectionDialog dialog(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)});
    QVERIFY(showConnectedRow(dialog));
    const ConnectionInfo connection = dialog.connectionView()->connectionItem(0)->info();

    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"));
    retype(password, QString());
    server.journal().clear();
    const QString typed = QStringLiteral("Kangaroo9");
    // Each pause longer than the periodic check, so that anything handed over would be tried.
    typeSlowly(password, typed, 400);
    QCOMPARE(passwordsReceived(server), QSet<QString> {kDialogPassword});
    QTest::keyClick(password, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().passwordsOf(QStringLiteral("CheckUserNameAndPass")).count(typed), 1,
        kDialogConnectWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(connection.statusText(), QStringLiteral("Incorrect user information"), kDialogConnectWaitMs);

    // Many periodic checks later: not sent again.
    QTest::qWait(20 * 100);
    QCOMPARE(server.journal().passwordsOf(QStringLiteral("CheckUserNameAndPass")).count(typed), 1);
    QCOMPARE(passwordsReceived(server), (QSet<QString> {kDialogPassword, typed}));

    // The user asks.
    ServerProxy::instance()->checkConnection(connection.id());
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().passwordsOf(QStringLiteral("CheckUserNameAndPass")).count(typed), 2,
        kDialogConnectWaitMs);
    QTest::qWait(10 * 100);
    QCOMPARE(server.journal().passwordsOf(QStringLiteral("CheckUserNameAndPass")).count(typed), 2);

    // The right one, finished with OK.
    retype(password, kDialogPassword);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kDialogConnectWaitMs);
    QCOMPARE(passwordsReceived(server), (QSet<QString> {kDialogPassword, typed}));
}

void tst_ConnectionDialogEndToEnd::anEditedAddressIsReachedOnlyOnceFinished_data()
{
    QTest::addColumn<AddressEdit>("edit");
    QTest::newRow("127.0.0.2 to 127.0.0.12, a digit erased and two typed") << AddressEdit::DigitErasedTwoTyped;
    QTest::newRow("a host name typed over it") << AddressEdit::NameTyped;
}

// The address of a connected row edited key by key, pausing as a user does: nothing connects to the
// host the field reads on the way (127.0.0.1 on the way from 127.0.0.2 to 127.0.0.12) and no
// beginning of a name is looked up; once the user leaves the field the finished host is reached,
// with the user name and password.
void tst_ConnectionDialogEndToEnd::anEditedAddressIsReachedOnlyOnceFinished()
{
    QFETCH(AddressEdit, edit);
    useFastTimings();
    ServersOnAddresses servers({QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.12")},
        kDialogUser, kDialogPassword);
    QVERIFY2(servers.started(), qPrintable(servers.error()));
    const QString name = QStringLiteral("proofs");
    // The engine's threads may look up after the test: what they write outlives it.
    struct LookedUp
    {
        QMutex mutex;
        QStringList names;
    };
    const auto lookedUp = std::make_shared<LookedUp>();
    useHostLookup([lookedUp, name](const QString& host) {
        QMutexLocker lock(&lookedUp->mutex);
        lookedUp->names << host;
        return host == name ? QList<QHostAddress> {QHostAddress(QStringLiteral("127.0.0.12"))} : QList<QHostAddress> {};
    });
    const auto systemLookup = qScopeGuard([] { useHostLookup(nullptr); });
    QVERIFY(ConnectionsTest::storeServerConnection(servers.port(), kDialogUser, kDialogPassword, QStringLiteral("127.0.0.2")));
    ConnectionDialog dialog(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)});
    QVERIFY(showConnectedRow(dialog));
    const ConnectionInfo connection = dialog.connectionView()->connectionItem(0)->info();

    auto* address = dialog.findChild<QLineEdit*>(QStringLiteral("addressEdit"));
    QTest::mouseClick(address, Qt::LeftButton);
    const int pauseMs = 700;
    QString finished;
    if (edit == AddressEdit::DigitErasedTwoTyped) {
        QTest::keyClick(address, Qt::Key_End);
        QTest::keyClick(address, Qt::Key_Backspace);
        QTest::qWait(pauseMs);
        typeSlowly(address, QStringLiteral("1"), pauseMs);
        QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
        typeSlowly(address, QStringLiteral("2"), pauseMs);
        finished = QStringLiteral("127.0.0.12");
    } else {
        QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
        typeSlowly(address, name, pauseMs);
        finished = name;
    }
    QCOMPARE(address->text(), finished);
    QTest::keyClick(address, Qt::Key_Tab);

    TorvexTestServer::TestServer& chosen = servers.at(QStringLiteral("127.0.0.12"));
    QTRY_VERIFY_WITH_TIMEOUT(chosen.journal().passwordsOf(QStringLiteral("CheckUserNameAndPass")).contains(kDialogPassword),
        kDialogConnectWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kDialogConnectWaitMs);
    QCOMPARE(servers.at(QStringLiteral("127.0.0.1")).journal().acceptedConnections(), 0);
    QMutexLocker lock(&lookedUp->mutex);
    QStringList names = lookedUp->names;
    names.removeDuplicates();
    QCOMPARE(names, edit == AddressEdit::NameTyped ? QStringList {name} : QStringList());
}

void tst_ConnectionDialogEndToEnd::theEngineUsesWhatIsStored_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Closing>("closing");
    const QList<QPair<Change, const char*>> changes = {{Change::Address, "an address typed"},
        {Change::Password, "a password typed"}, {Change::Added, "a connection added"},
        {Change::Removed, "a connection removed"}, {Change::Disabled, "a connection disabled"}};
    const QList<QPair<Closing, const char*>> closings = {{Closing::Cancel, "Cancel"}, {Closing::WindowX, "the window's X"},
        {Closing::Escape, "Escape"}, {Closing::Ok, "OK"}};
    for (const auto& [change, changeName] : changes) {
        for (const auto& [closing, closingName] : closings)
            QTest::addRow("%s, %s", changeName, closingName) << change << closing;
    }
}

// Edits reach the engine once finished, closing the dialog finishes them, and Cancel undoes none of
// them; so whatever closes the dialog, the connections the engine uses are those the list stored for
// the next start (the settings and the credential store), and the dialog opened again shows them.
void tst_ConnectionDialogEndToEnd::theEngineUsesWhatIsStored()
{
    QFETCH(Change, change);
    QFETCH(Closing, closing);
    TorvexTestServer::TestServer& server = m_bench->server();
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kDialogUser, kDialogPassword));
    ConnectionDialog dialog(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)});
    Client09::ConnectionView& list = *dialog.connectionView();
    QVERIFY(ConnectionsTest::waitForRestore(list));
    QCOMPARE(list.topLevelItemCount(), 1);
    QList<ulong> seen;
    const QStringList before = storedConnections();
    QCOMPARE(engineConnections(list, seen), before);

    GuiTest::ModalDialogDriver driver(kDialogConnectWaitMs);
    driver.onNextModal([&](QWidget*) {
        const QRect firstRow = list.visualItemRect(list.topLevelItem(0));
        switch (change) {
        case Change::Address:
            retype(dialog.findChild<QLineEdit*>(QStringLiteral("addressEdit")), QStringLiteral("badhost.invalid"));
            break;
        case Change::Password:
            retype(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("anöther"));
            break;
        case Change::Added:
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addButton")), Qt::LeftButton);
            break;
        case Change::Removed:
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, firstRow.center());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
            break;
        case Change::Disabled:
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, firstRow.center());
            break;
        }
        // Closing the dialog finishes the edit still in its field.
        switch (closing) {
        case Closing::Cancel:
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
            break;
        case Closing::WindowX:
            dialog.close();
            break;
        case Closing::Escape:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case Closing::Ok:
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
            break;
        }
    });
    QCOMPARE(dialog.executeDialog(), closing == Closing::Ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    GUITEST_VERIFY_DRIVER(driver);

    const QStringList used = engineConnections(list, seen);
    QVERIFY2(used != before, "the change did not reach the engine");
    // The credential store answers in its own time.
    QTRY_COMPARE_WITH_TIMEOUT(storedConnections(), used, kDialogConnectWaitMs);

    // Opened again, the dialog shows the connection the engine uses.
    QStringList shown;
    driver.onNextModal([&](QWidget* modal) {
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            shown << list.connectionItem(row)->info().host();
        if (list.topLevelItemCount() > 0)
            shown << dialog.findChild<QLineEdit*>(QStringLiteral("addressEdit"))->text();
        static_cast<QDialog*>(modal)->reject();
    });
    dialog.executeDialog();
    GUITEST_VERIFY_DRIVER(driver);
    if (change == Change::Address)
        QCOMPARE(shown, (QStringList {QStringLiteral("badhost.invalid"), QStringLiteral("badhost.invalid")}));
    QTRY_COMPARE_WITH_TIMEOUT(storedConnections(), engineConnections(list, seen), kDialogConnectWaitMs);
}

void tst_ConnectionDialogEndToEnd::removingAConnectionWithAQueuedSubmissionAsksFirst_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("No keeps the connection and its submission") << false;
    QTest::newRow("Yes discards them") << true;
}

// A file submitted while the server is away waits for it, stored for the next start. "-" on its
// connection says that it would go and asks: No keeps both, and the file arrives once the server
// is back; Yes removes the connection and the stored submission at once, and Cancel afterwards
// does not bring them back.
void tst_ConnectionDialogEndToEnd::removingAConnectionWithAQueuedSubmissionAsksFirst()
{
    QFETCH(bool, confirmed);
    useFastTimings();
    TorvexTestServer::TestServer& server = m_bench->server();
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kDialogUser, kDialogPassword));
    takeDown(server);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brochure.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF brochure") > 0);
    }
    // The interface's side of the submission, which outlives the engine's work on it.
    TransferProgressor progressor;
    TransferedFile upload(path, &progressor);
    {
        ConnectionDialog dialog(nullptr, Client09::DiscoveryEndpoints{1, 0, QHostAddress(QHostAddress::LocalHost)});
        Client09::ConnectionView& list = *dialog.connectionView();
        QVERIFY(ConnectionsTest::waitForRestore(list));
        QCOMPARE(list.topLevelItemCount(), 1);
        const ConnectionInfo connection = list.connectionItem(0)->info();
        // As the submitting dialog hands a submission over.
        ClientLib09::SubmitPointRecord point;
        point.serverId = int(connection.id());
        point.flowId = QStringLiteral("F1");
        point.pointId = QStringLiteral("P1");
        point.metadataXml = QStringLiteral("<ValueDescription/>");
        ServerProxy::instance()->submitFiles(point, {ServerProxy::makeSubmitJobInfo(point, &upload, &progressor)});
        QCOMPARE(upload.status(), int(TransferedFile::WaitingForConnection));
        QCOMPARE(storedSubmissionPaths(), QStringList {path});

        QString asked;
        GuiTest::ModalDialogDriver driver(kDialogConnectWaitMs);
        driver.onNextModal([&](QWidget*) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(0)).center());
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            asked = box->text();
            box->button(confirmed ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QCOMPARE(dialog.executeDialog(), int(QDialog::Rejected));
        GUITEST_VERIFY_DRIVER(driver);
        QCOMPARE(asked, QStringLiteral("Files submitted and jobs routed to \"Torvex Test Server\" that are not sent yet: "
                                       "1. Removing the connection discards them for good. Remove it?"));

        if (confirmed) {
            QCOMPARE(list.topLevelItemCount(), 0);
            QVERIFY(!connection.isValid());
            QVERIFY(storedSubmissionPaths().isEmpty());
        } else {
            QCOMPARE(list.topLevelItemCount(), 1);
            QCOMPARE(ServerProxy::instance()->pendingWorkCount(connection.id()), 1);
            QCOMPARE(storedSubmissionPaths(), QStringList {path});
            server.faults().clear();
            QTRY_COMPARE_WITH_TIMEOUT(server.journal().uploads().size(), 1, kDialogConnectWaitMs);
            QVERIFY(server.journal().uploads().first().streamComplete);
            QTRY_VERIFY_WITH_TIMEOUT(storedSubmissionPaths().isEmpty(), kDialogConnectWaitMs);
        }
    }
    ServerProxy::destroyInstance(); // before the interface's side of the submission
    QCOMPARE(server.journal().uploads().size(), confirmed ? 0 : 1);
    server.journal().clear();
}

QTEST_MAIN(tst_ConnectionDialogEndToEnd)
#include "tst_ConnectionDialogEndToEnd.moc"
