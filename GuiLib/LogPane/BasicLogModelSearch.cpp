// The log model's database search: starting, aborting and terminating it, and its steps.
#include "GuiLib/LogPane/BasicLogModel.h"

#include "GuiLib/LogPane/BasicLogProvider.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace GuiLib {

namespace {

constexpr int kResultsLimit = 10000;

} // namespace

void BasicLogModel::updateSearch(bool start)
{
    if (m_state == NotLoaded) {
        if (start)
            setStatusMessage(tr("Cannot perform database search"));
    } else if (m_state == Searching) {
        if (start && m_searchWait != SearchWait::Nothing) {
            // A server keeps its answer: the search ends now, and the answer is dropped.
            m_provider->cancelSearch();
            m_searchWait = SearchWait::Nothing;
            abortStep();
        } else if (start) {
            setStatusMessage(tr("Aborting search (this may take several seconds; please wait)..."));
            m_queryFilter.setPhase(QueryFilter::Aborting);
        }
    } else {
        const QueryFilter input = createQueryFilter();
        if (start) {
            startSearch(input);
        } else if (m_queryFilter.phase() == QueryFilter::Done) {
            const bool within = input.isWithin(m_queryFilter);
            if (m_state == RecentMessages && within)
                showResults();
            else if (m_state == SearchResults && !within)
                showRecent();
        }
    }
    emit modelStateChanged();
}

void BasicLogModel::startSearch(const QueryFilter& input)
{
    removingRows(0, rowCount(), [this] {
        clearSearch();
        m_examined = 0;
        m_state = Searching;
    });
    setStatusMessage(tr("Searching database: initializing..."));
    emit searchingStarted();
    m_queryFilter = input;
    // Searching from the start: Abort is offered while the id ranges are asked for.
    m_queryFilter.setPhase(QueryFilter::Searching);
    m_searchWait = SearchWait::IdRanges;
    m_provider->requestIdRanges();
}

void BasicLogModel::idRangesAnswered()
{
    m_provider->takeIdRanges(m_queryFilter, m_recentFilter);
    if (m_queryFilter.conditions().isEmpty()) {
        m_queryFilter.setPhase(QueryFilter::Finishing);
        emit modelStateChanged();
    }
    QTimer::singleShot(m_timings.searchFirstStepMs, this, &BasicLogModel::loadQueryChunk);
}

// Dropped when the search no longer waits for it (aborted, terminated, or another search).
void BasicLogModel::searchAnswered()
{
    const SearchWait answered = std::exchange(m_searchWait, SearchWait::Nothing);
    if (m_terminated || m_state != Searching)
        return;
    switch (answered) {
    case SearchWait::Nothing:
        return;
    case SearchWait::IdRanges:
        idRangesAnswered();
        return;
    case SearchWait::Count:
        m_total = qMax(0, m_provider->takeCount());
        schedule(m_timings.searchShortStepMs);
        return;
    case SearchWait::Page:
        pageAnswered();
        return;
    }
}

// From the recent view to the stored results and the messages that arrived since.
void BasicLogModel::showResults()
{
    removingRows(0, rowCount(), [this] { m_state = NotLoaded; });
    const int shown = int(m_results.size() + m_loaded.size()) - m_separator - 1;
    insertingRows(0, shown, [this] { m_state = SearchResults; });
}

// From the results back to the recent view (the results stay stored).
void BasicLogModel::showRecent()
{
    removingRows(0, rowCount(), [this] { m_state = NotLoaded; });
    insertingRows(0, int(m_loaded.size()), [this] { m_state = RecentMessages; });
}

void BasicLogModel::terminateSearch()
{
    if (m_state != Searching)
        return;
    m_terminated = true;
    m_searchWait = SearchWait::Nothing;
    m_provider->cancelSearch();
    setStatusMessage(tr("Terminating database search..."));
}

void BasicLogModel::loadQueryChunk()
{
    if (m_terminated || m_state != Searching || m_searchWait != SearchWait::Nothing)
        return;
    switch (m_queryFilter.phase()) {
    case QueryFilter::Searching:
        searchStep();
        break;
    case QueryFilter::Finishing:
        m_queryFilter.setPhase(QueryFilter::Done);
        m_separator = int(m_loaded.size()) - 1;
        m_state = SearchResults;
        emit searchingFinished();
        emit modelStateChanged();
        break;
    default:
        abortStep();
        break;
    }
}

void BasicLogModel::searchStep()
{
    if (m_total == -1) {
        m_searchWait = SearchWait::Count;
        m_provider->requestCount(m_queryFilter, m_recentFilter);
        return;
    }
    if (!m_provider->anyConnection(m_queryFilter)) {
        finishSearching(tr("Searching finished: loading data..."), m_timings.searchStepMs);
        return;
    }
    m_searchWait = SearchWait::Page;
    m_provider->requestPage(m_queryFilter, m_recentFilter);
}

void BasicLogModel::pageAnswered()
{
    QList<LogRecord> chunk;
    const int code = m_provider->takePage(m_queryFilter, m_examined, m_total, m_lastExamined, chunk);
    if (m_queryFilter.phase() == QueryFilter::Aborting) {
        schedule(m_timings.searchShortStepMs);
        return;
    }
    if (code != 0) {
        finishSearching(tr("Searching error: %1").arg(code), m_timings.searchErrorStepMs);
        return;
    }
    const bool brought = !chunk.isEmpty();
    insertResults(std::move(chunk));
    if (m_results.size() == kResultsLimit)
        finishSearching(tr("Searching finished: loading data..."), m_timings.searchStepMs);
    else
        schedule(brought ? m_timings.searchStepMs : m_timings.searchShortStepMs);
}

// A chunk delivered newest first goes in front of the results, which stay oldest first; the
// oldest of the chunk give way when the results would pass their limit.
void BasicLogModel::insertResults(QList<LogRecord> chunk)
{
    const qsizetype room = kResultsLimit - m_results.size();
    if (chunk.size() > room)
        chunk.resize(qMax<qsizetype>(0, room));
    insertingRows(0, int(chunk.size()), [&] {
        for (LogRecord& record : chunk)
            m_results.prepend(Entry{std::move(record), {}, 0});
    });
}

void BasicLogModel::finishSearching(const QString& message, int delayMs)
{
    emit buttonEnablingChanged(false);
    setStatusMessage(message);
    m_queryFilter.setPhase(QueryFilter::Finishing);
    schedule(delayMs);
}

// The user aborted: the results go, the recent messages come back.
void BasicLogModel::abortStep()
{
    removingRows(0, int(m_results.size()), [this] { clearSearch(); });
    insertingRows(0, int(m_loaded.size()), [this] { m_state = RecentMessages; });
    emit searchingFinished();
    emit modelStateChanged();
}

// Lets pending events run once (a click on Abort among them), then asks for the next step.
void BasicLogModel::schedule(int delayMs)
{
    const QPointer<BasicLogModel> self(this);
    QCoreApplication::processEvents();
    if (self)
        QTimer::singleShot(delayMs, this, &BasicLogModel::loadQueryChunk);
}

} // namespace GuiLib
