// The log model over the in-memory provider of two servers, always under QAbstractItemModelTester:
// loading and refreshing within the row limits, the search with its phases, abort and limits, the
// status and search-button texts, the cells and the filter header data.
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/LogPane/BasicLogModel.h"
#include "GuiLib/LogPane/LogCellTexts.h"
#include "GuiLib/LogPane/LogTexts.h"
#include "GuiLib/LogPane/LogRoles.h"

#include "tests/LogPaneTestSupport/MemoryLogProvider.h"
#include "tests/LogPaneTestSupport/SampleLogRecords.h"
#include "tests/LogPaneTestSupport/ShortTimings.h"
#include "tests/LogPaneTestSupport/TestLogModel.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

using GuiLib::BasicLogModel;
using LogPaneTest::kFirstServer;
using LogPaneTest::kSecondServer;
using LogPaneTest::MemoryLogProvider;
namespace LogRoles = GuiLib::LogRoles;

namespace {

// A provider, the test model over it and the model tester watching every change.
struct Bench
{
    // Adds `count` messages to the first server and loads or refreshes.
    bool load(int count)
    {
        provider.addMessages(kFirstServer, count);
        return model.refresh();
    }
    // Adds `perServer` messages to each server and loads or refreshes.
    bool loadBoth(int perServer)
    {
        provider.addMessages(kFirstServer, perServer);
        provider.addMessages(kSecondServer, perServer);
        return model.refresh();
    }

    // The order of the members matters: the model keeps a pointer to the provider and the tester
    // watches the model. Members are destroyed in reverse, so the tester goes first and the
    // provider last.
    MemoryLogProvider provider;
    LogPaneTest::TestLogModel model{&provider};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Sets a filter text without starting the layout timer, so tests that count layout signals are not
// disturbed. The text alone changes no rows: the model shows its loaded records unfiltered, and
// the filter takes effect when updateSearch() is called afterwards.
void setFilter(BasicLogModel& model, int column, const QString& text)
{
    model.setHeaderData(column, Qt::Horizontal, text, LogRoles::FilterTextQuiet);
}

// The invalid index addresses the model as a whole. Once messages are loaded the list holds the
// message count, then the time text, then a loading note while servers still owe answers; in the
// other states it is one sentence.
QStringList status(const BasicLogModel& model)
{
    return model.data(QModelIndex(), LogRoles::StatusTexts).toStringList();
}

// The list holds, in this order, whether the button is enabled, its text and its tool tip.
QVariantList button(const BasicLogModel& model)
{
    return model.data(QModelIndex(), LogRoles::SearchButton).toList();
}

// The time column gives the id of the record under this role, while the type column gives its
// server. Ids are counted per server, so rows of two servers can have the same id.
int rowId(const BasicLogModel& model, int row)
{
    return model.index(row, GuiLib::TimeColumn).data(LogRoles::RecordNumber).toInt();
}

// Runs the event loop, which the search steps need, and gives up after ten seconds. It returns at
// once if the model is already in the state. Waiting for SearchResults after a second search works
// because updateSearch(true) has by then switched the model to Searching.
bool waitForState(const BasicLogModel& model, int state)
{
    return QTest::qWaitFor([&] { return model.state() == state; }, 10000);
}

// A provider whose search walks a table of 30 million messages in one step.
class HugeTableProvider : public MemoryLogProvider
{
public:
    // Called without a check in takePage(), so it must be set before a search starts; calling an
    // empty std::function throws.
    std::function<void()> duringStep;

    int takeCount() override { return 30000000; }
    int takePage(GuiLib::QueryFilter&, int& examined, int, LogRecord&, QList<LogRecord>& out) override
    {
        out.clear();
        // The numbers are chosen for the percentage: 25000000 * 100 is 2500000000, above the
        // 32-bit signed maximum of 2147483647. The five real messages in the provider only give
        // the search something to walk.
        examined = 25000000;
        duringStep();
        return 0;
    }
};

} // namespace

// Tests that need a model build their own, so rows and filters do not carry over; the timings set
// in initTestCase() are the only thing shared. A search test loads first, sets a filter, calls
// updateSearch(true) and then waits for a state. Checks placed before the wait see the model after
// the start but before its first step, because steps run from the event loop.
class tst_BasicLogModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void notLoaded();
    void firstLoadError();
    void firstLoadKeepsNewest7000();
    void refreshDropsOldest();
    void refreshBelowResultsKeepsShownRows();
    void lostMessagesReload();
    void firstLoadWaitsForTheServers();
    void refreshKeepsTheRowsWhileTheServersAnswer();
    void searchForUnloadedTypeOnly();
    void searchCollectsAtMost10000();
    void searchShowsResultsThenNewer();
    void abortFromButton();
    void abortInsideProvider();
    void abortWhileAnAnswerIsAwaited();
    void searchError();
    void terminatedSearchRunsNoStep();
    void deletedModelRunsNoStep();
    void narrowAndWidenAfterSearch();
    void filterTextsAndLayoutTimer();
    void headerData();
    void filterValues();
    void sinceTexts_data();
    void sinceTexts();
    void progressInSixtyFourBits();
    void searchButtonByState();
    void cells();
    void colours_data();
    void colours();
    void messageOnOneLine_data();
    void messageOnOneLine();
    void toolTipWrapping_data();
    void toolTipWrapping();
    void toolTips();
};

void tst_BasicLogModel::initTestCase()
{
    // The timings are global to the process and hold for all tests here. The layout delay gets a
    // fixed 100 ms because filterTextsAndLayoutTimer() waits 300 ms and relies on the timer having
    // fired by then.
    GuiLib::LogPaneTimings timings = LogPaneTest::shortTimings();
    timings.filterLayoutDelayMs = 100;
    GuiLib::LogPaneTimings::setCurrent(timings);
}

