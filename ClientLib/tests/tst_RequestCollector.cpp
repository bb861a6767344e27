// The request collector against the test server: batching, admission limits per kind, dropping of
// heavy requests, the transport gate, errors, and a whole refresh cycle on the request thread.
#include "ConnectionTestSupport.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"

#include "ClientLib/Sources/ClientRequest.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/RequestCollector.h"
#include "ClientLib/Sources/RequestEvents.h"
#include "ClientLib/Sources/RequestThread.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/UserJobsProgressor.h"
#include "Foundation/QtBridge/GflBuildIdentity.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTest>

#include <memory>

using namespace ClientLib09;
using TorvexTestServer::TestServer;

namespace {

// The ceiling of a wait, in milliseconds. The waits that use it end as soon as their condition
// holds, so a high value costs time only when a test fails.
constexpr int kWaitMs = 20000;

// Opens setPendingTimeout() to the tests and tells when the collector has nothing left, which the
// tests use to know that the journal is complete.
class TestCollector : public RequestCollector
{
public:
    using RequestCollector::RequestCollector;
    using RequestCollector::setPendingTimeout;

    // Requests still waiting for admission count as well as those under way: with the active range
    // alone, a batch held back by a limit would be missed.
    bool idle() const { return beginActive() == endActive() && beginWaiting() == endWaiting(); }
    // Counts the requests let go.
    void requestRemoved(QVCore::BasicRequest* request) override
    {
        // Counted before the base handles the removal, and the request is not looked at here
        // afterwards, so nothing depends on what the base does with it.
        ++removed;
        RequestCollector::requestRemoved(request);
    }

    int removed = 0;
};

// What the branding installs: a build stamp above 32 bits and a beta build.
class BetaBuild : public GflBuildIdentity
{
public:
    // 0x1000004D2 is 4294968530, or 2^32 + 0x4D2. The low 32 bits are 0x4D2 = 1234, the
    // BuildNumber the test expects, so a stamp sent whole would show.
    quint64 buildStamp() const override { return 0x1000004D2ull; }
    QString releaseTypeText() const override { return QStringLiteral("Beta"); }
};

// Numbers from 0: stem "M" with count 3 gives M0, M1, M2, and a count of 0 gives an empty list.
QStringList prefixes(const QString& stem, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << stem + QString::number(i);
    return list;
}

// The prefixes each client request of a kind carried, in the order the server got them.
QList<QStringList> sentPrefixes(TestServer& server, int kind)
{
    // One entry per request of the kind. A request without the looked-for element still adds an
    // entry, a list with one empty string, so the size of the result counts requests even for
    // kinds that carry no prefixes.
    QList<QStringList> sent;
    for (const auto& request : server.journal().clientRequests()) {
        if (request.kind != kind)
            continue;
        QDomDocument data;
        data.setContent(request.data);
        const QDomElement root = data.documentElement();
        // A heavy request names a single job in JobPrefix; the other kinds are read from
        // JobPrefixList, separated by semicolons: "M0;M1;M2" gives three prefixes.
        const QDomElement list = root.firstChildElement(kind == HeavyInfoRequestKind ? QStringLiteral("JobPrefix")
                                                                                     : QStringLiteral("JobPrefixList"));
        sent << list.text().split(QLatin1Char(';'));
    }
    return sent;
}

// Turns batches into their lengths, so that 120 prefixes can be checked as {50, 50, 20} without
// listing them.
QList<int> sizesOf(const QList<QStringList>& batches)
{
    QList<int> sizes;
    for (const QStringList& batch : batches)
        sizes << int(batch.size());
    return sizes;
}

// Plays the jobs pane: asks for the user jobs of the prefixes it is given, then for their details,
// and again for the details that were not ready.
class JobsPaneStandIn : public QObject
{
public:
    explicit JobsPaneStandIn(RequestThread& thread) : m_thread(thread) {}

