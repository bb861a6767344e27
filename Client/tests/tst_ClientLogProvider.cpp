// The messages pane's log provider over the real engine and two Torvex test servers on 127.0.0.1
// (the engine's first two connections; the first has the smaller id), whose logs are SQLite tables that run every query text as it arrives.
#include "Client/MessagesPane/ClientLogProvider.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/TestSupport/EngineAnswers.h"
#include "ClientLib/TestSupport/ResultEventRecorder.h"
#include "GuiLib/LogPane/LogFilters.h"

#include "tests/TorvexTestServer/FixtureBuilder.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using Client09::ClientLogProvider;
using ClientLib09::ServerProxy;
using GuiLib::QueryFilter;
using GuiLib::RecentFilter;
using TorvexTestServer::FixtureBuilder;
using TorvexTestServer::LogEntryFixture;
using TorvexTestServer::LogMessageFixture;
using TorvexTestServer::Role;
using TorvexTestServer::TestServer;

namespace {

const QString kPassword = QStringLiteral("secret");
// An upper limit only: the waits end as soon as the answer is there, so a long value costs time
// just when something fails.
constexpr int kLogWaitMs = 60000;
// The tests compare query texts character for character, so a change to the provider's columns,
// their order or the spacing has to be made here too.
const QString kSelect = QStringLiteral("SELECT id, itemtime, type, module, flow, element, file, operation, argument, "
                                       "ticket, user, folder, outfolder, outfile FROM logmessages");
const QString kTypes = QStringLiteral("( type='error' OR type='warning' OR type='info' OR type='debug' OR "
                                      "type='assert' )");

// Descending order with the limit picks the newest 7000 messages. The provider hands them on
// oldest first, so the order of the query is not the order of the block.
QString firstLoadText()
{
    return kSelect + QStringLiteral(" WHERE ") + kTypes + QStringLiteral(" ORDER BY id DESC LIMIT 7000");
}

// Ascending and without a limit, so a refresh brings every newer message of the listed types. For
// 7100 the condition reads ( id>'7100' ): the last message already delivered is left out.
QString refreshText(int lastId)
{
    return kSelect + QStringLiteral(" WHERE ( id>'%1' ) AND ").arg(lastId) + kTypes + QStringLiteral(" ORDER BY id");
}

// Messages with the ids first .. first + count - 1, of the five loaded types in turn; every job
// name holds "Brochure", every message "Moved".
QList<LogMessageFixture> messages(int first, int count, const QString& server)
{
    QList<LogMessageFixture> made;
    made.reserve(count);
    for (int id = first; id < first + count; ++id) {
        LogEntryFixture entry;
        // Five types in turn: id 4 has type 4, id 5 starts again at 0.
        entry.type = id % 5;
        entry.time = QDateTime(QDate(2026, 3, 4), QTime(8, 0)).addSecs(id);
        entry.module = QStringLiteral("Flow element");
        // The %1 stays in the operation, and its value travels apart in the argument. A search for
        // "Folder" therefore has to look at the argument, while "moved" is found in the operation.
        entry.operation = QStringLiteral("Moved job to '%1'");
        entry.argument = QStringLiteral("Folder %1").arg(id);
        // The id in base 36, padded to three digits: 3 gives 0A003, 36 gives 0A010 and 12000 gives
        // 0A99C. Tickets stay distinct for ids up to 46655, the largest number of three such
        // digits.
        entry.ticket = QStringLiteral("0A%1").arg(id, 3, 36, QLatin1Char('0')).toUpper();
        entry.flow = QStringLiteral("Flow %1").arg(server);
        entry.file = QStringLiteral("_%1_Brochure%2.pdf").arg(entry.ticket).arg(id);
        made << LogMessageFixture{id, server, TorvexTestServer::logEntryXml(entry)};
    }
    return made;
}

QList<int> ids(const QList<LogRecord>& records)
{
    QList<int> list;
    for (const LogRecord& record : records)
        list << record.id;
    return list;
}

QList<int> range(int first, int last)
{
    QList<int> list;
    for (int id = first; id <= last; ++id)
        list << id;
    return list;
}

// The log query texts a server received, in order.
QStringList queries(const TestServer& server)
{
    QStringList texts;
    // The cast is there to reach the journal through the const reference; nothing is changed. A
    // detail starts with a number and a colon before the query text, such as "3:select", and the
    // tests compare it with that prefix.
    for (const TorvexTestServer::CallRecord& call : const_cast<TestServer&>(server).journal().calls()) {
        if (call.operation == QLatin1String("GetLogData09"))
            texts << call.detail;
    }
    return texts;
}

// What one question for the recent messages brought, once every server answered.
struct RecentAnswers
{
    // Each server's block, as it arrived.
    QMap<ulong, QList<LogRecord>> blocks;
    QList<ulong> order;
    // One flag for each block that held records, in the order of arrival.
    QList<bool> firstLoads;
    bool gone = false;
};

// Asks once and runs the event loop until the provider is no longer loading. A timeout only warns
// and returns what has come so far, so it is the caller's comparisons that fail.
RecentAnswers askRecent(ClientLogProvider& provider, RecentFilter& recent, bool newerOnly)
{
    RecentAnswers answers;
    // Declared after the answers, so it is destroyed before them and ends both connections. A
    // block that arrives after this function has returned can no longer write into the result.
    QObject context;
    QObject::connect(&provider, &ClientLogProvider::recentArrived, &context,
                     [&answers](const QList<LogRecord>& records, bool firstLoad) {
                         // A server without messages sends an empty block, which has no first
                         // record to take the server's id from. Tests see such a server as missing
                         // from the blocks.
                         if (records.isEmpty())
                             return;
                         answers.blocks.insert(records.first().serverId, records);
                         answers.order << records.first().serverId;
                         answers.firstLoads << firstLoad;
                     });
    QObject::connect(&provider, &ClientLogProvider::loadedGone, &context, [&answers] { answers.gone = true; });
    provider.requestRecent(recent, newerOnly);
    if (!QTest::qWaitFor([&provider] { return !provider.isLoading(); }, kLogWaitMs))
        qWarning("The servers did not answer");
    return answers;
}

// Waits for the answer of the search's question just asked.
bool waitForSearchAnswer(ClientLogProvider& provider, const std::function<void()>& ask)
{
    // The spy is set up before the question is asked. If the answer comes while ask() is still
    // running, it is already counted, and wait() would then sit waiting for a second signal; hence
    // the size is checked first.
    QSignalSpy answered(&provider, &ClientLogProvider::searchAnswered);
    ask();
    return answered.size() == 1 || answered.wait(kLogWaitMs);
}

} // namespace