void tst_BasicLogModel::notLoaded()
{
    Bench bench;
    QCOMPARE(status(bench.model), QStringList{"Messages are not loaded yet"});
    QCOMPARE(bench.model.state(), int(BasicLogModel::NotLoaded));
    QCOMPARE(bench.model.rowCount(), 0);
    QCOMPARE(bench.model.columnCount(), 8);
    // An empty model has no row 0, so this index is invalid and the question is again about the
    // root.
    QCOMPARE(bench.model.columnCount(bench.model.index(0, 0)), 8);
    QCOMPARE(bench.model.flags(QModelIndex()), Qt::NoItemFlags);

    // A search needs loaded messages. Without them only the status text changes and the state
    // stays NotLoaded, so a later refresh still counts as the first load.
    bench.model.updateSearch(true);
    QCOMPARE(status(bench.model), QStringList{"Cannot perform database search"});
    QCOMPARE(bench.model.state(), int(BasicLogModel::NotLoaded));
}

void tst_BasicLogModel::firstLoadError()
{
    Bench bench;
    bench.provider.addMessages(kFirstServer, 3);
    // The number set here is the error code that the provider answers with, and it reappears in
    // the status text. Setting 0 further down makes the questions succeed again.
    bench.provider.setFailure(MemoryLogProvider::RecentQuestions, 5);
    QSignalSpy messages(&bench.model, &BasicLogModel::statusMessageChanged);
    QVERIFY(!bench.model.refresh());
    QCOMPARE(status(bench.model), QStringList{"Error loading messages: 5"});
    // The loading text comes first and the error replaces it. Both arrive before refresh()
    // returns, because the provider answers at once unless it is told to hold its answers.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Loading messages..."));
    QCOMPARE(bench.model.state(), int(BasicLogModel::NotLoaded));

    // The next refresh tries again.
    bench.provider.setFailure(MemoryLogProvider::RecentQuestions, 0);
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
    QCOMPARE(bench.model.rowCount(), 3);
}

void tst_BasicLogModel::firstLoadKeepsNewest7000()
{
    Bench bench;
    bench.provider.addMessages(kFirstServer, 4000);
    bench.provider.addMessages(kSecondServer, 4000);
    QSignalSpy layouts(&bench.model, &BasicLogModel::dataLayoutChanged);
    QSignalSpy states(&bench.model, &BasicLogModel::modelStateChanged);
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.rowCount(), 7000);
    // Server 2 answers first (all 4000 shown), then server 1, whose newest 3000 fill the first load:
    // the first 1000 of server 1 go.
    QCOMPARE(rowId(bench.model, 0), 1001);
    // Column 1 gives the server. The rows are grouped by server here: rows 0 to 2999 are ids 1001
    // to 4000 of server 1, and rows 3000 to 6999 are ids 1 to 4000 of server 2.
    QCOMPARE(bench.model.index(0, 1).data(LogRoles::RecordNumber).toULongLong(), qulonglong(kFirstServer));
    QCOMPARE(rowId(bench.model, 6999), 4000);
    QCOMPARE(bench.model.index(6999, 1).data(LogRoles::RecordNumber).toULongLong(), qulonglong(kSecondServer));
    // The layout signal belongs to the load as a whole, not to each server's answer.
    QCOMPARE(layouts.size(), 1);
    // Loaded with the first server's answer, done loading with the last.
    QCOMPARE(states.size(), 2);
    QCOMPARE(status(bench.model).first(), QStringLiteral("7000"));
}

void tst_BasicLogModel::refreshDropsOldest()
{
    Bench bench;
    // The first load takes at most 7000 messages, but later refreshes may let the rows grow to
    // 10000. Going to 9000 first therefore shows that the smaller limit no longer applies.
    QVERIFY(bench.load(7000));
    QVERIFY(bench.load(2000));
    QCOMPARE(bench.model.rowCount(), 9000);

    bench.provider.addMessages(kFirstServer, 2000);
    QSignalSpy removed(&bench.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&bench.model, &QAbstractItemModel::rowsInserted);
    QVERIFY(bench.model.refresh());
    // 9000 loaded and 2000 new messages make 11000, so the oldest 1000 go, rows 0 to 999. They go
    // before the new ones are added: the insertion starts at row 8000, not at 9000.
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 0);
    QCOMPARE(removed.first().at(2).toInt(), 999);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 8000);
    QCOMPARE(inserted.first().at(2).toInt(), 9999);
    QCOMPARE(bench.model.rowCount(), 10000);
    QCOMPARE(rowId(bench.model, 0), 1001);
    QCOMPARE(rowId(bench.model, 9999), 11000);

    // A refresh that finds nothing new changes nothing.
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.rowCount(), 10000);
}

void tst_BasicLogModel::refreshBelowResultsKeepsShownRows()
{
    Bench bench;
    // Set before the search so that it has a filter to work with. All the sample messages match
    // it, so the numbers below can be counted without leaving any out.
    setFilter(bench.model, GuiLib::JobPrefixColumn, "J");
    QVERIFY(bench.load(50));
    // Added to the provider without a refresh, so the search finds messages 51 to 100 although the
    // model has not loaded them.
    bench.provider.addMessages(kFirstServer, 50);
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    QCOMPARE(bench.model.rowCount(), 100); // results 100, separator 49, nothing loaded after it

    QVERIFY(bench.load(9890));
    // The separator is the index of the last loaded record hidden behind the results. Of the 9990
    // loaded records, 0 to 49 are hidden and 9940 are shown below the 100 results, which makes
    // 10040 rows. The first of them has index 50 and id 51.
    QCOMPARE(bench.model.rowCount(), 100 + 9990 - 49 - 1);
    const int firstBelowResults = rowId(bench.model, 100);
    QCOMPARE(firstBelowResults, 51);

    // This makes 10010 loaded records, ten over the limit. The ten dropped ones lie before the
    // separator, so no row disappears, and the separator moves down by ten to stay on the same
    // record.
    bench.provider.addMessages(kFirstServer, 20);
    QSignalSpy removed(&bench.model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&bench.model, &QAbstractItemModel::rowsInserted);
    QVERIFY(bench.model.refresh());
    // Loaded records 0 to 9 go, none of them shown; the separator becomes 39.
    QCOMPARE(removed.size(), 0);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 10040);
    QCOMPARE(inserted.first().at(2).toInt(), 10059);
    QCOMPARE(bench.model.rowCount(), 10060);
    QCOMPARE(rowId(bench.model, 100), firstBelowResults);
    QCOMPARE(rowId(bench.model, 10059), 10010);

    // Past the separator the shown loaded records go from below the results.
    QVERIFY(bench.load(100));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 100);
    // 100 loaded records are dropped and 40 of them, 0 to 39, were hidden. The other 60 were shown
    // right below the results, so rows 100 to 159 go. After that no hidden records are left and
    // all 10000 loaded ones are shown.
    QCOMPARE(removed.first().at(2).toInt(), 100 + 100 - 39 - 1 - 1);
    QCOMPARE(bench.model.rowCount(), 100 + 10000);
}