    // Answers each result by posting the next request, so one first request drives the whole
    // cycle: prefix lists lead to user jobs, these to detail requests, and details not ready to
    // further ones. The requests go through postToCollector() because the collector works on the
    // request thread.
    bool event(QEvent* event) override
    {
        switch (int(event->type())) {
        case SubmitPointsArrivedEventType:
            submitPoints += static_cast<SubmitPointsArrivedEvent*>(event)->submitPoints().size();
            return true;
        case AvailablePrefixListArrivedEventType: {
            const auto* prefixes = static_cast<AvailablePrefixListArrivedEvent*>(event);
            // Two sizes per event, available first and alert second. A list that arrived twice
            // would leave four entries and fail the comparison with {500, 20}.
            prefixLists << prefixes->availablePrefixes().size() << prefixes->alertPrefixes().size();
            m_thread.postToCollector(
                new AddUserJobsRequestEvent(prefixes->availablePrefixes(), prefixes->alertPrefixes()));
            return true;
        }
        case UserJobsArrivedEventType: {
            const auto* jobs = static_cast<UserJobsArrivedEvent*>(event);
            // A set, so a job that comes in more than one answer counts once. The local variable
            // hides the member of the same name, hence this->.
            for (const JobInfo09& job : jobs->jobs())
                this->jobs.insert(job.id);
            m_thread.postToCollector(new AddMetadataRequestEvent(jobs->additionalDataPrefixes(), jobs->metadataPrefixes()));
            return true;
        }
        case AdditionalDataArrivedEventType: {
            const auto* data = static_cast<AdditionalDataArrivedEvent*>(event);
            for (const QString& key : data->files().keys())
                additionalData.insert(key);
            // Asked again only when something was not ready. This ends the exchange: an answer
            // that has everything posts no further request.
            if (!data->askAgain().isEmpty())
                m_thread.postToCollector(new AddMetadataRequestEvent(data->askAgain(), {}));
            return true;
        }
        case MetadataArrivedEventType: {
            const auto* data = static_cast<MetadataArrivedEvent*>(event);
            for (const QString& key : data->metadata().keys())
                metadata.insert(key);
            // The same as for the additional data, but in the second argument; the empty first
            // list asks for no additional data.
            if (!data->askAgain().isEmpty())
                m_thread.postToCollector(new AddMetadataRequestEvent({}, data->askAgain()));
            return true;
        }
        case ErrorMessageEventType:
            errors << static_cast<ErrorMessageEvent*>(event)->message();
            return true;
        default:
            // Types not listed above, deferred deletion or queued calls among them, keep their
            // usual handling.
            return QObject::event(event);
        }
    }

    int submitPoints = 0;
    QList<qsizetype> prefixLists;
    QSet<QString> jobs;
    QSet<QString> additionalData;
    QSet<QString> metadata;
    QStringList errors;

private:
    // Not owned. The thread must still exist whenever a result event reaches the pane, since the
    // handlers post back through it.
    RequestThread& m_thread;
};

} // namespace

// Each test gets a new server, connection and collector from init(). It posts events to the
// collector, lets waitIdle() run them to the end, then compares what the server's journal holds
// with what was asked for, or looks at the result events m_receiver picked up.
class tst_RequestCollector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useFastTimings(); }
    void init();
    void cleanup();

    void detailRequestsComeInBatchesOf50();
    void emptyListsQueueNothing();
    void userJobsBatches_data();
    void userJobsBatches();
    void aWaitingUserJobsRoundGivesWayToTheNewest();
    void admissionLimitsPerKindHold();
    void sameHeavyRequestIsAskedOnceAtATime();
    void emptyWantedListDropsEveryWaitingHeavyRequest();
    void transportNeedsAnEnabledConnectedConnection_data();
    void transportNeedsAnEnabledConnectedConnection();
    void unhandledEventsReachTheBase();
    void serverErrorsReachTheInterface();
    void requestsCarryTheInstalledBuildIdentity();
    void refreshCycleRunsToCompletion();

