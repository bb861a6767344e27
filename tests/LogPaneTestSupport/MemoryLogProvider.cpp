/*
 * Answers a log model's questions from in-memory tables, one per server, kept in ascending id
 * order so that rows can be found by binary search. A request method counts the call and passes a
 * closure to answer(), which runs it at once or queues it in m_held; the closure emits the signal
 * after which the caller fetches search results with the matching take method. Recent loads carry
 * their rows in the signal instead and note the last id per server in m_delivered, which decides
 * whether the next request is a first load or a continuation.
 */
#include "tests/LogPaneTestSupport/MemoryLogProvider.h"

#include "tests/LogPaneTestSupport/SampleLogRecords.h"

#include "GuiLib/LogPane/LogTexts.h"

#include "Mantlelib/Files/StaticFileManager.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace LogPaneTest {

namespace {

constexpr int kFirstLoadPerServer = 7000;
// How many ids, not rows, takePage() walks back per server in one call.
constexpr qint64 kWindowStep = 100000;

} // namespace

// Both servers get an empty table at once, so the loops over m_tables reach them before any
// message is added; a first load then answers with an empty list.
MemoryLogProvider::MemoryLogProvider()
    : m_startTime(QDate(2024, 3, 4), QTime(8, 0))
{
    m_tables.insert(kFirstServer, Table());
    m_tables.insert(kSecondServer, Table());
}

int MemoryLogProvider::nextId(unsigned long serverId) const
{
    const Table& table = m_tables[serverId];
    return table.isEmpty() ? 1 : table.last().id + 1;
}

QList<LogRecord> MemoryLogProvider::addMessages(unsigned long serverId, int count, const QStringList& types)
{
    const QStringList cycle = types.isEmpty() ? loadedTypes() : types;
    Table& table = m_tables[serverId];
    QList<LogRecord> added;
    added.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int id = nextId(serverId);
        // The time depends on the row's position, not its id: with three rows in the table, the
        // next one is three seconds after the start.
        table.append(sampleRecord(serverId, id, cycle.at(i % cycle.size()), m_startTime.addSecs(table.size())));
        added.append(table.last());
    }
    return added;
}

LogRecord MemoryLogProvider::addRecord(unsigned long serverId, LogRecord record)
{
    // Keeps ids ascending, which firstAbove() relies on: after last id 10, a record with id 4 is
    // stored as 11, one with id 50 stays 50.
    record.id = std::max(record.id, nextId(serverId));
    record.serverId = serverId;
    m_tables[serverId].append(record);
    return record;
}

void MemoryLogProvider::clearServer(unsigned long serverId)
{
    // m_delivered is left alone on purpose of the check in deliveredStillThere(), which finds the
    // missing id at the next request for newer rows.
    m_tables[serverId].clear();
}

int MemoryLogProvider::messageCount(unsigned long serverId) const
{
    return int(m_tables.value(serverId).size());
}

void MemoryLogProvider::setFailure(Call call, int code)
{
    m_failures[call] = code;
}

MemoryLogProvider::Table::const_iterator MemoryLogProvider::firstAbove(const Table& table, qint64 id)
{
    return std::upper_bound(table.begin(), table.end(), id,
                            [](qint64 value, const LogRecord& record) { return value < record.id; });
}

void MemoryLogProvider::answer(unsigned long server, std::function<void()> deliver)
{
    if (m_hold)
        m_held.append({server, std::move(deliver)});
    else
        deliver();
}

// Those held now, one after another: until the last, the ones still held count as awaited (and
// those the answers ask are held in turn).
void MemoryLogProvider::releaseAnswers()
{
    // The count is taken before the first delivery, so answers queued meanwhile wait for the next
    // release. The list can also shrink during a delivery, when a slot calls cancelSearch(), hence
    // the check for empty.
    for (qsizetype held = m_held.size(); held > 0 && !m_held.isEmpty(); --held)
        m_held.takeFirst().deliver();
}

// As a host's provider: loading until the last server's answer of a round.
bool MemoryLogProvider::isLoading() const
{
    return m_roundAnswers > 0
        || std::any_of(m_held.cbegin(), m_held.cend(), [](const Held& held) { return held.server != 0; });
}

bool MemoryLogProvider::deliveredStillThere() const
{
    for (auto delivered = m_delivered.cbegin(); delivered != m_delivered.cend(); ++delivered) {
        const Table& table = m_tables[delivered.key()];
        // Searching above id - 1 finds the first row at or after the delivered id: for 12 it looks
        // above 11, and a result of 13 or the end means that 12 is gone.
        const auto row = firstAbove(table, qint64(delivered.value()) - 1);
        if (row == table.cend() || row->id != delivered.value())
            return false;
    }
    return true;
}