void tst_BasicLogModel::lostMessagesReload()
{
    Bench bench;
    QVERIFY(bench.loadBoth(10));
    QCOMPARE(bench.model.rowCount(), 20);
    // Server 1 now holds three messages where the model had loaded ten, so the model cannot simply
    // continue after the last one it knows. Appending would give 23 rows; the reload gives 3 + 10
    // = 13.
    bench.provider.clearServer(kFirstServer);
    bench.provider.addMessages(kFirstServer, 3);
    QSignalSpy states(&bench.model, &BasicLogModel::modelStateChanged);
    QVERIFY(bench.model.refresh());
    // The rows went, then the new load ended.
    QCOMPARE(states.size(), 2);
    // Everything is loaded anew: server 1's new table and server 2's messages again.
    QCOMPARE(bench.model.rowCount(), 13);
    QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
}

void tst_BasicLogModel::firstLoadWaitsForTheServers()
{
    Bench bench;
    bench.provider.addMessages(kFirstServer, 3);
    bench.provider.holdAnswers(true);
    // True only says that the load was started. The rows come with the answers, so a caller has to
    // look at isLoading() or the state to know when they are there.
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.state(), int(BasicLogModel::NotLoaded));
    QCOMPARE(status(bench.model), QStringList{"Loading messages..."});
    QVERIFY(bench.model.isLoading());
    // Holding and releasing are separate. Without this line releaseAnswers() would deliver the
    // waiting answers but keep back the answers to questions asked afterwards.
    bench.provider.holdAnswers(false);
    bench.provider.releaseAnswers();
    QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
    QCOMPARE(bench.model.rowCount(), 3);
    QVERIFY(!bench.model.isLoading());
}

// While the servers keep their answers the rows stay, the status says newer messages are loading,
// and a second refresh asks no server whose question is open.
void tst_BasicLogModel::refreshKeepsTheRowsWhileTheServersAnswer()
{
    Bench bench;
    QVERIFY(bench.loadBoth(10));
    bench.provider.addMessages(kFirstServer, 2);
    bench.provider.addMessages(kSecondServer, 3);
    bench.provider.holdAnswers(true);
    QSignalSpy inserted(&bench.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy loading(&bench.model, &BasicLogModel::modelStateChanged);
    QVERIFY(bench.model.refresh());
    // One signal announces that loading has started, although two servers are asked.
    QCOMPARE(loading.size(), 1);
    QCOMPARE(bench.provider.heldAnswerCount(), 2);
    QCOMPARE(bench.model.rowCount(), 20);
    QCOMPARE(status(bench.model).value(0), QStringLiteral("20"));
    QCOMPARE(status(bench.model).value(2), QStringLiteral("loading newer messages..."));
    QVERIFY(bench.model.refresh());
    // Still one held answer for each server: the second refresh succeeded without asking again. A
    // repeated question could bring the same messages twice.
    QCOMPARE(bench.provider.heldAnswerCount(), 2);
    QCOMPARE(inserted.size(), 0);

    // A new spy, because the one above has already counted the signal for the start of loading.
    QSignalSpy states(&bench.model, &BasicLogModel::modelStateChanged);
    bench.provider.holdAnswers(false);
    bench.provider.releaseAnswers();
    QCOMPARE(bench.model.rowCount(), 25);
    // Each server's answer is inserted separately, 2 rows and 3 rows, while the end of loading is
    // signalled once. The status is back to two texts because the loading note has gone.
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(status(bench.model).size(), 2);
    // Told once the last answer came.
    QCOMPARE(states.size(), 1);
}

void tst_BasicLogModel::searchForUnloadedTypeOnly()
{
    Bench bench;
    bench.provider.addMessages(kFirstServer, 30);
    // These types are not among those the model loads. They take ids 31 to 60, so the next message
    // added gets id 61.
    bench.provider.addMessages(kFirstServer, 30, {"start", "progress", "end"});
    QVERIFY(bench.model.refresh());
    setFilter(bench.model, GuiLib::TypeColumn, "start");
    bench.model.updateSearch(true);
    QCOMPARE(bench.model.state(), int(BasicLogModel::Searching));
    // The loaded rows leave the view as soon as the search starts, before any result is known.
    QCOMPARE(bench.model.rowCount(), 0);
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    QCOMPARE(bench.model.rowCount(), 0);
    // The filter asks only for a type that the model does not load, so nothing can match and the
    // search ends without a count or page question. It still passes through Searching to
    // SearchResults, like any other search.
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::CountQuestions), 0);
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::PageQuestions), 0);

    // Later refreshes add the newer messages below.
    QVERIFY(bench.load(5));
    // All five are shown although the type filter still says "start", because messages loaded
    // after a search are not filtered by the model.
    QCOMPARE(bench.model.rowCount(), 5);
    QCOMPARE(rowId(bench.model, 0), 61);
}

