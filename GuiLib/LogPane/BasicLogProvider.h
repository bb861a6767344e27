#pragma once

#include "GuiLib/LogPane/LogFilters.h"

#include "Mantlelib/Logging/LogRecord.h"

#include <QList>
#include <QString>

namespace GuiLib {

// The source of the log model's messages, implemented by the host over its servers: it builds the
// query texts with the filters and merges the servers' answers. Only BasicLogModel calls it, on
// the main thread. Error codes are the provider's own; 0 is success and the model only shows the
// others as numbers.
class BasicLogProvider
{
public:
    virtual ~BasicLogProvider();

    // Asked at the start of every refresh; false makes the refresh do nothing. Default true.
    virtual bool canRefresh();
    // Not asked by the model. Default true.
    virtual bool spareReady();

    // The most recent messages, oldest first, into `out` (cleared first). With `newerOnly` false
    // the first load: each server's newest messages (selectQuery with a limit). With `newerOnly`
    // true the messages after those already delivered: the provider keeps each server's largest
    // delivered id and writes it into the recent filter's last id before building that server's
    // query (no limit).
    virtual int fetchNext(RecentFilter& recentFilter, bool newerOnly, QList<LogRecord>& out) = 0;

    // One search step into `out` (cleared first): for every server the rows of its current id
    // window (searchQuery, count false), newest first. Every row examined increments `examined`
    // and is copied into `lastExamined`; rows for which matchesRecord holds go into `out`. When
    // `examined` reaches `total` it sets the query filter's all-searched flag. During long work it
    // may let the event loop run; when it then finds the query filter's phase at Aborting it
    // clears `out` and returns a non-zero code. The model must outlive the call.
    virtual int fetchPrevious(QueryFilter& queryFilter, const RecentFilter& recentFilter, int& examined, int total,
                              LogRecord& lastExamined, QList<LogRecord>& out) = 0;

    // A running search was terminated at shut-down: give up its work. Default nothing.
    virtual void reset();
    // Not asked by the model. Default empty.
    virtual QString providerName();

    // How many messages the search will examine (the count form of searchQuery summed over the
    // servers); -1 when it cannot tell.
    virtual int countMessages(const QueryFilter& queryFilter, const RecentFilter& recentFilter) = 0;
    // Whether the messages already delivered still exist on the servers; false makes the model
    // drop every row and load anew, and the provider forgets its remembered ids.
    virtual bool refreshLoaded() = 0;
    // The smallest (`minimum`) or largest message id in the database; -1 without a source.
    virtual int boundaryId(bool minimum) = 0;
    // Prepares a search: each server's smallest and largest id through QueryFilter::setIdRange,
    // and the search types through QueryFilter::setTypes with the recent filter's types.
    virtual void queryIdRanges(QueryFilter& queryFilter, const RecentFilter& recentFilter) = 0;
    // Not asked by the model.
    virtual int lastConnectionId() = 0;
    // Whether a record matches the search terms (compare its columns with the term lists through
    // matchesAnyFilterText); called by the provider itself in fetchPrevious.
    virtual bool matchesRecord(const QueryFilter& queryFilter, const LogRecord& record) = 0;
    // Whether any server still has ids to search; each call advances the windows, so every
    // server's QueryFilter::hasMoreRows is evaluated. Default: hasMoreRows for server id 0.
    virtual bool anyConnection(QueryFilter& queryFilter);
};

} // namespace GuiLib
