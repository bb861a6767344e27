// The job controller over the fake engine: user-jobs results merged into the job model (under
// QAbstractItemModelTester) and the sets, counts and lists it publishes through the signal hub.
// The card view is a plain view over a proxy that lists the jobs in Alert.
#include "JobsTestSupport.h"

#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

using Client09::ConnectionJobSets;
using Client09::FilterList;
using Client09::JobController;
using Client09::JobModel;
using Client09::Messanger;
using Client09::SharedJobRecord;
using ClientLib09::FakeServerProxy;
using ClientLib09::ServerProxy;
using JobsTest::kFirst;
using JobsTest::kSecond;
using JobsTest::serverJob;

namespace {

// The name that result() passes to recomputeConnection() by default. The jobs from serverJob()
// count as this user's, so they show up in my[...] unless a test clears or changes the name.
const QString kUser = QStringLiteral("operator");

// An alert job whose place among alerts is its modification time.
JobInfo09 alertJob(ulong connectionId, const QString& prefix, uint modifiedTime)
{
    JobInfo09 job = serverJob(connectionId, prefix, JobStatusAlert);
    // The tests that check recent alerts rely on this value for the order: within one connection,
    // the alert with the larger time is listed first among its group.
    job.fileInfo.modifiedTime = modifiedTime;
    return job;
}

// A QSet has no defined iteration order, so the ids are sorted to give the same text on every run.
QString idsText(const QSet<QString>& ids)
{
    QStringList sorted(ids.cbegin(), ids.cend());
    sorted.sort();
    return sorted.join(QLatin1Char(' '));
}

// Unlike the set version, this one keeps the order of the list, because the order of the recent
// alert jobs is part of what the tests check.
QString idsText(const QList<JobInfo09>& jobs)
{
    QStringList ids;
    for (const JobInfo09& job : jobs)
        ids << job.id;
    return ids.join(QLatin1Char(' '));
}

} // namespace

// The pane's side: the model, a card view listing the alert jobs, the controller.
class Pane
{
public:
    // The members are built in the order they are declared, so the model and the card view exist
    // before the controller receives their addresses. The view has no model at that point; it gets
    // the proxy in the last line of the body.
    Pane()
        : tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal),
          controller(&model, &cardView)
    {
        alerts.setSourceModel(&model);
        alerts.setFilterKeyColumn(Client09::StatusColumn);
        // A fixed string matches anywhere in the column's text, so any status text containing
        // "Alert" passes the filter.
        alerts.setFilterFixedString(QStringLiteral("Alert"));
        // The proxy filters again when a status changes in the source model, so a job going from
        // alert to completed leaves the card view without further calls.
        alerts.setDynamicSortFilter(true);
        cardView.setModel(&alerts);
    }

    // A user-jobs result, handled as the jobs pane does.
    void result(ulong connectionId, const QList<JobInfo09>& jobs, const QStringList& obsolete = {},
        const QString& userName = kUser)
    {
        // The recomputation reads the model, so it has to follow both the merge and the drop. The
        // drop comes after the merge, so a prefix given in both lists is merged first and dropped
        // after.
        controller.mergeJobs(jobs);
        controller.dropObsoleteJobs(connectionId, obsolete);
        controller.recomputeConnection(connectionId, userName);
    }

    // The published totals: count, sets, recent alert jobs, and the jobs marked as new alerts.
    QString state() const
    {
        const ConnectionJobSets& totals = controller.totals();
        QStringList newAlerts;
        // The marks are read from the model and not from the totals. A job can therefore appear in
        // new[...] after its connection has left the totals, and the ids come in row order,
        // unsorted.
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.itemAt(row)->job().isNewAlert)
                newAlerts << model.itemAt(row)->job().id;
        }
        // The count fills %1, then a single arg() call with eight strings fills %2 to %9 together,
        // so text that has been put in is not searched for further place markers.
        return QStringLiteral("alerts %1 | alert[%2] active[%3] finished[%4] my[%5] listed[%6] all[%7] | "
                              "recent[%8] | new[%9]")
            .arg(totals.alertCount)
            .arg(idsText(totals.alertJobs.ids), idsText(totals.activeJobs.ids), idsText(totals.finishedJobs.ids),
                idsText(totals.myJobs.ids), idsText(totals.listedJobs.ids),
                idsText(QSet<QString>(controller.allJobs().keyBegin(), controller.allJobs().keyEnd())),
                idsText(totals.recentAlertJobs), newAlerts.join(QLatin1Char(' ')));
    }

    // The order of declaration matters at the end too: the controller goes first, then the view,
    // the proxy and the tester, and the model they all refer to goes last.
    JobModel model;
    QAbstractItemModelTester tester;
    QSortFilterProxyModel alerts;
    QTreeView cardView;
    JobController controller;
};