void tst_BasicLogModel::searchCollectsAtMost10000()
{
    Bench bench;
    // Two windows of server 1: ids 100001..109900 first (9900 messages), then ids 1..300.
    bench.provider.addMessages(kFirstServer, 300);
    LogRecord record = LogPaneTest::sampleRecord(kFirstServer, 100000, "start", QDateTime::currentDateTime());
    bench.provider.addRecord(kFirstServer, record); // not a loaded type: never searched
    // Ids continue after 100000. The gap after id 300 is what splits the table into two windows,
    // and so into the two page questions checked below.
    bench.provider.addMessages(kFirstServer, 9900, {"error"});
    QVERIFY(bench.model.refresh());
    setFilter(bench.model, GuiLib::JobPrefixColumn, "J");
    QSignalSpy enabling(&bench.model, &BasicLogModel::buttonEnablingChanged);
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    // One page question for each window, the newer one first. 9900 + 300 would be 10200 results,
    // 200 over the limit. The cut is made in the older window, so the newest messages are kept
    // whatever its size.
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::PageQuestions), 2);
    QCOMPARE(enabling.size(), 1);
    QCOMPARE(enabling.first().first().toBool(), false);
    // The chunk of 300 keeps its newest 100 in front of the 9900.
    QCOMPARE(bench.model.rowCount(), 10000);
    QCOMPARE(rowId(bench.model, 0), 201);
    QCOMPARE(rowId(bench.model, 99), 300);
    QCOMPARE(rowId(bench.model, 100), 100001);
    QCOMPARE(rowId(bench.model, 9999), 109900);
}

void tst_BasicLogModel::searchShowsResultsThenNewer()
{
    Bench bench;
    QVERIFY(bench.loadBoth(40));
    setFilter(bench.model, GuiLib::FlowColumn, "Brochures");
    QSignalSpy started(&bench.model, &BasicLogModel::searchingStarted);
    QSignalSpy finished(&bench.model, &BasicLogModel::searchingFinished);
    bench.model.updateSearch(true);
    QCOMPARE(started.size(), 1);
    // The start signal and this text come from within updateSearch(). No step has run yet, so
    // there is no count to show.
    QCOMPARE(status(bench.model), QStringList{"Searching database: initializing..."});
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    QCOMPARE(finished.size(), 1);
    // Ten of each server's 40 messages have the flow "Brochures".
    QCOMPARE(bench.model.rowCount(), 2 * 10);
    for (int row = 0; row < bench.model.rowCount(); ++row)
        QCOMPARE(bench.model.index(row, GuiLib::FlowColumn).data().toString(), QStringLiteral("Brochures"));
    // The messages looked at and the last one of them (server 2's id 1).
    QCOMPARE(status(bench.model).first(), QStringLiteral("80"));

    bench.provider.addMessages(kSecondServer, 3);
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.rowCount(), 23);
    // Rows 0 to 19 are the results. The three messages that came after the search follow them,
    // beginning with id 41 of server 2, whose first 40 the search had covered. They are shown
    // without regard to the filter, and the number in the status rises from 80 to 83.
    QCOMPARE(rowId(bench.model, 20), 41);
    QCOMPARE(status(bench.model).first(), QStringLiteral("83"));
}

void tst_BasicLogModel::abortFromButton()
{
    Bench bench;
    QVERIFY(bench.load(20));
    setFilter(bench.model, GuiLib::FlowColumn, "Flyers");
    bench.model.updateSearch(true);
    QCOMPARE(bench.model.searchButtonText(), QStringLiteral("Abort"));
    // The same call starts a search and, while one is running, aborts it, just as the one button
    // does. A step is already scheduled here, so the model stays in Searching with the
    // "Aborting..." text until the event loop runs that step.
    bench.model.updateSearch(true);
    QCOMPARE(bench.model.searchButtonText(), QStringLiteral("Aborting..."));
    QCOMPARE(status(bench.model), QStringList{"Aborting search (this may take several seconds; please wait)..."});
    QVERIFY(waitForState(bench.model, BasicLogModel::RecentMessages));
    QCOMPARE(bench.model.rowCount(), 20);
    // The abort was seen before the first page was asked for, and the recent messages are back
    // with all 20 rows.
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::PageQuestions), 0);
    QCOMPARE(bench.model.searchButtonText(), QStringLiteral("Search all"));
}

void tst_BasicLogModel::abortInsideProvider()
{
    Bench bench;
    QVERIFY(bench.loadBoth(20));
    setFilter(bench.model, GuiLib::FlowColumn, "Brochures");
    QString textWhileAborting;
    // The callback runs inside the provider's page call, so updateSearch() is entered while a
    // search step of the same model is still on the stack. The abort can only be noted then; the
    // step has to finish before the rows change.
    bench.provider.setDuringTakePage([&] {
        bench.model.updateSearch(true);
        textWhileAborting = bench.model.searchButtonText();
    });
    QSignalSpy finished(&bench.model, &BasicLogModel::searchingFinished);
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::RecentMessages));
    QCOMPARE(textWhileAborting, QStringLiteral("Aborting..."));
    QCOMPARE(finished.size(), 1);
    // Both servers have messages to search, so one page question shows that the second server was
    // not asked after the abort.
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::PageQuestions), 1);
    QCOMPARE(bench.model.rowCount(), 40);
    QCOMPARE(rowId(bench.model, 0), 1);

    // The results are gone: narrowing the input does not bring any back.
    setFilter(bench.model, GuiLib::FlowColumn, "Brochures");
    // With false the call only compares the filter with the results at hand and starts no search.
    // Results of an aborted search are incomplete, so they must not be offered again.
    bench.model.updateSearch(false);
    QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
}

// Abort ends a search at once whichever answer it waits for; the answers that come afterwards
// change nothing.
void tst_BasicLogModel::abortWhileAnAnswerIsAwaited()
{
    Bench bench;
    QVERIFY(bench.load(20));
    setFilter(bench.model, GuiLib::FlowColumn, "Flyers");
    QSignalSpy finished(&bench.model, &BasicLogModel::searchingFinished);
    // Set after the load, which would otherwise wait as well and leave no rows to come back to.
    bench.provider.holdAnswers(true);
    // The id ranges are awaited, then (released) the count.
    for (int released = 0; released < 2; ++released) {
        bench.model.updateSearch(true);
        for (int i = 0; i < released; ++i) {
            bench.provider.releaseAnswers();
            // The answer is still being held back for the next question, the count. It is asked
            // from the event loop, so the check has to be repeated until it appears.
            QTRY_COMPARE(bench.provider.heldAnswerCount(), 1);
        }
        QCOMPARE(bench.model.state(), int(BasicLogModel::Searching));
        QVERIFY(bench.model.isSearchEnabled());
        QCOMPARE(bench.model.searchButtonText(), QStringLiteral("Abort"));
        bench.model.updateSearch(true);
        // No waiting here, unlike in abortFromButton(): the search is idle until an answer comes,
        // so there is no step to finish first.
        QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
        QCOMPARE(bench.model.rowCount(), 20);
        QCOMPARE(finished.size(), released + 1);
        // Delivers the answer that the aborted search was waiting for. The 50 ms then give a step
        // wrongly started by it time to run and change the state or the rows.
        bench.provider.releaseAnswers();
        QTest::qWait(50);
        QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
        QCOMPARE(bench.model.rowCount(), 20);
    }
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::PageQuestions), 0);
}

