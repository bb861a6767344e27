// The log model's loads and refreshes of the recent messages.
#include "GuiLib/LogPane/BasicLogModel.h"

#include "GuiLib/LogPane/BasicLogProvider.h"

namespace GuiLib {

namespace {

constexpr int kFirstLoadLimit = 7000;
constexpr int kLoadedLimit = 10000;

// The newest `limit` of records delivered oldest first.
QList<LogRecord> lastOf(QList<LogRecord> records, int limit)
{
    if (records.size() > limit)
        records.remove(0, records.size() - limit);
    return records;
}

} // namespace

bool BasicLogModel::refresh()
{
    if (!m_provider || !m_provider->canRefresh())
        return false;
    switch (m_state) {
    case NotLoaded:
        return loadFirst();
    case RecentMessages:
    case SearchResults:
        return loadNewer();
    default:
        return true; // nothing is refreshed while a search runs
    }
}

bool BasicLogModel::loadFirst()
{
    if (!m_loaded.isEmpty() || !m_results.isEmpty())
        return false;
    setStatusMessage(tr("Loading messages..."));
    QList<LogRecord> records;
    const int code = m_provider->fetchNext(m_recentFilter, false, records);
    if (code != 0) {
        setStatusMessage(tr("Error loading messages: %1").arg(code));
        return false;
    }
    records = lastOf(std::move(records), kFirstLoadLimit);
    insertingRows(0, int(records.size()), [&] {
        for (LogRecord& record : records)
            m_loaded.append(Entry{std::move(record), {}, 0});
        m_state = RecentMessages;
    });
    emit dataLayoutChanged();
    emit modelStateChanged();
    return true;
}

bool BasicLogModel::loadNewer()
{
    if (rowCount() > 0 && !m_provider->refreshLoaded()) {
        removingRows(0, rowCount(), [this] { dropEverything(); });
        emit modelStateChanged();
    }
    QList<LogRecord> records;
    const int code = m_provider->fetchNext(m_recentFilter, true, records);
    if (code != 0) {
        setStatusMessage(tr("Error loading messages: %1").arg(code));
        return false;
    }
    if (!records.isEmpty()) {
        QList<Entry> newer;
        newer.reserve(qMin<qsizetype>(records.size(), kLoadedLimit));
        for (LogRecord& record : lastOf(std::move(records), kLoadedLimit))
            newer.append(Entry{std::move(record), {}, 0});
        appendNewer(std::move(newer));
    }
    return true;
}

void BasicLogModel::appendNewer(QList<Entry> newer)
{
    const int excess = int(m_loaded.size() + newer.size()) - kLoadedLimit;
    if (excess > 0)
        dropLoaded(excess);
    insertingRows(rowCount(), int(newer.size()), [&] { m_loaded.append(std::move(newer)); });
}

// Removes the oldest `excess` loaded records; only those shown below the separator (all of them
// in the recent view) are announced.
void BasicLogModel::dropLoaded(int excess)
{
    int firstShown = 0;
    int shown = excess;
    if (m_state == SearchResults) {
        firstShown = int(m_results.size());
        shown = excess - m_separator - 1;
    }
    removingRows(firstShown, qMax(0, shown), [&] {
        m_loaded.remove(0, excess);
        m_separator = qMax(-1, m_separator - excess);
    });
}

void BasicLogModel::clearSearch()
{
    m_results.clear();
    m_lastExamined = LogRecord();
    m_examined = -1;
    m_total = -1;
    m_separator = -1;
    m_queryFilter.setPhase(QueryFilter::Idle);
}

// The provider lost what it had delivered: back to an empty recent view (inside a removal).
void BasicLogModel::dropEverything()
{
    clearSearch();
    m_loaded.clear();
    m_state = RecentMessages;
}

} // namespace GuiLib
