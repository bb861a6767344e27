// The job filter models over the job model, under QAbstractItemModelTester: the filters of the
// filters pane (over the fake engine, with servers numbered from 1 like the fixed filters), the
// search field's words and settings, the empty-view texts, the card order and the row bands.
#include "FilterTestSupport.h"
#include "JobsTestSupport.h"

#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobCardFilterModel.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QBrush>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>

using namespace Client09;
using ClientLib09::FakeServerProxy;
using ClientLib09::ServerProxy;
using JobsTest::serverJob;

namespace {

// With three statuses each, eight servers give 24 jobs. Tests name ids such as 6_alert and the
// item of server 6 outright, so the number must not drop below 6.
constexpr int kServers = 8;

const QString kNoJobs = QStringLiteral(
    "The Torvex servers you are connected to have no visible jobs at the moment.\n"
    "If jobs become available, they will appear in the list.");
const QString kFilteredOut = QStringLiteral(
    "Jobs are available but filtered out by the active filter.\n"
    "Select the 'All jobs' filter to see all available jobs.");
const QString kSearchedOut = QStringLiteral(
    "Jobs are available but filtered out by the active search.\n"
    "Clear the search box to see all available jobs.");

// Every server k has the job "k_<status name>" in each status of kStatuses; server 1's Alert job
// belongs to "Operator", which differs from the connection's user "operator" only in case.
const QList<int> kStatuses{JobStatusSubmitted, JobStatusAlert, JobStatusCompleted};

// The word becomes the second half of the job's id, so server 2's Alert job is 2_alert. The
// statuses of the fixture need distinct words or two jobs of one server would share an id; a
// status not listed here falls to "new", which Submitted uses.
QString statusWord(int status)
{
    switch (status) {
    case JobStatusAlert:
        return QStringLiteral("alert");
    case JobStatusCompleted:
        return QStringLiteral("done");
    default:
        return QStringLiteral("new");
    }
}

// Builds the jobs afresh on each call, so a test may change its list without touching another's.
// Jobs run server by server, then in the order of kStatuses: the index is (server - 1) * 3 + the
// status's position, so 2_alert is at (2 - 1) * 3 + 1 = 4.
QList<JobInfo09> fixtureJobs()
{
    QList<JobInfo09> jobs;
    for (int server = 1; server <= kServers; ++server) {
        for (int status : kStatuses) {
            JobInfo09 job = serverJob(ulong(server), statusWord(status), status);
            if (server == 1 && status == JobStatusAlert)
                job.userName = QStringLiteral("Operator");
            jobs << job;
        }
    }
    // These indexes rest on three statuses per server; adding one to kStatuses would move the
    // texts to other jobs and break the search rows below.
    jobs[0].name = QStringLiteral("Quarterly-ABC.pdf");     // 1_new
    jobs[4].flowName = QStringLiteral("xyzflow");           // 2_alert, found by its card only
    jobs[7].checkpointName = QStringLiteral("épreuve \U00010428"); // 3_alert: a Deseret small letter
    return jobs;
}

// Ids of the jobs the predicate picks, in fixture order.
QStringList idsWhere(const std::function<bool(const JobInfo09&)>& picks)
{
    QStringList ids;
    // The predicate sees the jobs as init adds them, not the changes a test has made to its model
    // since.
    for (const JobInfo09& job : fixtureJobs()) {
        if (picks(job))
            ids << job.id;
    }
    return ids;
}

// Lists the ids in the order the model shows them, so callers that care only for the set of jobs
// must sort the result first.
QStringList proxyIds(const QAbstractItemModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(JobIdRole).toString();
    return ids;
}

// The number alone is ambiguous: a server's item carries its connection id as its filter type, and
// those start at 1 like the fixed filters. The flag tells the two kinds apart by class. Returns
// null when nothing matches.
QTreeWidgetItem* filterItem(FilterPane& pane, int type, bool server)
{
    for (QTreeWidgetItemIterator it(&pane); *it; ++it) {
        auto* item = dynamic_cast<BaseFilterItem*>(*it);
        if (item && item->filterType() == type && (dynamic_cast<ServerFilterItem*>(item) != nullptr) == server)
            return item;
    }
    return nullptr;
}

// Takes the first custom filter in the tree; init stores just one, so there is no other to confuse
// it with.
QTreeWidgetItem* customItem(FilterPane& pane)
{
    for (QTreeWidgetItemIterator it(&pane); *it; ++it) {
        if (dynamic_cast<CustomFilterItem*>(*it))
            return *it;
    }
    return nullptr;
}

} // namespace

