#include "ConnectionTestSupport.h"
#include "GatewayRelay.h"

#include "ClientLib/Sources/ConnectionController.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServerConnection.h"


#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using TorvexTestServer::FaultKind;
using TorvexTestServer::Fixture;
using TorvexTestServer::JobFixture;
using TorvexTestServer::TestServer;

namespace {

const QString kControllerUser = QStringLiteral("operator");
const QString kControllerPassword = QStringLiteral("secret");
// Long enough that no check, refresh or wait runs out while a test looks.
constexpr int kLongMs = 60000;

ServerConnection* controlledConnectionTo(const TestServer& server, const QString& user = kControllerUser, bool enabled = true)
{
    return new ServerConnection(user, kControllerPassword, QStringLiteral("127.0.0.1"), server.port(), false, enabled);
}

// Lets a test raise the connection-state handler itself.
class ObservedController : public ClientLib09::ConnectionController
{
public:
    using ConnectionController::connectedChangedHandler;
    using ConnectionController::ConnectionController;
};

} // namespace

class tst_ConnectionController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void connectsWithinOneCheckInterval();
    void reconnectsAfterTheServerComesBack();
    void refusedPasswordNeverShowsConnected_data();
    void refusedPasswordNeverShowsConnected();
    void onlyTheServersRefusalOfALogInIsKept_data();
    void onlyTheServersRefusalOfALogInIsKept();
    void hostChangeClosesThenConnectsToTheNewHost();
    void settingsOfADisconnectedConnectionTakeEffectOnTheNextCheck();
    void incompleteSettingsPostNothing();
    void refreshAfterConnectingAndOnlyWhileConnected();
    void twoConnectsWithinTheDelayArmOneRefresh();
    void pushGoesThroughTheConnectionThread();
    void finalizeOfAHungServerReturnsAtOnce();
    void removedConnectionThatIsNotConnectedHasItsThreadStopped_data();
    void removedConnectionThatIsNotConnectedHasItsThreadStopped();
    void refreshTimerInterval_data();
    void refreshTimerInterval();

private:
    ClientLib09::ResultEventRecorder m_receiver;
};

void tst_ConnectionController::initTestCase()
{
}

void tst_ConnectionController::init()
{
    useFastTimings();
}

void tst_ConnectionController::connectsWithinOneCheckInterval()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(server));
    const ConnectionInfo info(controller.connection());
    controller.startCheckTimer();
    QTRY_VERIFY(info.isConnected());
    QCOMPARE(info.statusText(), QStringLiteral("Connected"));
    // The following checks are status checks.
    QTRY_VERIFY(server.journal().callCount(QStringLiteral("GetStatus")) > 0);
    QCOMPARE(server.journal().callCount(QStringLiteral("CheckConnect")), 1);
    controller.finalizeConnection();
    QVERIFY(!info.isValid());
    // Closed on its own thread, which then goes with the connection.
    QTRY_COMPARE(server.journal().callCount(QStringLiteral("CloseConnection")), 1);
    QTRY_COMPARE(info.statusText(), QString());
}

void tst_ConnectionController::reconnectsAfterTheServerComesBack()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(server));
    const ConnectionInfo info(controller.connection());
    QSignalSpy changes(controller.connection(), &ServerConnection::connectChanged);
    controller.setupConnection();
    QTRY_VERIFY(info.isConnected());
    // The server goes away: the status check and the next probe fail, then it answers again.
    server.faults().failNext(QStringLiteral("GetStatus"), 1, FaultKind::Drop);
    server.faults().failNext(QStringLiteral("CheckConnect"), 1, FaultKind::Drop);
    controller.startCheckTimer();
    QTRY_COMPARE(changes.count(), 3);
    QCOMPARE(changes.at(1).first().toBool(), false);
    QVERIFY(info.isConnected());
    QCOMPARE(info.statusText(), QStringLiteral("Connected"));
}

void tst_ConnectionController::refusedPasswordNeverShowsConnected_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong") << QStringLiteral("wrong");
    // What a connection restored without a credential store has.
    QTest::newRow("empty") << QString();
}