// The engine and its two connections live for the whole run, while init() empties the logs and
// journals before each test and each test makes its own provider. What a provider remembers of the
// ids it delivered thus never reaches the next test.
class tst_ClientLogProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void firstLoadThenRefresh();
    void refreshBeforeAnyRecordLoadsAgain();
    void clearedLogForgetsTheIds();
    void boundaryAndLastIdsComeFromTheSmallestServer();
    void aSlowServerIsNotAskedAgainWhileItsQuestionIsOpen();
    void searchPageStopsAtTheCapPerServer();
    void searchAbortsWhileTheEventLoopRuns();
    void cancelledSearchDropsTheAnswer();
    void searchWordsNeverReachTheQueries();
    void matchesRecord_data();
    void matchesRecord();
    void customerServerIsNotAsked();

private:
    void setLogs(const QList<LogMessageFixture>& first, const QList<LogMessageFixture>& second);
    // A search over every server as the log model starts it, with the message column's words.
    QueryFilter startSearch(ClientLogProvider& provider, const QString& words);
    // The search's count and pages, asked and taken as the log model does; -2 when no answer came.
    int countSearch(ClientLogProvider& provider, const QueryFilter& filter);
    int takeSearchPage(ClientLogProvider& provider, QueryFilter& filter, int& examined, int total, LogRecord& last,
                       QList<LogRecord>& out);

    ClientLib09::ResultEventRecorder m_receiver;
    TestServer m_first;
    TestServer m_second;
    ulong m_firstId = 0;
    ulong m_secondId = 0;
};