void tst_BasicLogModel::searchError()
{
    Bench bench;
    QVERIFY(bench.load(20));
    setFilter(bench.model, GuiLib::FlowColumn, "Flyers");
    bench.provider.setFailure(MemoryLogProvider::PageQuestions, 7);
    QSignalSpy messages(&bench.model, &BasicLogModel::statusMessageChanged);
    QSignalSpy enabling(&bench.model, &BasicLogModel::buttonEnablingChanged);
    bench.model.updateSearch(true);
    // A search that fails still ends in SearchResults, here with no rows, and does not return to
    // the recent messages as an abort does.
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    // Searched for in the whole list because other status messages are sent during the same
    // search.
    QVERIFY(messages.contains(QVariantList{QStringLiteral("Searching error: 7")}));
    QCOMPARE(enabling.size(), 1);
    QCOMPARE(bench.model.rowCount(), 0);
}

void tst_BasicLogModel::terminatedSearchRunsNoStep()
{
    Bench bench;
    QVERIFY(bench.load(20));
    setFilter(bench.model, GuiLib::FlowColumn, "Flyers");
    bench.model.terminateSearch(); // not searching: nothing happens
    bench.model.updateSearch(true);
    QSignalSpy messages(&bench.model, &BasicLogModel::statusMessageChanged);
    // Terminating is not aborting: it stops further steps but does not bring the recent messages
    // back, so the model stays in Searching. The spy was made after the start and so sees this one
    // message only.
    bench.model.terminateSearch();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Terminating database search..."));
    // Gives the step scheduled by updateSearch() the chance to run, in case it was not cancelled.
    // The same wait in deletedModelRunsNoStep() would let it reach a destroyed model.
    QTest::qWait(50);
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::CountQuestions), 0);
    QCOMPARE(bench.model.state(), int(BasicLogModel::Searching));
    // Refreshing does nothing while the terminated search keeps the model searching.
    QVERIFY(bench.load(2));
    QCOMPARE(bench.model.rowCount(), 0);
}

void tst_BasicLogModel::deletedModelRunsNoStep()
{
    // No Bench here, because the model has to go while the provider lives on to be asked how often
    // it was called.
    MemoryLogProvider provider;
    provider.addMessages(kFirstServer, 20);
    auto model = std::make_unique<LogPaneTest::TestLogModel>(&provider);
    QVERIFY(model->refresh());
    setFilter(*model, GuiLib::FlowColumn, "Flyers");
    model->updateSearch(true);
    model.reset();
    QTest::qWait(50);
    QCOMPARE(provider.callCount(MemoryLogProvider::CountQuestions), 0);
}

void tst_BasicLogModel::narrowAndWidenAfterSearch()
{
    Bench bench;
    QVERIFY(bench.load(40));
    setFilter(bench.model, GuiLib::FlowColumn, "Brochures");
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    QCOMPARE(bench.model.rowCount(), 10);

    // Narrowing keeps the results.
    setFilter(bench.model, GuiLib::ModuleColumn, "Server");
    bench.model.updateSearch(false);
    QCOMPARE(bench.model.state(), int(BasicLogModel::SearchResults));
    QCOMPARE(bench.model.rowCount(), 10);

    // Widening beyond the searched filter returns to the recent messages.
    setFilter(bench.model, GuiLib::FlowColumn, "Bro");
    bench.model.updateSearch(false);
    QCOMPARE(bench.model.state(), int(BasicLogModel::RecentMessages));
    QCOMPARE(bench.model.rowCount(), 40);

    // Narrowing again shows the results without a new query.
    setFilter(bench.model, GuiLib::FlowColumn, "Brochures");
    bench.model.updateSearch(false);
    QCOMPARE(bench.model.state(), int(BasicLogModel::SearchResults));
    QCOMPARE(bench.model.rowCount(), 10);
    // The whole test needed one page question, so the results shown again came from memory.
    QCOMPARE(bench.provider.callCount(MemoryLogProvider::PageQuestions), 1);
}

void tst_BasicLogModel::filterTextsAndLayoutTimer()
{
    Bench bench;
    QSignalSpy layouts(&bench.model, &BasicLogModel::dataLayoutChanged);
    QSignalSpy headers(&bench.model, &QAbstractItemModel::headerDataChanged);
    QVERIFY(bench.model.setHeaderData(1, Qt::Horizontal, "err", LogRoles::FilterText));
    QVERIFY(bench.model.setHeaderData(2, Qt::Horizontal, "Mail", LogRoles::FilterText));
    // The header signal is sent for each change at once, with the same column as first and last
    // section.
    QCOMPARE(headers.size(), 2);
    QCOMPARE(headers.last(), (QVariantList{QVariant::fromValue(Qt::Horizontal), 2, 2}));
    QTest::qWait(300);
    // Both changes fell within the 100 ms delay and share one layout signal.
    QCOMPARE(layouts.size(), 1);

    // The quiet roles store the value without starting the timer. The history starts it under
    // neither role, as it has no influence on which messages match, so the count stays at 1 after
    // the second wait.
    QVERIFY(bench.model.setHeaderData(3, Qt::Horizontal, "Flyers", LogRoles::FilterTextQuiet));
    QVERIFY(bench.model.setHeaderData(3, Qt::Horizontal, QStringList{"a", "b"}, LogRoles::FilterHistoryQuiet));
    QVERIFY(bench.model.setHeaderData(4, Qt::Horizontal, QStringList{"c"}, LogRoles::FilterHistory));
    QTest::qWait(300);
    QCOMPARE(layouts.size(), 1);
    // Values written through a quiet role are read back through the ordinary one. The quiet roles
    // themselves give nothing when read, as headerData() checks.
    QCOMPARE(bench.model.headerData(1, Qt::Horizontal, LogRoles::FilterText).toString(), QStringLiteral("err"));
    QCOMPARE(bench.model.headerData(3, Qt::Horizontal, LogRoles::FilterText).toString(), QStringLiteral("Flyers"));
    QCOMPARE(bench.model.headerData(3, Qt::Horizontal, LogRoles::FilterHistory).toStringList(), (QStringList{"a", "b"}));
    QCOMPARE(bench.model.headerData(4, Qt::Horizontal, LogRoles::FilterHistory).toStringList(), QStringList{"c"});

    // Only the horizontal sections 0 to 7 take a value. Anything else is refused with false under
    // both kinds of role.
    QVERIFY(!bench.model.setHeaderData(8, Qt::Horizontal, "x", LogRoles::FilterText));
    QVERIFY(!bench.model.setHeaderData(-1, Qt::Horizontal, "x", LogRoles::FilterTextQuiet));
    QVERIFY(!bench.model.setHeaderData(0, Qt::Vertical, "x", LogRoles::FilterText));
}