void tst_ConnectionController::refusedPasswordNeverShowsConnected()
{
    QFETCH(QString, password);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(
        new ServerConnection(kControllerUser, password, QStringLiteral("127.0.0.1"), server.port(), false, true));
    ConnectionInfo info(controller.connection());
    QSignalSpy changes(controller.connection(), &ServerConnection::connectChanged);
    controller.startCheckTimer();
    // The credential-free probe answers; the credentials do not.
    QStringList texts;
    while (texts.isEmpty() || texts.last() != QStringLiteral("Incorrect user information")) {
        QTest::qWait(10);
        if (texts.isEmpty() || texts.last() != info.statusText())
            texts << info.statusText();
        QVERIFY(!info.isConnected());
    }
    // Which server refused is known all the same.
    QCOMPARE(info.serverName(), QStringLiteral("Torvex Test Server"));
    // Refused credentials are not sent again by the checks that follow (a server that locks an
    // account after failed log-ins would lock it)...
    QTest::qWait(10 * ClientLib09::ConnectionTimings::current().checkIntervalMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("CheckUserNameAndPass")), 1);
    QCOMPARE(info.statusText(), QStringLiteral("Incorrect user information"));
    // ...but when asked for a check (the user's), once.
    controller.checkConnection();
    QTRY_COMPARE(server.journal().callCount(QStringLiteral("CheckUserNameAndPass")), 2);
    QTest::qWait(5 * ClientLib09::ConnectionTimings::current().checkIntervalMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("CheckUserNameAndPass")), 2);
    QCOMPARE(changes.count(), 0);
    QVERIFY2(!texts.contains(QStringLiteral("Connected")), qPrintable(texts.join(QLatin1String(", "))));

    // The right password connects at the next check.
    info.setPassword(kControllerPassword);
    QTRY_VERIFY(info.isConnected());
    QCOMPARE(info.statusText(), QStringLiteral("Connected"));
}

void tst_ConnectionController::onlyTheServersRefusalOfALogInIsKept_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("atConnect");
    QTest::addColumn<bool>("refused");
    // A gateway in front of the server, or the server itself, failed the log-in check while the status
    // says all is well: a failed check, tried again at the next period.
    QTest::newRow("500 page, at the connect") << QStringLiteral("page") << true << false;
    QTest::newRow("500 page, at a status check") << QStringLiteral("page") << false << false;
    QTest::newRow("fault that refuses nothing, at the connect") << QStringLiteral("fault") << true << false;
    QTest::newRow("fault that refuses nothing, at a status check") << QStringLiteral("fault") << false << false;
    // The server's refusal of the credentials is kept: they are not sent again on their own.
    QTest::newRow("password changed at the server, at a status check") << QStringLiteral("password") << false << true;
}

// One log-in check fails: only the server's refusal of the credentials (its status "Wrong user or
// password", or HTTP 401) makes the connection "Incorrect user information" and keeps the periodic
// check from sending them again; a gateway's 500 page or a fault that refuses nothing is a check that
// failed, and the connection is back at the next period.
void tst_ConnectionController::onlyTheServersRefusalOfALogInIsKept()
{
    QFETCH(QString, failure);
    QFETCH(bool, atConnect);
    QFETCH(bool, refused);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    GatewayRelay gateway(server.port());
    const auto failNextLogIn = [&] {
        if (failure == QLatin1String("page")) {
            gateway.answerWithPage("CheckUserNameAndPass", 500);
        } else if (failure == QLatin1String("fault")) {
            server.faults().failNext(QStringLiteral("CheckUserNameAndPass"), 1, FaultKind::SoapFault);
        } else {
            server.updateFixture([](Fixture& fixture) {
                for (TorvexTestServer::UserAccount& user : fixture.users) {
                    if (user.name == kControllerUser)
                        user.password = QStringLiteral("changed");
                }
            });
        }
    };
    if (atConnect)
        failNextLogIn();
    ClientLib09::ConnectionController controller(new ServerConnection(
        kControllerUser, kControllerPassword, QStringLiteral("127.0.0.1"), gateway.port(), false, true));
    const ConnectionInfo info(controller.connection());
    QStringList texts;
    const auto watchUntil = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor([&] {
            if (texts.isEmpty() || texts.last() != info.statusText())
                texts << info.statusText();
            return done();
        }, kLongMs);
    };
    controller.startCheckTimer();
    if (!atConnect) {
        QVERIFY(watchUntil([&] { return info.isConnected(); }));
        failNextLogIn();
    }
    const QString failedText = refused ? QStringLiteral("Incorrect user information") : QStringLiteral("Server error");
    QVERIFY2(watchUntil([&] { return texts.contains(failedText); }), qPrintable(texts.join(QLatin1String(", "))));
    const int logIns = server.journal().callCount(QStringLiteral("CheckUserNameAndPass"));
    if (refused) {
        QTest::qWait(10 * ClientLib09::ConnectionTimings::current().checkIntervalMs);
        QCOMPARE(server.journal().callCount(QStringLiteral("CheckUserNameAndPass")), logIns);
        QCOMPARE(info.statusText(), failedText);
        QVERIFY(!info.isConnected());
        return;
    }
    QVERIFY2(watchUntil([&] { return info.isConnected(); }), qPrintable(texts.join(QLatin1String(", "))));
    QCOMPARE(info.statusText(), QStringLiteral("Connected"));
    QVERIFY(server.journal().callCount(QStringLiteral("CheckUserNameAndPass")) > logIns);
    QVERIFY2(!texts.contains(QStringLiteral("Incorrect user information")), qPrintable(texts.join(QLatin1String(", "))));
    QCOMPARE(gateway.pagesGiven(), failure == QLatin1String("page") ? 1 : 0);
}

