// The fake engine a pane test installs: connection handles that read its state, recorded calls,
// scripted answers, and results that reach a pane stand-in, with no server and no thread.
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/UserJobsProgressor.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include <QEvent>
#include <QTest>

using namespace ClientLib09;

namespace {

// Plays the jobs pane's rule: a prefix list asks the engine for the user jobs of those prefixes.
class JobsPaneStandIn : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (int(event->type()) != AvailablePrefixListArrivedEventType)
            return QObject::event(event);
        const auto* prefixes = static_cast<AvailablePrefixListArrivedEvent*>(event);
        ServerProxy::instance()->requestUserJobs(
            prefixes->serverId(), prefixes->availablePrefixes(), prefixes->alertPrefixes());
        return true;
    }
};

} // namespace

class tst_FakeServerProxy : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_engine = new FakeServerProxy;
        ServerProxy::install(m_engine);
    }
    void cleanup() { ServerProxy::destroyInstance(); }

    void theInstalledFakeIsTheEngine() { QCOMPARE(ServerProxy::instance(), m_engine); }

    void handlesReadWhatTheTestSets()
    {
        FakeConnection& alpha = m_engine->addServer(QStringLiteral("Alpha"), ConnectionInfo::CustomerRole);
        QList<ConnectionInfo> handles;
        ServerProxy::instance()->getConnections(handles);
        QCOMPARE(handles.size(), 1);
        const ConnectionInfo handle = handles.first();
        QCOMPARE(handle.id(), 101ul);
        QCOMPARE(handle.serverName(), QStringLiteral("Alpha"));
        QCOMPARE(handle.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(handle.port(), 51088);
        QCOMPARE(handle.userName(), QStringLiteral("operator"));
        QCOMPARE(handle.statusText(), QStringLiteral("Connected"));
        QVERIFY(handle.isValid() && handle.isEnabled() && handle.isConnected() && !handle.isSecure());
        QCOMPARE(ConnectionInfo::roleName(handle.userRole()), QStringLiteral("Customer"));

        alpha.setConnected(false);
        alpha.setSecure(true);
        alpha.setStatusText(QStringLiteral("Server not found"));
        QVERIFY(!handle.isConnected() && handle.isSecure());
        QCOMPARE(handle.statusText(), QStringLiteral("Server not found"));
    }

    void editsThroughAHandleTakeEffectOnApply()
    {
        FakeConnection& alpha = m_engine->addServer(QStringLiteral("Alpha"));
        ConnectionInfo handle = alpha.info();
        handle.setHost(QStringLiteral("press.example"));
        handle.setPort(8080);
        QCOMPARE(handle.host(), QStringLiteral("press.example"));
        QCOMPARE(alpha.activeSettings().host, QStringLiteral("127.0.0.1"));
        handle.applySettings();
        QCOMPARE(alpha.activeSettings().host, QStringLiteral("press.example"));
        QCOMPARE(alpha.activeSettings().port, 8080);
    }

    void removedConnectionLeavesAnEmptyHandle()
    {
        const ConnectionInfo handle = m_engine->addServer(QStringLiteral("Alpha")).info();
        QVERIFY(ServerProxy::instance()->removeConnection(handle.id()));
        QVERIFY(!handle.isValid());
        QVERIFY(handle.serverName().isEmpty());
        QVERIFY(!m_engine->connection(handle.id()));
    }

    // The connection queries follow the engine's rules.
    void connectionQueries()
    {
        m_engine->addServer(QStringLiteral("Alpha"), ConnectionInfo::CustomerRole);
        FakeConnection& disabled = m_engine->addServer(QStringLiteral("Beta"));
        disabled.setEnabled(false);
        FakeConnection& duplicate = m_engine->addServer(QStringLiteral("Gamma"), ConnectionInfo::CustomerRole);
        duplicate.setDuplicate(true);
        ServerProxy* engine = ServerProxy::instance();

        QList<ConnectionInfo> handles;
        engine->getConnections(handles);
        QCOMPARE(handles.size(), 1);
        QCOMPARE(engine->connectionIds(), (QList<ulong> {101, 103}));
        QVERIFY(engine->userName(102).isEmpty());
        QVERIFY(!engine->canViewMessages());
        disabled.setEnabled(true);
        QVERIFY(engine->canViewMessages());
    }

    void callsAreRecordedAndAnswersScripted()
    {
        ServerProxy* engine = ServerProxy::instance();
        const ConnectionInfo added = engine->addConnection(QStringLiteral("anna"), QStringLiteral("secret"),
            QStringLiteral("press.example"), 51088, false, true);
        QVERIFY(!engine->checkConnection(added.id()));
        m_engine->setAnswer(QStringLiteral("checkConnection"), true);
        QVERIFY(engine->checkConnection(added.id()));
        QCOMPARE(engine->getLogRecordCount(QStringLiteral("type='error'"), added.id()), -1);
        m_engine->setJobLockOwner(QStringLiteral("bert (10.0.0.7)"), true);
        JobInfo09 job;
        job.id = QStringLiteral("101_P7");
        QString owner;
        QVERIFY(engine->isJobLockedByOther(&job, owner, true));
        QCOMPARE(owner, QStringLiteral("bert (10.0.0.7)"));
        engine->changeRefreshInterval(60);

        QCOMPARE(m_engine->calls(),
            (QStringList {QStringLiteral("addConnection(anna, press.example, 51088, false, true)"),
                QStringLiteral("checkConnection(101)"), QStringLiteral("checkConnection(101)"),
                QStringLiteral("getLogRecordCount(type='error', 101)"),
                QStringLiteral("isJobLockedByOther(101_P7, true)"), QStringLiteral("changeRefreshInterval(60)")}));
    }

    void userJobsProgressIsScripted()
    {
        QVERIFY(!ServerProxy::instance()->userJobsProgressor(101));
        m_engine->setUserJobsProgress(101, 40, 10);
        QCOMPARE(ServerProxy::instance()->userJobsProgressor(101)->total(), 40);
        QCOMPARE(ServerProxy::instance()->userJobsProgressor(101)->done(), 10);
    }

    // A pane-level test: a result posted as the engine would reaches the pane, whose reaction
    // reaches the engine.
    void aPaneGetsResultsAndCallsTheEngine()
    {
        ResultEventRecorder recorder;
        JobsPaneStandIn pane;
        recorder.setTarget(&pane);
        m_engine->postResult(new AvailablePrefixListArrivedEvent(
            101, {QStringLiteral("P1"), QStringLiteral("P2")}, {QStringLiteral("A1")}));
        recorder.deliver();

        QCOMPARE(recorder.eventsOf<AvailablePrefixListArrivedEvent>().size(), 1);
        QCOMPARE(m_engine->calls(), QStringList {QStringLiteral("requestUserJobs(101, [P1, P2], [A1])")});
    }

private:
    FakeServerProxy* m_engine = nullptr;
};

QTEST_GUILESS_MAIN(tst_FakeServerProxy)
#include "tst_FakeServerProxy.moc"
