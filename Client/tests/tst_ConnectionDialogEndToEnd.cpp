// The connections dialog over the real engine against the project's test server on 127.0.0.1: a
// connection typed in shows what the server answers, and removing one whose server has a
// submission queued asks first. Runs in a keyring session.
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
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

} // namespace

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
