// The client over the real engine with a server that stops answering (the test server paused as a
// process stopped by the system): its row in the connections dialog says "Server not responding",
// and removing or disabling the connection there, or quitting the client, never keeps the window's
// event loop waiting while a call to that server is on the wire, nor while an upload to it opens
// its connection (a connect the server's machine leaves unanswered, a look-up of the server's name
// that takes long: neither can be cut). Runs in a keyring session (the connection list reads the
// password from the credential store); run it under the asan preset too.
#include "ClientCoreFixture.h"
#include "ConnectionsBench.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientCore.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/EventLoopWatch.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

using TorvexTestServer::TestServer;

namespace {

const QString kHungUser = QStringLiteral("operator");
const QString kHungPassword = QStringLiteral("secret");
constexpr int kHungWindowWaitMs = 30000;
// Far below any wait on the server here (each call waits up to four seconds), with room for a
// loaded machine.
constexpr qint64 kHungWindowAtOnceMs = 1000;
// How long an upload's connect, or a look-up of the server's name, is held: far beyond the longest
// turn the window may take.
constexpr int kHungWindowHeldSeconds = 4;
static_assert(kHungWindowHeldSeconds * 1000 >= 3 * GuiTest::kLongestTurnMs);
// A name of the test's own, which its look-up resolves to this machine.
const QString kHungWindowHost = QStringLiteral("hung-window.torvex.test");

// Leaves the list's only connection as the user does, 50 ms from now, from the window's event
// loop: "remove" (a click on its row, then on Remove) or "disable" (a double click on its row).
void leaveFromTheList(const QString& action, Client09::ConnectionDialog* dialog)
{
    Client09::ConnectionView* list = dialog->connectionView();
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    QTimer::singleShot(50, dialog, [action, dialog, list, row] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        if (action == QLatin1String("remove"))
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("removeButton")), Qt::LeftButton);
        else
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    });
}

} // namespace

class tst_HungServerWindow : public QObject
{
    Q_OBJECT

private slots:
    void leavingAHungServerKeepsTheWindowTurning_data();
    void leavingAHungServerKeepsTheWindowTurning();
    void leavingWhileAnUploadOpensItsConnection_data();
    void leavingWhileAnUploadOpensItsConnection();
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
    useHungServerTimings(200, kHungWindowHeldSeconds, 200);
    // An end that waited on the connect on the wire would wait until the probe's bound ended it.
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    timings.closeGraceMs = kHungWindowWaitMs;
    ClientLib09::ConnectionTimings::setCurrent(timings);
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

    QElapsedTimer taken;
    qint64 longestMs = 0;
    if (action == QLatin1String("quit")) {
        taken.start();
        fixture.stop();
        longestMs = taken.elapsed();
    } else {
        GuiTest::EventLoopWatch watch;
        leaveFromTheList(action, dialog);
        QTest::qWait(1000);
        longestMs = watch.longestMs();
        if (action == QLatin1String("remove")) {
            QCOMPARE(list.topLevelItemCount(), 0);
            QVERIFY(!connection.isValid());
        } else {
            QVERIFY(!connection.isEnabled());
        }
    }
    // The quit tears the whole window down, which a loaded machine makes slow: it is judged against the
    // held connect's own bound, which it would have reached had it waited on the server.
    const qint64 boundMs = action == QLatin1String("quit") ? kHungWindowHeldSeconds * 1000 : kHungWindowAtOnceMs;
    QVERIFY2(longestMs < boundMs, qPrintable(QStringLiteral("%1 ms").arg(longestMs)));
    server.resume();
}

void tst_HungServerWindow::leavingWhileAnUploadOpensItsConnection_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("slowLookUp");
    for (const char* action : {"remove", "disable", "quit"}) {
        // The server's machine answers no connect: the upload's connect waits out its bound.
        QTest::addRow("%s, connect unanswered", action) << QString::fromLatin1(action) << false;
        // The server's name is to be looked up again (as after a connect that no address took), and
        // the upload's look-up takes long.
        QTest::addRow("%s, slow host look-up", action) << QString::fromLatin1(action) << true;
    }
}