// Each test works on a chain that init builds: the job model feeds the table proxy, which takes
// its filter from the pane and its words from the search field. A test changes the pane or the
// field, calls RefreshModel to make the proxy take the new inputs, and reads the rows back as job
// ids. The sorting and band tests build their own models instead, with no pane or search field
// attached.
class tst_JobFilterModels : public QObject
{
    Q_OBJECT

private:
    void setSearch(const QString& text, bool name, bool card);

    // The proxy is handed plain pointers to the pane, the search field and the job model, and the
    // tester one to the proxy. Each member is therefore declared after those it points to, so that
    // destruction in reverse order takes the user before the used.
    std::unique_ptr<FilterTest::Bench> m_bench;
    std::unique_ptr<FilterPane> m_pane;
    std::unique_ptr<SearchWidget> m_search;
    std::unique_ptr<JobModel> m_jobs;
    std::unique_ptr<JobTableFilterModel> m_table;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void filtersAndSearch_data();
    void filtersAndSearch();
    void customFilterWithoutRulesRejectsEveryJob();
    void rowsArrivingAndChangingAreJudgedWithTheLastInputs();
    void searchOfTheMessagesViewWaitsForTheJobsView();
    void emptyViewTexts();
    void cardsSortByTheRecordOrder();
    void tableSortsAsAPlainProxy();
    void refilteringAfterAChangeReadsItAgain();
    void rowsAreBandedByStatus();
};

void tst_JobFilterModels::initTestCase()
{
    // One bench serves the whole run, while init calls clear() before each test and each data row.
    m_bench = std::make_unique<FilterTest::Bench>();
}

void tst_JobFilterModels::init()
{
    FilterTest::Bench::clear();
    // A custom filter that lets through the jobs whose name contains "alert".
    const QString id = FilterTest::filterId(1);
    // The filter file and its id are stored before the pane is built, as the pane's custom item
    // has to come from them.
    FilterTest::writeFilterFile(id, FilterTest::filterXml(QStringLiteral("Alerts"),
        "<Lop op=\"and\"><Exp attr=\"Job Name\" op=\"contains\" val=\"alert\" vtype=\"String\"/></Lop>\n"));
    FilterTest::setFilterIds(id);

    auto* engine = new FakeServerProxy;
    // The engine must be installed, and its servers added, before the pane is asked for its server
    // items.
    ServerProxy::install(engine);
    // Numbered from 1, so the servers' ids are those of the fixed filters.
    engine->setNextConnectionId(1);
    for (int server = 1; server <= kServers; ++server)
        engine->addServer(QStringLiteral("Server %1").arg(server));

    // Both the pane and the search field are put on the jobs view, since a choice or a search made
    // in another view does not reach the job proxy.
    m_pane = std::make_unique<FilterPane>(nullptr);
    m_pane->refreshServerFilters();
    m_pane->changeView(JobsView);
    m_search = std::make_unique<SearchWidget>(nullptr, 190);
    m_search->changeView(JobsView);

    m_jobs = std::make_unique<JobModel>();
    m_table = std::make_unique<JobTableFilterModel>();
    m_table->setDynamicSortFilter(true);
    m_table->setSortRole(JobSortRole);
    m_table->setSourceModel(m_jobs.get());
    m_table->setFilterPane(m_pane.get());
    m_table->setSearchWidget(m_search.get());
    // Attached while the job model is still empty, so that the insertion of the 24 jobs is checked
    // as well. In Fatal mode a broken model rule ends the program rather than failing one test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_table.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_jobs->addJobs(fixtureJobs());
}

void tst_JobFilterModels::cleanup()
{
    // Users go before what they use: the tester watches the proxy, and the proxy points to the
    // other three. The engine goes last, after the widgets and models built on top of it.
    m_tester.reset();
    m_table.reset();
    m_jobs.reset();
    m_search.reset();
    m_pane.reset();
    ServerProxy::destroyInstance();
}

