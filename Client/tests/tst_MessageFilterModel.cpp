// The messages pane's filter model over the client's log model on the fake engine (servers 1, 11
// and 12), the real filters pane and the real search box, offscreen: the filters, the table
// header's column filters, the search, the time sort and the empty-view texts.
#include "FilterTestSupport.h"
#include "MessagesTestSupport.h"

#include "Client/FiltersPane/FilterItems.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/FilterList.h"
#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/MessagesPane/ClientLogModel.h"
#include "Client/MessagesPane/MessageFilterModel.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/LogRoles.h"
#include "tests/GuiTestSupport/GuiTestFont.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <memory>

using namespace Client09;
using ClientLib09::FakeServerProxy;
using ClientLib09::ServerProxy;

namespace {

// Filter values that a test chooses by server item rather than by fixed item.
constexpr int kServerOne = 1001;
// Values above 1000 stand for a server item and are 1000 plus its connection id, so 1011 is the
// item of server 11.
constexpr int kServerEleven = 1011;
// Lies above 1000 as well, so choose() has to test for it before it reads a value as a server, or
// it would look for connection 5.
constexpr int kCustom = 1005;

// Plain literals for one log record, which record() turns into a LogRecord. An empty file means
// that the message belongs to no job.
struct Message
{
    int id;
    ulong server;
    const char* serverName;
    const char* type;
    const char* file;
    const char* module;
    const char* flow;
    const char* element;
    const char* text;
    uint time;
};

// Ids 1 to 6; the times are not in id order.
const Message kMessages[] = {
    {1, 1, "One", "info", "_0A001_Brochure.pdf", "Flow element", "Print shop", "Archive", "Moved job", 500},
    {2, 1, "One", "warning", "", "Server", "", "", "Server started", 100},
    {3, 11, "Eleven", "error", "_0B002_Invoice.pdf", "Flow element", "Invoices", "Mail out", "Could not send\r\nmail|now",
     600},
    {4, 11, "Eleven", "Info", "_0C003_Leaflet.pdf", "Mail", "Print shop", "Inbox", "Received", 300},
    {5, 12, "Twelve", "debug", "_0D004_Brochure2.pdf", "Script", "Other", "Folder", "Checked", 200},
    {6, 12, "Twelve", "assert", "", "Script", "", "", "Stopped", 400},
};

// The type keeps its spelling, because the filters tell "info" from "Info".
LogRecord record(const Message& message)
{
    LogRecord made;
    made.id = message.id;
    made.serverId = message.server;
    made.serverName = QLatin1String(message.serverName);
    made.type = QLatin1String(message.type);
    made.file = QLatin1String(message.file);
    // Takes the five characters after the leading underscore: "_0A001_Brochure.pdf" gives "0A001".
    // With the server id in front this is the id used in the job lists and the jobs map,
    // "1_0A001".
    made.ticket = made.file.isEmpty() ? QString() : made.file.mid(1, 5);
    made.module = QLatin1String(message.module);
    made.flow = QLatin1String(message.flow);
    made.element = QLatin1String(message.element);
    made.operation = QLatin1String(message.text);
    made.timeStamp = message.time;
    made.time = QStringLiteral("time %1").arg(message.time);
    return made;
}

// Id and name are enough here: the map is keyed by the id, and the custom filter compares the job
// name.
JobInfo09 job(const QString& id, const QString& name)
{
    JobInfo09 made;
    made.id = id;
    made.name = name;
    return made;
}

// The message ids of the proxy's rows, in row order.
QList<int> shownIds(const QAbstractItemModel& proxy)
{
    QList<int> ids;
    for (int row = 0; row < proxy.rowCount(); ++row)
        ids << proxy.index(row, GuiLib::MessageColumn).data(GuiLib::LogRoles::Record).value<LogRecord>().id;
    return ids;
}

// Works on a copy and is meant for tests where the row order does not matter. Tests of the order
// compare shownIds() directly.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// One log model feeds two filter proxies, the table and the cards, and both follow the same
// filters pane and search box. Apart from the bench and the jobs map, the objects are built anew
// for each test, so a chosen filter or a search does not carry over.
class tst_MessageFilterModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void jobListsTakeEffectAtTheNextFiltering();
    void customFilterWaitsForTheJobsMap();
    void destroyingTheJobControllerClearsTheJobsMap();
    void headerFilters_data();
    void headerFilters();
    void search_data();
    void search();
    void keepsItsCacheWhileTheJobsViewIsShownOrInactive();
    void sortsByTimeAndHidesCardToolTips();
    void emptyViewTexts();

private:
    void choose(int value);
    void setSearch(const QString& text, const QList<int>& fields);