// Five alert jobs of the first connection, O1 to O5 (modified at 10 to 50), then a result that
// carries them again with new alert jobs N1, N2 ... (modified at 1, 2 ...).
void olderThenNewAlerts(Pane& pane, uint newAlerts)
{
    QList<JobInfo09> older;
    for (uint time = 1; time <= 5; ++time)
        older << alertJob(kFirst, QStringLiteral("O%1").arg(time), time * 10);
    // This first result makes O1 to O5 known, so they are no longer new when the second result
    // carries them again.
    pane.result(kFirst, older);
    // The N jobs get earlier times than the O jobs on purpose. Sorting by time alone would put O5
    // (50) before N5 (5), so only a list that puts new alerts first gives the expected order.
    for (uint time = 1; time <= newAlerts; ++time)
        older << alertJob(kFirst, QStringLiteral("N%1").arg(time), time);
    pane.result(kFirst, older);
}

using Scenario = std::function<void(Pane& pane, FakeServerProxy& engine)>;
// Lets a scenario be stored in a QVariant, which is how the test data table keeps its columns.
Q_DECLARE_METATYPE(Scenario)

class tst_JobController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of edgeCases, so no row
    // sees the jobs or connections of another.
    void init();
    void cleanup();
    // The icon thread that the jobs' types started ends before the program does.
    void cleanupTestCase() { Client09::ThumbnailManager::shutdown(); }

    void edgeCases_data();
    void edgeCases();
    void connectionRecordsHoldTheirOwnJobs();
    void publishesInOrderThroughTheHub();
    void heldIdSetsArePublishedOnceTheHoldEnds();
    void hubSignalsReachTheController();
    void mergeTellsTheViewsOnlyOfChangedJobs();
    void keptRecordsMatchRecordsBuiltAfresh();
    void publishedRecordsAreTheModelsUntilItChangesThem();
    void repeatedTextsAreHeldOnce();

private:
    // Not deleted here: init() installs it as the ServerProxy instance, and cleanup() ends it
    // through destroyInstance().
    FakeServerProxy* m_engine = nullptr;
    std::unique_ptr<Pane> m_pane;
};

void tst_JobController::init()
{
    // The engine is installed and has both servers before the pane is built, so the controller
    // starts with the connections in place.
    m_engine = new FakeServerProxy;
    ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("First"));
    m_engine->addServer(QStringLiteral("Second"));
    m_pane = std::make_unique<Pane>();
}

void tst_JobController::cleanup()
{
    // The reverse of init(): the controller and the model go while the engine is still installed.
    m_pane.reset();
    ServerProxy::destroyInstance();
}

