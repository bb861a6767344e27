// The client over the real engine while servers keep their answers: Process on a job (the
// processing dialog asks who holds the job's lock), the messages pane's Refresh and a search's
// count, two servers paused as processes are, and a host name whose look-up is slow. The window's
// event loop is timed all the while: it never waits more than 100 ms for anything.
#include "ClientCoreFixture.h"
#include "ProcessingTestSupport.h"

#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "tests/GuiTestSupport/EventLoopWatch.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/ServerProcess.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using Client09::ClientCore;
using GuiTest::EventLoopWatch;
using GuiTest::kLongestTurnMs;
using GuiTest::ModalDialogDriver;
using ProcessingTest::ConnectedServer;
using TorvexTestServer::FixtureBuilder;

namespace {

constexpr int kWaitMs = 60000;
// How long the slow servers and look-ups here keep each answer (paused servers: their bound, 3 s):
// far beyond the longest turn the window may take.
constexpr int kSlowAnswerMs = int(3 * GuiTest::kLongestTurnMs);
const QString kSlowName = QStringLiteral("slow-lookup.torvex.test");

QString reasonBesideProcess(QWidget* dialog)
{
    const auto* note = ProcessingTest::part<QLabel>(dialog, "ProcessReason");
    return note && note->isVisible() ? note->text() : QString();
}

QList<TorvexTestServer::LogMessageFixture> logMessages(int count, const QString& server)
{
    return FixtureBuilder().serverName(server).generateLogMessages(count).build().logMessages;
}

// How many of `count` generated log messages the messages pane loads: the generator takes eight
// types in turn, the first five of which the pane shows.
int shownOf(int count)
{
    return count / 8 * 5 + qMin(count % 8, 5);
}

} // namespace

class tst_WindowWaitsForNoServer : public QObject
{
    Q_OBJECT

