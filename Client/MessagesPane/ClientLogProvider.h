#pragma once

#include "GuiLib/LogPane/BasicLogProvider.h"

#include <QMap>

namespace Client09 {

// The messages pane's source of log records: every registered server of the engine
// (ServerProxy::connectionIds, in that order), asked synchronously with one query text each through
// the engine's log calls; servers the engine does not ask (disabled, Customer role, not yet known)
// give nothing. It remembers per server the highest message id it delivered, so that a refresh
// asks each server only for newer messages.
//
// Only integers and the filters' admitted type names reach the query texts; search words are
// matched here, on the client (matchesRecord). While a search page is fetched the event loop runs
// every 5000 records; a refresh asked meanwhile is refused (canRefresh false, fetchNext empty), so
// nothing runs inside the fetch. Main thread only.
class ClientLogProvider : public GuiLib::BasicLogProvider
{
public:
    // A first load asks each server for at most this many of its newest messages.
    static constexpr int kFirstLoadLimit = 7000;
    // A search page stops taking a server's records once it holds this many.
    static constexpr int kPageLimit = 10000;
    // A search page lets the event loop run after every this many records.
    static constexpr int kRecordsBetweenEvents = 5000;
    // fetchPrevious's answer when the user aborted the search.
    static constexpr int kAborted = -1;

    ClientLogProvider() = default;

    bool canRefresh() override;
    // A first load (`newerOnly` false): per server its newest messages, ascending, the servers'
    // blocks in descending server id. A refresh: each server's newer messages, ascending, server
    // after server in ascending server id; a server that never delivered gets the first-load text.
    int fetchNext(GuiLib::RecentFilter& recentFilter, bool newerOnly, QList<LogRecord>& out) override;
    int fetchPrevious(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter, int& examined,
                      int total, LogRecord& lastExamined, QList<LogRecord>& out) override;
    // The sum of the servers' counts; servers that give none add nothing.
    int countMessages(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    // False (and every remembered id forgotten) when a remembered message is gone from its server
    // or the server cannot be asked.
    bool refreshLoaded() override;
    // The lowest or highest id of the server with the smallest id among those that delivered; -1
    // when none did.
    int boundaryId(bool minimum) override;
    void queryIdRanges(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    // The remembered highest id of the server with the smallest id; 0 when none delivered.
    int lastConnectionId() override;
    // Whether the record matches the search: true when at least one non-empty term list (flow
    // element, flow, job name, message, module; localized where the pane shows them localized)
    // has a term the field contains, case-insensitive; with no terms at all, every record.
    bool matchesRecord(const GuiLib::QueryFilter& queryFilter, const LogRecord& record) override;
    bool anyConnection(GuiLib::QueryFilter& queryFilter) override;

    // The remembered highest id per server.
    const QMap<unsigned long, int>& idMap() const { return m_lastIds; }

private:
    QMap<unsigned long, int> m_lastIds;
    bool m_fetchingPage = false;
};

} // namespace Client09
