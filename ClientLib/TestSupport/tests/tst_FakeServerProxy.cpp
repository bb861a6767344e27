// The fake engine a pane test installs: connection handles that read its state, recorded calls,
// scripted answers, and results that reach a pane stand-in, with no server and no thread.
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/UserJobsProgressor.h"
#include "ClientLib/TestSupport/EngineAnswers.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QSignalSpy>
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
        // Not connected yet: the call fails. Connected, as the engine tells it.
        QVERIFY(!ClientLib09::waitForLogAnswer(added.id(), LogQueryKind::Count, QStringLiteral("type='error'")).answered);
        QSignalSpy told(engine, &ServerProxy::connectionChanged);
        m_engine->setConnected(added.id(), true);
        m_engine->setConnected(added.id(), true);
        QTRY_COMPARE(told.size(), 1);
        QCOMPARE(told.first(), (QVariantList {QVariant::fromValue(added.id()), true}));
        QCOMPARE(ClientLib09::waitForLogAnswer(added.id(), LogQueryKind::Count, QStringLiteral("type='error'")).number, -1);
        m_engine->setLogNumber(added.id(), LogQueryKind::Count, 12);
        QCOMPARE(ClientLib09::waitForLogAnswer(added.id(), LogQueryKind::Count, QStringLiteral("type='error'")).number, 12);
        m_engine->setJobLockOwner(QStringLiteral("bert (10.0.0.7)"), true);
        JobInfo09 job;
        job.id = QStringLiteral("101_P7");
        job.connectionId = added.id();
        const JobLockAnswer lock = ClientLib09::waitForJobLock(job);
        QVERIFY(lock.lockedByOther);
        QCOMPARE(lock.owner, QStringLiteral("bert (10.0.0.7)"));
        QCOMPARE(lock.jobId, job.id);
        // A question that failed tells nothing.
        m_engine->setJobLockUnanswered(true);
        const JobLockAnswer untold = ClientLib09::waitForJobLock(job);
        QVERIFY(!untold.answered && !untold.isLocked());
        engine->changeRefreshInterval(60);

        QCOMPARE(m_engine->calls(),
            (QStringList {QStringLiteral("addConnection(anna, press.example, 51088, false, true)"),
                QStringLiteral("checkConnection(101)"), QStringLiteral("checkConnection(101)"),
                QStringLiteral("queryLog(101, Count, type='error')"), QStringLiteral("queryLog(101, Count, type='error')"),
                QStringLiteral("queryLog(101, Count, type='error')"), QStringLiteral("queryJobLock(101_P7)"),
                QStringLiteral("queryJobLock(101_P7)"), QStringLiteral("changeRefreshInterval(60)")}));
    }

    // The queries answer by signal, never inside the call that asked: after the operation's delay,
    // or, held, in the order asked when the test releases them.
    void queriesAnswerLaterOrWhenReleased()
    {
        FakeConnection& server = m_engine->addServer(QStringLiteral("Alpha"));
        JobInfo09 job;
        job.id = QStringLiteral("101_P7");
        job.connectionId = server.id();
        m_engine->setAnswer(QStringLiteral("changeJobLock"), true);
        ServerAnswers answers;
        QStringList heard;
        const auto lockQueried = [&heard](const JobLockAnswer& answer) { heard << QStringLiteral("lock ") + answer.jobId; };
        const auto lockChanged = [&heard](const JobLockChange& change) {
            heard << QStringLiteral("change %1 %2").arg(change.lockStatus).arg(change.done);
        };
        answers.queryJobLock(job, lockQueried);
        QVERIFY(heard.isEmpty());
        QTRY_COMPARE(heard, QStringList {QStringLiteral("lock 101_P7")});

        m_engine->setAnswerDelay(QStringLiteral("changeJobLock"), FakeServerProxy::kHeld);
        m_engine->setAnswerDelay(QStringLiteral("queryJobLock"), FakeServerProxy::kHeld);
        heard.clear();
        answers.changeJobLock(job, 1, lockChanged);
        answers.queryJobLock(job, lockQueried);
        answers.changeJobLock(job, 0, lockChanged);
        QTest::qWait(50);
        QVERIFY(heard.isEmpty());
        QCOMPARE(m_engine->heldAnswerCount(), 3);
        QCOMPARE(m_engine->heldAnswerCount(QStringLiteral("changeJobLock")), 2);
        m_engine->releaseAnswers(QStringLiteral("changeJobLock"));
        QCOMPARE(heard, (QStringList {QStringLiteral("change 1 1"), QStringLiteral("change 0 1")}));
        // Forgotten: the answer still held reaches nobody.
        answers.forget();
        m_engine->releaseAnswers();
        QCOMPARE(heard.size(), 2);
        QCOMPARE(answers.waitingCount(), 0);

        m_engine->setAnswerDelay(QStringLiteral("queryLog"), 200);
        QElapsedTimer taken;
        taken.start();
        QVERIFY(ClientLib09::waitForLogAnswer(server.id(), LogQueryKind::Exists, QStringLiteral("x")).ticket != 0);
        QVERIFY(taken.elapsed() >= 200);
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