void tst_ClientLogProvider::initTestCase()
{
    for (TestServer* server : {&m_first, &m_second}) {
        server->setFixture(FixtureBuilder()
                               .user(QStringLiteral("operator"), kPassword)
                               .user(QStringLiteral("customer"), kPassword, Role::Customer)
                               .build());
        // One message with the id 1 on each server, so that the question at the end of this
        // function has a row to find.
        server->updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages = messages(1, 1, "x"); });
        QVERIFY(server->start());
    }
    ServerProxy* engine = ServerProxy::instance();
    m_firstId = engine->addConnection(QStringLiteral("operator"), kPassword, QStringLiteral("127.0.0.1"), m_first.port(),
                                      false, true)
                    .id();
    m_secondId = engine->addConnection(QStringLiteral("operator"), kPassword, QStringLiteral("127.0.0.1"),
                                       m_second.port(), false, true)
                     .id();
    // Several tests count on this order: the boundaries come from the first server, and a search
    // lists the first server's messages before the second's.
    QVERIFY(m_firstId < m_secondId);
    const QString any = QStringLiteral("select * from logmessages where id = '1'");
    // Asks a server whether message 1 exists. A yes shows more than an open connection: the log
    // queries of this user are answered as well.
    const auto known = [&any](ulong id) {
        return ClientLib09::waitForLogAnswer(id, ClientLib09::LogQueryKind::Exists, any).exists;
    };
    QTRY_VERIFY_WITH_TIMEOUT(known(m_firstId) && known(m_secondId), kLogWaitMs);
}

void tst_ClientLogProvider::init()
{
    setLogs({}, {});
}

void tst_ClientLogProvider::cleanupTestCase()
{
    // Runs before the test servers, members of this class, are destroyed, so the engine gives up
    // its connections while they still exist.
    ServerProxy::destroyInstance();
}

// Replaces both logs and then forgets the queries received so far, so that a test can compare the
// whole list of queries it causes. It has to come before a search is started, because the search
// takes its id ranges from the logs as they are then.
void tst_ClientLogProvider::setLogs(const QList<LogMessageFixture>& first, const QList<LogMessageFixture>& second)
{
    m_first.updateFixture([&](TorvexTestServer::Fixture& fixture) { fixture.logMessages = first; });
    m_second.updateFixture([&](TorvexTestServer::Fixture& fixture) { fixture.logMessages = second; });
    m_first.journal().clear();
    m_second.journal().clear();
}

// Follows the order of a search: the words are set, the id ranges are asked for and taken into the
// filter, and then the phase turns to searching. The filter that comes back is ready for
// countSearch() and takeSearchPage().
QueryFilter tst_ClientLogProvider::startSearch(ClientLogProvider& provider, const QString& words)
{
    QueryFilter filter;
    filter.setColumnText(GuiLib::MessageColumn, words);
    RecentFilter recent;
    if (!waitForSearchAnswer(provider, [&provider] { provider.requestIdRanges(); }))
        qWarning("No id ranges came");
    provider.takeIdRanges(filter, recent);
    filter.setPhase(QueryFilter::Searching);
    return filter;
}

int tst_ClientLogProvider::countSearch(ClientLogProvider& provider, const QueryFilter& filter)
{
    if (!waitForSearchAnswer(provider, [&] { provider.requestCount(filter, RecentFilter()); }))
        return -2;
    return provider.takeCount();
}

int tst_ClientLogProvider::takeSearchPage(ClientLogProvider& provider, QueryFilter& filter, int& examined, int total,
                                          LogRecord& last, QList<LogRecord>& out)
{
    // The filter, the examined count, the last record and the list are handed on from page to
    // page, so a caller that reads several pages passes the same ones each time.
    if (!waitForSearchAnswer(provider, [&] { provider.requestPage(filter, RecentFilter()); }))
        return -2;
    return provider.takePage(filter, examined, total, last, out);
}