    Client09::JobsPane* pane() const { return ClientCore::jobsPane(); }
    Client09::MessagePane* messages() const { return ClientCore::messagePane(); }
    Client09::ClientActions* actions() const { return m_fixture->core()->actions(); }
    QAbstractItemModel* rows() const { return qobject_cast<QAbstractItemView*>(pane()->widget(1))->model(); }
    bool listed(const QString& id) const
    {
        for (int row = 0; row < rows()->rowCount(); ++row) {
            if (rows()->index(row, 0).data(Client09::JobIdRole).toString() == id)
                return true;
        }
        return false;
    }
    // Selects the job's row alone, as a click does, and presses Process.
    void process(const QString& id)
    {
        auto* view = qobject_cast<QAbstractItemView*>(pane()->widget(1));
        for (int row = 0; row < rows()->rowCount(); ++row) {
            const QModelIndex index = rows()->index(row, 0);
            if (index.data(Client09::JobIdRole).toString() == id)
                view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        QVERIFY(actions()->processJobAction()->isEnabled());
        actions()->processJobAction()->trigger();
    }
    // Process on the job while its lock is not known yet: the dialog says it is checking and keeps
    // Process off; Cancel returns at once. How long Cancel took, in milliseconds.
    qint64 processThenCancelWhileChecking(const QString& id, const QString& name)
    {
        ModalDialogDriver driver(kWaitMs);
        QString reason;
        bool processOn = true;
        QElapsedTimer cancelled;
        driver.onNextModal([&](QWidget* dialog) {
            QVERIFY(qobject_cast<Client09::ProcessingDialog*>(dialog));
            reason = reasonBesideProcess(dialog);
            processOn = ProcessingTest::part<QPushButton>(dialog, "ProcessButton")->isEnabled();
            cancelled.start();
            QTest::mouseClick(ProcessingTest::part<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
        });
        process(id);
        const qint64 taken = cancelled.isValid() ? cancelled.elapsed() : -1;
        [&] { GUITEST_VERIFY_DRIVER(driver); }();
        [&] { QCOMPARE(reason, QStringLiteral("Checking whether \"%1\" is in use...").arg(name)); }();
        [&] { QVERIFY(!processOn); }();
        return taken;
    }
    void showMessages()
    {
        m_fixture->core()->window()->show();
        actions()->messagesViewAction()->trigger();
    }
    GuiLib::BasicLogModel& logModel() const { return *messages()->clientLogModel(); }
    // The messages shown of these servers.
    int shownFrom(const QList<ulong>& servers) const
    {
        int count = 0;
        for (int row = 0; row < logModel().rowCount(); ++row) {
            const QModelIndex index = logModel().index(row, 0);
            count += servers.contains(index.data(GuiLib::LogRoles::Record).value<LogRecord>().serverId) ? 1 : 0;
        }
        return count;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void processWhileTheLockAnswerIsSlow();
    void messagesRefreshAndCountWhileTheLogAnswersAreSlow();
    void twoPausedServers();
    void slowNameLookup();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
};

void tst_WindowWaitsForNoServer::initTestCase()
{
    useFastTimings();
    m_fixture = std::make_unique<ClientCoreTest::Fixture>();
    ClientCoreTest::clearSettings();
    QSettings().setValue(QStringLiteral("Workspace/JobsView/ViewMode"), int(Client09::TableMode));
    QSettings().setValue(QStringLiteral("Messages/IsCardView"), false);
    // One window for all: each test's connections go at its end.
    m_fixture->startOverRealEngine();
}

void tst_WindowWaitsForNoServer::cleanupTestCase()
{
    useHostLookup(nullptr);
    m_fixture.reset();
}

// The lock's answer takes seconds: Process shows the dialog at once, checking, and Cancel returns
// at once; the answer that comes afterwards shows nothing and changes nothing.
void tst_WindowWaitsForNoServer::processWhileTheLockAnswerIsSlow()
{
    ConnectedServer server(QStringLiteral("Slow locks"), {ProcessingTest::alertJob(QStringLiteral("J1"), {QStringLiteral("Approved")}, false)});
    QString error;
    QVERIFY2(server.start(&error), qPrintable(error));
    const JobInfo09 job = server.job(QStringLiteral("J1"));
    QTRY_VERIFY_WITH_TIMEOUT(listed(job.id), kWaitMs);
    server.server().faults().setDelay(QStringLiteral("GetJobLockStatus"), kSlowAnswerMs * 2);

    const GuiTest::BoxesShown boxes;
    const EventLoopWatch watch;
    const qint64 cancelMs = processThenCancelWhileChecking(job.id, job.name);
    QVERIFY2(cancelMs >= 0 && cancelMs < kLongestTurnMs, qPrintable(QString::number(cancelMs)));
    // The answer comes after the run ended.
    QTRY_VERIFY_WITH_TIMEOUT(server.server().journal().callCount(QStringLiteral("GetJobLockStatus")) >= 1, kWaitMs);
    QTest::qWait(kSlowAnswerMs * 2 + 500);
    QVERIFY2(watch.longestMs() < kLongestTurnMs, qPrintable(QStringLiteral("%1 ms").arg(watch.longestMs())));
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(!m_fixture->core()->processingDialog()->isVisible());
    QVERIFY(server.server().journal().lockChanges().isEmpty());
    QVERIFY(server.server().journal().pushes().isEmpty());
}

// One server answers its log questions slowly: Refresh shows the other's messages while it waits,
// says newer messages are loading, and a second Refresh does not ask it again; a search's count
// waits for it without holding the window, and Abort ends the search at once.
void tst_WindowWaitsForNoServer::messagesRefreshAndCountWhileTheLogAnswersAreSlow()
{
    ConnectedServer fast(QStringLiteral("Fast"), {});
    ConnectedServer slow(QStringLiteral("Slow"), {});
    fast.server().updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages = logMessages(20, QStringLiteral("Fast")); });
    slow.server().updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages = logMessages(30, QStringLiteral("Slow")); });
    QString error;
    QVERIFY2(fast.start(&error), qPrintable(error));
    QVERIFY2(slow.start(&error), qPrintable(error));
    showMessages();
    slow.server().faults().setDelay(QStringLiteral("GetLogData09"), kSlowAnswerMs);

    const QList<ulong> both {fast.connectionId(), slow.connectionId()};
    const EventLoopWatch watch;
    messages()->refreshAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(shownFrom({fast.connectionId()}) == shownOf(20), kWaitMs);
    QCOMPARE(shownFrom({slow.connectionId()}), 0);
    QVERIFY(logModel().isLoading());
    // The window's first connection (to "localhost", where no server listens) is named too.
    QTRY_VERIFY_WITH_TIMEOUT(messages()->statusLabel()->text().contains(QStringLiteral("; loading newer messages...")), kWaitMs);
    const int slowAsked = slow.server().journal().callCount(QStringLiteral("GetLogData09"));
    messages()->refreshAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!logModel().isLoading(), kWaitMs);
    QCOMPARE(shownFrom(both), shownOf(20) + shownOf(30));
    // The second Refresh asked the slow server nothing while its question was open.
    QVERIFY(slow.server().journal().callCount(QStringLiteral("GetLogData09")) <= slowAsked + 4);
    QTRY_VERIFY_WITH_TIMEOUT(!messages()->statusLabel()->text().contains(QStringLiteral("loading")), kWaitMs);

    // A search: its count is asked of both servers first.
    m_fixture->core()->window()->searchWidget()->lineEdit()->setText(QStringLiteral("job"));
    QTRY_VERIFY_WITH_TIMEOUT(messages()->searchAllAction()->isEnabled(), kWaitMs);
    const int countsBefore = slow.server().journal().callCount(QStringLiteral("GetLogData09"));
    messages()->searchAllAction()->trigger();
    QCOMPARE(logModel().state(), int(GuiLib::BasicLogModel::Searching));
    // Its id range answered (the server records a question as it answers it), then its count is
    // asked: Abort is offered meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(slow.server().journal().callCount(QStringLiteral("GetLogData09")) >= countsBefore + 2, kWaitMs);
    QTest::qWait(300);
    QVERIFY(messages()->searchAllAction()->isEnabled());
    QCOMPARE(messages()->searchAllAction()->text(), QStringLiteral("Abort"));
    QElapsedTimer aborted;
    aborted.start();
    messages()->searchAllAction()->trigger();
    QCOMPARE(logModel().state(), int(GuiLib::BasicLogModel::RecentMessages));
    QVERIFY2(aborted.elapsed() < kLongestTurnMs, qPrintable(QString::number(aborted.elapsed())));
    QCOMPARE(shownFrom(both), shownOf(20) + shownOf(30));
    QTest::qWait(kSlowAnswerMs + 500);
    QCOMPARE(logModel().state(), int(GuiLib::BasicLogModel::RecentMessages));
    slow.server().faults().setDelay(QStringLiteral("GetLogData09"), 0);
    QVERIFY2(watch.longestMs() < kLongestTurnMs, qPrintable(QStringLiteral("%1 ms").arg(watch.longestMs())));
}