private:
    // The event must come from new: the Qt event queue takes ownership. It is handled later, so
    // several posts in a row reach the collector in order and with nothing handled in between.
    void post(QEvent* event) { QCoreApplication::postEvent(m_collector.get(), event); }
    // Handles the events posted so far, waits until every request has left, then delivers the
    // results the last answers posted.
    bool waitIdle()
    {
        // Needed before the wait: until the posted events are handled the collector has no
        // requests, idle() would hold at once and the wait would end before anything was sent.
        QCoreApplication::sendPostedEvents();
        // The result is kept rather than returned at once, because the results posted by the last
        // answers still have to be delivered.
        const bool idle = QTest::qWaitFor([this] { return m_collector->idle(); }, kWaitMs);
        QCoreApplication::sendPostedEvents();
        return idle;
    }

    // Lives as long as the test object, unlike the three below, so cleanup() has to empty it
    // between tests.
    ResultEventRecorder m_receiver;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<ServerConnection> m_connection;
    std::unique_ptr<TestCollector> m_collector;
};

void tst_RequestCollector::init()
{
    // The order matters: the connection needs the port, which is read once the server has started,
    // and the collector is given a connection that is already up and checked.
    m_server = std::make_unique<TestServer>();
    addTestUsers(*m_server);
    QVERIFY(m_server->start());
    m_connection = std::make_unique<ServerConnection>(QStringLiteral("operator"), QStringLiteral("secret"),
                                                      QStringLiteral("127.0.0.1"), m_server->port(), false, true);
    QVERIFY(m_connection->connectToServer());
    QVERIFY(m_connection->checkStatus());
    m_collector = std::make_unique<TestCollector>(m_connection.get());
    // Forgets the calls made by connecting and checking, so the tests count just what the
    // collector sends.
    m_server->journal().clear();
}

void tst_RequestCollector::cleanup()
{
    // Taken down against the order of creation: the collector holds a plain pointer to the
    // connection, and the connection talks to the server.
    m_collector.reset();
    m_connection.reset();
    m_server.reset();
    // Results a test left posted must not reach the next test's pane.
    m_receiver.setTarget(nullptr);
    // Delivered first and cleared after, so that leftover results are taken off the queue and then
    // forgotten. Clearing alone would leave the posted ones to turn up in the next test.
    m_receiver.deliver();
    m_receiver.clear();
}

void tst_RequestCollector::detailRequestsComeInBatchesOf50()
{
    post(new AddMetadataRequestEvent(prefixes(QStringLiteral("A"), 120), prefixes(QStringLiteral("M"), 3)));
    QVERIFY(waitIdle());
    const QList<QStringList> additional = sentPrefixes(*m_server, AdditionalDataRequestKind);
    // 120 prefixes make two full batches and a rest: 50 + 50 + 20. The first and last prefix
    // checked below show that the order is kept across the batches.
    QCOMPARE(sizesOf(additional), QList<int>({50, 50, 20}));
    QCOMPARE(additional.first().first(), QStringLiteral("A0"));
    QCOMPARE(additional.last().last(), QStringLiteral("A119"));
    QCOMPARE(sentPrefixes(*m_server, MetadataRequestKind), QList<QStringList>({{"M0", "M1", "M2"}}));
}

void tst_RequestCollector::emptyListsQueueNothing()
{
    post(new AddMetadataRequestEvent({}, {}));
    post(new AddUserJobsRequestEvent({}, {}));
    // The one event here that leads to a request. It shows that the collector did handle what was
    // posted, so the single entry in the journal is not just the result of looking too early.
    post(new AddRequestEvent);
    QVERIFY(waitIdle());
    const auto requests = m_server->journal().clientRequests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().kind, int(FlowsLayoutRequestKind));
    QCOMPARE(m_collector->userJobsProgressor()->total(), 0);
    // An empty round holds nothing up.
    post(new AddUserJobsRequestEvent({"A"}, {}));
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, UserJobsRequestKind), QList<QStringList>({{"A"}}));
}

void tst_RequestCollector::userJobsBatches_data()
{
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("alert");
    QTest::addColumn<QList<QStringList>>("sent");
    QList<QStringList> alertBatches;
    const QStringList alert = prefixes(QStringLiteral("L"), 250);
    // 250 prefixes in steps of 100: L0 to L99, L100 to L199, and the remaining 50.
    alertBatches << alert.mid(0, 100) << alert.mid(100, 100) << alert.mid(200);
    QTest::newRow("250 alert prefixes") << QStringList() << alert << alertBatches;
    QTest::newRow("alert first, not again among the available")
        << QStringList({"A", "B", "C", "D"}) << QStringList({"A", "B"}) << QList<QStringList>({{"A", "B"}, {"C", "D"}});
    QList<QStringList> availableBatches;
    const QStringList available = prefixes(QStringLiteral("V"), 201);
    // Alert prefixes do not share a batch with available ones: X goes alone although 99 places are
    // free, then come 100, 100 and 1, four requests in all.
    availableBatches << QStringList({"X"}) << available.mid(0, 100) << available.mid(100, 100) << available.mid(200);
    QTest::newRow("201 available and one alert") << available << QStringList({"X"}) << availableBatches;
}