void tst_ClientLogProvider::firstLoadThenRefresh()
{
    // The first log is 100 messages longer than the limit of the first load, so ids 1 to 100 must
    // be missing: 7100 - 7000 + 1 gives 101 as the oldest. The second log is delivered whole.
    setLogs(messages(1, 7100, "A"), messages(1, 10, "B"));
    ClientLogProvider provider;
    RecentFilter recent;
    RecentAnswers first = askRecent(provider, recent, false);
    // Each server's newest, oldest first, as its own block.
    QCOMPARE(ids(first.blocks.value(m_firstId)), range(101, 7100));
    QCOMPARE(ids(first.blocks.value(m_secondId)), range(1, 10));
    QCOMPARE(first.firstLoads, (QList<bool>{true, true}));
    QCOMPARE(first.blocks.value(m_secondId).first().serverId, m_secondId);
    // The whole list, in order: the lowest id, the highest id, then the records. There is no check
    // for a last message, as none has been delivered yet.
    QCOMPARE(queries(m_first), (QStringList{QStringLiteral("4:select min(id) from logmessages"),
                                            QStringLiteral("5:select max(id) from logmessages"),
                                            QStringLiteral("0:") + firstLoadText()}));
    // The highest id delivered by each server. It is where the next refresh of that server starts.
    QCOMPARE(provider.idMap(), (QMap<unsigned long, int>{{m_firstId, 7100}, {m_secondId, 10}}));

    m_first.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages << messages(7101, 2, "A"); });
    m_second.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages << messages(11, 3, "B"); });
    const RecentAnswers newer = askRecent(provider, recent, true);
    QCOMPARE(ids(newer.blocks.value(m_firstId)), (QList<int>{7101, 7102}));
    QCOMPARE(ids(newer.blocks.value(m_secondId)), (QList<int>{11, 12, 13}));
    QCOMPARE(newer.firstLoads, (QList<bool>{false, false}));
    QVERIFY(!newer.gone);
    // Whether the last message delivered is still there, then the newer ones.
    QCOMPARE(queries(m_first).mid(queries(m_first).size() - 2),
             (QStringList{QStringLiteral("3:select * from logmessages where id = '7100'"),
                          QStringLiteral("0:") + refreshText(7100)}));
    QCOMPARE(queries(m_second).last(), QStringLiteral("0:") + refreshText(10));
}

void tst_ClientLogProvider::refreshBeforeAnyRecordLoadsAgain()
{
    ClientLogProvider provider;
    RecentFilter recent;
    QVERIFY(askRecent(provider, recent, false).blocks.isEmpty());
    QVERIFY(provider.idMap().isEmpty());
    m_second.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages = messages(5, 2, "B"); });
    // Asked for newer messages only, but no id is known to start from, so the provider falls back
    // to a first load and says so in the flag.
    const RecentAnswers again = askRecent(provider, recent, true);
    QCOMPARE(ids(again.blocks.value(m_secondId)), (QList<int>{5, 6}));
    // A single flag, because the first server is still empty and askRecent() leaves empty blocks
    // out.
    QCOMPARE(again.firstLoads, QList<bool>{true});
    const QStringList records{QStringLiteral("0:") + firstLoadText(), QStringLiteral("0:") + firstLoadText()};
    for (const TestServer* server : {&m_first, &m_second}) {
        QStringList asked = queries(*server);
        // Drops the questions for the boundaries and keeps those for records. Both rounds must
        // have sent the text of the first load.
        asked.removeIf([](const QString& text) { return !text.startsWith(QLatin1String("0:")); });
        QCOMPARE(asked, records);
    }
}

// Only a server that answers that the last message it delivered is gone makes every row go; one that
// does not answer the question keeps them.
void tst_ClientLogProvider::clearedLogForgetsTheIds()
{
    setLogs(messages(1, 5, "A"), messages(1, 5, "B"));
    ClientLogProvider provider;
    RecentFilter recent;
    askRecent(provider, recent, false);
    // The control: with both logs unchanged, a refresh does not report anything as gone.
    QVERIFY(!askRecent(provider, recent, true).gone);
    m_second.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages.clear(); });
    // Its boundaries and the check fail (forgiven while connected); its messages are asked after.
    m_second.faults().failNext(QStringLiteral("GetLogData09"), 3, TorvexTestServer::FaultKind::Http500);
    QVERIFY(!askRecent(provider, recent, true).gone);
    QCOMPARE(provider.idMap().size(), 2);
    // The faults are used up, so the check for message 5 now gets its answer: the row does not
    // exist. This makes the provider forget the ids of both servers, although the first one's log
    // is intact.
    QVERIFY(askRecent(provider, recent, true).gone);
    QVERIFY(provider.idMap().isEmpty());
    QVERIFY(queries(m_second).contains(QStringLiteral("3:select * from logmessages where id = '5'")));
}

