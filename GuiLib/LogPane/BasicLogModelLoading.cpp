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

void BasicLogModel::setProvider(BasicLogProvider* provider)
{
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (!provider)
        return;
    connect(provider, &BasicLogProvider::recentArrived, this, &BasicLogModel::recentArrived);
    connect(provider, &BasicLogProvider::loadedGone, this, &BasicLogModel::loadedGone);
    connect(provider, &BasicLogProvider::recentUnanswered, this, &BasicLogModel::recentUnanswered);
    connect(provider, &BasicLogProvider::sourceBack, this, &BasicLogModel::askUnansweredAgain);
    connect(provider, &BasicLogProvider::recentFailed, this, &BasicLogModel::recentFailed);
    connect(provider, &BasicLogProvider::searchAnswered, this, &BasicLogModel::searchAnswered);
    // The search button's tool tip reads the boundary.
    connect(provider, &BasicLogProvider::boundaryChanged, this, &BasicLogModel::modelStateChanged);
}

bool BasicLogModel::refresh()
{
    if (!m_provider)
        return false;
    switch (m_state) {
    case NotLoaded:
        return loadFirst();
    case RecentMessages:
    case SearchResults:
        // The first load's limit ends with the first refresh after it.
        m_firstLoadRoom = -1;
        m_failed = false;
        m_provider->requestRecent(m_recentFilter, true);
        // The status line says so while the answers are awaited.
        if (m_provider->isLoading())
            emit modelStateChanged();
        return !m_failed;
    default:
        return true; // nothing is refreshed while a search runs
    }
}

bool BasicLogModel::isLoading() const
{
    return m_provider && m_provider->isLoading();
}

// The rows come as the servers answer; without any server to wait for, the view is loaded (and
// empty) at once.
bool BasicLogModel::loadFirst()
{
    if (!m_loaded.isEmpty() || !m_results.isEmpty())
        return false;
    setStatusMessage(tr("Loading messages..."));
    m_firstLoadRoom = kFirstLoadLimit;
    m_failed = false;
    m_provider->requestRecent(m_recentFilter, false);
    if (m_state == NotLoaded && !m_failed && !m_provider->isLoading())
        recentArrived({}, true);
    return !m_failed;
}

// A source that did not answer delivered nothing: a first load stays not loaded until one answers.
// Once no answer is awaited, a first load that no source answered ends, saying which did not.
void BasicLogModel::recentUnanswered(bool)
{
    if (m_provider->isLoading())
        return;
    if (m_state == NotLoaded && !m_failed)
        setStatusMessage(tr("No server answered (%1). Messages are asked for again when a server is back.")
                             .arg(m_provider->unansweredSources().join(QStringLiteral(", "))));
    emit modelStateChanged();
}

// Only the sources that did not answer are asked, as the load or the refresh they missed would have
// (a source that never delivered gets the first load's question); nothing while a search runs.
void BasicLogModel::askUnansweredAgain()
{
    switch (m_state) {
    case NotLoaded:
        if (!m_loaded.isEmpty() || !m_results.isEmpty() || m_failed)
            return;
        setStatusMessage(tr("Loading messages..."));
        m_firstLoadRoom = kFirstLoadLimit;
        m_provider->requestRecentAgain(m_recentFilter, false);
        break;
    case RecentMessages:
    case SearchResults:
        m_provider->requestRecentAgain(m_recentFilter, true);
        break;
    default:
        return;
    }
    emit modelStateChanged();
}

void BasicLogModel::recentFailed(int code)
{
    m_failed = true;
    setStatusMessage(tr("Error loading messages: %1").arg(code));
}

void BasicLogModel::recentArrived(const QList<LogRecord>& records, bool firstLoad)
{
    int limit = firstLoad ? kFirstLoadLimit : kLoadedLimit;
    if (firstLoad && m_firstLoadRoom >= 0) {
        limit = m_firstLoadRoom;
        m_firstLoadRoom -= int(qMin<qsizetype>(records.size(), limit));
    }
    QList<Entry> entries;
    const QList<LogRecord> kept = lastOf(records, limit);
    entries.reserve(kept.size());
    for (const LogRecord& record : kept)
        entries.append(Entry{record, {}, 0});
    if (m_state == NotLoaded) {
        emit refreshRowsAboutToChange();
        insertingRows(0, int(entries.size()), [&] {
            m_loaded = std::move(entries);
            m_state = RecentMessages;
        });
        emit refreshRowsChanged();
        emit dataLayoutChanged();
        emit modelStateChanged();
        return;
    }
    if (!entries.isEmpty()) {
        emit refreshRowsAboutToChange();
        if (firstLoad)
            prependOlder(std::move(entries));
        else
            appendNewer(std::move(entries));
        emit refreshRowsChanged();
    }
    // The last answer of those awaited: the status line stops saying that messages are loading.
    if (!m_provider->isLoading())
        emit modelStateChanged();
}

// Every row goes, what a search found with them, and everything is loaded anew. While a search
// runs its results stay shown and only the recent messages below them go (the next refresh after
// the search loads them anew).
void BasicLogModel::loadedGone()
{
    if (m_state == NotLoaded)
        return;
    emit refreshRowsAboutToChange();
    if (m_state == Searching) {
        m_loaded.clear();
    } else {
        removingRows(0, rowCount(), [this] { dropEverything(); });
    }
    emit refreshRowsChanged();
    emit modelStateChanged();
    if (m_state != Searching) {
        m_firstLoadRoom = kFirstLoadLimit;
        m_provider->requestRecent(m_recentFilter, true);
    }
}

void BasicLogModel::appendNewer(QList<Entry> newer)
{
    const int excess = int(m_loaded.size() + newer.size()) - kLoadedLimit;
    if (excess > 0)
        dropLoaded(excess);
    // While a search runs the recent messages are not shown; they follow its results once it ends.
    const bool shown = m_state != Searching;
    insertingRows(shown ? rowCount() : 0, shown ? int(newer.size()) : 0, [&] { m_loaded.append(std::move(newer)); });
}

// A server's first load after the others': its messages count as the oldest. Those beyond the
// limit give way, oldest first.
void BasicLogModel::prependOlder(QList<Entry> older)
{
    const qsizetype room = kLoadedLimit - m_loaded.size();
    if (older.size() > room)
        older.remove(0, older.size() - qMax<qsizetype>(0, room));
    const int count = int(older.size());
    const auto insert = [&] { m_loaded = std::move(older) + m_loaded; };
    switch (m_state) {
    case RecentMessages:
        insertingRows(0, count, insert);
        break;
    case SearchResults:
        // Above the separator: not shown.
        insert();
        m_separator += count;
        break;
    default:
        insert();
        break;
    }
}

// Removes the oldest `excess` loaded records; only those shown below the separator (all of them
// in the recent view, none while a search runs) are announced.
void BasicLogModel::dropLoaded(int excess)
{
    int firstShown = 0;
    int shown = excess;
    if (m_state == SearchResults) {
        firstShown = int(m_results.size());
        shown = excess - m_separator - 1;
    } else if (m_state == Searching) {
        shown = 0;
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