// Applies to the view the search field is on at the time. It does not refresh the proxy; the
// caller does that with RefreshModel.
void tst_JobFilterModels::setSearch(const QString& text, bool name, bool card)
{
    m_search->settingsAction(SearchWidget::JobNameField)->setChecked(name);
    m_search->settingsAction(SearchWidget::JobCardField)->setChecked(card);
    m_search->setText(text);
}

// Qt runs this before init, when there is no pane or model yet, so the expected ids are worked out
// from the fixture alone.
void tst_JobFilterModels::filtersAndSearch_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("serverItem");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("searchName");
    QTest::addColumn<bool>("searchCard");
    QTest::addColumn<QStringList>("expected");

    const QStringList all = idsWhere([](const JobInfo09&) { return true; });
    QTest::newRow("All Jobs") << int(AllJobsFilter) << false << QString() << true << false << all;
    QTest::newRow("Jobs group") << int(JobsGroupFilter) << false << QString() << true << false << all;
    QTest::newRow("Servers group") << int(ServersGroupFilter) << false << QString() << true << false << all;
    QTest::newRow("All Servers") << int(AllServersFilter) << false << QString() << true << false << all;
    // The comparison is case-sensitive, so "Operator" on 1_alert does not count as the user's own
    // and 23 of the 24 jobs remain.
    QTest::newRow("My Jobs, one user differing in case")
        << int(MyJobsFilter) << false << QString() << true << false
        << idsWhere([](const JobInfo09& job) { return job.userName == QLatin1String("operator"); });
    QTest::newRow("Alert Jobs") << int(AlertJobsFilter) << false << QString() << true << false
                                << idsWhere([](const JobInfo09& job) { return job.status == JobStatusAlert; });
    // Active means anything but Completed: Submitted and Alert here, 16 jobs.
    QTest::newRow("Active Jobs") << int(ActiveJobsFilter) << false << QString() << true << false
                                 << idsWhere([](const JobInfo09& job) { return job.status != JobStatusCompleted; });
    QTest::newRow("Finished Jobs") << int(FinishedJobsFilter) << false << QString() << true << false
                                   << idsWhere([](const JobInfo09& job) { return job.status == JobStatusCompleted; });
    // The rule looks for "alert" in the job name, while the expected ids are picked by the prefix,
    // so the two sides do not share their test.
    QTest::newRow("custom filter with rules") << int(CustomFilter) << false << QString() << true << false
                                              << idsWhere([](const JobInfo09& job) { return job.prefix == QLatin1String("alert"); });
    // The server's number is passed as the filter type. Each row expects that server's three jobs,
    // which a mix-up with the fixed filter of the same number would not give.
    for (int server = 1; server <= kServers; ++server) {
        QTest::addRow("server item %d", server)
            << server << true << QString() << true << false
            << idsWhere([server](const JobInfo09& job) { return job.connectionId == uint(server); });
    }

    // One matching word is enough: 1_new has "abc" in its name and no "xyz". The job 2_alert has
    // "xyz" only in its flow name, which a search of names must not see.
    QTest::newRow("abc xyz in names") << int(AllJobsFilter) << false << QStringLiteral("abc xyz") << true << false
                                      << QStringList{QStringLiteral("1_new")};
    // The reverse case: the card text of 2_alert holds the flow name, while the "ABC" in the name
    // of 1_new must not be found through its card.
    QTest::newRow("abc xyz on cards") << int(AllJobsFilter) << false << QStringLiteral("ABC XYZ") << false << true
                                      << QStringList{QStringLiteral("2_alert")};
    QTest::newRow("abc xyz in both") << int(AllJobsFilter) << false << QStringLiteral("abc xyz") << true << true
                                     << QStringList{QStringLiteral("1_new"), QStringLiteral("2_alert")};
    // Beyond ASCII, as QString::contains ignores case: a letter outside the basic plane too.
    QTest::newRow("accented word on cards") << int(AllJobsFilter) << false << QStringLiteral("ÉPREUVE") << false
                                            << true << QStringList{QStringLiteral("3_alert")};
    // In UTF-16 the capital is D801 DC00 and the small letter in the fixture D801 DC28. Folding
    // case one 16-bit unit at a time would miss the match; the pair has to be folded as one
    // character.
    QTest::newRow("capital Deseret letter on cards")
        << int(AllJobsFilter) << false << QStringLiteral("\U00010400") << false << true
        << QStringList{QStringLiteral("3_alert")};
    // With nowhere to look, the words are ignored rather than rejecting every job.
    QTest::newRow("both search settings off") << int(AllJobsFilter) << false << QStringLiteral("abc xyz") << false
                                              << false << all;
    QTest::newRow("search within a filter") << int(AlertJobsFilter) << false << QStringLiteral("xyz") << true << true
                                            << QStringList{QStringLiteral("2_alert")};
}