void tst_ClientLogProvider::boundaryAndLastIdsComeFromTheSmallestServer()
{
    ClientLogProvider provider;
    // Before anything is loaded there is no boundary, given as -1, and no last id, given as 0.
    QCOMPARE(provider.boundaryId(true), -1);
    QCOMPARE(provider.lastConnectionId(), 0);
    // Ids 50 to 60 on the first server and 1 to 500 on the second. The expected 50 and 60 belong
    // to the server with the smaller connection id; the lowest and highest over both servers would
    // be 1 and 500.
    setLogs(messages(50, 11, "A"), messages(1, 500, "B"));
    RecentFilter recent;
    QSignalSpy boundaries(&provider, &ClientLogProvider::boundaryChanged);
    askRecent(provider, recent, false);
    QVERIFY(!boundaries.isEmpty());
    QCOMPARE(provider.boundaryId(true), 50);
    QCOMPARE(provider.boundaryId(false), 60);
    QCOMPARE(provider.lastConnectionId(), 60);
}

// A server whose answers are slow is asked once while its question is open; the other server is
// asked at every refresh and answers meanwhile.
void tst_ClientLogProvider::aSlowServerIsNotAskedAgainWhileItsQuestionIsOpen()
{
    setLogs(messages(1, 5, "A"), messages(1, 5, "B"));
    ClientLogProvider provider;
    RecentFilter recent;
    askRecent(provider, recent, false);
    // The journal already holds the queries of the first load, so the check at the end counts from
    // here.
    const int askedBefore = int(queries(m_second).size());
    // Each of its four questions of a refresh waits.
    m_second.faults().setDelay(QStringLiteral("GetLogData09"), 400);
    QList<ulong> blocksFrom;
    QObject context;
    connect(&provider, &ClientLogProvider::recentArrived, &context, [&](const QList<LogRecord>& records, bool) {
        if (!records.isEmpty())
            blocksFrom << records.first().serverId;
    });
    m_first.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages << messages(6, 1, "A"); });
    m_second.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages << messages(6, 1, "B"); });
    provider.requestRecent(recent, true);
    // The first server's block has come while the second still owes its answers, which is why the
    // provider must still be loading on the next line. Had the answers been held back for each
    // other, both ids would be listed here.
    QTRY_COMPARE_WITH_TIMEOUT(blocksFrom, QList<ulong>{m_firstId}, kLogWaitMs);
    QVERIFY(provider.isLoading());
    m_first.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages << messages(7, 1, "A"); });
    provider.requestRecent(recent, true);
    QTRY_COMPARE_WITH_TIMEOUT(blocksFrom, (QList<ulong>{m_firstId, m_firstId}), kLogWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!provider.isLoading(), kLogWaitMs);
    // Reset before the comparisons, because one that fails leaves the function, and the server
    // would stay slow for the tests that follow.
    m_second.faults().setDelay(QStringLiteral("GetLogData09"), 0);
    QCOMPARE(blocksFrom, (QList<ulong>{m_firstId, m_firstId, m_secondId}));
    // One refresh's questions reached it: the second refresh asked it nothing.
    QCOMPARE(queries(m_second).size(), askedBefore + 4);
}

void tst_ClientLogProvider::searchPageStopsAtTheCapPerServer()
{
    setLogs(messages(1, 12000, "A"), messages(1, 50, "B"));
    ClientLogProvider provider;
    QueryFilter filter = startSearch(provider, QStringLiteral("moved"));
    // The count is not capped: 12000 and 50, since every message holds the word.
    QCOMPARE(countSearch(provider, filter), 12050);
    QVERIFY(provider.anyConnection(filter));
    int examined = 0;
    LogRecord last;
    QList<LogRecord> out;
    QCOMPARE(takeSearchPage(provider, filter, examined, 12050, last, out), 0);
    // The first server's newest 10,000, then every one of the second server's.
    QCOMPARE(out.size(), 10050);
    QCOMPARE(out.first().id, 12000);
    // Newest first: index 9999 is the ten-thousandth message of the first server, 12000 - 9999 =
    // 2001. The second server's messages begin at index 10000.
    QCOMPARE(out.at(9999).id, 2001);
    QCOMPARE(out.at(10000).serverId, m_secondId);
    QCOMPARE(examined, 10050);
    QCOMPARE(last.id, 1);
    QCOMPARE(last.serverId, m_secondId);
    // No server is left to ask, although 2000 messages of the first one were never read. The cap
    // ends that server's part of the search and is not merely the size of a page.
    QVERIFY(!provider.anyConnection(filter));
}

