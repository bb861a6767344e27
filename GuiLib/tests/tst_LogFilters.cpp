// Log filters: the query texts sent to the servers, the id-window walk, the search types and the
// term tests that compare filters and records.
#include "GuiLib/LogPane/LogFilters.h"
#include "GuiLib/LogPane/LogTexts.h"

#include <QTest>

#include <limits>

namespace {

// Checks the SQL that log filters write, their walk through a server's ids in windows, and how
// typed column texts become terms that are compared with other filters and with records. Many
// tests are table driven: a _data function fills rows, QtTest runs the function of the same name
// once per row, and QFETCH reads the values by column name. Where a test reads term lists or types
// back, column texts must be set before setTypes, which splits them and also clears the searched
// flag. Query texts are compared whole, so a changed column or blank in a query needs the same
// change here.
const QString kSelect = QStringLiteral("SELECT id, itemtime, type, module, flow, element, file, operation, argument, "
                                       "ticket, user, folder, outfolder, outfile FROM logmessages");

// A filter with a fixed where clause and type list.
class FixedFilter : public GuiLib::BaseFilter
{
public:
    // The type list is inherited from BaseFilter, so it can't go in the initializer list and is
    // assigned in the body.
    FixedFilter(const QString& where, const QStringList& types)
        : m_where(where)
    {
        m_types = types;
    }
    QString whereClause() const override { return m_where; }

private:
    QString m_where;
};

// Gives server 7 an id range and takes the given number of steps. The first step only puts the
// bound on the maximum, and each later one lowers it by 100000: for 1 to 250000, one step leaves
// 250000 and three leave 50000.
GuiLib::QueryFilter windowed(int minimum, int maximum, int steps)
{
    GuiLib::QueryFilter filter;
    filter.setIdRange(minimum, maximum, 7);
    for (int i = 0; i < steps; ++i)
        filter.hasMoreRows(7);
    return filter;
}

// The position in the list is the column number, so callers pass empty texts to reach a later
// column.
GuiLib::QueryFilter withColumns(const QStringList& texts)
{
    GuiLib::QueryFilter filter;
    for (int column = 0; column < texts.size(); ++column)
        filter.setColumnText(column, texts.at(column));
    return filter;
}

// The order matters: the expected queries name the types in the order they are passed.
const QStringList kErrorAndWarning{QStringLiteral("error"), QStringLiteral("warning")};

} // namespace

class tst_LogFilters : public QObject
{
    Q_OBJECT

private slots:
    void queryTexts_data();
    void queryTexts();
    void windowWalk_data();
    void windowWalk();
    void copiesKeepTheSearchState();
    void logTypeNames_data();
    void logTypeNames();
    void searchTypes_data();
    void searchTypes();
    void termLists();
    void termsCovered_data();
    void termsCovered();
    void filterComparisons_data();
    void filterComparisons();
    void allSearchedOnlyWhenDone();
    void matchesAnyFilterText_data();
    void matchesAnyFilterText();
    void localizedTexts();
};