// Each row pairs a scenario, which drives a fresh pane, with the state() text expected afterwards.
// Job ids are the connection id and the prefix: prefix A is 101_A on the first connection and
// 102_A on the second.
void tst_JobController::edgeCases_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a new alert is marked once")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               // An alert job counts as active too, so 101_A is in both alert[...] and
               // active[...], while 101_B is only active. Only the alert reaches listed[...].
               pane.result(kFirst, {alertJob(kFirst, "A", 1), serverJob(kFirst, "B")});
           })
        << "alerts 1 | alert[101_A] active[101_A 101_B] finished[] my[101_A 101_B] listed[101_A] "
           "all[101_A 101_B] | recent[101_A] | new[101_A]";
    QTest::newRow("the next result clears the new-alert mark")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               pane.result(kFirst, {alertJob(kFirst, "A", 1)});
               // The same job again: it stays in the alert sets and in the recent list, but its
               // new-alert mark goes.
               pane.result(kFirst, {alertJob(kFirst, "A", 1)});
           })
        << "alerts 1 | alert[101_A] active[101_A] finished[] my[101_A] listed[101_A] all[101_A] | "
           "recent[101_A] | new[]";
    QTest::newRow("recent alerts: new ones first, then older, up to six per connection, five in total")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               olderThenNewAlerts(pane, 5);
               const ConnectionJobSets* first = pane.controller.connectionSets(kFirst);
               // Five new alerts from the latest to the earliest, then one older alert, O5, which
               // makes six. A failing check here returns only from the lambda, after which
               // edgeCases() still compares the state.
               QCOMPARE(idsText(first->recentAlertJobs), "101_N5 101_N4 101_N3 101_N2 101_N1 101_O5");
               // The candidates are now the first connection's six (times 1 to 5 and 50) and S at
               // 45. The expected total is the five latest times, 3, 4, 5, 45 and 50, from
               // earliest to latest, while the connection's own list starts with the latest. O4 at
               // 40 is missing because it was not among the six.
               pane.result(kSecond, {alertJob(kSecond, "S", 45)});
           })
        << "alerts 11 | alert[101_N1 101_N2 101_N3 101_N4 101_N5 101_O1 101_O2 101_O3 101_O4 101_O5 102_S] "
           "active[101_N1 101_N2 101_N3 101_N4 101_N5 101_O1 101_O2 101_O3 101_O4 101_O5 102_S] finished[] "
           "my[101_N1 101_N2 101_N3 101_N4 101_N5 101_O1 101_O2 101_O3 101_O4 101_O5 102_S] "
           "listed[101_N1 101_N2 101_N3 101_N4 101_N5 101_O1 101_O2 101_O3 101_O4 101_O5 102_S] "
           "all[101_N1 101_N2 101_N3 101_N4 101_N5 101_O1 101_O2 101_O3 101_O4 101_O5 102_S] | "
           "recent[101_N3 101_N4 101_N5 102_S 101_O5] | new[101_N1 101_N2 101_N3 101_N4 101_N5 102_S]";
    QTest::newRow("three new and five older alerts give five")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               olderThenNewAlerts(pane, 3);
               const ConnectionJobSets* first = pane.controller.connectionSets(kFirst);
               // With three new alerts the list holds two older ones, O5 and O4, and ends at five,
               // whereas five new alerts still leave room for one older one.
               QCOMPARE(idsText(first->recentAlertJobs), "101_N3 101_N2 101_N1 101_O5 101_O4");
               // The drop takes bare prefixes, without the connection id. The sets are empty after
               // the recomputation, but listed[...] still has all eight ids because no receiver
               // has taken them.
               pane.controller.dropObsoleteJobs(kFirst, {"O1", "O2", "O3", "O4", "O5", "N1", "N2", "N3"});
               pane.controller.recomputeConnection(kFirst, kUser);
           })
        << "alerts 0 | alert[] active[] finished[] my[] listed[101_N1 101_N2 101_N3 101_O1 101_O2 101_O3 101_O4 "
           "101_O5] all[] | recent[] | new[]";
    QTest::newRow("obsolete prefixes spare placeholders and other connections")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               // Shares prefix A with a job of the first connection, to show that dropping A there
               // leaves 102_A alone.
               pane.result(kSecond, {serverJob(kSecond, "A")});
               JobInfo09 placeholder = serverJob(kFirst, "C", JobStatusSubmitting);
               // The placeholder has prefix C, but its id is not 101_C, and it survives when C is
               // declared obsolete. With its user name cleared it counts as active but not as one
               // of the user's jobs.
               placeholder.id = "101_7";
               placeholder.userName.clear();
               // Added straight to the model, so it did not come with any result; the next
               // recomputation still finds it there.
               pane.model.addJobs({placeholder});
               pane.result(kFirst, {serverJob(kFirst, "A"), serverJob(kFirst, "B")});
               // A is dropped, C names the placeholder and is spared, and Z matches no job and has
               // no effect. Only 101_B is left of the first connection's server jobs.
               pane.result(kFirst, {}, {"A", "C", "Z"});
           })
        << "alerts 0 | alert[] active[101_7 101_B 102_A] finished[] my[101_B 102_A] listed[] "
           "all[101_7 101_B 102_A] | recent[] | new[]";
    QTest::newRow("nothing is dropped by an empty list or before the connection's first result")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               // The job reaches the model without the controller, which has no record of the
               // connection yet, so the drop that follows leaves it in place. The empty result
               // after that makes the record and picks 101_A up from the model.
               pane.model.addJobs({serverJob(kFirst, "A")});
               pane.controller.dropObsoleteJobs(kFirst, {"A"});
               pane.result(kFirst, {}, {});
           })
        << "alerts 0 | alert[] active[101_A] finished[] my[101_A] listed[] all[101_A] | recent[] | new[]";
    QTest::newRow("alert to completed leaves the alert sets and the alert card view")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               pane.result(kFirst, {alertJob(kFirst, "A", 1)});
               pane.result(kFirst, {serverJob(kFirst, "A", JobStatusCompleted)});
               // The proxy row goes as well, but listed[...] keeps 101_A from the first result
               // because nobody took it.
               QCOMPARE(pane.alerts.rowCount(), 0);
           })
        << "alerts 0 | alert[] active[] finished[101_A] my[101_A] listed[101_A] all[101_A] | recent[] | new[]";
    QTest::newRow("a disabled connection drops out of the totals at the next refresh")
        << Scenario([](Pane& pane, FakeServerProxy& engine) {
               pane.result(kFirst, {alertJob(kFirst, "A", 1)});
               pane.result(kSecond, {alertJob(kSecond, "B", 2), serverJob(kSecond, "C", JobStatusCompleted)});
               // Both jobs of the second connection leave the sets, the count and the recent list
               // once the refresh is handled. 102_B stays in listed[...], which was not taken, and
               // in new[...], which is read from the model.
               engine.connection(kSecond)->setEnabled(false);
               emit Messanger::instance()->refresh();
           })
        << "alerts 1 | alert[101_A] active[101_A] finished[] my[101_A] listed[101_A 102_B] all[101_A] | "
           "recent[101_A] | new[101_A 102_B]";
    QTest::newRow("listed jobs accumulate while nobody takes them")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               pane.result(kFirst, {alertJob(kFirst, "A", 1), alertJob(kFirst, "B", 2)});
               // B leaves the alert set but stays in listed[...]. A keeps its new-alert mark,
               // since this result does not carry it again.
               pane.result(kFirst, {}, {"B"});
           })
        << "alerts 1 | alert[101_A] active[101_A] finished[] my[101_A] listed[101_A 101_B] all[101_A] | "
           "recent[101_A] | new[101_A]";
    QTest::newRow("listed jobs are rebuilt once taken")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               // The signal passes a pointer to the controller's own list, so setting taken here
               // is seen by the controller at its next publication. With the controller as context
               // object, the connection ends together with it.
               QObject::connect(&pane.controller, &JobController::filterList, &pane.controller,
                   [](Client09::Filters kind, FilterList* jobs) {
                       if (kind == Client09::ListedJobsFilter)
                           jobs->taken = true;
                   });
               pane.result(kFirst, {alertJob(kFirst, "A", 1), alertJob(kFirst, "B", 2)});
               // The first list, A and B, has been taken, so this publication starts over and
               // holds only 101_A.
               pane.result(kFirst, {}, {"B"});
           })
        << "alerts 1 | alert[101_A] active[101_A] finished[] my[101_A] listed[101_A] all[101_A] | "
           "recent[101_A] | new[101_A]";
    QTest::newRow("a user name differing only in case owns nothing")
        << Scenario([](Pane& pane, FakeServerProxy&) {
               // The comparison is case sensitive: "Operator" does not match the job's "operator",
               // so my[...] is empty although the job is active.
               pane.result(kFirst, {serverJob(kFirst, "A")}, {}, "Operator");
           })
        << "alerts 0 | alert[] active[101_A] finished[] my[] listed[] all[101_A] | recent[] | new[]";
}