void tst_RequestCollector::userJobsBatches()
{
    QFETCH(QStringList, available);
    QFETCH(QStringList, alert);
    QFETCH(QList<QStringList>, sent);
    // Keeps the answers pending for a while, so that the progress total can be seen above 0 before
    // the round ends and it falls back.
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.pendingPolls[UserJobsRequestKind] = 2; });
    post(new AddUserJobsRequestEvent(available, alert));
    QTRY_VERIFY(m_collector->userJobsProgressor()->total() > 0);
    int prefixCount = 0;
    // The progressor counts prefixes, not batches: 201 available and one alert give 202, and A and
    // B, which are in both lists of the second row, count once, giving 4.
    for (const QStringList& batch : sent)
        prefixCount += int(batch.size());
    QCOMPARE(m_collector->userJobsProgressor()->total(), prefixCount);
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, UserJobsRequestKind), sent);
    // Each batch brings its own result event, so the jobs can be shown before the whole round has
    // ended.
    QCOMPARE(m_receiver.eventsOf<UserJobsArrivedEvent>().size(), sent.size());
    QCOMPARE(m_collector->userJobsProgressor()->total(), 0);
}

// A round waiting behind the one under way gives way to a newer one: the newest prefixes are asked for.
void tst_RequestCollector::aWaitingUserJobsRoundGivesWayToTheNewest()
{
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.pendingPolls[UserJobsRequestKind] = 3; });
    post(new AddUserJobsRequestEvent({"A"}, {}));
    // A must have reached the server before the others are posted. Otherwise A might itself be the
    // waiting round and be replaced.
    QTRY_VERIFY(!sentPrefixes(*m_server, UserJobsRequestKind).isEmpty());
    // B and C are posted without a turn of the event loop between them, so both find A under way:
    // B waits, C takes its place, and B is never sent.
    post(new AddUserJobsRequestEvent({"B"}, {}));
    post(new AddUserJobsRequestEvent({"C"}, {}));
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, UserJobsRequestKind), QList<QStringList>({{"A"}, {"C"}}));
}

void tst_RequestCollector::admissionLimitsPerKindHold()
{
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) {
        // Pending answers keep the requests open long enough to overlap. Without them each could
        // end before the next began, and the limits would not be reached. The loop relies on the
        // kinds being consecutive numbers.
        for (int kind = AdditionalDataRequestKind; kind <= FlowsLayoutRequestKind; ++kind)
            fixture.pendingPolls[kind] = 2;
    });
    for (int i = 0; i < 3; ++i)
        post(new AddRequestEvent);
    // 600 prefixes in batches of 50 make 12 requests of each detail kind, well above the 5 that
    // may run together. The 300 user job prefixes below make 3 batches of 100.
    post(new AddMetadataRequestEvent(prefixes(QStringLiteral("A"), 600), prefixes(QStringLiteral("M"), 600)));
    for (const char* key : {"1_H1", "1_H2", "1_H3"})
        post(new AddHeavyInfoRequestEvent(QString::fromLatin1(key)));
    post(new AddUserJobsRequestEvent(prefixes(QStringLiteral("U"), 300), {}));
    QVERIFY(waitIdle());
    const auto& journal = m_server->journal();
    QCOMPARE(sentPrefixes(*m_server, AdditionalDataRequestKind).size(), 12);
    QCOMPARE(sentPrefixes(*m_server, MetadataRequestKind).size(), 12);
    QCOMPARE(sentPrefixes(*m_server, HeavyInfoRequestKind).size(), 3);
    QCOMPARE(sentPrefixes(*m_server, UserJobsRequestKind).size(), 3);
    // The flows layouts asked for while one waits to go are that one.
    QCOMPARE(sentPrefixes(*m_server, FlowsLayoutRequestKind).size(), 1);
    // Compared for equality: a higher number means that the limit is broken, a lower one that
    // requests wait although there is room.
    QCOMPARE(journal.maxConcurrentRequests(AdditionalDataRequestKind), 5);
    QCOMPARE(journal.maxConcurrentRequests(MetadataRequestKind), 5);
    QCOMPARE(journal.maxConcurrentRequests(HeavyInfoRequestKind), 1);
    QCOMPARE(journal.maxConcurrentRequests(UserJobsRequestKind), 1);
    QCOMPARE(journal.maxConcurrentRequests(FlowsLayoutRequestKind), 1);
}