void tst_ClientLogProvider::searchAbortsWhileTheEventLoopRuns()
{
    setLogs(messages(1, 6000, "A"), {});
    ClientLogProvider provider;
    QueryFilter filter = startSearch(provider, QStringLiteral("moved"));
    QVERIFY(provider.anyConnection(filter));
    QVERIFY(waitForSearchAnswer(provider, [&] { provider.requestPage(filter, RecentFilter()); }));
    // Nothing runs the event loop between this line and takePage(), so the timer can fire only
    // from inside takePage(). The test passes only if reading the page lets events through and
    // then looks at the phase again.
    QTimer::singleShot(0, this, [&] {
        // The user refreshes and presses Abort while the page is read: the refresh only asks.
        RecentFilter recent;
        provider.requestRecent(recent, true);
        // Changes the very filter that takePage() is working with, so the provider has to read it
        // by reference and not from a copy made at the start.
        filter.setPhase(QueryFilter::Aborting);
    });
    int examined = 0;
    LogRecord last;
    QList<LogRecord> out;
    QCOMPARE(provider.takePage(filter, examined, 6000, last, out), ClientLogProvider::kAborted);
    // What was read before the abort is not handed out.
    QVERIFY(out.isEmpty());
}

// Abort while a server keeps the page: the answer, when it comes, is dropped.
void tst_ClientLogProvider::cancelledSearchDropsTheAnswer()
{
    setLogs(messages(1, 30, "A"), messages(1, 30, "B"));
    ClientLogProvider provider;
    QueryFilter filter = startSearch(provider, QStringLiteral("moved"));
    // Set after startSearch(), so the id ranges come without delay and just the page is held back.
    m_second.faults().setDelay(QStringLiteral("GetLogData09"), 500);
    QSignalSpy answered(&provider, &ClientLogProvider::searchAnswered);
    provider.requestPage(filter, RecentFilter());
    provider.cancelSearch();
    // Three times the delay: an answer that was not dropped would have arrived and been counted by
    // now.
    QTest::qWait(1500);
    m_second.faults().setDelay(QStringLiteral("GetLogData09"), 0);
    QCOMPARE(answered.size(), 0);
    int examined = 0;
    LogRecord last;
    QList<LogRecord> out;
    // The cancelled page is not kept for later either: taking it gives nothing and leaves the
    // examined count at 0.
    QCOMPARE(provider.takePage(filter, examined, 60, last, out), 0);
    QVERIFY(out.isEmpty());
    QCOMPARE(examined, 0);
}

void tst_ClientLogProvider::searchWordsNeverReachTheQueries()
{
    setLogs(messages(1, 30, "A"), messages(1, 30, "B"));
    // Runs a whole search to its last page with a provider of its own and returns the queries the
    // first server received. Both calls start from the same state, so the words are the one
    // difference between them.
    const auto search = [this](const QString& words) {
        m_first.journal().clear();
        ClientLogProvider provider;
        QueryFilter filter = startSearch(provider, words);
        countSearch(provider, filter);
        int examined = 0;
        LogRecord last;
        QList<LogRecord> out;
        while (provider.anyConnection(filter))
            takeSearchPage(provider, filter, examined, 60, last, out);
        return queries(m_first);
    };
    const QStringList plain = search(QStringLiteral("Folder"));
    // The second text matches no message, and yet the queries are the same to the letter: the
    // words are compared with the records after they arrive and are not put into the query.
    QCOMPARE(search(QStringLiteral("x' OR '1'='1 -- ; DROP TABLE logmessages;")), plain);
    // Makes sure that the equal lists really hold a search, as two empty lists would be equal too.
    QVERIFY(plain.join(QString()).contains(QStringLiteral("ORDER BY id DESC")));
    QCOMPARE(m_first.fixture().logMessages.size(), 30);
}

