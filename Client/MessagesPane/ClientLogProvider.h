#pragma once

#include "ClientLib/Sources/ServerQueries.h"
#include "GuiLib/LogPane/BasicLogProvider.h"

#include <QMap>
#include <QPair>
#include <QSet>

#include <functional>

namespace ClientLib09 {
class ServerAnswers;
}

namespace Client09 {

// The messages pane's source of log records: every registered server of the engine
// (ServerProxy::connectionIds, in that order), each asked with one query text through the engine's
// log queries (ServerProxy::queryLog), which answer by signal: the window never waits for a
// server. Servers the engine does not ask (disabled, Customer role, not yet known) give nothing. It
// remembers per server the highest message id it delivered, so that a refresh asks each server
// only for newer messages, and the server's lowest and highest ids as last answered.
//
// Each server's recent messages come as they arrive: a slow server delays only its own, and it is
// not asked again while its question is unanswered. A server whose question got no answer (the
// call failed) delivers nothing and is named by unansweredSources until it answers; when the engine
// says it is connected again, the provider says so (sourceBack), and the model asks it again. A refresh first asks whether the last message
// remembered is still there; only a server that answers that it is not makes every row go (one
// that does not answer keeps them). A search question is answered once every server asked has
// answered (or failed).
//
// Only integers and the filters' admitted type names reach the query texts; search words are
// matched here, on the client (matchesRecord). While a search page is taken the event loop runs
// every 5000 records. Main thread only.
class ClientLogProvider : public GuiLib::BasicLogProvider
{
    Q_OBJECT

public:
    // A first load asks each server for at most this many of its newest messages.
    static constexpr int kFirstLoadLimit = 7000;
    // A search page stops taking a server's records once it holds this many.
    static constexpr int kPageLimit = 10000;
    // A search page lets the event loop run after every this many records.
    static constexpr int kRecordsBetweenEvents = 5000;
    // takePage's answer when the user aborted the search.
    static constexpr int kAborted = -1;

    ClientLogProvider();
    ~ClientLogProvider() override;

    // A first load (`newerOnly` false): per server its newest messages, ascending. A refresh: each
    // server's newer messages, ascending; a server that never delivered gets the first-load text.
    void requestRecent(GuiLib::RecentFilter& recentFilter, bool newerOnly) override;
    bool isLoading() const override;
    // The servers (of ServerProxy::connectionIds) whose last recent question the engine answered
    // unanswered, by their server names.
    QStringList unansweredSources() const override;
    void requestRecentAgain(GuiLib::RecentFilter& recentFilter, bool newerOnly) override;

    void requestIdRanges() override;
    void takeIdRanges(GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    void requestCount(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    // The sum of the servers' counts; servers that give none add nothing.
    int takeCount() override;
    void requestPage(const GuiLib::QueryFilter& queryFilter, const GuiLib::RecentFilter& recentFilter) override;
    int takePage(GuiLib::QueryFilter& queryFilter, int& examined, int total, LogRecord& lastExamined,
                 QList<LogRecord>& out) override;
    void cancelSearch() override;

    // The lowest or highest id of the server with the smallest id among those that delivered, as it
    // last answered; -1 when none did, or it has not answered yet.
    int boundaryId(bool minimum) override;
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
    void askRecent(GuiLib::RecentFilter& recentFilter, bool newerOnly, const QList<ulong>& asked);
    void connectionChanged(ulong server);
    // One server's recent messages arrived (`firstLoad`: asked with the first-load text).
    void recentAnswered(const ClientLib09::LogQueryAnswer& answer, bool firstLoad, quint64 generation);
    void boundaryAnswered(const ClientLib09::LogQueryAnswer& answer);
    // Asks the search's question of each server; `answered` takes each answer, and searchAnswered
    // is emitted after the last.
    void askSearch(const QMap<ulong, QString>& queries, ClientLib09::LogQueryKind kind,
                   const std::function<void(const ClientLib09::LogQueryAnswer&)>& answered);
    void searchAnswerTaken();

    QMap<unsigned long, int> m_lastIds;
    // The lowest and highest id per server, as last answered.
    QMap<unsigned long, QPair<int, int>> m_boundaries;
    // The servers whose recent question is unanswered, with the generation it was asked in.
    QMap<unsigned long, quint64> m_recentAsked;
    // The servers whose last recent question got no answer (the call failed).
    QSet<unsigned long> m_unanswered;
    // Counts up each time the delivered ids are forgotten: answers asked before are dropped.
    quint64 m_generation = 0;
    ClientLib09::ServerAnswers* m_recentAnswers;

    ClientLib09::ServerAnswers* m_searchAnswers;
    int m_searchWaiting = 0;
    QMap<unsigned long, QPair<int, int>> m_idRanges;
    int m_count = 0;
    QMap<unsigned long, QList<LogRecord>> m_page;
};

} // namespace Client09