void tst_BasicLogModel::headerData()
{
    Bench bench;
    QCOMPARE(bench.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Time Stamp"));
    QCOMPARE(bench.model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Flow Element"));
    QCOMPARE(bench.model.headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("The message text"));
    QCOMPARE(bench.model.headerData(1, Qt::Horizontal, LogRoles::FilterHelp).toString(),
             QStringLiteral("Enter one or more messages types - separated by a space - to show messages of those types"));
    // The trailing blank is part of the expected text.
    QVERIFY(bench.model.headerData(7, Qt::Horizontal, LogRoles::FilterHelp).toString().endsWith("strings "));
    QCOMPARE(bench.model.headerData(3, Qt::Horizontal, LogRoles::FilterHelp).toString().count('\n'), 1);
    QVERIFY(!bench.model.headerData(8, Qt::Horizontal).isValid());
    QVERIFY(!bench.model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!bench.model.headerData(0, Qt::Horizontal, LogRoles::FilterTextQuiet).isValid());
}

// A column's values are the distinct texts of its cells, the most common first; the time and
// message columns offer none.
void tst_BasicLogModel::filterValues()
{
    Bench bench;
    QCOMPARE(bench.model.headerData(1, Qt::Horizontal, LogRoles::FilterValues).toStringList(), QStringList());
    // The three types are used in turn, so 30 messages give 20 of "info" and 10 of "warning". The
    // values are the texts as shown in the cells, "Info" and not "info".
    bench.provider.addMessages(kFirstServer, 30, {"info", "warning", "info"});
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.headerData(1, Qt::Horizontal, LogRoles::FilterValues).toStringList(),
             (QStringList{"Info", "Warning"}));
    QCOMPARE(bench.model.headerData(3, Qt::Horizontal, LogRoles::FilterValues).toStringList().size(), 4);
    QCOMPARE(bench.model.headerData(0, Qt::Horizontal, LogRoles::FilterValues).toStringList(), QStringList());
    QCOMPARE(bench.model.headerData(7, Qt::Horizontal, LogRoles::FilterValues).toStringList(), QStringList());

    // Brings the warnings to 40 against 20 infos, which turns the order round. Values remembered
    // from the first call would fail here.
    bench.provider.addMessages(kFirstServer, 30, {"warning"});
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.headerData(1, Qt::Horizontal, LogRoles::FilterValues).toStringList(),
             (QStringList{"Warning", "Info"}));
}

void tst_BasicLogModel::sinceTexts_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("since");
    // The expected texts are built with the interface locale and not with fixed strings, so the
    // test passes in any language setting. Three days back is neither today nor yesterday and
    // gives the form with the name of the weekday.
    const QLocale locale = gflInterfaceLocale();
    const QTime noon(12, 0);
    const QString noonText = locale.toString(noon, QLocale::ShortFormat);
    const QDate today = QDate::currentDate();
    const QDate earlier = today.addDays(-3);
    QTest::newRow("today") << LogPaneTest::logTimeText(QDateTime(today, noon)) << "Today " + noonText;
    QTest::newRow("yesterday") << LogPaneTest::logTimeText(QDateTime(today.addDays(-1), noon)) << "Yesterday " + noonText;
    QTest::newRow("weekday") << LogPaneTest::logTimeText(QDateTime(earlier, noon))
                             << locale.dayName(earlier.dayOfWeek()) + " " + locale.toString(earlier, QLocale::ShortFormat)
                                    + " " + noonText;
    // A text that cannot be read as a log time is shown as it is, and an empty one stays empty.
    QTest::newRow("not a log time") << "sometime" << "sometime";
    QTest::newRow("no time") << "" << "";
}

void tst_BasicLogModel::sinceTexts()
{
    QFETCH(QString, time);
    QFETCH(QString, since);
    Bench bench;
    // With id 0 the provider numbers the record itself. It is the first of three messages, and the
    // status takes its time from this oldest one; the two added later count but do not show
    // theirs.
    LogRecord record = LogPaneTest::sampleRecord(kFirstServer, 0, "info", QDateTime());
    record.time = time;
    bench.provider.addRecord(kFirstServer, record);
    QVERIFY(bench.load(2));
    QCOMPARE(status(bench.model), (QStringList{"3", since}));
}

void tst_BasicLogModel::progressInSixtyFourBits()
{
    HugeTableProvider provider;
    provider.addMessages(kFirstServer, 5);
    LogPaneTest::TestLogModel model(&provider);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(model.refresh());
    setFilter(model, GuiLib::FlowColumn, "Flyers");
    QStringList during;
    // The progress is visible only while a step is running, so the status is read from inside the
    // provider's page call.
    provider.duringStep = [&] { during = status(model); };
    model.updateSearch(true);
    QVERIFY(waitForState(model, BasicLogModel::SearchResults));
    // 25000000 of 30000000 is 83.3 percent, shown without decimals.
    QCOMPARE(during, QStringList{"Searching database: 83% (25000000 out of 30000000 checked)..."});
}