// Each query is built while the table is filled, so a row keeps its text even when the filter
// behind it changes afterwards.
void tst_LogFilters::queryTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    GuiLib::RecentFilter recent;
    // A positive limit sorts by descending id, so that LIMIT keeps the newest rows. With no last
    // id set there is no id condition.
    QTest::newRow("first load") << recent.selectQuery(7000)
                                << kSelect + " WHERE ( type='error' OR type='warning' OR type='info' OR type='debug' "
                                             "OR type='assert' ) ORDER BY id DESC LIMIT 7000";
    recent.setLastId(42);
    // A limit of -1 means no LIMIT, and the rows come in ascending id order.
    QTest::newRow("after id 42") << recent.selectQuery(-1)
                                 << kSelect + " WHERE ( id>'42' ) AND ( type='error' OR type='warning' OR type='info' "
                                              "OR type='debug' OR type='assert' ) ORDER BY id";
    QTest::newRow("bare select") << FixedFilter(QString(), {}).selectQuery(-1) << kSelect + " ORDER BY id";
    QTest::newRow("where without types") << FixedFilter("( id>'7' )", {}).selectQuery(5)
                                         << kSelect + " WHERE ( id>'7' ) ORDER BY id DESC LIMIT 5";
    QTest::newRow("types without where") << FixedFilter(QString(), {"end"}).selectQuery(-1)
                                         << kSelect + " WHERE ( type='end' ) ORDER BY id";

    // One step puts the upper bound at 250000, so the row query covers ids above 150000 up to and
    // including 250000.
    const GuiLib::QueryFilter window = windowed(1, 250000, 1);
    QTest::newRow("search rows") << window.searchQuery(kErrorAndWarning, false, 7)
                                 << kSelect + " WHERE( id>'150000' AND id<='250000' ) AND ( type='error' OR "
                                              "type='warning' ) ORDER BY id DESC";
    // The count ignores the walk and covers the whole range from minimum to maximum, both
    // included.
    QTest::newRow("search count") << window.searchQuery(kErrorAndWarning, true, 7)
                                  << "select count(id) from logmessages WHERE ( id>='1' AND id<='250000' ) AND ( "
                                     "type='error' OR type='warning' ) ORDER BY id DESC";
    // The bound is at 50000 here. A full window would reach down to -50000, but the lower limit
    // stops at minimum - 1 = 0, and since the comparison is id>'0', id 1 is still found.
    QTest::newRow("last window includes the minimum")
        << windowed(1, 250000, 3).searchQuery({"info"}, false, 7)
        << kSelect + " WHERE( id>'0' AND id<='50000' ) AND ( type='info' ) ORDER BY id DESC";
    QTest::newRow("server without a window") << window.searchQuery({"info"}, true, 8)
                                             << "select count(id) from logmessages WHERE ( id>='0' AND id<='0' ) AND "
                                                "( type='info' ) ORDER BY id DESC";

    // Nothing but constants, numbers and plain type names is ever written.
    QTest::newRow("search without types") << window.searchQuery({}, false, 7) << QString();
    // A type name that isn't made of plain lower-case letters makes the whole query empty rather
    // than being escaped.
    QTest::newRow("search with a quote in a type") << window.searchQuery({"error' OR '1'='1"}, false, 7) << QString();
    // One unsuitable name is enough: "error" alone would pass, but "Info" beside it empties the
    // query.
    QTest::newRow("count with an upper-case type") << window.searchQuery({"error", "Info"}, true, 7) << QString();
    QTest::newRow("select with a blank in a type") << FixedFilter(QString(), {"info", "in fo"}).selectQuery(-1)
                                                   << QString();
}

void tst_LogFilters::queryTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Each row lists, step by step, the answer of hasMoreRows and the bound it leaves behind. A step
// answers true while the new bound still reaches the minimum.
void tst_LogFilters::windowWalk_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QList<int>>("bounds");

    // 250000, 150000 and 50000 are at or above the minimum 1. The next step gives -50000 and ends
    // the walk, and further calls keep answering false.
    QTest::newRow("three windows") << 1 << 250000 << QList<bool>{true, true, true, false, false}
                                   << QList<int>{250000, 150000, 50000, -50000, -150000};
    QTest::newRow("empty table") << -1 << -1 << QList<bool>{false, false} << QList<int>{-1, -1};
    // A range that holds no ids never starts, and its bound stays at -1.
    QTest::newRow("maximum below minimum") << 10 << 5 << QList<bool>{false} << QList<int>{-1};
    // The first window already holds all five ids, and 5 - 100000 = -99995 lies below the minimum.
    QTest::newRow("maximum 5") << 1 << 5 << QList<bool>{true, false} << QList<int>{5, -99995};
    // Lowering the bound onto -1 must not start the walk over.
    QTest::newRow("bound lands on -1") << 1 << 99999 << QList<bool>{true, false, false}
                                       << QList<int>{99999, -1, -100001};
    constexpr int lowest = std::numeric_limits<int>::min();
    // Subtracting 100000 from lowest + 5 would overflow an int, so the bound stops at the lowest
    // value. The walk must end there, although that bound equals the minimum.
    QTest::newRow("lowest ids") << lowest << lowest + 5 << QList<bool>{true, false, false}
                                << QList<int>{lowest + 5, lowest, lowest};
}

