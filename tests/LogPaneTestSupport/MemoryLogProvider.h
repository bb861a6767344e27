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
// windows and types, without query texts, and answers every question at once, inside the call that
// asks (or, while answers are held, when the test releases them):
// - requestRecent: first whether every delivered message is still there (else it forgets what it
//   delivered and answers loadedGone alone); then per server its newest 7000 admitted messages (a
//   first load; servers in descending id, so that the model, which puts each in front, shows them
//   in ascending id), or, once the server delivered, those after its largest delivered id (servers
//   in ascending id); oldest first within a server. A server whose answer is held is not asked.
// - takePage: per server the rows of its current window with the query filter's types, newest
//   first, matched column by column (every non-empty term list must match its column through
//   matchesAnyFilterText: time text, localized module, flow, element, job prefix, job name,
//   localized message).
// - takeCount: the admitted rows within every server's whole window.
// - boundaryId: the smallest or largest id of all tables; takeIdRanges: each table's first and
//   last id (-1, -1 when empty) and the recent filter's types.
// Main thread only.
class MemoryLogProvider : public GuiLib::BasicLogProvider
{
    Q_OBJECT

public:
    enum Call { RecentQuestions, PageQuestions, CountQuestions, ExistenceChecks, IdRangeQuestions, CallKinds };
    // takePage's answer when it finds the search aborted.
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

    // RecentQuestions answer recentFailed with `code`, PageQuestions answer `code` from takePage,
    // CountQuestions -1 from takeCount, until it is set back to 0.
    void setFailure(Call call, int code);
    // When set, takePage lets the event loop run after the first server's rows and then runs
    // `action` (a test presses Abort there, or takes a screenshot); an abort seen afterwards clears
    // the chunk and answers kAbortedCode.
    void setDuringTakePage(std::function<void()> action) { m_duringTakePage = std::move(action); }
    int callCount(Call call) const { return m_calls[call]; }

    // While held, answers wait (a server that keeps its answer); releasing delivers them in the
    // order asked. The answers are computed when released.
    void holdAnswers(bool hold) { m_hold = hold; }
    void releaseAnswers();
    int heldAnswerCount() const { return int(m_held.size()); }

    void requestRecent(GuiLib::RecentFilter& recentFilter, bool newerOnly) override;
    bool isLoading() const override;
    void requestIdRanges() override;
    void takeIdRanges(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    void requestCount(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    int takeCount() override;
    void requestPage(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    int takePage(GuiLib::QueryFilter& queryFilter, int& examined, int total, LogRecord& lastExamined,
                 QList<LogRecord>& out) override;
    void cancelSearch() override;
    int boundaryId(bool minimum) override;
    int lastConnectionId() override;
    bool matchesRecord(const GuiLib::QueryFilter& queryFilter, const LogRecord& record) override;
    bool anyConnection(GuiLib::QueryFilter& queryFilter) override;

private:
    using Table = QList<LogRecord>; // ascending ids

    struct Held
    {
        // The server of a recent answer; 0 for the search's.
        unsigned long server = 0;
        std::function<void()> deliver;
    };

    static Table::const_iterator firstAbove(const Table& table, qint64 id);
    int nextId(unsigned long serverId) const;
    // Whether every delivered message is still in its table.
    bool deliveredStillThere() const;
    // A server's recent messages after the last id the filter holds (newest 7000 for a first load).
    QList<LogRecord> recentRows(unsigned long server, const QStringList& types, int lastId, bool firstLoad);
    void answer(unsigned long server, std::function<void()> deliver);

    QMap<unsigned long, Table> m_tables;
    QMap<unsigned long, int> m_delivered; // largest delivered id per server
    QDateTime m_startTime;
    std::array<int, CallKinds> m_failures{};
    std::array<int, CallKinds> m_calls{};
    std::function<void()> m_duringTakePage;
    bool m_hold = false;
    QList<Held> m_held;
    int m_count = 0;
    // Answers of the round being delivered still to come.
    int m_roundAnswers = 0;
};

} // namespace LogPaneTest