// A submission is on its way to a server whose machine stopped answering, its upload opening its
// connection, when the user removes or disables the connection or quits: the window keeps turning
// (the quit ends within the end's own bound), the upload never reaches the server, even once the
// server answers again, and its submission is dropped with a removed connection (which asks first)
// and kept otherwise, as before.
void tst_HungServerWindow::leavingWhileAnUploadOpensItsConnection()
{
    QFETCH(QString, action);
    QFETCH(bool, slowLookUp);
    // No check or refresh reaches for the server meanwhile: it stays connected and its upload is
    // sent. The server's probe goes out while the held connect waits (a probe held as long); with
    // a slow look-up none does, or it would find the server gone before the upload tries again.
    useHungServerTimings(kHungWindowWaitMs, 20, slowLookUp ? kHungWindowWaitMs : 200);
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    timings.refreshSoonMs = kHungWindowWaitMs;
    timings.connectTimeoutSeconds = slowLookUp ? 1 : kHungWindowHeldSeconds;
    // The end of the process waits this long for what still runs, then leaves it.
    timings.closeGraceMs = 100;
    timings.shutdownWaitMs = 200;
    ClientLib09::ConnectionTimings::setCurrent(timings);
    // The name resolves at once until the server stops answering; from then on each look-up is held.
    const auto holding = std::make_shared<std::atomic<bool>>(false);
    const auto heldLookUps = std::make_shared<std::atomic<int>>(0);
    useHostLookup([holding, heldLookUps](const QString& host) -> QList<QHostAddress> {
        if (host != kHungWindowHost)
            return {};
        if (*holding) {
            ++*heldLookUps;
            QThread::sleep(kHungWindowHeldSeconds);
        }
        return {QHostAddress(QHostAddress::LocalHost)};
    });

    ClientCoreTest::Fixture fixture;
    ClientCoreTest::clearSettings();
    TestServer server(TorvexTestServer::FixtureBuilder().user(kHungUser, kHungPassword).build());
    QVERIFY(server.start());
    QVERIFY(ConnectionsTest::storeServerConnection(server.port(), kHungUser, kHungPassword,
        slowLookUp ? kHungWindowHost : QStringLiteral("127.0.0.1")));
    Client09::ClientCore* core = fixture.startOverRealEngine();
    ConnectionInfo connection = ClientCoreTest::listedConnection(*core);
    QVERIFY(connection.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), kHungWindowWaitMs);
    Client09::ConnectionDialog* dialog = core->connectionDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    server.pause();
    std::optional<UnansweredConnects> machine(std::in_place, server.port());
    if (!machine->full()) {
        machine.reset();
        server.resume();
        useHostLookup(nullptr);
        QSKIP("This system answers connects beyond a listener's backlog");
    }
    *holding = true;
    if (slowLookUp)
        forgetHostAddresses(kHungWindowHost);

    // As the submitting dialog hands a submission over: to the engine, and its placeholder to the
    // jobs pane, which owns the upload.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("brochure.pdf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF brochure") > 0);
    }
    ClientLib09::SubmitPointRecord point;
    point.serverId = int(connection.id());
    point.flowId = QStringLiteral("F1");
    point.pointId = QStringLiteral("P1");
    auto* progressor = new TransferProgressor;
    auto* upload = new TransferedFile(path, progressor);
    const QPointer<TransferedFile> uploadAlive(upload);
    const QList<JobInfo09> jobs {ClientLib09::ServerProxy::makeSubmitJobInfo(point, upload, progressor)};
    ClientLib09::ServerProxy::instance()->submitFiles(point, jobs);
    Client09::ClientCore::jobsPane()->addJobs(jobs);
    if (slowLookUp) {
        QTRY_VERIFY_WITH_TIMEOUT(*heldLookUps >= 1, kHungWindowWaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            upload->status() == TransferedFile::Sending || upload->status() == TransferedFile::SendingCompressed,
            kHungWindowWaitMs);
        // Its connection is being opened.
        QTest::qWait(100);
    }

    QElapsedTimer sinceLeft;
    qint64 longestMs = 0;
    QString asked;
    if (action == QLatin1String("quit")) {
        sinceLeft.start();
        fixture.stop();
        longestMs = sinceLeft.elapsed();
    } else {
        GuiTest::ModalDialogDriver driver(kHungWindowWaitMs);
        if (action == QLatin1String("remove")) {
            driver.onNextModal([&asked](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                asked = box->text();
                box->button(QMessageBox::Yes)->click();
            });
        }
        GuiTest::EventLoopWatch watch;
        sinceLeft.start();
        leaveFromTheList(action, dialog);
        QTest::qWait(300);
        // The server answers again: an upload that went on now would reach it.
        machine.reset();
        server.resume();
        // The upload's thread has ended, and its objects went with it; what was held ends too.
        QTRY_VERIFY_WITH_TIMEOUT(!uploadAlive, kHungWindowWaitMs);
        QTest::qWait(int(qMax<qint64>(0, (kHungWindowHeldSeconds + 1) * 1000 - sinceLeft.elapsed())));
        longestMs = watch.longestMs();
        GUITEST_VERIFY_DRIVER(driver);
        QVERIFY(Client09::ClientCore::jobsPane()->placeholders().isEmpty());
        QVERIFY(action == QLatin1String("remove") ? !connection.isValid() : !connection.isEnabled());
    }
    const qint64 boundMs = action == QLatin1String("quit") ? kHungWindowAtOnceMs : GuiTest::kLongestTurnMs;
    QVERIFY2(longestMs < boundMs, qPrintable(QStringLiteral("%1 ms").arg(longestMs)));
    if (action == QLatin1String("quit")) {
        machine.reset();
        server.resume();
        // What the end left running ends now that the server answers, the upload's objects with it.
        QTRY_VERIFY_WITH_TIMEOUT(!uploadAlive, kHungWindowWaitMs);
        QTest::qWait(kHungWindowHeldSeconds * 1000);
    }

    QCOMPARE(server.journal().callCount(QStringLiteral("SubmitFile08")), 0);
    QCOMPARE(storedSubmissionPaths(), action == QLatin1String("remove") ? QStringList() : QStringList {path});
    if (action == QLatin1String("remove"))
        QVERIFY2(!asked.isEmpty(), "The removal did not ask about the pending submission");
    useHostLookup(nullptr);
}

QTEST_MAIN(tst_HungServerWindow)
#include "tst_HungServerWindow.moc"
