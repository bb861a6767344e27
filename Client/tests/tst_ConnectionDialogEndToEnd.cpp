// The connections dialog over the real engine against the project's test server on 127.0.0.1: a
// connection typed in shows what the server answers, the engine and the stored list hold the same
// connections whatever closes the dialog, and removing one whose server has a submission queued
// asks first. Runs in a keyring session.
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

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using Client09::ConnectionDialog;
using ClientLib09::ServerProxy;

namespace {

const QString kDialogUser = QStringLiteral("operator");
const QString kDialogPassword = QStringLiteral("P\u00e4sswort-1");
constexpr int kDialogConnectWaitMs = 30000;

// Types the text over the field's text, key by key (QTest::keyClicks knows ASCII only).
void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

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

// How the user closes the connections dialog.
enum class Closing { Cancel, WindowX, Escape, Ok };
// What the user changes in it first.
enum class Change { Address, Password, Added, Removed, Disabled };

} // namespace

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
    dialog.connectionView()->addBtnClicked();
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("statusText"));
    QCOMPARE(status->text(), QStringLiteral("Incomplete information"));

    retype(dialog.findChild<QLineEdit*>(QStringLiteral("addressEdit")), QStringLiteral("127.0.0.1"));
    retype(dialog.findChild<QLineEdit*>(QStringLiteral("portEdit")), QString::number(m_bench->server().port()));
    retype(dialog.findChild<QLineEdit*>(QStringLiteral("userNameEdit")), QStringLiteral("operator"));
    retype(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("wrong"));
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Incorrect user information"), kDialogConnectWaitMs);

    retype(dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit")), kDialogPassword);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Connected"), kDialogConnectWaitMs);
    const Client09::ConnectionItem& row = *dialog.connectionView()->connectionItem(1);
    QTRY_COMPARE(row.text(0), QStringLiteral("Torvex Test Server"));
    QVERIFY(row.icon(0).pixmap(24).toImage()
            == QIcon(QStringLiteral(":/PxClient/Images/img_ConnectItemOk.png")).pixmap(24).toImage());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("Torvex Test Server"));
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

// Edits reach the engine as they are typed and Cancel undoes none of them; so whatever closes the
// dialog, the connections the engine uses are those the list stored for the next start (the
// settings and the credential store), and the dialog opened again shows them.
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
        // The editor hands its fields over 300 ms after the last key.
        QTest::qWait(1000);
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
