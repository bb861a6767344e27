// The processing dialog through the real engine while the job's server is stopped as a process is
// (it takes connections and answers nothing) and then continued: the question of who holds the
// job's lock fails, which leaves the lock unknown, never free. Process stays off until the server,
// back, answers that nobody else holds the job; a job another user holds is never offered, also
// when the user picks another route and back meanwhile.
#include "ProcessingTestSupport.h"

#include "Client/Processing/ProcessingDialog.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/ServerProcess.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using ClientLib09::ServerProxy;
using GuiTest::ModalDialogDriver;
using ProcessingTest::part;

namespace {

constexpr int kPausedWaitMs = 60000;
const QString kPausedUser = QStringLiteral("operator");
const QString kAnotherUser = QStringLiteral("mallory (192.0.2.7)");

// A server of one alert job "P1" ("p1.pdf"), routed "Approved" or "Rejected", held by `lockOwner`
// (empty: free).
QByteArray pausedServerFixture(const QString& lockOwner)
{
    return QStringLiteral(R"({"status": {"serverName": "Paused"},
        "users": [{"name": "operator", "password": "secret"}],
        "jobs": [{"prefix": "P1", "name": "p1.pdf", "type": 6, "alert": true, "flowId": "1", "flowName": "Flow 1",
                  "pointId": "CP1", "pointName": "Check point 1", "checkPointName": "Check point 1",
                  "userName": "operator", "lockOwner": "%1",
                  "pushConnections": [{"id": "P1-1", "name": "Approved"}, {"id": "P1-2", "name": "Rejected"}]}]})")
        .arg(lockOwner)
        .toUtf8();
}

QString noteBesideProcess(QWidget* dialog)
{
    const auto* note = part<QLabel>(dialog, "ProcessReason");
    return note && note->isVisible() ? note->text() : QString();
}

} // namespace

class tst_ProcessingPausedServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        // A call waits two seconds with nothing moving before it fails; the controller checks often.
        useHungServerTimings(200, 2, 200);
    }
    void cleanupTestCase() { ServerProxy::destroyInstance(); }

    void lockAskedAgainWhenTheServerIsBack_data();
    void lockAskedAgainWhenTheServerIsBack();
};

void tst_ProcessingPausedServer::lockAskedAgainWhenTheServerIsBack_data()
{
    QTest::addColumn<QString>("lockOwner");
    QTest::newRow("free") << QString();
    QTest::newRow("held by another user") << kAnotherUser;
}

// The server is stopped before the dialog opens: its lock question fails, and Process stays off.
// The server continues: the dialog asks again by itself; a free job can be processed then, a job
// another user holds cannot, not even after the user picked another route and back.
void tst_ProcessingPausedServer::lockAskedAgainWhenTheServerIsBack()
{
    QFETCH(QString, lockOwner);
    TorvexTestServer::ServerProcess server(QStringLiteral(TEST_SERVER_PROGRAM));
    QString error;
    QVERIFY2(server.start(pausedServerFixture(lockOwner), &error), qPrintable(error));
    ServerProxy* engine = ServerProxy::instance();
    const ulong id =
        engine->addConnection(kPausedUser, QStringLiteral("secret"), QStringLiteral("127.0.0.1"), server.port(), false, true)
            .id();
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(id), kPausedWaitMs);
    TorvexTestServer::JobFixture fixture =
        ProcessingTest::alertJob(QStringLiteral("P1"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false);
    fixture.lockOwner = lockOwner;
    const JobInfo09 job = ProcessingTest::jobRecord(fixture, id, QStringLiteral("Paused"));
    if (!server.pause())
        QSKIP("This system cannot stop a process");

    // A lock that no answer told is in use by nobody known: no box says otherwise.
    const GuiTest::BoxesShown boxes;
    Client09::ProcessingDialog dialog;
    auto* process = part<QPushButton>(&dialog, "ProcessButton");
    bool everOn = false;
    QString lastNote;
    // Longer than the checks may take together.
    ModalDialogDriver driver(4 * kPausedWaitMs);
    driver.onNextModal([&](QWidget*) {
        // The run ends when the checks do, whatever they found.
        const auto cancel = qScopeGuard([&] { part<QPushButton>(&dialog, "CancelButton")->click(); });
        // Process is looked at at every turn of the event loop.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] { everOn = everOn || process->isEnabled(); });
        watch.start(0);
        auto* route = part<QComboBox>(&dialog, "RouteChoice");
        route->setCurrentIndex(0);
        // The question fails with the calls' bound, and the server is found not responding.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.awaitsLockAnswers() && !engine->isConnected(id), kPausedWaitMs);
        QVERIFY(!process->isEnabled());
        QVERIFY(!noteBesideProcess(&dialog).isEmpty());

        QVERIFY(server.resume());
        QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(id), kPausedWaitMs);
        if (lockOwner.isEmpty()) {
            // Asked again by the dialog, without the user doing anything.
            QTRY_VERIFY_WITH_TIMEOUT(process->isEnabled(), kPausedWaitMs);
        } else {
            // The issue's way: another route and back.
            route->setCurrentIndex(1);
            route->setCurrentIndex(0);
            const QString inUse = QStringLiteral("\"p1.pdf\" is in use by %1.").arg(kAnotherUser);
            QTRY_VERIFY_WITH_TIMEOUT(everOn || noteBesideProcess(&dialog) == inUse, kPausedWaitMs);
            QVERIFY(!everOn);
            QCOMPARE(noteBesideProcess(&dialog), inUse);
        }
        lastNote = noteBesideProcess(&dialog);
    });
    dialog.executeDialog({job});
    QVERIFY(engine->removeConnection(id));
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(everOn, lockOwner.isEmpty());
    QCOMPARE(lastNote.isEmpty(), lockOwner.isEmpty());
}

QTEST_MAIN(tst_ProcessingPausedServer)
#include "tst_ProcessingPausedServer.moc"