void tst_JobController::edgeCases()
{
    QFETCH(Scenario, scenario);
    // A scenario may change the engine as well as the pane, which is why it receives both; init()
    // gives the next row new ones.
    scenario(*m_pane, *m_engine);
    QTEST(m_pane->state(), "expected");
}

void tst_JobController::connectionRecordsHoldTheirOwnJobs()
{
    // A connection has no record, and the pointer is null, until its first result has been
    // computed.
    QVERIFY(!m_pane->controller.connectionSets(kFirst));
    m_pane->result(kFirst, {alertJob(kFirst, "A", 1), serverJob(kFirst, "B", JobStatusCompleted)});
    m_pane->result(kSecond, {serverJob(kSecond, "A")});
    // Fetched after the second connection's result, so the checks also show that this result left
    // the first connection's record alone.
    const ConnectionJobSets* first = m_pane->controller.connectionSets(kFirst);
    QVERIFY(first);
    QCOMPARE(idsText(first->activeJobs.ids), "101_A");
    QCOMPARE(idsText(first->finishedJobs.ids), "101_B");
    QCOMPARE(first->alertCount, 1);
    QCOMPARE(m_pane->controller.connectionJobs(kFirst)->size(), 2);
    // Listed jobs are gathered in the totals only. The connection's record leaves its own set
    // empty, even though 101_A is an alert.
    QVERIFY(first->listedJobs.ids.isEmpty());
    QCOMPARE(idsText(m_pane->controller.connectionSets(kSecond)->activeJobs.ids), "102_A");
}