    std::unique_ptr<FilterTest::Bench> m_bench;
    std::unique_ptr<FilterPane> m_pane;
    std::unique_ptr<SearchWidget> m_search;
    std::unique_ptr<ClientLogModel> m_model;
    std::unique_ptr<MessageFilterModel> m_table;
    std::unique_ptr<MessageFilterModel> m_cards;
    std::unique_ptr<QAbstractItemModelTester> m_tableTester;
    std::unique_ptr<QAbstractItemModelTester> m_cardsTester;
    // Handed out by address through the hub, so it has to outlive the proxies' use of it;
    // cleanup() withdraws it with a null pointer.
    QMap<QString, SharedJobRecord> m_jobs;
    // A member, unlike the other lists in init(), because one test changes it and sends it again.
    FilterList m_alertJobs;
};

void tst_MessageFilterModel::initTestCase()
{
    GuiTest::useFixedFont();
    m_bench = std::make_unique<FilterTest::Bench>();
    // Each key equals the id of its job. Message 4 belongs to 11_0C003, which is left out of the
    // map on purpose of the lists alone: it can match a job list but not the custom filter.
    m_jobs.insert(QStringLiteral("1_0A001"), SharedJobRecord(job(QStringLiteral("1_0A001"), QStringLiteral("Brochure.pdf"))));
    m_jobs.insert(QStringLiteral("11_0B002"), SharedJobRecord(job(QStringLiteral("11_0B002"), QStringLiteral("Invoice.pdf"))));
    m_jobs.insert(QStringLiteral("12_0D004"), SharedJobRecord(job(QStringLiteral("12_0D004"), QStringLiteral("Brochure2.pdf"))));
}

// Runs before every test and every data row. The order matters: the filter file and the engine's
// records come first, then the pane, the search box and the model that read them, then the
// proxies, and last the job lists and the map that the proxies receive through the hub.
void tst_MessageFilterModel::init()
{
    FilterTest::Bench::clear();
    const QString rush = FilterTest::filterId(1);
    // The custom filter asks for "Brochure" in the job name, which fits Brochure.pdf and
    // Brochure2.pdf, hence messages 1 and 5.
    FilterTest::writeFilterFile(
        rush, FilterTest::filterXml(QStringLiteral("Brochures"),
                                    "<Lop op=\"and\"><Exp attr=\"Job Name\" op=\"contains\" val=\"Brochure\" "
                                    "vtype=\"String\"/></Lop>\n"));
    FilterTest::setFilterIds(rush);

    auto* engine = new FakeServerProxy;
    ServerProxy::install(engine);
    // Spelling out the pair type in the first entry lets the braced entries after it convert to
    // the same type.
    for (const auto& [id, name] : {std::pair<ulong, const char*>{1, "One"}, {11, "Eleven"}, {12, "Twelve"}}) {
        // Has to come before addServer(), so that the new server gets this id and matches the
        // server field of the messages.
        engine->setNextConnectionId(id);
        engine->addServer(QLatin1String(name));
        QList<LogRecord> records;
        for (const Message& message : kMessages) {
            if (message.server == id)
                records << record(message);
        }
        engine->setLogRecords(id, records);
    }

    m_pane = std::make_unique<FilterPane>(nullptr);
    m_pane->refreshServerFilters();
    m_pane->changeView(MessagesView);
    m_search = std::make_unique<SearchWidget>(nullptr, 200);
    m_search->changeView(MessagesView);
    m_model = std::make_unique<ClientLogModel>();
    m_model->setSearchWidget(m_search.get());
    // Loading is waited for and the six rows are checked here, so that a missing row in a later
    // test is due to filtering and not to an unfinished refresh.
    QVERIFY(MessagesTest::refreshAndWait(*m_model));
    QCOMPARE(m_model->rowCount(), 6);
    m_table = std::make_unique<MessageFilterModel>(false, nullptr);
    m_cards = std::make_unique<MessageFilterModel>(true, nullptr);
    // With these connections, choosing a filter item or emitting search() refilters both proxies
    // at once, so choose() and setSearch() need no refresh after them.
    for (MessageFilterModel* proxy : {m_table.get(), m_cards.get()}) {
        proxy->setSourceModel(m_model.get());
        proxy->setFilterPane(m_pane.get());
        proxy->setSearchWidget(m_search.get());
        connect(m_pane.get(), &FilterPane::itemSelectionChanged, proxy, &MessageFilterModel::RefreshModel);
        connect(m_search.get(), &SearchWidget::search, proxy, &MessageFilterModel::RefreshModel);
    }
    // The testers watch the proxies through every later filtering and sorting and report a broken
    // model contract as a test failure.
    m_tableTester = std::make_unique<QAbstractItemModelTester>(m_table.get());
    m_cardsTester = std::make_unique<QAbstractItemModelTester>(m_cards.get());

    // Empties the text and unchecks all the fields, so that every test starts without an active
    // search.
    setSearch(QString(), {});
    // The second value is the taken flag. It starts as false and is set by the receiver, which
    // shows that the list has arrived.
    FilterList mine{{QStringLiteral("1_0A001")}, false};
    FilterList active{{QStringLiteral("12_0D004"), QStringLiteral("11_0C003")}, false};
    // Left empty to show that an empty list is still taken, and that its filter then shows no
    // message instead of all of them.
    FilterList finished;
    FilterList listed{{QStringLiteral("1_0A001"), QStringLiteral("11_0C003")}, false};
    m_alertJobs = FilterList{{QStringLiteral("11_0B002")}, false};
    Messanger* hub = Messanger::instance();
    emit hub->filterList(MyJobsFilter, &mine);
    emit hub->filterList(ActiveJobsFilter, &active);
    emit hub->filterList(FinishedJobsFilter, &finished);
    emit hub->filterList(ListedJobsFilter, &listed);
    emit hub->filterList(AlertJobsFilter, &m_alertJobs);
    QVERIFY(mine.taken && finished.taken && m_alertJobs.taken);
    emit hub->AllJobsData(&m_jobs);
}