void tst_LogFilters::windowWalk()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QList<bool>, answers);
    QFETCH(QList<int>, bounds);
    GuiLib::QueryFilter filter;
    filter.setIdRange(minimum, maximum, 3);
    for (int step = 0; step < answers.size(); ++step) {
        // hasMoreRows moves the bound as well as answering, so it must be called exactly once per
        // step and before the bound is read.
        QCOMPARE(filter.hasMoreRows(3), answers.at(step));
        QCOMPARE(filter.idWindow(3).current, bounds.at(step));
    }
    // The walk moves only the current bound; the ends of the range stay as they were set.
    QCOMPARE(filter.idWindow(3).minimum, minimum);
    QCOMPARE(filter.idWindow(3).maximum, maximum);

    // A server without a window reads as 0, 0, 0 and has nothing to search.
    QCOMPARE(filter.idWindow(4).current, 0);
    QVERIFY(!filter.hasMoreRows(4));
}

void tst_LogFilters::copiesKeepTheSearchState()
{
    GuiLib::QueryFilter filter = windowed(1, 250000, 1);
    filter.setColumnText(GuiLib::FlowColumn, "Brochures");
    filter.setTypes(kErrorAndWarning);
    filter.setPhase(GuiLib::QueryFilter::Done);
    // Set after setTypes, which would clear the flag again.
    filter.setAllSearched(true);

    GuiLib::QueryFilter copy;
    copy = filter;
    QCOMPARE(copy.phase(), int(GuiLib::QueryFilter::Done));
    QVERIFY(copy.allSearched());
    QCOMPARE(copy.conditions(), kErrorAndWarning);
    QCOMPARE(copy.columnValues(GuiLib::FlowTerms), QStringList{"Brochures"});
    QCOMPARE(copy.idWindow(7).current, 250000);
    // Stepping the copy must leave the original at 250000, which shows that the two don't share
    // their windows.
    QVERIFY(copy.hasMoreRows(7));
    QCOMPARE(filter.idWindow(7).current, 250000);
}

void tst_LogFilters::logTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("-2") << -2 << "assert";
    QTest::newRow("-1") << -1 << "debug";
    QTest::newRow("0") << 0 << "info";
    QTest::newRow("1") << 1 << "info";
    QTest::newRow("2") << 2 << "warning";
    QTest::newRow("3") << 3 << "error";
    QTest::newRow("4") << 4 << "start";
    QTest::newRow("5") << 5 << "progress";
    QTest::newRow("6") << 6 << "end";
    // Numbers outside -2 to 6 read as "info", on both sides of the range.
    QTest::newRow("7") << 7 << "info";
    QTest::newRow("-3") << -3 << "info";
}

void tst_LogFilters::logTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(GuiLib::logTypeName(type), name);
}

// The type text is split into terms, and each term picks the type names that contain it. Only
// types passed to setTypes can be picked, here those that RecentFilter loads; without a type text
// all of them stay.
void tst_LogFilters::searchTypes_data()
{
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("no type text") << "" << GuiLib::RecentFilter().conditions();
    QTest::newRow("warn") << "warn" << QStringList{"warning"};
    // "start" is a log type name but not one of the loaded types, so nothing is left to search,
    // and a search query without types is empty.
    QTest::newRow("start is not loaded") << "start" << QStringList{};
    QTest::newRow("any case") << "ERROR" << QStringList{"error"};
    // The result follows the typed terms, not the loaded order, which has error before info. "inf"
    // finds "info" again and adds nothing.
    QTest::newRow("term order, no duplicate") << "info err inf" << QStringList{"info", "error"};
    // "progress" and "end" contain the letter too, but they aren't among the loaded types.
    QTest::newRow("letter in several names") << "e" << QStringList{"error", "debug", "assert"};
    QTest::newRow("no such type") << "fatal" << QStringList{};
}

void tst_LogFilters::searchTypes()
{
    QFETCH(QString, typeText);
    QFETCH(QStringList, types);
    GuiLib::QueryFilter filter;
    filter.setColumnText(GuiLib::TypeColumn, typeText);
    filter.setAllSearched(true);
    filter.setTypes(GuiLib::RecentFilter().conditions());
    QCOMPARE(filter.conditions(), types);
    filter.setPhase(GuiLib::QueryFilter::Done);
    // The phase is Done, so only the flag can make this false: setTypes has cleared the one set
    // above, because a new choice of types makes the earlier search incomplete.
    QVERIFY(!filter.allSearched());
}