void tst_JobFilterModels::filtersAndSearch()
{
    QFETCH(int, filter);
    QFETCH(bool, serverItem);
    QFETCH(QString, words);
    QFETCH(bool, searchName);
    QFETCH(bool, searchCard);
    QFETCH(QStringList, expected);

    // The server flag is tested too, because a server's number may equal the value of CustomFilter
    // and must still lead to the server's item.
    QTreeWidgetItem* item = filter == CustomFilter && !serverItem ? customItem(*m_pane) : filterItem(*m_pane, filter, serverItem);
    QVERIFY(item);
    m_pane->setCurrentItem(item);
    setSearch(words, searchName, searchCard);
    // The spy starts after the pane and the search field have changed, so it counts only what
    // RefreshModel emits: exactly one signal, though both inputs may have changed.
    QSignalSpy refreshed(m_table.get(), &JobFilterModel::invalidateFilters);
    m_table->RefreshModel();
    QCOMPARE(refreshed.count(), 1);

    QStringList shown = proxyIds(*m_table);
    // Only the set of jobs matters here, so both lists are put in the same order.
    shown.sort();
    expected.sort();
    QCOMPARE(shown, expected);
}

void tst_JobFilterModels::customFilterWithoutRulesRejectsEveryJob()
{
    // The messages view is current: the jobs view's remembered choice is the custom filter, whose
    // rules the pane gives only to the current view.
    m_pane->setCurrentItem(customItem(*m_pane));
    // The choice has to be made before this switch, or the jobs view would have no custom filter
    // to remember.
    m_pane->changeView(MessagesView);
    // Without a search field, only the filter can empty the view, which is what the text checked
    // below must say.
    m_table->setSearchWidget(nullptr);
    m_table->RefreshModel();
    QCOMPARE(m_pane->currentFilterType(JobsView), int(CustomFilter));
    QCOMPARE(m_table->rowCount(), 0);
    QCOMPARE(m_table->emptyViewText(), kFilteredOut);
}

void tst_JobFilterModels::rowsArrivingAndChangingAreJudgedWithTheLastInputs()
{
    m_pane->setCurrentItem(filterItem(*m_pane, AlertJobsFilter, false));
    m_table->RefreshModel();
    QCOMPARE(m_table->rowCount(), kServers);

    // The filters pane changes without a refresh: the proxy keeps the last inputs.
    m_pane->setCurrentItem(filterItem(*m_pane, FinishedJobsFilter, false));
    // With the last inputs, Alert still decides: 3_late enters and 3_later stays out. Had the
    // proxy read the pane's new choice, Finished, it would be the other way round.
    m_jobs->addJobs({serverJob(3, QStringLiteral("late"), JobStatusAlert),
                     serverJob(3, QStringLiteral("later"), JobStatusCompleted)});
    QVERIFY(proxyIds(*m_table).contains(QStringLiteral("3_late")));
    QVERIFY(!proxyIds(*m_table).contains(QStringLiteral("3_later")));

    // An Alert job routed on leaves the view; one removed goes.
    m_jobs->markJobsProcessing({QStringLiteral("3_late")});
    QVERIFY(!proxyIds(*m_table).contains(QStringLiteral("3_late")));
    m_jobs->removeItem(m_jobs->findItem(QStringLiteral("5_alert")));
    // Eight Alert jobs, plus 3_late, less 3_late once it is processing, less the removed 5_alert,
    // make seven.
    QCOMPARE(m_table->rowCount(), kServers - 1);
}

