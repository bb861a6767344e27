#pragma once

#include "GuiLib/LogPane/BasicLogProvider.h"

#include <QDateTime>
#include <QMap>

#include <array>
#include <functional>

namespace LogPaneTest {

// The two servers a MemoryLogProvider starts with.
constexpr unsigned long kFirstServer = 1;
constexpr unsigned long kSecondServer = 2;

// A log provider over in-memory "logmessages" tables of two servers, for tests and benchmarks of
// the log model and of panes built on it. It works as a host's provider does, on the filters' id
// windows and types, without query texts:
// - fetchNext: per server (ascending id) its newest 7000 admitted messages, or, once the server
//   delivered, those after its largest delivered id; oldest first within a server.
// - fetchPrevious: per server the rows of its current window with the query filter's types, newest
//   first, matched column by column (every non-empty term list must match its column through
//   matchesAnyFilterText: time text, localized module, flow, element, job prefix, job name,
//   localized message).
// - countMessages: the admitted rows within every server's whole window.
// - refreshLoaded: false (and forgets what it delivered) once a delivered message is gone.
// - boundaryId: the smallest or largest id of all tables; queryIdRanges: each table's first and
//   last id (-1, -1 when empty) and the recent filter's types.
// Main thread only.
class MemoryLogProvider : public GuiLib::BasicLogProvider
{
public:
    enum Call { FetchNext, FetchPrevious, CountMessages, RefreshLoaded, QueryIdRanges, CallKinds };
    // fetchPrevious's answer when it finds the search aborted.
    static constexpr int kAbortedCode = -1;

    MemoryLogProvider();

    // The time of the first message in each server's table; every further message added with
    // addMessages is one second later than the one before it in the table (ids may have gaps).
    // Default: 2024-03-04 08:00 local time.
    void setStartTime(const QDateTime& time) { m_startTime = time; }
    // Appends `count` sample messages (sampleRecord) to a server's table with the next ids, the
    // types taken in turn from `types`. Returns them.
    QList<LogRecord> addMessages(unsigned long serverId, int count, const QStringList& types = {});
    // Appends one record with the server's next id, or its own when that is larger (a gap in the
    // ids); its server is set, the rest is kept. Returns it as stored.
    LogRecord addRecord(unsigned long serverId, LogRecord record);
    // Empties a server's table: what it delivered is gone.
    void clearServer(unsigned long serverId);
    int messageCount(unsigned long serverId) const;

    // FetchNext and FetchPrevious answer `code` (CountMessages -1) until it is set back to 0.
    void setFailure(Call call, int code);
    // When set, fetchPrevious lets the event loop run after the first server's rows and then runs
    // `action` (a test presses Abort there, or takes a screenshot); an abort seen afterwards clears
    // the chunk and answers kAbortedCode.
    void setDuringFetchPrevious(std::function<void()> action) { m_duringFetchPrevious = std::move(action); }
    int callCount(Call call) const { return m_calls[call]; }

    int fetchNext(GuiLib::RecentFilter& recentFilter, bool newerOnly, QList<LogRecord>& out) override;
    int fetchPrevious(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter, int& examined,
                      int total, LogRecord& lastExamined, QList<LogRecord>& out) override;
    int countMessages(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    bool refreshLoaded() override;
    int boundaryId(bool minimum) override;
    void queryIdRanges(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    int lastConnectionId() override;
    bool matchesRecord(const GuiLib::QueryFilter& queryFilter, const LogRecord& record) override;
    bool anyConnection(GuiLib::QueryFilter& queryFilter) override;

private:
    using Table = QList<LogRecord>; // ascending ids

    static Table::const_iterator firstAbove(const Table& table, qint64 id);
    int nextId(unsigned long serverId) const;

    QMap<unsigned long, Table> m_tables;
    QMap<unsigned long, int> m_delivered; // largest delivered id per server
    QDateTime m_startTime;
    std::array<int, CallKinds> m_failures{};
    std::array<int, CallKinds> m_calls{};
    std::function<void()> m_duringFetchPrevious;
};

} // namespace LogPaneTest