void tst_MessageFilterModel::cleanup()
{
    // Withdraws the map first, so that no receiver is left with its address while the objects are
    // torn down.
    emit Messanger::instance()->AllJobsData(nullptr);
    // Users go before what they use: the testers before the proxies, the proxies before the log
    // model, and these before the search box and the pane they were given as plain pointers. The
    // engine goes last.
    m_tableTester.reset();
    m_cardsTester.reset();
    m_table.reset();
    m_cards.reset();
    m_model.reset();
    m_search.reset();
    m_pane.reset();
    ServerProxy::destroyInstance();
}

// Selects the first tree item that fits the value, by one of three rules: the custom item, a
// server by its connection id, or a fixed item by its filter type. Changing the current item
// signals the selection, and that refilters both proxies.
void tst_MessageFilterModel::choose(int value)
{
    for (QTreeWidgetItemIterator it(m_pane.get()); *it; ++it) {
        auto* item = dynamic_cast<BaseFilterItem*>(*it);
        auto* server = dynamic_cast<ServerFilterItem*>(*it);
        // For 1011 the middle rule looks for the connection id 11. The last rule leaves out server
        // items, because their numbers can equal those of fixed items and the wrong item could be
        // chosen.
        const bool wanted = value == kCustom ? dynamic_cast<CustomFilterItem*>(*it) != nullptr
            : value > 1000                   ? server && server->connectionId() == ulong(value - 1000)
                                             : item && !server && item->filterType() == value;
        if (wanted) {
            m_pane->setCurrentItem(*it);
            return;
        }
    }
    // QFAIL marks the test as failed but returns from this method alone; the calling test goes on
    // to its next statement.
    QFAIL(qPrintable(QStringLiteral("no filter item %1").arg(value)));
}

// The fields are 2 for the message, 3 for the job name, 4 for the module, 5 for the flow and 6 for
// the flow element.
void tst_MessageFilterModel::setSearch(const QString& text, const QList<int>& fields)
{
    // Sets all five, checked or not, so that the outcome does not depend on an earlier call.
    for (const int field : {2, 3, 4, 5, 6})
        m_search->settingsAction(field)->setChecked(fields.contains(field));
    m_search->setText(text);
    // Emitted by hand, so that both proxies have refiltered by the time this method returns.
    emit m_search->search();
}