void tst_JobFilterModels::searchOfTheMessagesViewWaitsForTheJobsView()
{
    m_table->RefreshModel();
    m_search->changeView(MessagesView);
    setSearch(QStringLiteral("abc"), true, false);
    m_table->RefreshModel();
    QCOMPARE(m_table->rowCount(), fixtureJobs().size());
    // The flags start as the opposite of the settings just made, name on and card off, so a write
    // by searchState would show. For a search that belongs to another view it has to return no
    // words and leave both flags alone.
    bool name = false;
    bool card = true;
    QVERIFY(m_table->searchState(&name, &card).isEmpty());
    QVERIFY(!name);
    QVERIFY(card);

    m_search->changeView(JobsView);
    m_search->setText(QStringLiteral("abc"));
    m_table->RefreshModel();
    QCOMPARE(proxyIds(*m_table), QStringList{QStringLiteral("1_new")});
    QCOMPARE(m_table->searchState(&name, &card), QStringList{QStringLiteral("abc")});
    QVERIFY(name);
}

void tst_JobFilterModels::emptyViewTexts()
{
    m_table->RefreshModel();
    QCOMPARE(m_table->emptyViewText(), QString());

    m_pane->setCurrentItem(filterItem(*m_pane, AlertJobsFilter, false));
    m_table->RefreshModel();
    // Eight Alert jobs are still showing: the text follows from the filter in force and not from
    // the row count, so it is for the caller to show it only over an empty view.
    QCOMPARE(m_table->emptyViewText(), kFilteredOut);

    m_pane->setCurrentItem(filterItem(*m_pane, AllJobsFilter, false));
    setSearch(QStringLiteral("nowhere"), true, false);
    m_table->RefreshModel();
    QCOMPARE(m_table->rowCount(), 0);
    QCOMPARE(m_table->emptyViewText(), kSearchedOut);

    // No jobs at all: the first text, whatever the filter and the search.
    m_pane->setCurrentItem(filterItem(*m_pane, AlertJobsFilter, false));
    // The items are collected first and removed in one call, since removing them inside the loop
    // would shift the rows still to be visited.
    QList<JobItem*> items;
    for (int row = 0; row < m_jobs->rowCount(); ++row)
        items << m_jobs->itemAt(row);
    m_jobs->removeItems(items);
    QCOMPARE(m_table->emptyViewText(), kNoJobs);
}

void tst_JobFilterModels::cardsSortByTheRecordOrder()
{
    QList<JobInfo09> jobs = fixtureJobs();
    // The times take just five values, 1000 to 1004, so jobs 0, 5, 10, 15 and 20 share one. Such
    // ties make the comparison cover how equal records are ordered.
    for (int i = 0; i < jobs.size(); ++i)
        jobs[i].fileInfo.modifiedTime = uint(1000 + (i * 7) % 5);
    jobs[5].status = JobStatusSubmitting;
    jobs[9].status = JobStatusReplacing;
    JobModel model;
    model.addJobs(jobs);
    JobCardFilterModel cards;
    QAbstractItemModelTester tester(&cards, QAbstractItemModelTester::FailureReportingMode::Fatal);
    cards.setDynamicSortFilter(true);
    cards.setSortRole(JobRecordRole);
    cards.setSourceModel(&model);
    cards.sort(0, Qt::AscendingOrder);

    // The cards show a single column, though the source model has many.
    QCOMPARE(cards.columnCount(), 1);
    // The expected order comes from the record's own operator<. The sort must be stable, as the
    // proxy's is, so that equal records stay in the order they were added.
    std::stable_sort(jobs.begin(), jobs.end());
    QStringList expected;
    for (const JobInfo09& job : jobs)
        expected << job.id;
    QCOMPARE(proxyIds(cards), expected);
}

void tst_JobFilterModels::tableSortsAsAPlainProxy()
{
    QList<JobInfo09> jobs = fixtureJobs();
    for (int i = 0; i < jobs.size(); ++i) {
        // Evaluated from the left: 7919 leaves 2 on division by 13, so job 1 gets 2000, job 7 gets
        // 1000 and job 13 gets 0 again, like job 0. The sizes are thus out of order and partly
        // equal; the times below repeat after nine jobs in the same way.
        jobs[i].fileInfo.size = (i * 7919) % 13 * 1000;
        jobs[i].fileInfo.sizeKnown = true;
        jobs[i].initiatedTime = uint(1700000000 + (i * 31) % 9);
    }
    JobModel model;
    model.addJobs(jobs);
    JobTableFilterModel table;
    table.setDynamicSortFilter(true);
    table.setSortRole(JobSortRole);
    table.setSourceModel(&model);
    // Qt's own proxy with the same source and sort role is the reference. Both go through the same
    // sorts in the same sequence, so the place of equal rows is compared as well as that of
    // different ones.
    QSortFilterProxyModel plain;
    plain.setDynamicSortFilter(true);
    plain.setSortRole(JobSortRole);
    plain.setSourceModel(&model);
    for (int column : {int(JobNameColumn), int(StatusColumn), int(SizeColumn), int(InitiatedColumn), int(ServerColumn)}) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            table.sort(column, order);
            plain.sort(column, order);
            QCOMPARE(proxyIds(table), proxyIds(plain));
        }
    }
    // A change re-sorts the changed row with its new value.
    table.sort(StatusColumn, Qt::AscendingOrder);
    plain.sort(StatusColumn, Qt::AscendingOrder);
    model.markJobsProcessing({QStringLiteral("4_alert")});
    // Covers an insertion into a sorted view, where the new row has to land in the same place in
    // both proxies.
    model.addJobs({serverJob(2, QStringLiteral("late"), JobStatusOnHold)});
    QCOMPARE(proxyIds(table), proxyIds(plain));
}