void tst_JobController::publishesInOrderThroughTheHub()
{
    QStringList heard;
    Messanger* hub = Messanger::instance();
    QList<QMetaObject::Connection> connections;
    // The receivers connect to the hub, not to the controller, so the test also covers the passing
    // on of the controller's signals.
    connections << connect(hub, &Messanger::alertJobsList, this,
        [&](QList<JobInfo09>* jobs) { heard << QStringLiteral("alertJobsList %1").arg(jobs->size()); });
    connections << connect(hub, &Messanger::AllJobsData, this,
        [&](QMap<QString, SharedJobRecord>* jobs) { heard << QStringLiteral("AllJobsData %1").arg(jobs->size()); });
    connections << connect(hub, &Messanger::filterList, this, [&](Client09::Filters kind, FilterList* jobs) {
        heard << QStringLiteral("filterList %1 %2").arg(int(kind)).arg(jobs->ids.size());
    });
    connections << connect(hub, &Messanger::alertJobsNum, this,
        [&](int count) { heard << QStringLiteral("alertJobsNum %1").arg(count); });

    m_pane->result(kFirst, {alertJob(kFirst, "A", 1), serverJob(kFirst, "B", JobStatusCompleted)});
    // The lambdas write to a local list by reference, while the hub and this object outlive the
    // function. They are disconnected before the comparison because a failing QCOMPARE returns at
    // once.
    for (const QMetaObject::Connection& connection : std::as_const(connections))
        disconnect(connection);

    // The order is part of the contract: the job lists first, then the id sets, the alert count
    // last. The first number after filterList is the value of the Filters enum, so renumbering it
    // changes these strings; the second is the size of the set.
    QCOMPARE(heard, QStringList({"alertJobsList 1", "AllJobsData 2", "filterList 3 1", "filterList 4 1",
                        "filterList 6 1", "filterList 2 2", "filterList 19 1", "alertJobsNum 1"}));
}

void tst_JobController::heldIdSetsArePublishedOnceTheHoldEnds()
{
    // A receiver that copies the sets, as the messages pane does.
    QStringList heard;
    QMap<int, QSet<QString>> copies;
    Messanger* hub = Messanger::instance();
    QList<QMetaObject::Connection> connections;
    connections << connect(hub, &Messanger::filterList, this, [&](Client09::Filters kind, FilterList* jobs) {
        heard << QStringLiteral("filterList %1").arg(int(kind));
        copies.insert(int(kind), jobs->ids);
        // Marks every set as taken, so the listed jobs are rebuilt at each publication and do not
        // pile up.
        jobs->taken = true;
    });
    connections << connect(hub, &Messanger::alertJobsNum, this,
        [&](int count) { heard << QStringLiteral("alertJobsNum %1").arg(count); });

    m_pane->controller.holdIdSets(true);
    m_pane->result(kFirst, {alertJob(kFirst, "A", 1), alertJob(kFirst, "B", 2)});
    m_pane->result(kFirst, {serverJob(kFirst, "C", JobStatusCompleted)}, {"B"});
    // The hold applies to the id sets only: the alert count still goes out after each result,
    // first 2, then 1 once B is dropped.
    QCOMPARE(heard, QStringList({"alertJobsNum 2", "alertJobsNum 1"}));
    QVERIFY(copies.isEmpty());

    heard.clear();
    m_pane->controller.holdIdSets(false);
    // Two results were held back, but each set is published once, in the usual order and with its
    // latest content.
    QCOMPARE(heard, QStringList({"filterList 3", "filterList 4", "filterList 6", "filterList 2", "filterList 19"}));
    QCOMPARE(idsText(copies.value(Client09::AlertJobsFilter)), "101_A");
    QCOMPARE(idsText(copies.value(Client09::ActiveJobsFilter)), "101_A");
    QCOMPARE(idsText(copies.value(Client09::FinishedJobsFilter)), "101_C");
    QCOMPARE(idsText(copies.value(Client09::MyJobsFilter)), "101_A 101_C");
    // 101_B was an alert only in the first of the held results. Its absence shows that listed ids
    // are not gathered from results that nobody was told about.
    QCOMPARE(idsText(copies.value(Client09::ListedJobsFilter)), "101_A");
    QCOMPARE(m_pane->state(), "alerts 1 | alert[101_A] active[101_A] finished[101_C] my[101_A 101_C] listed[101_A] "
                              "all[101_A 101_C] | recent[101_A] | new[101_A]");

    // Nothing held back, nothing published; without a hold every result publishes again.
    heard.clear();
    m_pane->controller.holdIdSets(false);
    QVERIFY(heard.isEmpty());
    m_pane->result(kFirst, {});
    QCOMPARE(heard.count(QStringLiteral("filterList 19")), 1);
    for (const QMetaObject::Connection& connection : std::as_const(connections))
        disconnect(connection);
}

