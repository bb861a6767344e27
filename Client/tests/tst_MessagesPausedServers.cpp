// The messages pane in the main window through the real engine while its servers are stopped as
// processes are (they take connections and answer nothing) and then continued. A server whose
// question fails delivered nothing, and the pane says which did not answer; a first load that no
// server answered ends, not loaded, and never reads as an empty success ("Showing 0 messages out
// of 0 since" with no date). A server that comes back is asked again without the user's Refresh.
#include "ClientCoreFixture.h"

#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/MessagesPane/MsgTableView.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "tests/TorvexTestServer/ServerProcess.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <memory>

using Client09::ClientCore;

namespace {

constexpr int kPausedLogWaitMs = 60000;
constexpr int kMessagesEach = 10;
// Of kMessagesEach generated messages the pane shows those of the first five of eight types.
constexpr int kShownEach = kMessagesEach / 8 * 5 + qMin(kMessagesEach % 8, 5);

// A server named `name` with kMessagesEach log messages, connected through the engine.
struct LogServer
{
    explicit LogServer(const QString& serverName)
        : name(serverName)
        , process(QStringLiteral(TEST_SERVER_PROGRAM))
    {
    }

    bool start(QString* error)
    {
        const QByteArray fixture = QStringLiteral(R"({"status": {"serverName": "%1"},
            "users": [{"name": "operator", "password": "secret"}], "logMessages": {"count": %2}})")
                                       .arg(name)
                                       .arg(kMessagesEach)
                                       .toUtf8();
        if (!process.start(fixture, error))
            return false;
        id = ClientLib09::ServerProxy::instance()
                 ->addConnection(QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"),
                     process.port(), false, true)
                 .id();
        return true;
    }

    QString name;
    TorvexTestServer::ServerProcess process;
    ulong id = 0;
};

} // namespace

class tst_MessagesPausedServers : public QObject
{
    Q_OBJECT