// Two servers stopped as processes (no answer, no end): Refresh and Process ask both and wait for
// them, the window does not.
void tst_WindowWaitsForNoServer::twoPausedServers()
{
    // Calls wait three seconds with nothing moving before they fail: far longer than a turn.
    useHungServerTimings(200, 3, 2);
    QList<std::shared_ptr<TorvexTestServer::ServerProcess>> servers;
    QList<ulong> ids;
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    for (const QString& prefix : {QStringLiteral("P1"), QStringLiteral("P2")}) {
        const QByteArray fixture = QStringLiteral(R"({"users": [{"name": "operator", "password": "secret"}],
            "logMessages": {"count": 10},
            "jobs": [{"prefix": "%1", "name": "%2.pdf", "type": 6, "alert": true, "flowId": "1", "flowName": "Flow 1",
                      "pointId": "CP1", "pointName": "Check point 1", "checkPointName": "Check point 1",
                      "userName": "operator", "pushConnections": [{"id": "%1-1", "name": "Approved"}]}]})")
                                       .arg(prefix, prefix.toLower())
                                       .toUtf8();
        auto server = std::make_shared<TorvexTestServer::ServerProcess>(QStringLiteral(TEST_SERVER_PROGRAM));
        QString error;
        QVERIFY2(server->start(fixture, &error), qPrintable(error));
        servers << server;
        ids << engine->addConnection(QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"),
                                     server->port(), false, true)
                   .id();
    }
    const QString first = QStringLiteral("%1_P1").arg(ids.first());
    QTRY_VERIFY_WITH_TIMEOUT(listed(first) && listed(QStringLiteral("%1_P2").arg(ids.last())), kWaitMs);
    showMessages();
    QVERIFY(messages()->refreshAction()->isEnabled());
    messages()->refreshAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(shownFrom(ids) == 2 * shownOf(10) && !logModel().isLoading(), kWaitMs);
    for (const auto& server : std::as_const(servers)) {
        if (!server->pause())
            QSKIP("This system cannot stop a process");
    }

    const EventLoopWatch watch;
    messages()->refreshAction()->trigger();
    QVERIFY(logModel().isLoading());
    const qint64 cancelMs = processThenCancelWhileChecking(first, QStringLiteral("p1.pdf"));
    QVERIFY2(cancelMs >= 0 && cancelMs < kLongestTurnMs, qPrintable(QString::number(cancelMs)));
    // Both servers' questions fail with the calls' bound; the rows shown stay.
    QTRY_VERIFY_WITH_TIMEOUT(!logModel().isLoading(), kWaitMs);
    QCOMPARE(shownFrom(ids), 2 * shownOf(10));
    QVERIFY2(watch.longestMs() < kLongestTurnMs, qPrintable(QStringLiteral("%1 ms").arg(watch.longestMs())));
    for (const auto& server : std::as_const(servers))
        QVERIFY(server->resume());
    for (const ulong id : std::as_const(ids))
        engine->removeConnection(id);
    useFastTimings();
}