void tst_ConnectionController::hostChangeClosesThenConnectsToTheNewHost()
{
    TestServer first;
    TestServer second;
    addTestUsers(first);
    addTestUsers(second);
    QVERIFY(first.start());
    QVERIFY(second.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(first));
    ConnectionInfo info(controller.connection());
    controller.setupConnection();
    QTRY_VERIFY(info.isConnected());

    info.setHost(QStringLiteral("localhost"));
    info.setPort(second.port());
    QVERIFY(controller.connection()->settingsChanged());
    controller.checkConnection();
    // 1002: the old server is told the connection closes, the new settings take effect.
    QTRY_COMPARE(first.journal().callCount(QStringLiteral("CloseConnection")), 1);
    QTRY_VERIFY(!controller.connection()->settingsChanged());
    QVERIFY(!info.isConnected());
    QCOMPARE(info.statusText(), QStringLiteral("Disconnected"));
    controller.checkConnection();
    // 1001: connects to the new host.
    QTRY_VERIFY(info.isConnected());
    QCOMPARE(second.journal().callCount(QStringLiteral("CheckConnect")), 1);
    QCOMPARE(info.endpointUrl(), QByteArray("http://localhost:") + QByteArray::number(second.port()));
}

void tst_ConnectionController::settingsOfADisconnectedConnectionTakeEffectOnTheNextCheck()
{
    TestServer gone;
    QVERIFY(gone.start());
    const quint16 closedPort = gone.port();
    gone.stop();
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(
        new ServerConnection(kControllerUser, kControllerPassword, QStringLiteral("127.0.0.1"), closedPort, false, true));
    ConnectionInfo info(controller.connection());
    controller.setupConnection();
    QTRY_COMPARE(info.statusText(), QStringLiteral("Server not reachable"));
    info.setPort(server.port());
    controller.checkConnection();
    QTRY_VERIFY(info.isConnected());
    QVERIFY(!controller.connection()->settingsChanged());
}

void tst_ConnectionController::incompleteSettingsPostNothing()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(server, QString()));
    controller.setupConnection();
    controller.startCheckTimer();
    // A few check intervals pass without a single call.
    QTest::qWait(500);
    QCOMPARE(server.journal().calls().size(), 0);
    QCOMPARE(controller.connection()->statusText(), QStringLiteral("Never connected"));
}

void tst_ConnectionController::refreshAfterConnectingAndOnlyWhileConnected()
{
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(server));
    QSignalSpy refreshes(&controller, &ClientLib09::ConnectionController::refreshJobsLayout);
    controller.refresh();
    QCOMPARE(refreshes.count(), 0);
    controller.setupConnection();
    QTRY_COMPARE(refreshes.count(), 1);
    QCOMPARE(refreshes.first().first().value<ulong>(), controller.connection()->id());
    controller.connection()->setDuplicate(true);
    controller.refresh();
    QCOMPARE(refreshes.count(), 1);
}

void tst_ConnectionController::twoConnectsWithinTheDelayArmOneRefresh()
{
    ClientLib09::ConnectionTimings timings = ClientLib09::ConnectionTimings::current();
    timings.refreshSoonMs = 300;
    ClientLib09::ConnectionTimings::setCurrent(timings);
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ObservedController controller(controlledConnectionTo(server));
    QSignalSpy refreshes(&controller, &ClientLib09::ConnectionController::refreshJobsLayout);
    controller.setupConnection();
    QTRY_COMPARE(refreshes.count(), 1);
    controller.connectedChangedHandler(true);
    controller.connectedChangedHandler(true);
    controller.connectedChangedHandler(false);
    QTRY_COMPARE(refreshes.count(), 2);
    QTest::qWait(600);
    QCOMPARE(refreshes.count(), 2);
}