void tst_RequestCollector::sameHeavyRequestIsAskedOnceAtATime()
{
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.pendingPolls[HeavyInfoRequestKind] = 2; });
    // The key is "1_J1", while the request carries just J1. The second post is dropped because the
    // same key is still outstanding.
    post(new AddHeavyInfoRequestEvent(QStringLiteral("1_J1")));
    post(new AddHeavyInfoRequestEvent(QStringLiteral("1_J1")));
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, HeavyInfoRequestKind), QList<QStringList>({{"J1"}}));
    // The first request has left by now, so the same key is accepted again: a repeat is refused
    // only while one is outstanding.
    post(new AddHeavyInfoRequestEvent(QStringLiteral("1_J1")));
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, HeavyInfoRequestKind), QList<QStringList>({{"J1"}, {"J1"}}));
}

void tst_RequestCollector::emptyWantedListDropsEveryWaitingHeavyRequest()
{
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.pendingPolls[HeavyInfoRequestKind] = 3; });
    post(new AddHeavyInfoRequestEvent(QStringLiteral("1_J1")));
    // J1 has to be on the server first. The empty list drops what waits, and a request already
    // sent runs to its end.
    QTRY_COMPARE(sentPrefixes(*m_server, HeavyInfoRequestKind).size(), 1);
    // The collector lives in this thread: these are handled together, while J1 is still pending.
    for (const char* key : {"1_J2", "1_J3", "1_J4"})
        post(new AddHeavyInfoRequestEvent(QString::fromLatin1(key)));
    // An empty list means that no heavy request is wanted any more, not that there is nothing to
    // change.
    post(new UpdateHeavyInfoLayoutEvent({}));
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, HeavyInfoRequestKind), QList<QStringList>({{"J1"}}));
    // The dropped jobs can be asked for again.
    post(new AddHeavyInfoRequestEvent(QStringLiteral("1_J2")));
    QVERIFY(waitIdle());
    QCOMPARE(sentPrefixes(*m_server, HeavyInfoRequestKind), QList<QStringList>({{"J1"}, {"J2"}}));
}

void tst_RequestCollector::transportNeedsAnEnabledConnectedConnection_data()
{
    QTest::addColumn<bool>("disable");
    QTest::newRow("disabled") << true;
    QTest::newRow("not connected") << false;
}

void tst_RequestCollector::transportNeedsAnEnabledConnectedConnection()
{
    QFETCH(bool, disable);
    // A connection of the test's own, as the one from init() is already connected and would let
    // the request through.
    ServerConnection connection(QStringLiteral("operator"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"),
                                m_server->port(), false, true);
    if (disable) {
        // Connected first, so that being disabled is the one thing that can stop the request. The
        // other row leaves the connection as constructed, without a connect.
        QVERIFY(connection.connectToServer());
        connection.setEnabled(false);
    }
    TestCollector collector(&connection);
    QCoreApplication::postEvent(&collector, new AddRequestEvent);
    // The request has to be let go, not left waiting for a connection that may not come; the count
    // of 0 below shows that it went without a call.
    QTRY_COMPARE_WITH_TIMEOUT(collector.removed, 1, kWaitMs);
    QCOMPARE(m_server->journal().callCount(QStringLiteral("SendClientRequest")), 0);
}

void tst_RequestCollector::unhandledEventsReachTheBase()
{
    bool ran = false;
    // A queued call arrives as an event of a type the collector does not know. It runs only if the
    // collector's event handling passes such events on to QObject.
    QMetaObject::invokeMethod(m_collector.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(ran);
}

void tst_RequestCollector::serverErrorsReachTheInterface()
{
    // 1000 polls keep the answer pending far beyond the timeout of 0 set below, so the request
    // ends by the timeout and not by an answer.
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.pendingPolls[FlowsLayoutRequestKind] = 1000; });
    m_collector->setPendingTimeout(0);
    post(new AddRequestEvent);
    QVERIFY(waitIdle());
    QTRY_COMPARE(m_receiver.eventsOf<ErrorMessageEvent>().size(), 1);
    QCOMPARE(m_receiver.eventsOf<ErrorMessageEvent>().first()->message(),
             QStringLiteral("Server request: The server did not answer in time."));
}