void tst_JobController::hubSignalsReachTheController()
{
    // Comes before the spy is set up, so its own publications are not counted below.
    m_pane->result(kFirst, {alertJob(kFirst, "A", 1)});
    QSignalSpy published(&m_pane->controller, &JobController::filterList);
    emit Messanger::instance()->updateFilter();
    emit Messanger::instance()->changeView(Client09::JobsView);
    emit Messanger::instance()->changeView(Client09::MessagesView);
    // Two of the three hub signals lead to a publication.
    QCOMPARE(published.count(), 2);
    QCOMPARE(published.at(0).at(0).value<Client09::Filters>(), Client09::ListedJobsFilter);
    // The published pointer is the address of the list inside the totals, not of a copy, which is
    // what allows a receiver to set taken on it.
    QCOMPARE(published.at(0).at(1).value<FilterList*>(), &m_pane->controller.totals().listedJobs);
}

void tst_JobController::mergeTellsTheViewsOnlyOfChangedJobs()
{
    const QList<JobInfo09> jobs {serverJob(kFirst, "A"), serverJob(kFirst, "B"), serverJob(kFirst, "C")};
    m_pane->result(kFirst, jobs);
    QSignalSpy inItem(&m_pane->model, &JobModel::dataChangedInItem);
    QSignalSpy changed(&m_pane->model, &QAbstractItemModel::dataChanged);

    // The list shares its data with jobs until the first write, which separates them, so jobs
    // keeps the old states.
    QList<JobInfo09> refresh = jobs;
    refresh[1].state = QStringLiteral("Printing");
    refresh[2].state = QStringLiteral("Printing");
    m_pane->result(kFirst, refresh);

    // The item signal comes once for each changed job, B and C. The model's dataChanged comes
    // once, for the joined range of rows 1 to 2, and A's row 0 is left out.
    QCOMPARE(inItem.count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
    QCOMPARE(m_pane->model.findItem("101_C")->job().state, "Printing");
}

namespace {

// What a controller published, bar the listed jobs (which depend on what receivers took), a line
// for each set and each job.
QStringList published(const JobController& controller, const QList<ulong>& connections)
{
    auto describe = [](const QString& owner, const ConnectionJobSets& sets, const QList<SharedJobRecord>& jobs) {
        QStringList lines {owner + QStringLiteral(" alerts %1").arg(sets.alertCount),
            owner + QStringLiteral(" alert[%1]").arg(idsText(sets.alertJobs.ids)),
            owner + QStringLiteral(" active[%1]").arg(idsText(sets.activeJobs.ids)),
            owner + QStringLiteral(" finished[%1]").arg(idsText(sets.finishedJobs.ids)),
            owner + QStringLiteral(" my[%1]").arg(idsText(sets.myJobs.ids)),
            owner + QStringLiteral(" recent[%1]").arg(idsText(sets.recentAlertJobs))};
        for (const SharedJobRecord& shared : jobs) {
            const JobInfo09& job = *shared;
            lines << owner + QStringLiteral(" job %1 %2 %3 %4 %5")
                                 .arg(job.id)
                                 .arg(job.status)
                                 .arg(job.state, job.metadataXml, job.isNewAlert ? "new" : "");
        }
        // Puts the lines of one owner in a fixed order for both controllers. The order inside a
        // recent[...] line is untouched, so a wrong order of alerts still shows.
        lines.sort();
        return lines;
    };
    QStringList lines = describe(QStringLiteral("totals"), controller.totals(), controller.allJobs().values());
    for (ulong connection : connections) {
        if (const ConnectionJobSets* sets = controller.connectionSets(connection))
            lines << describe(QString::number(connection), *sets, controller.connectionJobs(connection)->values());
    }
    return lines;
}

} // namespace

// The seed is fixed and the sequence of std::mt19937 is defined by the C++ standard, so every run
// takes the same steps and a failure can be repeated. One more or one fewer call to random()
// shifts everything after it.
void tst_JobController::keptRecordsMatchRecordsBuiltAfresh()
{
    // Random results, drops, marks and data on two connections; after each result the long-lived
    // controller publishes what a new controller computes from the same model.
    std::mt19937 random(38);
    const int statuses[] = {JobStatusSubmitted, JobStatusProcessing, JobStatusOnHold, JobStatusAlert, JobStatusCompleted};
    const QList<ulong> connections {kFirst, kSecond};
    QMap<ulong, QString> userNames;
    for (int step = 0; step < 120; ++step) {
        const ulong connection = connections.at(int(random() % 2));
        QList<JobInfo09> jobs;
        for (int prefix = 0; prefix < 12; ++prefix) {
            // About a third of the jobs are missing from each result. Being missing does not make
            // a job obsolete, so the model keeps those it already had.
            if (random() % 3 == 0)
                continue;
            // Only five different times for up to twelve jobs, so ties are common, and both
            // controllers have to settle them alike to publish the same recent alerts.
            JobInfo09 job = alertJob(connection, QStringLiteral("J%1").arg(prefix), uint(random() % 5));
            job.status = statuses[random() % 5];
            job.state = random() % 2 ? QStringLiteral("Printing") : QStringLiteral("Waiting");
            job.userName = random() % 4 ? kUser : QStringLiteral("someone");
            jobs << job;
        }
        QStringList obsolete;
        // Drawn separately from the jobs above, so a prefix may be both carried and obsolete, or
        // name a job the model does not have.
        for (int prefix = 0; prefix < 12; ++prefix) {
            if (random() % 6 == 0)
                obsolete << QStringLiteral("J%1").arg(prefix);
        }
        // Changes in place between results, to the jobs of the connection whose result follows (the
        // other connection's record shows its jobs as they were at its last result).
        if (step % 7 == 3)
            m_pane->model.markJobsProcessing({QStringLiteral("%1_J%2").arg(connection).arg(random() % 12)});
        if (step % 11 == 5)
            m_pane->model.updateMetadata({{QStringLiteral("%1_J%2").arg(connection).arg(random() % 12), "<m/>"}});
        // Switches the second connection off and on in turn: step 6 disables it (6 % 26 is 6),
        // step 19 enables it, step 32 disables it (32 % 26 is 6), and so on. The model drops its
        // jobs before the controller is told to update.
        if (step % 13 == 6) {
            m_engine->connection(kSecond)->setEnabled(step % 26 != 6);
            m_pane->model.removeJobsOfClosedConnections();
            m_pane->controller.updateActualJobs();
        }
        // The pane drops the results of a connection that is not enabled.
        if (!m_engine->isEnabled(connection))
            continue;
        // Kept for each connection because the new controller has to use the name of that
        // connection's latest result. Now and then the name changes, so the user's own jobs have
        // to be worked out again for jobs that stayed the same.
        userNames[connection] = step % 17 == 9 ? QStringLiteral("someone") : kUser;
        m_pane->result(connection, jobs, obsolete, userNames[connection]);

        // Has no card view and starts without records, so all it publishes comes from the model as
        // it is now.
        JobController fresh(&m_pane->model, nullptr);
        for (ulong each : connections) {
            // A connection that has had no result is left out, since the long-lived controller has
            // no record of it either.
            if (m_engine->isEnabled(each) && userNames.contains(each))
                fresh.recomputeConnection(each, userNames[each]);
        }
        // The record of a connection that is not enabled is kept, emptied.
        QList<ulong> enabled;
        for (ulong each : connections) {
            if (m_engine->isEnabled(each))
                enabled << each;
            else if (const ConnectionJobSets* sets = m_pane->controller.connectionSets(each))
                QVERIFY(m_pane->controller.connectionJobs(each)->isEmpty() && sets->activeJobs.ids.isEmpty()
                    && sets->alertCount == 0);
        }
        const QStringList kept = published(m_pane->controller, enabled);
        const QStringList afresh = published(fresh, enabled);
        // Going line by line makes a failure show the one line that differs. The sizes are
        // compared afterwards, to catch extra lines on either side.
        for (qsizetype line = 0; line < std::min(kept.size(), afresh.size()); ++line)
            QCOMPARE(kept.at(line), afresh.at(line));
        QCOMPARE(kept.size(), afresh.size());
    }
}

void tst_JobController::publishedRecordsAreTheModelsUntilItChangesThem()
{
    JobInfo09 job = serverJob(kFirst, "A");
    job.state = QStringLiteral("Waiting");
    m_pane->result(kFirst, {job});
    // The address is kept, not a copy, so the comparisons below check that the published maps
    // share the very record of the model and not just an equal one.
    const JobInfo09* modelRecord = &m_pane->model.findItem("101_A")->job();
    QCOMPARE(&*m_pane->controller.allJobs().value("101_A"), modelRecord);
    QCOMPARE(&*m_pane->controller.connectionJobs(kFirst)->value("101_A"), modelRecord);

    // Until the next recomputation the published record stays as it was.
    job.state = QStringLiteral("Printing");
    // Merges without recomputing. The model has to write to a record of its own here, since
    // changing the shared one would alter what is already published.
    m_pane->controller.mergeJobs({job});
    QCOMPARE(m_pane->model.findItem("101_A")->job().state, "Printing");
    QCOMPARE(m_pane->controller.allJobs().value("101_A")->state, "Waiting");
    QCOMPARE(m_pane->controller.connectionJobs(kFirst)->value("101_A")->state, "Waiting");

    m_pane->controller.recomputeConnection(kFirst, kUser);
    QCOMPARE(m_pane->controller.allJobs().value("101_A")->state, "Printing");
    // The recomputation makes the published record and the model's record one and the same again.
    QCOMPARE(&*m_pane->controller.allJobs().value("101_A"), &m_pane->model.findItem("101_A")->job());
}

void tst_JobController::repeatedTextsAreHeldOnce()
{
    // Each record's texts made afresh, as an answer makes them.
    const auto arrived = [](const QString& prefix, const QString& state) {
        JobInfo09 job = serverJob(kFirst, prefix);
        // Copies the characters into a new buffer. Assigning state directly would share its buffer
        // and could make the address checks pass without any work by the model.
        job.state = QString(state.constData(), state.size());
        job.flowName = QStringLiteral("Flow %1").arg(1);
        job.fileInfo.fileType = QString::fromLatin1("pdf");
        return job;
    };
    m_pane->result(kFirst, {arrived("A", "Waiting"), arrived("B", "Waiting")});
    // Covers three cases at once: A arrives unchanged, B changes its state, and C is new.
    m_pane->result(kFirst, {arrived("A", "Waiting"), arrived("B", "Printing"), arrived("C", "Printing")});
    // The declared return type is needed: a deduced one would return a copy of the whole record.
    const auto record = [this](const char* id) -> const JobInfo09& {
        return m_pane->model.findItem(QString::fromLatin1(id))->job();
    };
    QCOMPARE(record("101_B").state, "Printing");
    QCOMPARE(record("101_A").state, "Waiting");
    // Equal addresses mean one shared buffer, here between a changed job and a new one. The next
    // two checks do the same for an unchanged job with a new one, and for two jobs from the first
    // result.
    QCOMPARE(record("101_B").state.constData(), record("101_C").state.constData());
    QCOMPARE(record("101_A").flowName.constData(), record("101_C").flowName.constData());
    QCOMPARE(record("101_A").fileInfo.fileType.constData(), record("101_B").fileInfo.fileType.constData());
    QVERIFY(record("101_A").name.constData() != record("101_B").name.constData());
}

// The pane builds a QTreeView, which needs a QApplication; this macro creates one when Qt Widgets
// is in use. The .moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(tst_JobController)
#include "tst_JobController.moc"