// Blanks and commas separate terms, while quotes keep a phrase together as one term without the
// quotes.
void tst_LogFilters::termLists()
{
    GuiLib::QueryFilter filter = withColumns({"12:00", "error", "Mail", "Brochures Flyers", "Inbox", "J0001",
                                              "\"Spring brochure\"", "Moved, archived"});
    // The texts are split into term lists only by setTypes, so the lists are still empty here.
    QVERIFY(filter.columnValues(GuiLib::FlowTerms).isEmpty());
    filter.setTypes(GuiLib::RecentFilter().conditions());
    QCOMPARE(filter.columnValues(GuiLib::TimeTerms), QStringList{"12:00"});
    QCOMPARE(filter.columnValues(GuiLib::ModuleTerms), QStringList{"Mail"});
    QCOMPARE(filter.columnValues(GuiLib::FlowTerms), (QStringList{"Brochures", "Flyers"}));
    QCOMPARE(filter.columnValues(GuiLib::ElementTerms), QStringList{"Inbox"});
    QCOMPARE(filter.columnValues(GuiLib::JobPrefixTerms), QStringList{"J0001"});
    QCOMPARE(filter.columnValues(GuiLib::JobTerms), QStringList{"Spring brochure"});
    QCOMPARE(filter.columnValues(GuiLib::MessageTerms), (QStringList{"Moved", "archived"}));
    // The type text has no term list, so eight columns give seven lists, 0 to 6. Numbers outside
    // them give an empty list.
    QCOMPARE(filter.columnValues(7), QStringList{});
    QCOMPARE(filter.columnValues(-1), QStringList{});
}

// The first text is covered when each of its terms contains some term of the second, ignoring
// case: whatever matches "abc" also matches "b". The expected equivalence holds only where each
// text covers the other.
void tst_LogFilters::termsCovered_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("covered");
    QTest::addColumn<bool>("equivalent");
    // An empty text asks for everything, which a search for "x" can't supply; the reverse in the
    // next row holds.
    QTest::newRow("empty by term") << "" << "x" << false << false;
    QTest::newRow("term by empty") << "abc" << "" << true << false;
    QTest::newRow("both empty") << "" << "" << true << true;
    // Separators alone make no term, so the text counts as empty.
    QTest::newRow("blanks are empty") << " , ;" << "" << true << true;
    QTest::newRow("narrower term") << "abc" << "b" << true << false;
    QTest::newRow("other term") << "abc" << "x" << false << false;
    QTest::newRow("any case") << "ABC" << "b" << true << false;
    QTest::newRow("every term covered") << "abc bcd" << "b" << true << false;
    // "abc" contains "b" but "def" doesn't, and records matching only "def" would be missing from
    // a search for "b".
    QTest::newRow("one term not covered") << "abc def" << "b" << false << false;
    QTest::newRow("same terms reordered") << "b a" << "a b" << true << true;
    QTest::newRow("phrase") << "\"spring brochure\"" << "brochure" << true << false;
}

void tst_LogFilters::termsCovered()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, covered);
    QFETCH(bool, equivalent);
    QCOMPARE(GuiLib::termsCovered(first, second), covered);
    QCOMPARE(GuiLib::termsEquivalent(first, second), equivalent);
}

// The input is within a search when its records are certain to be among those searched for, column
// by column.
void tst_LogFilters::filterComparisons_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("searched");
    QTest::addColumn<bool>("within");
    QTest::addColumn<bool>("equivalent");
    QTest::addColumn<bool>("inputHasNoTerms");
    QTest::newRow("same") << QStringList{"", "", "Mail"} << QStringList{"", "", "Mail"} << true << true << false;
    QTest::newRow("narrower") << QStringList{"", "", "Mailbox"} << QStringList{"", "", "Mail"} << true << false
                              << false;
    // Columns narrow each other, so a term in a further column can only reduce the records.
    QTest::newRow("term in another column") << QStringList{"", "", "Mail", "Flyers"} << QStringList{"", "", "Mail"}
                                            << true << false << false;
    QTest::newRow("wider") << QStringList{"", "", "Ma"} << QStringList{"", "", "Mail"} << false << false << false;
    // Without terms the input wants every record, and a search for "Mail" holds only some.
    QTest::newRow("column dropped") << QStringList{} << QStringList{"", "", "Mail"} << false << false << true;
    QTest::newRow("nothing searched") << QStringList{"", "", "Mail"} << QStringList{} << true << false << false;
    // Both the word "removed" and the phrase "job moved" contain "moved", so each term is covered.
    QTest::newRow("message column") << QStringList{"", "", "", "", "", "", "", "removed \"job moved\""}
                                    << QStringList{"", "", "", "", "", "", "", "moved"} << true << false << false;
}

