// A server's connection removed and added again by hand in the connections dialog, over the real
// engine and the project's test server: Submit File then goes to the connection as its row says
// now (its submit point is proposed again, under the address and port typed), the file arrives,
// and while the server is away the next one waits stored under that connection, counts as its
// queued work when "-" is pressed, and arrives after a restart. Runs in a keyring session (the
// connection list keeps its password there).
#include "ClientCoreFixture.h"
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using Client09::ClientCore;
using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using TorvexTestServer::TestServer;

namespace {

constexpr int kReAddWaitMs = 60000;
const QString kReAddUser = QStringLiteral("operator");
const QString kReAddPassword = QStringLiteral("secret");
const QString kReAddPointShown = QStringLiteral("Brochures in");

TorvexTestServer::SubmitPointFixture brochuresPoint()
{
    TorvexTestServer::SubmitPointFixture point;
    point.flowId = QStringLiteral("1");
    point.flowName = QStringLiteral("Brochures");
    point.pointId = QStringLiteral("SP1");
    point.pointName = QStringLiteral("Hot folder");
    point.displayName = kReAddPointShown;
    return point;
}

QStringList arrivedNames(TestServer& server)
{
    QStringList names;
    for (const TorvexTestServer::UploadRecord& upload : server.journal().uploads()) {
        if (upload.streamComplete)
            names << upload.fields.value(QStringLiteral("jobName"));
    }
    return names;
}

// Types the text over the field's and leaves it with Tab, as the user does.
void typeConnectionField(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void clickConnectionRow(Client09::ConnectionView& list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
}

} // namespace

class tst_ReAddedConnection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;