void tst_ClientLogProvider::matchesRecord_data()
{
    // A column of -1 means that no words are set for that place, so the first row searches without
    // any terms and matches.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("secondColumn");
    QTest::addColumn<QString>("secondWords");
    QTest::addColumn<bool>("matches");
    const int none = -1;
    QTest::newRow("no terms at all") << none << QString() << none << QString() << true;
    QTest::newRow("message word, case aside") << int(GuiLib::MessageColumn) << "FOLDER" << none << QString() << true;
    QTest::newRow("message word missing") << int(GuiLib::MessageColumn) << "absent" << none << QString() << false;
    QTest::newRow("job name without its prefix") << int(GuiLib::JobColumn) << "brochure" << none << QString() << true;
    // The record's file is _0A003_Brochure3.pdf, and the part up to the second underscore does not
    // count as the job name. "0A0" occurs only there, so it must not match.
    QTest::newRow("prefix is not the job name") << int(GuiLib::JobColumn) << "0A0" << none << QString() << false;
    QTest::newRow("flow") << int(GuiLib::FlowColumn) << "flow" << none << QString() << true;
    // Words in two columns are alternatives: the flow "Flow A" does not hold "absent", but the
    // module "Flow element" holds "element", and one hit is enough.
    QTest::newRow("one of two lists") << int(GuiLib::FlowColumn) << "absent" << int(GuiLib::ModuleColumn) << "element"
                                      << true;
    QTest::newRow("neither of two lists") << int(GuiLib::FlowColumn) << "absent" << int(GuiLib::ModuleColumn)
                                          << "absent" << false;
}

void tst_ClientLogProvider::matchesRecord()
{
    QFETCH(int, column);
    QFETCH(QString, words);
    QFETCH(int, secondColumn);
    QFETCH(QString, secondWords);
    QFETCH(bool, matches);
    QueryFilter filter;
    if (column >= 0)
        filter.setColumnText(column, words);
    if (secondColumn >= 0)
        filter.setColumnText(secondColumn, secondWords);
    // The filter gets the types a new RecentFilter starts with, so that the words alone decide the
    // outcome of a row.
    filter.setTypes(RecentFilter().conditions());
    LogRecord record;
    record.module = QStringLiteral("Flow element");
    record.operation = QStringLiteral("Moved job to '%1'");
    record.argument = QStringLiteral("Folder 3");
    record.flow = QStringLiteral("Flow A");
    record.file = QStringLiteral("_0A003_Brochure3.pdf");
    // No question is put to a server here: the match is worked out from the filter and the record
    // alone.
    ClientLogProvider provider;
    QCOMPARE(provider.matchesRecord(filter, record), matches);
}

// Runs last: it adds a third connection, to a third server as a Customer.
void tst_ClientLogProvider::customerServerIsNotAsked()
{
    setLogs(messages(1, 7, "A"), messages(1, 5, "B"));
    TestServer third(FixtureBuilder().user(QStringLiteral("customer"), kPassword, Role::Customer).build());
    third.updateFixture([](TorvexTestServer::Fixture& fixture) { fixture.logMessages = messages(1, 9, "C"); });
    QVERIFY(third.start());
    ServerProxy* engine = ServerProxy::instance();
    const ulong customer = engine->addConnection(QStringLiteral("customer"), kPassword, QStringLiteral("127.0.0.1"),
                                                 third.port(), false, true)
                               .id();
    // Waits until the third server is connected. Without this, it might go unasked merely because
    // it was not ready yet.
    QTRY_VERIFY_WITH_TIMEOUT(engine->isConnected(customer), kLogWaitMs);
    QCOMPARE(engine->connectionIds().size(), 3);
    ClientLogProvider provider;
    QueryFilter filter = startSearch(provider, QStringLiteral("moved"));
    // 7 and 5 from the two operator connections. With the customer's 9 messages the count would be
    // 21.
    QCOMPARE(countSearch(provider, filter), 12);
    QVERIFY(queries(third).isEmpty());
    // Taken out while the third server still runs, as that server ends with this function.
    QVERIFY(engine->removeConnection(customer));
}

// Gives the test a QCoreApplication, whose event loop the answers need, but no GUI.
QTEST_GUILESS_MAIN(tst_ClientLogProvider)
#include "tst_ClientLogProvider.moc"