// The low 32 bits of the build stamp and the release-type text the branding installed go out with
// every request; they are read when the collector is made.
void tst_RequestCollector::requestsCarryTheInstalledBuildIdentity()
{
    BetaBuild identity;
    gflSetBuildIdentity(&identity);
    // Made while the identity is installed, but its request goes out after the identity is taken
    // back, so the values checked must have been read in the constructor.
    TestCollector collector(m_connection.get());
    // Taken back before the first check: a failing check leaves the function at once, and the
    // pointer would then lead to a local object that is gone.
    gflSetBuildIdentity(nullptr);
    QCoreApplication::postEvent(&collector, new AddRequestEvent);
    QTRY_COMPARE_WITH_TIMEOUT(collector.removed, 1, kWaitMs);
    QString rootTag;
    for (const TorvexTestServer::CallRecord& call : m_server->journal().calls()) {
        if (call.operation == QLatin1String("SendClientRequest"))
            rootTag = call.detail;
    }
    QDomDocument document;
    // The journal keeps just the opening tag of the request, so the end tag is added to make it a
    // document that can be parsed.
    QVERIFY2(document.setContent(rootTag + QStringLiteral("</RequestList>")), qPrintable(rootTag));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("BuildNumber")), QStringLiteral("1234"));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("ReleaseType")), QStringLiteral("Beta"));
}

void tst_RequestCollector::refreshCycleRunsToCompletion()
{
    m_server->setFixture(TorvexTestServer::FixtureBuilder().generate(3, 5, 500, 20).build());
    addTestUsers(*m_server);
    m_server->updateFixture([](TorvexTestServer::Fixture& fixture) {
        fixture.pendingPolls[UserJobsRequestKind] = 1;
        // Every seventh job is not ready at the first asking: with 500 jobs these are 0, 7, up to
        // 497, 72 in all. The pane reaches 500 only if they are asked for again.
        for (int i = 0; i < fixture.jobs.size(); i += 7) {
            fixture.jobs[i].additionalDataNotReady = 1;
            fixture.jobs[i].metadataNotReady = 1;
        }
    });
    // Made with new and not deleted here: the thread object deletes itself after it has ended,
    // which the last check waits for.
    auto* thread = new RequestThread(m_connection.get());
    thread->startAndWait();
    // The collector's progressor must be there once startAndWait() returns, so a request can be
    // posted at once.
    QVERIFY(thread->userJobsProgressor());
    JobsPaneStandIn pane(*thread);
    m_receiver.setTarget(&pane);
    thread->postToCollector(new AddRequestEvent);
    QTRY_COMPARE_WITH_TIMEOUT(pane.metadata.size(), 500, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pane.additionalData.size(), 500, kWaitMs);
    QCOMPARE(pane.submitPoints, 5);
    QCOMPARE(pane.prefixLists, QList<qsizetype>({500, 20}));
    QCOMPARE(pane.jobs.size(), 500);
    QVERIFY(pane.errors.isEmpty());
    // Set up while the object surely exists. After wait() it may be deleted, and the plain pointer
    // may no longer be used.
    QPointer<RequestThread> watched(thread);
    thread->quit();
    QVERIFY(thread->wait());
    // Waits with the event loop running, since the deletion may need a turn of it.
    QTRY_VERIFY(watched.isNull());
}

QTEST_GUILESS_MAIN(tst_RequestCollector)
#include "tst_RequestCollector.moc"