void tst_ConnectionController::pushGoesThroughTheConnectionThread()
{
    Fixture fixture;
    JobFixture job;
    job.prefix = QStringLiteral("P1");
    job.name = QStringLiteral("held job");
    job.pushResult = 1;
    fixture.jobs << job;
    TestServer server(fixture);
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(server));
    ClientLib09::PushJobRecord record;
    record.jobPrefix = job.prefix;
    record.jobName = job.name;
    // Not connected yet: the push is not taken, and the caller keeps it.
    QVERIFY(!controller.pushJobs({record}));
    controller.setupConnection();
    QTRY_VERIFY(controller.connection()->isConnected());
    m_receiver.clear();
    QVERIFY(controller.pushJobs({record}));
    QTRY_COMPARE(m_receiver.unprocessedJobs().size(), 1);
    QCOMPARE(m_receiver.unprocessedJobs().first(), QStringList {job.name});
    QCOMPARE(server.journal().pushes().size(), 1);
}

void tst_ConnectionController::finalizeOfAHungServerReturnsAtOnce()
{
    useFastTimings();
    TestServer server;
    addTestUsers(server);
    QVERIFY(server.start());
    ClientLib09::ConnectionController controller(controlledConnectionTo(server));
    const ConnectionInfo info(controller.connection());
    controller.setupConnection();
    QTRY_VERIFY(info.isConnected());
    // The status check hangs far longer than the bound (and than the test's patience).
    server.faults().setDelay(QStringLiteral("GetStatus"), 2500);
    controller.checkConnection();
    QTRY_COMPARE(server.journal().callCount(QStringLiteral("GetStatus")), 1);
    QElapsedTimer finalizing;
    finalizing.start();
    controller.finalizeConnection();
    QVERIFY2(finalizing.elapsed() < 1000, qPrintable(QString::number(finalizing.elapsed())));
    QVERIFY(!info.isValid());
    // Once the call came back, the thread closed the connection and took it with it.
    QTRY_COMPARE_WITH_TIMEOUT(info.statusText(), QString(), kLongMs);
    QCOMPARE(server.journal().callCount(QStringLiteral("CloseConnection")), 1);
    server.faults().setDelay(QStringLiteral("GetStatus"), 0);
}

void tst_ConnectionController::removedConnectionThatIsNotConnectedHasItsThreadStopped_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("disabled") << false;
    QTest::newRow("enabled, server gone") << true;
}

void tst_ConnectionController::removedConnectionThatIsNotConnectedHasItsThreadStopped()
{
    QFETCH(bool, enabled);
    TestServer server;
    QVERIFY(server.start());
    auto controller
        = std::make_unique<ClientLib09::ConnectionController>(controlledConnectionTo(server, kControllerUser, enabled));
    const ConnectionInfo info(controller->connection());
    server.stop();
    controller->setupConnection();
    QVERIFY(info.isValid());
    controller->finalizeConnection();
    QVERIFY(!info.isValid());
    controller.reset();
    // Its thread ends and takes the connection with it.
    QTRY_COMPARE(info.statusText(), QString());
}

void tst_ConnectionController::refreshTimerInterval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QList<int>>("intervalsMs");
    QTest::newRow("3 minutes") << 180 << QList<int>{180000};
    // 0 would refresh without pause.
    QTest::newRow("0") << 0 << QList<int>();
    QTest::newRow("negative") << -60 << QList<int>();
    // Seconds whose milliseconds do not fit an int wait the longest a timer can, in whole seconds.
    const int longestSeconds = std::numeric_limits<int>::max() / 1000;
    QTest::newRow("longest") << longestSeconds << QList<int>{longestSeconds * 1000};
    QTest::newRow("beyond the timer's range") << longestSeconds + 1 << QList<int>{longestSeconds * 1000};
    QTest::newRow("largest") << std::numeric_limits<int>::max() << QList<int>{longestSeconds * 1000};
}

void tst_ConnectionController::refreshTimerInterval()
{
    QFETCH(int, seconds);
    QFETCH(QList<int>, intervalsMs);
    // Nothing is set up: the only timer is the one started here.
    ClientLib09::ConnectionController controller(
        new ServerConnection(kControllerUser, kControllerPassword, QStringLiteral("127.0.0.1"), 1, false, true));
    controller.startRefreshTimer(seconds);
    QList<int> registered;
    for (const QAbstractEventDispatcher::TimerInfo& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(&controller)) {
        registered.append(timer.interval);
    }
    QCOMPARE(registered, intervalsMs);
}

QTEST_GUILESS_MAIN(tst_ConnectionController)
#include "tst_ConnectionController.moc"