void tst_JobFilterModels::refilteringAfterAChangeReadsItAgain()
{
    m_pane->setCurrentItem(filterItem(*m_pane, AlertJobsFilter, false));
    m_table->RefreshModel();
    QVERIFY(proxyIds(*m_table).contains(QStringLiteral("6_alert")));
    m_jobs->markJobsProcessing({QStringLiteral("6_alert")});
    // The detour over Active forces a second judging by the Alert filter. A verdict kept from the
    // first one would bring 6_alert back, although it is processing by now.
    m_pane->setCurrentItem(filterItem(*m_pane, ActiveJobsFilter, false));
    m_table->RefreshModel();
    m_pane->setCurrentItem(filterItem(*m_pane, AlertJobsFilter, false));
    m_table->RefreshModel();
    QCOMPARE(m_table->rowCount(), kServers - 1);
    QVERIFY(!proxyIds(*m_table).contains(QStringLiteral("6_alert")));
    // A server item, then My Jobs, which reads the records.
    m_pane->setCurrentItem(filterItem(*m_pane, 6, true));
    m_table->RefreshModel();
    QCOMPARE(m_table->rowCount(), kStatuses.size());
    m_pane->setCurrentItem(filterItem(*m_pane, MyJobsFilter, false));
    m_table->RefreshModel();
    // All but 1_alert, whose user differs in case. Being routed on does not change a job's user,
    // so 6_alert counts.
    QCOMPARE(m_table->rowCount(), fixtureJobs().size() - 1);
}

void tst_JobFilterModels::rowsAreBandedByStatus()
{
    JobInfo09 routable = serverJob(1, QStringLiteral("routable"), JobStatusAlert);
    JobInfo09 withMetadata = serverJob(1, QStringLiteral("metadata"), JobStatusAlert);
    withMetadata.metadataXml = QStringLiteral("<Metadata/>");
    JobInfo09 completed = serverJob(1, QStringLiteral("completed"), JobStatusCompleted);
    JobModel model;
    // The same job is added twice on purpose: each copy gets its own row, so one kind of job can
    // be seen on an even row, 0, and on an odd one, 3.
    model.addJobs({routable, withMetadata, completed, routable});
    JobTableFilterModel table;
    table.setSourceModel(&model);

    const auto band = [&table](int row, int column) {
        return table.index(row, column).data(Qt::BackgroundRole).value<QBrush>();
    };
    // The colour depends on the job: Alert without metadata, Alert with metadata, or Completed.
    // Odd rows get it lightened by 130 percent. The columns 0, 4 and 22 show that the band spans
    // the row.
    QCOMPARE(band(0, 0).color(), QColor(255, 170, 35, 80));
    QCOMPARE(band(1, 4).color(), QColor(255, 220, 90, 80).lighter(130));
    QCOMPARE(band(2, 22).color(), QColor(200, 217, 255, 80));
    QCOMPARE(band(3, 0).color(), QColor(255, 170, 35, 80).lighter(130));
    // A default QBrush has no pattern and would paint nothing, so the right colour alone is not
    // enough.
    QCOMPARE(band(0, 0).style(), Qt::SolidPattern);
    QCOMPARE(table.index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("routable.pdf"));
}

// The pane and the search field are widgets, so the tests need the application object that this
// macro creates.
QTEST_MAIN(tst_JobFilterModels)
#include "tst_JobFilterModels.moc"