void tst_MessageFilterModel::filters_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("shown");
    const QList<int> all{1, 2, 3, 4, 5, 6};
    QTest::newRow("All types") << int(AllTypesFilter) << all;
    QTest::newRow("All Messages") << int(AllMessagesFilter) << all;
    QTest::newRow("Jobs group") << int(JobsGroupFilter) << all;
    QTest::newRow("Message type group") << int(MessageTypeGroupFilter) << all;
    QTest::newRow("Servers group") << int(ServersGroupFilter) << all;
    // Messages 2 and 6 have no file and so no job.
    QTest::newRow("All Jobs") << int(AllJobsFilter) << QList<int>{1, 3, 4, 5};
    // Message 4 has the type "Info" and stays out, since the type is compared with its case.
    QTest::newRow("Info, not Info") << int(InfoMessagesFilter) << QList<int>{1};
    QTest::newRow("Warning") << int(WarningMessagesFilter) << QList<int>{2};
    QTest::newRow("Error") << int(ErrorMessagesFilter) << QList<int>{3};
    QTest::newRow("Info & Warning") << int(InfoAndWarningMessagesFilter) << QList<int>{1, 2};
    QTest::newRow("Warning & Error") << int(WarningAndErrorMessagesFilter) << QList<int>{2, 3};
    QTest::newRow("My Jobs") << int(MyJobsFilter) << QList<int>{1};
    QTest::newRow("Alert Jobs") << int(AlertJobsFilter) << QList<int>{3};
    // The list holds 12_0D004 and 11_0C003, the jobs of messages 5 and 4.
    QTest::newRow("Active Jobs") << int(ActiveJobsFilter) << QList<int>{4, 5};
    QTest::newRow("Finished Jobs") << int(FinishedJobsFilter) << QList<int>{};
    QTest::newRow("Listed Jobs") << int(ListedJobsFilter) << QList<int>{1, 4};
    QTest::newRow("custom filter") << kCustom << QList<int>{1, 5};
    // Server items numbered like All Jobs and Info show their server's messages only.
    QTest::newRow("server 1") << kServerOne << QList<int>{1, 2};
    QTest::newRow("server 11") << kServerEleven << QList<int>{3, 4};
}

void tst_MessageFilterModel::filters()
{
    QFETCH(int, value);
    QFETCH(QList<int>, shown);
    choose(value);
    QCOMPARE(sorted(shownIds(*m_table)), shown);
    QCOMPARE(sorted(shownIds(*m_cards)), shown);
}

// A new job list is stored on arrival but leaves the rows alone: message 3 stays until
// RefreshModel() swaps it for message 4.
void tst_MessageFilterModel::jobListsTakeEffectAtTheNextFiltering()
{
    choose(AlertJobsFilter);
    QCOMPARE(shownIds(*m_table), QList<int>{3});
    m_alertJobs.ids = {QStringLiteral("11_0C003")};
    // Reset so that the check after the signal proves this second delivery and not the one from
    // init().
    m_alertJobs.taken = false;
    emit Messanger::instance()->filterList(AlertJobsFilter, &m_alertJobs);
    QVERIFY(m_alertJobs.taken);
    QCOMPARE(shownIds(*m_table), QList<int>{3});
    m_table->RefreshModel();
    QCOMPARE(shownIds(*m_table), QList<int>{4});
}

// The custom filter needs the jobs' names from the map. Without a map it shows nothing, and it
// does not fall back to showing everything.
void tst_MessageFilterModel::customFilterWaitsForTheJobsMap()
{
    emit Messanger::instance()->AllJobsData(nullptr);
    choose(kCustom);
    QCOMPARE(shownIds(*m_table), QList<int>{});
    emit Messanger::instance()->AllJobsData(&m_jobs);
    m_table->RefreshModel();
    QCOMPARE(sorted(shownIds(*m_table)), (QList<int>{1, 5}));
}

void tst_MessageFilterModel::destroyingTheJobControllerClearsTheJobsMap()
{
    JobModel jobs;
    auto controller = std::make_unique<JobController>(&jobs, nullptr);
    // Makes the controller send its own map through the hub, in place of the one from init().
    controller->recomputeTotals();
    // Compares addresses: the proxies point into the controller and hold no copy. The controller
    // must therefore withdraw the map when it is destroyed, or the pointers would dangle.
    QCOMPARE(m_table->jobsData(), &controller->allJobs());
    QCOMPARE(m_cards->jobsData(), &controller->allJobs());
    controller.reset();
    QVERIFY(!m_table->jobsData());
    QVERIFY(!m_cards->jobsData());
    choose(kCustom);
    QCOMPARE(shownIds(*m_table), QList<int>{});
}