// The server's host name takes two seconds to look up: the engine looks it up off the window's
// thread, once, and keeps the address while connects to it work; a failed connect has it looked
// up again.
void tst_WindowWaitsForNoServer::slowNameLookup()
{
    // The test's own name, slow to look up; no other name resolves meanwhile.
    const auto lookups = std::make_shared<std::atomic<int>>(0);
    const auto onTheWindowsThread = std::make_shared<std::atomic<int>>(0);
    QThread* const window = QThread::currentThread();
    useHostLookup([lookups, onTheWindowsThread, window](const QString& host) -> QList<QHostAddress> {
        if (host != kSlowName)
            return {};
        ++*lookups;
        if (QThread::currentThread() == window)
            ++*onTheWindowsThread;
        QThread::msleep(2000);
        return {QHostAddress(QHostAddress::LocalHost)};
    });
    TorvexTestServer::TestServer server(FixtureBuilder()
                                            .user(QStringLiteral("operator"), QStringLiteral("secret"))
                                            .job(ProcessingTest::alertJob(QStringLiteral("N1"), {QStringLiteral("Approved")}, false))
                                            .generateLogMessages(10)
                                            .build());
    QVERIFY(server.start());
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    const EventLoopWatch watch;
    const ulong id = engine->addConnection(QStringLiteral("operator"), QStringLiteral("secret"), kSlowName, server.port(), false, true).id();
    const QString job = QStringLiteral("%1_N1").arg(id);
    QTRY_VERIFY_WITH_TIMEOUT(listed(job), kWaitMs);
    showMessages();
    messages()->refreshAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(shownFrom({id}) == shownOf(10) && !logModel().isLoading(), kWaitMs);
    {
        ModalDialogDriver driver(kWaitMs);
        driver.onNextModal([](QWidget* dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(reasonBesideProcess(dialog).isEmpty(), kWaitMs);
            QTest::mouseClick(ProcessingTest::part<QPushButton>(dialog, "CancelButton"), Qt::LeftButton);
        });
        process(job);
        GUITEST_VERIFY_DRIVER(driver);
    }
    QVERIFY2(watch.longestMs() < kLongestTurnMs, qPrintable(QStringLiteral("%1 ms").arg(watch.longestMs())));
    // Kept for reuse: the connect, its checks, the job and log queries all went to the one address.
    QCOMPARE(lookups->load(), 1);
    QCOMPARE(onTheWindowsThread->load(), 0);

    // The server goes: a connect to the kept address fails, and the next one looks the name up again.
    const quint16 port = server.port();
    server.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isConnected(id), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(lookups->load() >= 2, kWaitMs);
    QCOMPARE(onTheWindowsThread->load(), 0);
    QVERIFY(port != 0);
    engine->removeConnection(id);
    useHostLookup(nullptr);
}

QTEST_MAIN(tst_WindowWaitsForNoServer)
#include "tst_WindowWaitsForNoServer.moc"