QList<LogRecord> MemoryLogProvider::recentRows(unsigned long server, const QStringList& types, int lastId, bool firstLoad)
{
    QList<LogRecord> rows;
    const Table& table = m_tables[server];
    for (auto row = firstAbove(table, lastId); row != table.cend(); ++row) {
        if (types.contains(row->type))
            rows.append(*row);
    }
    // Rows are oldest first, so the surplus goes from the front: of 7200 admitted rows the first
    // 200 are dropped.
    if (firstLoad && rows.size() > kFirstLoadPerServer)
        rows.remove(0, rows.size() - kFirstLoadPerServer);
    // A server without admitted rows gets no entry, so its next request is a first load again.
    if (!rows.isEmpty())
        m_delivered[server] = rows.last().id;
    return rows;
}

void MemoryLogProvider::requestRecent(GuiLib::RecentFilter& recentFilter, bool newerOnly)
{
    ++m_calls[RecentQuestions];
    if (m_failures[RecentQuestions] != 0) {
        emit recentFailed(m_failures[RecentQuestions]);
        return;
    }
    if (newerOnly && !m_delivered.isEmpty()) {
        ++m_calls[ExistenceChecks];
        if (!deliveredStillThere()) {
            // With nothing noted as delivered, the next request is a first load for each server it
            // asks.
            m_delivered.clear();
            emit loadedGone();
            return;
        }
    }
    const QStringList types = recentFilter.conditions();
    QList<unsigned long> firstLoads;
    QList<unsigned long> newer;
    for (auto server = m_tables.cbegin(); server != m_tables.cend(); ++server) {
        if (std::any_of(m_held.cbegin(), m_held.cend(), [&](const Held& held) { return held.server == server.key(); }))
            continue;
        (newerOnly && m_delivered.contains(server.key()) ? newer : firstLoads).append(server.key());
    }
    std::reverse(firstLoads.begin(), firstLoads.end());
    // Set before the loops because answers are delivered inside them. While answers are held,
    // isLoading() goes by m_held instead, and the qMax below keeps their later release from
    // counting below zero.
    if (!m_hold)
        m_roundAnswers = int(firstLoads.size() + newer.size());
    for (const unsigned long server : std::as_const(firstLoads)) {
        answer(server, [this, server, types] {
            const QList<LogRecord> rows = recentRows(server, types, -1, true);
            // Counted down before the signal, so a slot handling the round's last answer already
            // sees isLoading() as false.
            m_roundAnswers = qMax(0, m_roundAnswers - 1);
            emit recentArrived(rows, true);
        });
    }
    for (const unsigned long server : std::as_const(newer)) {
        answer(server, [this, server, types] {
            // The last delivered id is read on delivery, not when asked, while the types are those
            // at the time of asking.
            const QList<LogRecord> rows = recentRows(server, types, m_delivered.value(server), false);
            m_roundAnswers = qMax(0, m_roundAnswers - 1);
            emit recentArrived(rows, false);
        });
    }
}

void MemoryLogProvider::requestIdRanges()
{
    ++m_calls[IdRangeQuestions];
    answer(0, [this] { emit searchAnswered(); });
}

void MemoryLogProvider::takeIdRanges(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter)
{
    for (auto server = m_tables.cbegin(); server != m_tables.cend(); ++server) {
        if (server.value().isEmpty())
            queryFilter.setIdRange(-1, -1, server.key());
        else
            queryFilter.setIdRange(server.value().first().id, server.value().last().id, server.key());
    }
    queryFilter.setTypes(recentFilter.conditions());
}

void MemoryLogProvider::requestCount(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter&)
{
    // The count is fixed when asked; a held answer only stores and announces it, so rows added
    // before the release are not in it.
    ++m_calls[CountQuestions];
    int count = -1;
    if (m_failures[CountQuestions] == 0) {
        const QStringList types = queryFilter.conditions();
        count = 0;
        for (auto server = m_tables.cbegin(); server != m_tables.cend(); ++server) {
            const GuiLib::IdWindow window = queryFilter.idWindow(server.key());
            count += int(std::count_if(server.value().cbegin(), server.value().cend(), [&](const LogRecord& row) {
                return row.id >= window.minimum && row.id <= window.maximum && types.contains(row.type);
            }));
        }
    }
    answer(0, [this, count] {
        m_count = count;
        emit searchAnswered();
    });
}