void tst_MessageFilterModel::headerFilters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("server name, beginning") << int(GuiLib::TypeColumn) << "el" << QList<int>{3, 4};
    // "ve" occurs inside both Eleven and Twelve, but a server name has to begin with the text.
    QTest::newRow("server name, inside") << int(GuiLib::TypeColumn) << "ve" << QList<int>{};
    QTest::newRow("module, beginning") << int(GuiLib::ModuleColumn) << "FLOW" << QList<int>{1, 3};
    QTest::newRow("module, inside") << int(GuiLib::ModuleColumn) << "element" << QList<int>{};
    QTest::newRow("module, two words") << int(GuiLib::ModuleColumn) << "flow  fl" << QList<int>{1, 3};
    // "el" begins the second word of "Flow element" but not the name itself, so the module does
    // not match.
    QTest::newRow("module, two words, one inside") << int(GuiLib::ModuleColumn) << "fl el" << QList<int>{};
    // A name of several words, as the column's drop-down offers it.
    QTest::newRow("module, whole name") << int(GuiLib::ModuleColumn) << "flow  Element" << QList<int>{1, 3};
    QTest::newRow("flow, inside") << int(GuiLib::FlowColumn) << "shop" << QList<int>{1, 4};
    QTest::newRow("flow, two words") << int(GuiLib::FlowColumn) << " print shop " << QList<int>{1, 4};
    // Both words must occur in the same flow: "Print shop" lacks the one and "Other" lacks the
    // other.
    QTest::newRow("flow, one of two words") << int(GuiLib::FlowColumn) << "print other" << QList<int>{};
    QTest::newRow("job prefix") << int(GuiLib::JobPrefixColumn) << "0b" << QList<int>{3};
    // The job column is compared without the prefix, which has a column of its own. The search box
    // differs: its job name field does find "0b002".
    QTest::newRow("job without its prefix") << int(GuiLib::JobColumn) << "0A001" << QList<int>{};
    // The bar is an ordinary character here and does not separate alternatives.
    QTest::newRow("message keeps |") << int(GuiLib::MessageColumn) << "mail|now" << QList<int>{3};
    // In the message a line break stands between "send" and "mail", and the filter matches across
    // it.
    QTest::newRow("message on one line") << int(GuiLib::MessageColumn) << "send mail" << QList<int>{3};
}

void tst_MessageFilterModel::headerFilters()
{
    QFETCH(int, column);
    QFETCH(QString, filter);
    QFETCH(QList<int>, shown);
    choose(AllTypesFilter);
    // The text is set on the log model's header, from where the table proxy reads it. The test
    // then refreshes both proxies itself.
    m_model->setHeaderData(column, Qt::Horizontal, filter, GuiLib::LogRoles::FilterTextQuiet);
    m_table->RefreshModel();
    m_cards->RefreshModel();
    QCOMPARE(sorted(shownIds(*m_table)), shown);
    // The cards have no table header, so its filters must not take away any of their six rows.
    QCOMPARE(m_cards->rowCount(), 6);
}

void tst_MessageFilterModel::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("job name") << "brochure" << QList<int>{3} << QList<int>{1, 5};
    QTest::newRow("job name holds its prefix") << "0b002" << QList<int>{3} << QList<int>{3};
    // Message 3 has "Mail out" as its flow element, but that field is unchecked, so the module of
    // message 4 is the one match.
    QTest::newRow("module") << "mail" << QList<int>{4} << QList<int>{4};
    QTest::newRow("message") << "mail" << QList<int>{2} << QList<int>{3};
    QTest::newRow("module or message") << "mail" << QList<int>{2, 4} << QList<int>{3, 4};
    QTest::newRow("flow") << "print" << QList<int>{5} << QList<int>{1, 4};
    QTest::newRow("flow element") << "inbox" << QList<int>{6} << QList<int>{4};
    // One matching word is enough here, while the header filters want every word to match.
    QTest::newRow("either of two words") << "inbox archive" << QList<int>{6} << QList<int>{1, 4};
    QTest::newRow("word in an unchecked field") << "inbox" << QList<int>{5} << QList<int>{};
    // With no field to look in, the search is switched off and does not hide everything.
    QTest::newRow("every field unchecked") << "nothing" << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6};
}

void tst_MessageFilterModel::search()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, fields);
    QFETCH(QList<int>, shown);
    setSearch(text, fields);
    QCOMPARE(sorted(shownIds(*m_table)), shown);
    QCOMPARE(sorted(shownIds(*m_cards)), shown);

    // The log model's search takes the same text into the checked fields' columns.
    const GuiLib::QueryFilter query = m_model->createQueryFilter();
    // An unchecked field leaves its column's text empty. The row "flow" checks field 5, so "print"
    // goes to the flow column and the job column gets nothing.
    QCOMPARE(query.columnText(GuiLib::FlowColumn), fields.contains(5) ? text : QString());
    QCOMPARE(query.columnText(GuiLib::JobColumn), fields.contains(3) ? text : QString());
}