    Client09::MessagePane* pane() const { return ClientCore::messagePane(); }
    GuiLib::BasicLogModel& logModel() const { return *pane()->clientLogModel(); }
    QString statusLine() const { return pane()->statusLabel()->text(); }
    // The text the empty messages table shows.
    QString emptyViewText() const
    {
        const auto* proxy = qobject_cast<const Client09::MessageFilterModel*>(pane()->findChild<Client09::MsgTableView*>()->model());
        return proxy ? proxy->emptyViewText() : QString();
    }
    int shownFrom(ulong server) const
    {
        int count = 0;
        for (int row = 0; row < logModel().rowCount(); ++row)
            count += logModel().index(row, 0).data(GuiLib::LogRoles::Record).value<LogRecord>().serverId == server ? 1 : 0;
        return count;
    }
    // Starts the servers, waits until the engine is connected to each, and shows the messages view.
    void startAndShow(const QList<LogServer*>& servers)
    {
        for (LogServer* server : servers) {
            QString error;
            QVERIFY2(server->start(&error), qPrintable(error));
        }
        for (LogServer* server : servers)
            QTRY_VERIFY_WITH_TIMEOUT(ClientLib09::ServerProxy::instance()->isConnected(server->id), kPausedLogWaitMs);
        m_fixture->core()->window()->show();
        m_fixture->core()->actions()->messagesViewAction()->trigger();
    }
    // Every text the status line shows from now on, as looked at at every turn of the event loop.
    void watchStatusLine()
    {
        m_statusLines.clear();
        m_statusWatch = std::make_unique<QTimer>();
        connect(m_statusWatch.get(), &QTimer::timeout, this, [this] { m_statusLines.insert(statusLine()); });
        m_statusWatch->start(0);
    }
    // The status texts seen that tell a count "since" with no date after it.
    QStringList undatedSinceLines() const
    {
        static const QRegularExpression undated(QStringLiteral("since\\s*(;|$)"));
        QStringList found;
        for (const QString& line : m_statusLines) {
            if (undated.match(line).hasMatch())
                found << line;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        // A call waits two seconds with nothing moving before it fails; the controller checks often.
        useHungServerTimings(200, 2, 200);
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
    }
    void init()
    {
        ClientCoreTest::clearSettings();
        QSettings().setValue(QStringLiteral("Messages/IsCardView"), false);
        m_fixture->startOverRealEngine();
    }
    void cleanup()
    {
        m_statusWatch.reset();
        m_fixture->stop();
    }
    void cleanupTestCase()
    {
        m_fixture.reset();
        useFastTimings();
    }

    void aFirstLoadThatNoServerAnswersEndsAndIsAskedAgain();
    void aServerThatDidNotAnswerIsNamedAndAskedAgain();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
    std::unique_ptr<QTimer> m_statusWatch;
    QSet<QString> m_statusLines;
};

// Every server of the first load is stopped: the load ends once each question failed, the pane and
// its status line name the servers that did not answer, and nothing counts as loaded. The servers
// continue: their messages come without a Refresh.
void tst_MessagesPausedServers::aFirstLoadThatNoServerAnswersEndsAndIsAskedAgain()
{
    LogServer north(QStringLiteral("North"));
    LogServer south(QStringLiteral("South"));
    startAndShow({&north, &south});
    for (LogServer* server : {&north, &south}) {
        if (!server->process.pause())
            QSKIP("This system cannot stop a process");
    }
    watchStatusLine();
    m_fixture->core()->messagePane()->refreshAction()->trigger();
    QVERIFY(logModel().isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!logModel().isLoading(), kPausedLogWaitMs);
    QCOMPARE(logModel().state(), int(GuiLib::BasicLogModel::NotLoaded));
    const QString told = statusLine();
    QVERIFY2(told.startsWith(QStringLiteral("No server answered (")) && told.contains(QStringLiteral("North"))
            && told.contains(QStringLiteral("South")),
        qPrintable(told));
    QCOMPARE(emptyViewText(), told);

    for (LogServer* server : {&north, &south})
        QVERIFY(server->process.resume());
    QTRY_VERIFY_WITH_TIMEOUT(shownFrom(north.id) == kShownEach && shownFrom(south.id) == kShownEach, kPausedLogWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!logModel().isLoading(), kPausedLogWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(statusLine().startsWith(QStringLiteral("Showing %1 messages").arg(2 * kShownEach)), kPausedLogWaitMs);
    QVERIFY2(!statusLine().contains(QStringLiteral("North")) && !statusLine().contains(QStringLiteral("South")),
        qPrintable(statusLine()));
    QCOMPARE(undatedSinceLines(), QStringList());
}

// One server answers, the other is stopped: the first's messages show and the status line names
// the second as not answering; continued, it is asked again and its messages join the others.
void tst_MessagesPausedServers::aServerThatDidNotAnswerIsNamedAndAskedAgain()
{
    LogServer north(QStringLiteral("North"));
    LogServer south(QStringLiteral("South"));
    startAndShow({&north, &south});
    if (!south.process.pause())
        QSKIP("This system cannot stop a process");
    watchStatusLine();
    m_fixture->core()->messagePane()->refreshAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!logModel().isLoading(), kPausedLogWaitMs);
    QCOMPARE(shownFrom(north.id), kShownEach);
    QCOMPARE(shownFrom(south.id), 0);
    QTRY_VERIFY_WITH_TIMEOUT(statusLine().contains(QStringLiteral("no answer from ")), kPausedLogWaitMs);
    QVERIFY2(statusLine().contains(QStringLiteral("South")) && !statusLine().contains(QStringLiteral("North")),
        qPrintable(statusLine()));

    QVERIFY(south.process.resume());
    QTRY_VERIFY_WITH_TIMEOUT(shownFrom(south.id) == kShownEach, kPausedLogWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!statusLine().contains(QStringLiteral("South")), kPausedLogWaitMs);
    QCOMPARE(shownFrom(north.id), kShownEach);
    QCOMPARE(undatedSinceLines(), QStringList());
}

QTEST_MAIN(tst_MessagesPausedServers)
#include "tst_MessagesPausedServers.moc"