    QString makeFile(const QString& name)
    {
        QFile file(m_files.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF " + name.toUtf8());
        return file.fileName();
    }
    // Whether the submitting dialog lists a point of the connection.
    static bool offersPointsOf(ClientCore& core, ulong connectionId)
    {
        const QList<ClientLib09::SubmitPointRecord>& points = core.submittingDialog()->submitPoints();
        return std::any_of(points.begin(), points.end(), [connectionId](const ClientLib09::SubmitPointRecord& point) {
            return ulong(point.serverId) == connectionId;
        });
    }
    // "Submit File" with the path, OK on the proposed point (the server's, by its name); what it proposed.
    static QString submitFile(ClientCore& core, const QString& path)
    {
        GuiTest::ScriptedFileChooser chooser;
        chooser.answer(path);
        QString proposed;
        ModalDialogDriver driver(kReAddWaitMs);
        driver.onNextModal([&](QWidget* modal) {
            proposed = modal->findChild<QLabel*>(QStringLiteral("PointName"))->text();
            auto* ok = modal->findChild<QPushButton*>(QStringLiteral("OkButton"));
            if (ok->isEnabled())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                static_cast<QDialog*>(modal)->reject();
        });
        core.actions()->submitFileAction()->trigger();
        [&] { GUITEST_VERIFY_DRIVER(driver); }();
        return proposed;
    }

private slots:
    void submissionsFollowTheConnectionAddedAgain();
};

void tst_ReAddedConnection::submissionsFollowTheConnectionAddedAgain()
{
    useFastTimings();
    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    TestServer server(TorvexTestServer::FixtureBuilder().user(kReAddUser, kReAddPassword).submitPoint(brochuresPoint()).build());
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kReAddUser, kReAddPassword));
    ClientCore* core = fixture.startOverRealEngine();
    const ConnectionInfo first = ClientCoreTest::listedConnection(*core);
    QVERIFY(first.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(offersPointsOf(*core, first.id()), kReAddWaitMs);

    QCOMPARE(submitFile(*core, makeFile(QStringLiteral("first.pdf"))), kReAddPointShown);
    QTRY_COMPARE_WITH_TIMEOUT(arrivedNames(server), QStringList {QStringLiteral("first.pdf")}, kReAddWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ServerProxy::instance()->pendingWorkCount(first.id()), 0, kReAddWaitMs);

    // "-" on the server's row, "+", the same address, port, user and password typed over the new
    // row's, "Connected", Ok.
    Client09::ConnectionDialog* connections = core->connectionDialog();
    Client09::ConnectionView& list = *connections->connectionView();
    const auto field = [connections](const char* name) { return connections->findChild<QLineEdit*>(QLatin1String(name)); };
    ModalDialogDriver driver(kReAddWaitMs);
    driver.onNextModal([&](QWidget*) {
        clickConnectionRow(list, 0);
        QTest::mouseClick(connections->findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
        QCOMPARE(list.topLevelItemCount(), 0);
        QTest::mouseClick(connections->findChild<QPushButton*>(QStringLiteral("addButton")), Qt::LeftButton);
        QCOMPARE(field("addressEdit")->text(), QStringLiteral("localhost"));
        QCOMPARE(field("portEdit")->text(), QStringLiteral("51008"));
        typeConnectionField(field("addressEdit"), QStringLiteral("127.0.0.1"));
        typeConnectionField(field("portEdit"), QString::number(server.port()));
        typeConnectionField(field("userNameEdit"), kReAddUser);
        typeConnectionField(field("passwordEdit"), kReAddPassword);
        auto* status = connections->findChild<QLabel*>(QStringLiteral("statusText"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Connected"), kReAddWaitMs);
        QTest::mouseClick(connections->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    core->actions()->connectionsAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(list.topLevelItemCount(), 1);
    const ConnectionInfo second = list.connectionItem(0)->info();
    QVERIFY(second.isValid() && second.id() != first.id());
    QTRY_VERIFY_WITH_TIMEOUT(offersPointsOf(*core, second.id()), kReAddWaitMs);
    // Nothing of the removed connection is offered any more.
    QVERIFY(!offersPointsOf(*core, first.id()));

    // The next file goes to the connection as its row says, and arrives.
    QCOMPARE(submitFile(*core, makeFile(QStringLiteral("second.pdf"))), kReAddPointShown);
    QCOMPARE(QSettings().value(QStringLiteral("Default/last used submit point")).toString(),
             QStringLiteral("127.0.0.1:%1:1:SP1").arg(server.port()));
    QTRY_COMPARE_WITH_TIMEOUT(arrivedNames(server), (QStringList {QStringLiteral("first.pdf"), QStringLiteral("second.pdf")}),
                              kReAddWaitMs);

    // With the server away the third waits, stored for the next start, and "-" counts it (No keeps it).
    takeDown(server);
    QTRY_VERIFY_WITH_TIMEOUT(!ServerProxy::instance()->isConnected(second.id()), kReAddWaitMs);
    const QString third = makeFile(QStringLiteral("third.pdf"));
    QCOMPARE(submitFile(*core, third), kReAddPointShown);
    QCOMPARE(ServerProxy::instance()->pendingWorkCount(second.id()), 1);
    QCOMPARE(storedSubmissionPaths(), QStringList {third});
    QString asked;
    driver.onNextModal([&](QWidget*) {
        clickConnectionRow(list, 0);
        QTest::mouseClick(connections->findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
        QTest::mouseClick(connections->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        asked = box->text();
        box->button(QMessageBox::No)->click();
    });
    core->actions()->connectionsAction()->trigger();
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(asked.contains(QLatin1String("not sent yet: 1.")), qPrintable(asked));
    QCOMPARE(list.topLevelItemCount(), 1);

    // The next start, with the server back, sends it.
    fixture.stop();
    QCOMPARE(storedSubmissionPaths(), QStringList {third});
    QCOMPARE(QSettings().value(QStringLiteral("Connections/0/port")).toInt(), server.port());
    server.faults().clear();
    QVERIFY(ClientCoreTest::listedConnection(*fixture.startOverRealEngine()).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(arrivedNames(server).value(2), QStringLiteral("third.pdf"), kReAddWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(storedSubmissionPaths().isEmpty(), kReAddWaitMs);
    fixture.stop();
    QCOMPARE(arrivedNames(server).size(), 3);
}

QTEST_MAIN(tst_ReAddedConnection)
#include "tst_ReAddedConnection.moc"