int MemoryLogProvider::takeCount()
{
    return m_count;
}

void MemoryLogProvider::requestPage(const GuiLib::QueryFilter&, const GuiLib::RecentFilter&)
{
    ++m_calls[PageQuestions];
    answer(0, [this] { emit searchAnswered(); });
}

int MemoryLogProvider::takePage(GuiLib::QueryFilter& queryFilter, int& examined, int total, LogRecord& lastExamined,
                                QList<LogRecord>& out)
{
    out.clear();
    if (m_failures[PageQuestions] != 0)
        return m_failures[PageQuestions];
    const QStringList types = queryFilter.conditions();
    bool firstServer = true;
    for (auto server = m_tables.cbegin(); server != m_tables.cend(); ++server) {
        const GuiLib::IdWindow window = queryFilter.idWindow(server.key());
        // Exclusive lower bound: with minimum 1, current 250000 gives 150000 and so ids 250000
        // down to 150001, while current 50000 gives 0 and stops at the minimum. The 64-bit
        // arithmetic keeps the subtraction from overflowing.
        const qint64 lower = std::max(qint64(window.current) - kWindowStep, qint64(window.minimum) - 1);
        const Table& table = server.value();
        // Starts one past the window's newest row and steps back inside the body, so the iterator
        // never moves before the first row.
        for (auto row = firstAbove(table, window.current); row != table.cbegin();) {
            --row;
            if (row->id <= lower)
                break;
            if (!types.contains(row->type))
                continue;
            // Counted before the column match, over the same types as requestCount(), so that
            // examined can reach total even when few rows match. It adds up over calls, as it is
            // not reset here.
            ++examined;
            lastExamined = *row;
            if (matchesRecord(queryFilter, *row))
                out.append(*row);
        }
        if (firstServer && m_duringTakePage) {
            QCoreApplication::processEvents();
            m_duringTakePage();
            if (queryFilter.phase() == GuiLib::QueryFilter::Aborting) {
                out.clear();
                return kAbortedCode;
            }
        }
        firstServer = false;
    }
    if (examined == total)
        queryFilter.setAllSearched(true);
    return 0;
}

void MemoryLogProvider::cancelSearch()
{
    // Only search answers carry server 0; held recent answers stay queued.
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(), [](const Held& held) { return held.server == 0; }),
                 m_held.end());
}

int MemoryLogProvider::boundaryId(bool minimum)
{
    int boundary = -1;
    for (const Table& table : std::as_const(m_tables)) {
        if (table.isEmpty())
            continue;
        const int id = minimum ? table.first().id : table.last().id;
        // -1 means no id so far, and is the result when the tables are all empty.
        if (boundary == -1 || (minimum ? id < boundary : id > boundary))
            boundary = id;
    }
    return boundary;
}

int MemoryLogProvider::lastConnectionId()
{
    // The delivered message id of the lowest-numbered server that has one.
    return m_delivered.isEmpty() ? 0 : m_delivered.first();
}

bool MemoryLogProvider::matchesRecord(const GuiLib::QueryFilter& queryFilter, const LogRecord& record)
{
    using GuiLib::matchesAnyFilterText;
    // The column text comes from a function so that localizing and splitting file names happen
    // only for columns that have terms.
    const auto matches = [&](int termList, const std::function<QString()>& column) {
        const QStringList terms = queryFilter.columnValues(termList);
        return terms.isEmpty() || matchesAnyFilterText(column(), terms);
    };
    return matches(GuiLib::TimeTerms, [&] { return record.time; })
           && matches(GuiLib::ModuleTerms, [&] { return GuiLib::localizedLogModule(record.module); })
           && matches(GuiLib::FlowTerms, [&] { return record.flow; })
           && matches(GuiLib::ElementTerms, [&] { return record.element; })
           && matches(GuiLib::JobPrefixTerms, [&] { return QVCore::StaticFileManager::getPrefix(record.file); })
           && matches(GuiLib::JobTerms, [&] { return QVCore::StaticFileManager::fileNameWithoutPrefix(record.file); })
           && matches(GuiLib::MessageTerms, [&] { return GuiLib::localizedLogMessage(record); });
}

bool MemoryLogProvider::anyConnection(GuiLib::QueryFilter& queryFilter)
{
    bool any = false;
    // hasMoreRows() stands left of the ||, so it is called for every server even after one has
    // answered true.
    for (auto server = m_tables.cbegin(); server != m_tables.cend(); ++server)
        any = queryFilter.hasMoreRows(server.key()) || any;
    return any;
}

} // namespace LogPaneTest