void tst_MessageFilterModel::keepsItsCacheWhileTheJobsViewIsShownOrInactive()
{
    choose(ErrorMessagesFilter);
    // While the search box is on the jobs view, a refresh leaves the proxies as they are. The pane
    // moves on to Warning, yet the table still shows the error, message 3.
    m_search->changeView(JobsView);
    choose(WarningMessagesFilter);
    QCOMPARE(shownIds(*m_table), QList<int>{3});
    m_search->changeView(MessagesView);
    // An inactive proxy ignores RefreshModel() too: the table moves on to message 2 and the cards
    // keep message 3.
    m_cards->setActive(false);
    m_table->RefreshModel();
    m_cards->RefreshModel();
    QCOMPARE(shownIds(*m_table), QList<int>{2});
    QCOMPARE(shownIds(*m_cards), QList<int>{3});
    // Activating is enough to catch up with the filter chosen meanwhile; no further refresh is
    // called.
    m_cards->setActive(true);
    QCOMPARE(shownIds(*m_cards), QList<int>{2});
}

void tst_MessageFilterModel::sortsByTimeAndHidesCardToolTips()
{
    m_cards->sort(GuiLib::TimeColumn, Qt::DescendingOrder);
    // By time this is 600, 500, 400, 300, 200, 100. Since the ids are not in time order, sorting
    // by id would fail here.
    QCOMPARE(shownIds(*m_cards), (QList<int>{3, 1, 6, 4, 5, 2}));
    m_table->sort(GuiLib::TimeColumn, Qt::AscendingOrder);
    QCOMPARE(shownIds(*m_table), (QList<int>{2, 5, 4, 6, 1, 3}));
    const int row = 0;
    QVERIFY(!m_table->index(row, GuiLib::MessageColumn).data(Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(!m_cards->index(row, GuiLib::MessageColumn).data(Qt::ToolTipRole).isValid());
    // The display text is still there, so the cards drop the tool tip alone and not the whole
    // cell.
    QVERIFY(m_cards->index(row, GuiLib::MessageColumn).data(Qt::DisplayRole).isValid());
}

void tst_MessageFilterModel::emptyViewTexts()
{
    choose(AllMessagesFilter);
    QCOMPARE(m_table->emptyViewText(), QString());
    choose(InfoMessagesFilter);
    QVERIFY(m_table->emptyViewText().startsWith(QStringLiteral("Messages are available but filtered out by the active filter.")));
    choose(kServerOne);
    QVERIFY(m_table->emptyViewText().contains(QStringLiteral("active filter")));
    choose(AllJobsFilter);
    // The All Jobs filter hides messages too, but once a search is active the text names the
    // search.
    setSearch(QStringLiteral("absent"), {2});
    QVERIFY(m_table->emptyViewText().startsWith(QStringLiteral("Messages are available but filtered out by the active search.")));

    // Before the first refresh the view says what the status bar says; once loaded, that there are none.
    auto* engine = static_cast<FakeServerProxy*>(ServerProxy::instance());
    // Empties the engine's logs for the new model below, so that its refresh succeeds and still
    // brings no rows.
    for (ulong server : {1, 11, 12})
        engine->setLogRecords(server, {});
    ClientLogModel empty;
    // Gets no search box, so the texts that follow depend on the loading state alone.
    MessageFilterModel proxy(true, nullptr);
    proxy.setSourceModel(&empty);
    proxy.setFilterPane(m_pane.get());
    // The status texts belong to the whole model, so they are asked for with an invalid index.
    const QStringList status = empty.data(QModelIndex(), GuiLib::LogRoles::StatusTexts).toStringList();
    QCOMPARE(status, QStringList{QStringLiteral("Messages are not loaded yet")});
    QCOMPARE(proxy.emptyViewText(), status.first());
    QVERIFY(MessagesTest::refreshAndWait(empty));
    QCOMPARE(empty.rowCount(), 0);
    QVERIFY(proxy.emptyViewText().startsWith(
        QStringLiteral("The Torvex servers you are connected to have no visible messages at the moment.\n")));
}

QTEST_MAIN(tst_MessageFilterModel)
#include "tst_MessageFilterModel.moc"