void tst_LogFilters::filterComparisons()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, searched);
    QFETCH(bool, within);
    QFETCH(bool, equivalent);
    QFETCH(bool, inputHasNoTerms);
    // No setTypes call is needed here: the comparisons work from the column texts alone.
    const GuiLib::QueryFilter inputFilter = withColumns(input);
    const GuiLib::QueryFilter searchedFilter = withColumns(searched);
    QCOMPARE(inputFilter.isWithin(searchedFilter), within);
    QCOMPARE(inputFilter.isEquivalent(searchedFilter), equivalent);
    // Equivalence must not depend on which filter is asked.
    QCOMPARE(searchedFilter.isEquivalent(inputFilter), equivalent);
    QCOMPARE(inputFilter.hasNoSearchTerms(), inputHasNoTerms);
}

void tst_LogFilters::allSearchedOnlyWhenDone()
{
    GuiLib::QueryFilter filter;
    filter.setAllSearched(true);
    // The earlier phases hide the flag without clearing it, as the check after Done passes without
    // setting it again.
    for (int phase : {0, 1, 2, 3}) {
        filter.setPhase(phase);
        QVERIFY(!filter.allSearched());
    }
    filter.setPhase(GuiLib::QueryFilter::Done);
    QVERIFY(filter.allSearched());
}

void tst_LogFilters::matchesAnyFilterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<bool>("matches");
    // An empty term list doesn't restrict anything, so it accepts even an empty text.
    QTest::newRow("no terms") << "anything" << QStringList{} << true;
    QTest::newRow("empty text, no terms") << "" << QStringList{} << true;
    // One matching term is enough, anywhere in the text and in any case: "FOLD" is found in
    // "folder".
    QTest::newRow("one of them") << "Archive folder" << QStringList{"inbox", "FOLD"} << true;
    QTest::newRow("none of them") << "Archive folder" << QStringList{"inbox", "print"} << false;
    QTest::newRow("empty text") << "" << QStringList{"a"} << false;
}

void tst_LogFilters::matchesAnyFilterText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, terms);
    QFETCH(bool, matches);
    QCOMPARE(GuiLib::matchesAnyFilterText(text, terms), matches);
}

void tst_LogFilters::localizedTexts()
{
    QCOMPARE(GuiLib::localizedLogType("warning"), QStringLiteral("Warning"));
    QCOMPARE(GuiLib::localizedLogModule("Mail receive"), QStringLiteral("Mail receive"));
    LogRecord record;
    record.operation = "Moved job to '%1'";
    // The argument takes the place of %1 in the operation text.
    record.argument = "Archive";
    QCOMPARE(GuiLib::localizedLogMessage(record), QStringLiteral("Moved job to 'Archive'"));
    // A time that can't be parsed is shown as it came instead of being dropped.
    QCOMPARE(GuiLib::localizedLogTime("not a time"), QStringLiteral("not a time"));
    // Only the difference from the raw text is checked, since the shown form can depend on locale
    // and time zone.
    QVERIFY(GuiLib::localizedLogTime("2024-03-04T08:00:00.000Z") != QStringLiteral("2024-03-04T08:00:00.000Z"));
    // Duplicates are kept at this level; setTypes is what reduces them to one.
    QCOMPARE(GuiLib::typeNamesMatching("info"), (QStringList{"info", "info"}));
}

// Runs with a QCoreApplication only, so a test added here can't create widgets.
QTEST_GUILESS_MAIN(tst_LogFilters)
#include "tst_LogFilters.moc"
