#pragma once

#include "GuiLib/LogPane/LogFilters.h"

#include "Mantlelib/Logging/LogRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace GuiLib {

// The source of the log model's messages, implemented by the host over its servers: it builds the
// query texts with the filters and merges the servers' answers. Only BasicLogModel calls it, on
// the main thread, and never waits for it: each question is answered by a signal, later or before
// the call that asked returns. Error codes are the provider's own; 0 is success and the model only
// shows the others as numbers.
class BasicLogProvider : public QObject
{
    Q_OBJECT

public:
    ~BasicLogProvider() override;

    // Not asked by the model. Default true.
    virtual bool spareReady();

    // The most recent messages. With `newerOnly` false, the first load: each server's newest
    // messages (selectQuery with a limit). With `newerOnly` true, the messages after those already
    // delivered: the provider keeps each server's largest delivered id, first asks whether that
    // message is still there, and writes it into the recent filter's last id before building that
    // server's query (no limit); a server that never delivered gets the first load's question. A
    // server whose earlier question is still unanswered is not asked again (its answer serves), so
    // a slow server never has questions queue up behind each other. Each server's messages come as
    // one recentArrived, oldest first; a delivered message that has gone comes as loadedGone.
    virtual void requestRecent(RecentFilter& recentFilter, bool newerOnly) = 0;
    // Whether a question of requestRecent is still unanswered.
    virtual bool isLoading() const = 0;
    // The sources whose last recent question got no answer (its call failed), by the names the
    // user knows them by; a source leaves the list when it answers. Default none.
    virtual QStringList unansweredSources() const;
    // Asks again, as requestRecent does, only the sources of unansweredSources (not those still
    // being asked). Default nothing.
    virtual void requestRecentAgain(RecentFilter& recentFilter, bool newerOnly);

    // The search. Each question below is answered by searchAnswered once every server has answered;
    // the model then takes the answer with the question's take call. A question asked while another
    // is unanswered replaces it.
    // Each server's smallest and largest id.
    virtual void requestIdRanges() = 0;
    // The answer of requestIdRanges into the query filter (QueryFilter::setIdRange per server) and
    // the search types (QueryFilter::setTypes with the recent filter's types).
    virtual void takeIdRanges(QueryFilter& queryFilter, const RecentFilter& recentFilter) = 0;
    // How many messages the search will examine (the count form of searchQuery per server).
    virtual void requestCount(const QueryFilter& queryFilter, const RecentFilter& recentFilter) = 0;
    // The servers' counts summed; -1 when it cannot tell.
    virtual int takeCount() = 0;
    // One search step: for every server the rows of its current id window (searchQuery, count false).
    virtual void requestPage(const QueryFilter& queryFilter, const RecentFilter& recentFilter) = 0;
    // The answer of requestPage, newest first into `out` (cleared first). Every row examined
    // increments `examined` and is copied into `lastExamined`; rows for which matchesRecord holds go
    // into `out`. When `examined` reaches `total` it sets the query filter's all-searched flag.
    // During long work it may let the event loop run; when it then finds the query filter's phase
    // at Aborting it clears `out` and returns a non-zero code. The model must outlive the call.
    virtual int takePage(QueryFilter& queryFilter, int& examined, int total, LogRecord& lastExamined,
                         QList<LogRecord>& out) = 0;
    // The search's question still unanswered is dropped (an abort, or the end at shut-down).
    // Default nothing.
    virtual void cancelSearch();

    // Not asked by the model. Default empty.
    virtual QString providerName();
    // The smallest (`minimum`) or largest message id of the database as last learnt, without
    // asking; -1 while unknown.
    virtual int boundaryId(bool minimum) = 0;
    // Not asked by the model.
    virtual int lastConnectionId() = 0;
    // Whether a record matches the search terms (compare its columns with the term lists through
    // matchesAnyFilterText); called by the provider itself in takePage.
    virtual bool matchesRecord(const QueryFilter& queryFilter, const LogRecord& record) = 0;
    // Whether any server still has ids to search; each call advances the windows, so every
    // server's QueryFilter::hasMoreRows is evaluated. Default: hasMoreRows for server id 0.
    virtual bool anyConnection(QueryFilter& queryFilter);

signals:
    // One server's recent messages, oldest first: the newest of a first load (`firstLoad`), or
    // those after the ones it delivered.
    void recentArrived(const QList<LogRecord>& records, bool firstLoad);
    // A delivered message has gone from its server: the provider forgot every delivered id, and
    // the model drops every row and asks again (a first load). A question asked before is answered
    // all the same, with nothing.
    void loadedGone();
    // One source's recent question got no answer (its call failed): it delivered nothing, and it
    // is listed by unansweredSources. `firstLoad` as for recentArrived.
    void recentUnanswered(bool firstLoad);
    // A source of unansweredSources can answer now (it is back): the model asks it again.
    void sourceBack();
    // The recent messages cannot be had at all (the code says why): the model says so.
    void recentFailed(int code);
    // The search's question is answered.
    void searchAnswered();
    // What boundaryId answers has changed.
    void boundaryChanged();
};

} // namespace GuiLib
