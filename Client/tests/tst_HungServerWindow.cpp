// The client over the real engine with a server that stops answering (the test server paused as a
// process stopped by the system): its row in the connections dialog says "Server not responding",
// and removing or disabling the connection there, or quitting the client, never keeps the window's
// event loop waiting while a call to that server is on the wire. Runs in a keyring session (the
// connection list reads the password from the credential store).
#include "ClientCoreFixture.h"
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/EventLoopWatch.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using TorvexTestServer::TestServer;

namespace {

const QString kHungUser = QStringLiteral("operator");
const QString kHungPassword = QStringLiteral("secret");
constexpr int kHungWindowWaitMs = 30000;
// Far below any wait on the server here (each call waits up to four seconds), with room for a
// loaded machine.
constexpr qint64 kHungWindowAtOnceMs = 1000;

} // namespace

class tst_HungServerWindow : public QObject
{
    Q_OBJECT

private slots:
    void leavingAHungServerKeepsTheWindowTurning_data();
    void leavingAHungServerKeepsTheWindowTurning();
};

void tst_HungServerWindow::leavingAHungServerKeepsTheWindowTurning_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("remove") << QStringLiteral("remove");
    QTest::newRow("disable") << QStringLiteral("disable");
    QTest::newRow("quit") << QStringLiteral("quit");
}

void tst_HungServerWindow::leavingAHungServerKeepsTheWindowTurning()
{
    QFETCH(QString, action);
    // A probe waits long enough for one to be surely on the wire when the user acts.
    useHungServerTimings(200, 4, 200);
    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    TestServer server(TorvexTestServer::FixtureBuilder().user(kHungUser, kHungPassword).build());
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kHungUser, kHungPassword));
    Client09::ClientCore* core = fixture.startOverRealEngine();
    ConnectionInfo connection = ClientCoreTest::listedConnection(*core);
    QVERIFY(connection.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kHungWindowWaitMs);

    Client09::ConnectionDialog* dialog = core->connectionDialog();
    Client09::ConnectionView& list = *dialog->connectionView();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    server.pause();
    // The open dialog refreshes its rows every second.
    const auto rowSays = [&list](const QString& text) {
        return list.topLevelItemCount() == 1 && list.topLevelItem(0)->toolTip(0).contains(text);
    };
    QTRY_VERIFY_WITH_TIMEOUT(rowSays(QStringLiteral("Server not responding")), kHungWindowWaitMs);
    QVERIFY(!connection.isConnected());
    // The next try is on the wire.
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnecting(), kHungWindowWaitMs);

    const QPoint row = list.visualItemRect(list.topLevelItem(0)).center();
    QElapsedTimer taken;
    qint64 longestMs = 0;
    if (action == QLatin1String("quit")) {
        taken.start();
        fixture.stop();
        longestMs = taken.elapsed();
    } else {
        GuiTest::EventLoopWatch watch;
        QTimer::singleShot(50, dialog, [&] {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
            if (action == QLatin1String("remove"))
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
            else
                QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
        });
        QTest::qWait(1000);
        longestMs = watch.longestMs();
        if (action == QLatin1String("remove")) {
            QCOMPARE(list.topLevelItemCount(), 0);
            QVERIFY(!connection.isValid());
        } else {
            QVERIFY(!connection.isEnabled());
        }
    }
    QVERIFY2(longestMs < kHungWindowAtOnceMs, qPrintable(QStringLiteral("%1 ms").arg(longestMs)));
    server.resume();
}

QTEST_MAIN(tst_HungServerWindow)
#include "tst_HungServerWindow.moc"