void tst_BasicLogModel::searchButtonByState()
{
    const QString none;
    const QString searchAll = QStringLiteral("Search all");
    {
        Bench empty;
        // Before the first load the button is disabled and has no tool tip to explain it.
        QCOMPARE(button(empty.model), (QVariantList{false, searchAll, none}));
        QVERIFY(empty.model.refresh());
        setFilter(empty.model, GuiLib::FlowColumn, "Flyers");
        QCOMPARE(button(empty.model), (QVariantList{true, searchAll, "The database is empty"}));
    }
    Bench bench;
    // 100 messages more than the first load takes. The model then knows that not all are shown,
    // which decides between "Search for more messages" here and "All messages in the database are
    // shown" for the ten messages at the end.
    QVERIFY(bench.load(7100));
    QCOMPARE(button(bench.model),
             (QVariantList{false, searchAll, "To enable searching, enter search terms in the filter fields at the top"}));
    setFilter(bench.model, GuiLib::FlowColumn, "Flyers");
    QCOMPARE(button(bench.model), (QVariantList{true, searchAll, "Search for more messages matching the current filter"}));

    QList<QVariantList> during;
    bench.provider.setDuringTakePage([&] { during.append(button(bench.model)); });
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    QCOMPARE(during.first(), (QVariantList{true, "Abort", "Abort the on-going search"}));
    // The filter is still the one just searched for, so searching again would bring nothing new
    // and the button is disabled. Narrowing it to "Flyers A5" enables the button again.
    QCOMPARE(button(bench.model), (QVariantList{false, searchAll,
                                                "To enable searching, adjust the filter so that a smaller number of messages match"}));
    setFilter(bench.model, GuiLib::FlowColumn, "Flyers A5");
    QCOMPARE(button(bench.model), (QVariantList{true, searchAll, "All messages in the database have been searched"}));

    // Pressing Abort during a step.
    bench.provider.setDuringTakePage([&] {
        bench.model.updateSearch(true);
        // Read after the abort in the same step: the button is disabled, so Abort cannot be
        // pressed twice.
        during.append(button(bench.model));
    });
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::RecentMessages));
    QCOMPARE(during.last(), (QVariantList{false, "Aborting...", "Aborting may take several seconds; please wait"}));

    // A search that could not count its messages cannot tell that it searched them all.
    bench.provider.setDuringTakePage(nullptr);
    // A failed count does not stop the search. It still reaches SearchResults, but without a total
    // to compare with, and the tool tip becomes cautious.
    bench.provider.setFailure(MemoryLogProvider::CountQuestions, 1);
    bench.model.updateSearch(true);
    QVERIFY(waitForState(bench.model, BasicLogModel::SearchResults));
    setFilter(bench.model, GuiLib::ModuleColumn, "Server");
    QCOMPARE(button(bench.model), (QVariantList{true, searchAll, "The database may contain more messages matching current filter"}));

    Bench small;
    small.provider.addMessages(kFirstServer, 10);
    QVERIFY(small.model.refresh());
    setFilter(small.model, GuiLib::FlowColumn, "Flyers");
    QCOMPARE(button(small.model), (QVariantList{true, searchAll, "All messages in the database are shown"}));
}

void tst_BasicLogModel::cells()
{
    Bench bench;
    LogRecord record = LogPaneTest::sampleRecord(kSecondServer, 0, "warning", QDateTime(QDate(2024, 3, 4), QTime(8, 0)));
    record.module = "Mail receive";
    record.flow = "Brochures";
    record.element = "Inbox";
    record.operation = "Moved job to '%1'";
    record.argument = "Archive";
    record.file = "_0A1B2_Spring brochure.pdf";
    // The provider returns the record as stored, with its id filled in; the comparisons below use
    // that copy.
    record = bench.provider.addRecord(kSecondServer, record);
    QVERIFY(bench.model.refresh());
    const auto cell = [&](int column, int role = Qt::DisplayRole) { return bench.model.index(0, column).data(role); };
    QCOMPARE(cell(GuiLib::TimeColumn).toString(), GuiLib::localizedLogTime(record.time));
    QCOMPARE(cell(GuiLib::TypeColumn).toString(), QStringLiteral("Warning"));
    QCOMPARE(cell(GuiLib::ModuleColumn).toString(), QStringLiteral("Mail receive"));
    QCOMPARE(cell(GuiLib::FlowColumn).toString(), QStringLiteral("Brochures"));
    QCOMPARE(cell(GuiLib::ElementColumn).toString(), QStringLiteral("Inbox"));
    // The file name carries both texts: "_0A1B2_Spring brochure.pdf" is split at its underscores
    // into the job prefix 0A1B2 and the job name.
    QCOMPARE(cell(GuiLib::JobPrefixColumn).toString(), QStringLiteral("0A1B2"));
    QCOMPARE(cell(GuiLib::JobColumn).toString(), QStringLiteral("Spring brochure.pdf"));
    QCOMPARE(cell(GuiLib::MessageColumn).toString(), QStringLiteral("Moved job to 'Archive'"));
    QCOMPARE(cell(GuiLib::TimeColumn, LogRoles::RecordNumber).toInt(), 1);
    QCOMPARE(cell(GuiLib::TypeColumn, LogRoles::RecordNumber).toULongLong(), qulonglong(kSecondServer));
    QVERIFY(!cell(GuiLib::FlowColumn, LogRoles::RecordNumber).isValid());

    const QStringList texts = cell(GuiLib::FlowColumn, LogRoles::RecordTexts).toStringList();
    // The list starts with the stored fields, such as the time at 0 and the file at 11. Entries 13
    // to 15 repeat type, module and message as they are shown, with the %1 already replaced by the
    // argument.
    QCOMPARE(texts.size(), 16);
    QCOMPARE(texts.at(0), record.time);
    QCOMPARE(texts.at(11), record.file);
    QCOMPARE(texts.mid(13), (QStringList{"Warning", "Mail receive", "Moved job to 'Archive'"}));
    const LogRecord shown = cell(GuiLib::MessageColumn, LogRoles::Record).value<LogRecord>();
    QCOMPARE(shown.id, 1);
    QCOMPARE(shown.argument, QStringLiteral("Archive"));

    QVERIFY(bench.model.flags(bench.model.index(0, 3)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!bench.model.index(0, 3).data(Qt::FontRole).isValid());
    // One record gives one row, so row 1 has no valid index.
    QVERIFY(!bench.model.index(1, 3).isValid());
}

// The comparison is exact, so "Error" with a capital is as unknown as "fatal". An invalid value
// leaves the colour to the view.
void tst_BasicLogModel::colours_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("colour");
    QTest::newRow("error") << "error" << QVariant(QColor(220, 0, 0));
    QTest::newRow("warning") << "warning" << QVariant(QColor(220, 150, 0));
    QTest::newRow("info") << "info" << QVariant(QColor(Qt::black));
    QTest::newRow("debug") << "debug" << QVariant(QColor(Qt::blue));
    QTest::newRow("assert") << "assert" << QVariant(QColor(Qt::magenta));
    QTest::newRow("start") << "start" << QVariant(QColor(Qt::darkGray));
    QTest::newRow("progress") << "progress" << QVariant(QColor(Qt::darkGray));
    QTest::newRow("end") << "end" << QVariant(QColor(Qt::darkGray));
    QTest::newRow("other case") << "Error" << QVariant();
    QTest::newRow("unknown") << "fatal" << QVariant();
}

