/*
 * Decides which jobs a view shows, from the chosen filter and the search words, and colours the
 * rows. RefreshModel copies the state of the search widget and the filter pane into members and
 * invalidates the proxy, which then asks filterAcceptsRow about the rows. With the job model as
 * source and no search, a cached status and connection id settle a row unless the filter needs the
 * whole record. The pass holds one time and the user names for a run over the rows; a change in
 * the source makes both the pass and the cached facts stale.
 */
#include "Client/JobsPane/JobFilterModel.h"

#include "Client/FiltersPane/CustomFilterRules.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/FiltersPane/Filters.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QBrush>

namespace Client09 {

namespace {

// Filters that let every job through.
bool passesEveryJob(int filterType)
{
    return filterType == JobsGroupFilter || filterType == AllJobsFilter || filterType == ServersGroupFilter
        || filterType == AllServersFilter;
}

// A missing record gets the plain blue band. Alerts are orange when the job can be routed from its
// card and yellow otherwise; alpha 80 of 255 lets the view's own background show through.
QColor bandColour(const JobInfo09* job)
{
    if (job && job->status == JobStatusAlert)
        return job->canRouteFromCard() ? QColor(255, 170, 35, 80) : QColor(255, 220, 90, 80);
    return QColor(200, 217, 255, 80);
}

} // namespace

JobFilterModel::JobFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void JobFilterModel::setSourceModel(QAbstractItemModel* sourceModel)
{
    // Without this, setting the same model twice would run sourceChanging twice for each signal.
    if (QAbstractItemModel* old = this->sourceModel())
        disconnect(old, nullptr, this, nullptr);
    // Set before the base class gets the model, because filterAcceptsRow, flags and data choose
    // their path by it, and a wrong value would cast a foreign internalPointer to JobItem.
    m_sourceIsJobModel = qobject_cast<JobModel*>(sourceModel) != nullptr;
    sourceChanging();
    // Connected before the proxy's own handling, so the pass starts before the rows are judged.
    if (sourceModel) {
        connect(sourceModel, &QAbstractItemModel::rowsAboutToBeInserted, this, &JobFilterModel::sourceChanging);
        connect(sourceModel, &QAbstractItemModel::rowsRemoved, this, &JobFilterModel::sourceChanging);
        connect(sourceModel, &QAbstractItemModel::rowsMoved, this, &JobFilterModel::sourceChanging);
        connect(sourceModel, &QAbstractItemModel::dataChanged, this, &JobFilterModel::sourceChanging);
        connect(sourceModel, &QAbstractItemModel::layoutAboutToBeChanged, this, &JobFilterModel::sourceChanging);
        connect(sourceModel, &QAbstractItemModel::modelAboutToBeReset, this, &JobFilterModel::sourceChanging);
    }
    // Qt calls slots in the order they were connected, so the base class has to make its
    // connections after the ones above.
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

// On the early return the two switches keep their old values. That does no harm in RefreshModel,
// as searchActive also requires at least one word.
QStringList JobFilterModel::searchState(bool* searchName, bool* searchCard) const
{
    if (!m_searchWidget || m_searchWidget->currentView() != JobsView)
        return {};
    *searchName = m_searchWidget->getSearchSettings(SearchWidget::JobNameField);
    *searchCard = m_searchWidget->getSearchSettings(SearchWidget::JobCardField);
    return m_searchWidget->searchTerms(JobsView);
}

void JobFilterModel::RefreshModel()
{
    // While another view is current, the jobs keep the filter and search of the last refresh.
    if (m_searchWidget && m_searchWidget->currentView() != JobsView)
        return;
    m_searchWords.clear();
    for (const QString& word : searchState(&m_searchName, &m_searchCard))
        m_searchWords.push_back({QStringMatcher(word, Qt::CaseInsensitive), word.size()});
    m_filterType = m_filterPane ? m_filterPane->currentFilterType(JobsView) : 0;
    m_serverFilter = m_filterPane ? m_filterPane->currentServerFilter(JobsView) : 0;
    // The new state and a stale pass have to be in place before invalidate, which judges the rows
    // again. The source generation stays as it is: another filter changes no job's status or
    // connection, so the cached row facts remain valid.
    startPass();
    invalidate();
    emit invalidateFilters();
}

void JobFilterModel::startPass()
{
    m_pass.fresh = false;
}

void JobFilterModel::sourceChanging()
{
    startPass();
    // Makes the cached facts of all rows stale at once; rowFacts reads each one again when its row
    // is next judged.
    ++m_sourceGeneration;
}

// Filled at first use after startPass, so the rows of one pass are compared with the same time,
// however long the pass takes.
const JobFilterModel::Pass& JobFilterModel::pass() const
{
    if (!m_pass.fresh) {
        m_pass.now = QDateTime::currentDateTime();
        m_pass.userNames.clear();
        m_pass.fresh = true;
    }
    return m_pass;
}

// A value is the final answer; nullopt means that status and connection are not enough and the
// record has to be read.
std::optional<bool> JobFilterModel::acceptsByFacts(int status, ulong connectionId) const
{
    if (!m_filterPane)
        return true;
    // A server item's connection id may equal one of the fixed filter numbers: it is asked first.
    if (m_serverFilter != 0)
        return connectionId == m_serverFilter;
    if (passesEveryJob(m_filterType))
        return true;
    switch (m_filterType) {
    case MyJobsFilter:
    case CustomFilter:
        return std::nullopt;
    case AlertJobsFilter:
        return status == JobStatusAlert;
    case ActiveJobsFilter:
        return status != JobStatusCompleted;
    case FinishedJobsFilter:
        return status == JobStatusCompleted;
    // A number that is none of the fixed filters is the connection id of a server item.
    default:
        return connectionId == ulong(m_filterType);
    }
}

bool JobFilterModel::acceptsByFilter(const JobInfo09& job) const
{
    if (const std::optional<bool> byFacts = acceptsByFacts(job.status, job.connectionId))
        return *byFacts;
    if (m_filterType == MyJobsFilter) {
        const Pass& current = pass();
        auto found = current.userNames.constFind(job.connectionId);
        if (found == current.userNames.constEnd()) {
            ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
            // Stored in m_pass, which current refers to, so the engine is asked once per
            // connection in a pass and not once per job.
            found = m_pass.userNames.insert(job.connectionId, engine ? engine->userName(job.connectionId) : QString());
        }
        return job.userName == *found;
    }
    // The pane exists here, since acceptsByFacts has already answered when there is none. Without
    // rules no job passes.
    const CustomFilterRules* rules = m_filterPane->currentCustomFilter(JobsView);
    return rules && rules->acceptsJob(job, pass().now);
}

bool JobFilterModel::searchActive() const
{
    return m_searchWidget && (m_searchName || m_searchCard) && !m_searchWords.empty();
}

// One word is enough: with "blue" and "cover", the text "Cover A3" passes.
bool JobFilterModel::holdsSearchWord(const QString& text) const
{
    // A text shorter than the word cannot hold it: the matcher compares unit for unit.
    for (const SearchWord& word : m_searchWords) {
        if (text.size() >= word.size && word.matcher.indexIn(text) >= 0)
            return true;
    }
    return false;
}

bool JobFilterModel::acceptsBySearch(const JobInfo09& job) const
{
    if (!searchActive())
        return true;
    if (m_searchName && holdsSearchWord(job.name))
        return true;
    if (m_searchCard) {
        // The list is a member shared by successive rows, so its texts are valid only until the
        // next job is searched.
        jobSearchValues(job, m_searchTexts);
        for (const QString& text : std::as_const(m_searchTexts)) {
            if (holdsSearchWord(text))
                return true;
        }
    }
    return false;
}

bool JobFilterModel::acceptsJob(const JobInfo09& job) const
{
    // The filter goes first, so search texts are built only for jobs it lets through.
    return acceptsByFilter(job) && acceptsBySearch(job);
}

// The pointer leads either into the job model's item or into the caller's buffer, so it must not
// outlive the buffer or a change of the source.
const JobInfo09* JobFilterModel::sourceRecord(const QModelIndex& sourceIndex, RecordCopy& buffer) const
{
    if (!sourceIndex.isValid())
        return nullptr;
    // The job model's indexes point at its items.
    if (m_sourceIsJobModel)
        return &static_cast<const JobItem*>(sourceIndex.internalPointer())->job();
    const QVariant record = sourceIndex.data(JobRecordRole);
    if (!record.canConvert<JobInfo09>())
        return nullptr;
    return &buffer.emplace(record.value<JobInfo09>());
}

bool JobFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    // A search needs the record's texts, so the cached facts help only without one.
    if (m_sourceIsJobModel && !searchActive()) {
        const RowFacts& facts = rowFacts(sourceRow, index);
        if (const std::optional<bool> byFacts = acceptsByFacts(facts.status, facts.connectionId))
            return *byFacts;
    }
    RecordCopy buffer;
    // A row without a record is judged as an empty one (never copying a record that is there).
    const JobInfo09* job = sourceRecord(index, buffer);
    return job ? acceptsJob(*job) : acceptsJob(JobInfo09());
}

// Cached by row number alone. The reference is good until the next resize, so callers use it at
// once.
const JobFilterModel::RowFacts& JobFilterModel::rowFacts(int sourceRow, const QModelIndex& sourceIndex) const
{
    const int rows = sourceModel()->rowCount();
    if (m_rowFacts.size() != rows)
        m_rowFacts.resize(rows);
    RowFacts& facts = m_rowFacts[sourceRow];
    if (facts.generation != m_sourceGeneration) {
        const JobInfo09& job = static_cast<const JobItem*>(sourceIndex.internalPointer())->job();
        facts = {m_sourceGeneration, job.status, job.connectionId};
    }
    return facts;
}

// Meant for a view without rows, which it does not check itself. When a filter and a search are
// both active, the filter is named first.
QString JobFilterModel::emptyViewText() const
{
    if (!sourceModel() || sourceModel()->rowCount() == 0)
        return tr("The Torvex servers you are connected to have no visible jobs at the moment.\n"
                  "If jobs become available, they will appear in the list.");
    if (m_filterPane && !passesEveryJob(m_filterPane->currentFilterType(JobsView)))
        return tr("Jobs are available but filtered out by the active filter.\n"
                  "Select the 'All jobs' filter to see all available jobs.");
    if (m_searchWidget && !m_searchWidget->searchTerms(JobsView).isEmpty())
        return tr("Jobs are available but filtered out by the active search.\n"
                  "Clear the search box to see all available jobs.");
    return {};
}

Qt::ItemFlags JobFilterModel::flags(const QModelIndex& index) const
{
    return m_sourceIsJobModel && index.isValid() ? JobModel::rowFlags() : QSortFilterProxyModel::flags(index);
}

QVariant JobFilterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role != Qt::BackgroundRole)
        return QSortFilterProxyModel::data(index, role);
    RecordCopy buffer;
    const JobInfo09* job = sourceRecord(mapToSource(index.siblingAtColumn(0)), buffer);
    QColor colour = bandColour(job);
    // Uses the proxy's row, so the stripes still alternate after sorting and filtering. These
    // colours already have a channel at 255, so lighter takes the excess off the saturation: plain
    // blue (200, 217, 255) turns white, still at alpha 80.
    if (index.row() % 2 == 1)
        colour = colour.lighter(130);
    return QBrush(colour);
}

} // namespace Client09