void tst_BasicLogModel::colours()
{
    QFETCH(QString, type);
    QFETCH(QVariant, colour);
    QCOMPARE(GuiLib::logTypeColor(type), colour);
    // Types that the recent filter leaves out, such as "start", are not loaded and get no row, so
    // only the function above can be checked for them.
    if (!GuiLib::RecentFilter().conditions().contains(type))
        return;
    Bench bench;
    bench.provider.addMessages(kFirstServer, 1, {type});
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.index(0, 5).data(Qt::ForegroundRole), colour);
}

// CR followed by LF counts as one line break and becomes one blank. In the opposite order they are
// two breaks and become two blanks, so "a\n\rb" is shown with a double blank.
void tst_BasicLogModel::messageOnOneLine_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bar stays") << "a|b" << "a|b";
    QTest::newRow("CR LF is one blank") << "a\r\nb" << "a b";
    QTest::newRow("lone CR and LF") << "a\rb\nc" << "a b c";
    QTest::newRow("LF CR is two blanks") << "a\n\rb" << "a  b";
    QTest::newRow("plain") << "Moved job" << "Moved job";
}

void tst_BasicLogModel::messageOnOneLine()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(GuiLib::messageOnOneLine(message), shown);
    Bench bench;
    LogRecord record = LogPaneTest::sampleRecord(kFirstServer, 0, "info", QDateTime());
    record.operation = message;
    // Leaves the operation as the whole message, so the cell can be compared with the result of
    // the function.
    record.argument.clear();
    bench.provider.addRecord(kFirstServer, record);
    QVERIFY(bench.model.refresh());
    QCOMPARE(bench.model.index(0, GuiLib::MessageColumn).data().toString(), shown);
}

// A line is broken at the first blank after 100 characters, and the line break replaces that
// blank. If none follows within 20 more characters the text is cut there: 100 a and 25 b give a
// line of 120 characters and one of 5. A line break already in the text does not restart the
// count, but an inserted one does.
void tst_BasicLogModel::toolTipWrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrapped");
    const QString hundred(100, 'a');
    QTest::newRow("short") << "short text" << "short text";
    QTest::newRow("break at the next blank") << hundred + "bb cc" << hundred + "bb\ncc";
    QTest::newRow("blank right after 100") << hundred + " cc" << hundred + "\ncc";
    QTest::newRow("20 more without blank") << hundred + QString(25, 'b') << hundred + QString(20, 'b') + "\n" + QString(5, 'b');
    QTest::newRow("line break inside the first 100 counts") << "x\n" + QString(98, 'a') + "b c"
                                                            << "x\n" + QString(98, 'a') + "b\nc";
    QTest::newRow("count starts again") << hundred + " " + hundred + " d" << hundred + "\n" + hundred + "\nd";
}

void tst_BasicLogModel::toolTipWrapping()
{
    QFETCH(QString, text);
    QFETCH(QString, wrapped);
    QCOMPARE(GuiLib::wrapToolTipText(text), wrapped);
}

void tst_BasicLogModel::toolTips()
{
    Bench bench;
    LogRecord record = LogPaneTest::sampleRecord(kFirstServer, 0, "info", QDateTime());
    // Markup characters in a message must be shown as typed. The tool tip is rich text inside a
    // paragraph, so unescaped tags would be taken as formatting.
    record.operation = "<b>Bold</b> & more";
    record.argument.clear();
    record.flow = "F";
    bench.provider.addRecord(kFirstServer, record);
    QVERIFY(bench.model.refresh());
    const QModelIndex message = bench.model.index(0, GuiLib::MessageColumn);
    // Without a view every cell has its text as tool tip, escaped.
    QCOMPARE(message.data(Qt::ToolTipRole).toString(), QStringLiteral("<p>&lt;b&gt;Bold&lt;/b&gt; &amp; more</p>"));

    QTableView view;
    view.setModel(&bench.model);
    bench.model.setView(&view);
    // With a view the model can compare a text with the width of its column. "F" fits into 200
    // pixels and needs no tool tip, while the message is cut off at 20 pixels and keeps its own.
    view.setColumnWidth(GuiLib::FlowColumn, 200);
    view.setColumnWidth(GuiLib::MessageColumn, 20);
    QCOMPARE(bench.model.index(0, GuiLib::FlowColumn).data(Qt::ToolTipRole).toString(), QString());
    QVERIFY(message.data(Qt::ToolTipRole).toString().contains("Bold"));
}

// The table view in toolTips() is a widget and needs the QApplication that this macro creates when
// Qt Widgets is in use.
QTEST_MAIN(tst_BasicLogModel)
#include "tst_BasicLogModel.moc"
