#include "Client/JobsPane/JobController.h"

#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QAbstractItemView>
#include <QSet>

#include <algorithm>
#include <vector>

namespace Client09 {

namespace {

constexpr int kConnectionRecentAlerts = 4; // a connection's list stops once it holds more
constexpr int kTotalRecentAlerts = 5;

using JobPointers = std::vector<const JobInfo09*>;

void insertId(FilterList& list, const QString& id)
{
    list.ids.insert(id);
    list.taken = false;
}

void uniteInto(FilterList& into, const FilterList& from)
{
    if (from.ids.isEmpty())
        return;
    into.ids.unite(from.ids);
    into.taken = false;
}

void removeId(ConnectionJobSets& sets, const QString& id)
{
    sets.myJobs.ids.remove(id);
    sets.alertJobs.ids.remove(id);
    sets.activeJobs.ids.remove(id);
    sets.finishedJobs.ids.remove(id);
}

// Records are never sorted themselves: their assignment merges.
void sortAscending(JobPointers& jobs)
{
    std::stable_sort(jobs.begin(), jobs.end(), [](const JobInfo09* a, const JobInfo09* b) { return *a < *b; });
}

// A connection's recent alert jobs: the greatest new alerts first, then the greatest others once
// the new ones are used up, until the list holds more than four.
QList<JobInfo09> connectionRecentAlerts(JobPointers newAlerts, JobPointers otherAlerts)
{
    sortAscending(newAlerts);
    sortAscending(otherAlerts);
    QList<JobInfo09> recent;
    while (!newAlerts.empty() || !otherAlerts.empty()) {
        if (!newAlerts.empty()) {
            recent.append(*newAlerts.back());
            newAlerts.pop_back();
        }
        if (newAlerts.empty() && !otherAlerts.empty()) {
            recent.append(*otherAlerts.back());
            otherAlerts.pop_back();
        }
        if (recent.size() > kConnectionRecentAlerts)
            break;
    }
    return recent;
}

// The greatest jobs of the list, at most count, in ascending order.
QList<JobInfo09> greatest(const QList<JobInfo09>& jobs, int count)
{
    JobPointers sorted;
    sorted.reserve(jobs.size());
    for (const JobInfo09& job : jobs)
        sorted.push_back(&job);
    sortAscending(sorted);
    QList<JobInfo09> kept;
    for (auto job = sorted.size() > size_t(count) ? sorted.end() - count : sorted.begin(); job != sorted.end(); ++job)
        kept.append(**job);
    return kept;
}

} // namespace

void ConnectionJobSets::clear()
{
    myJobs.ids.clear();
    alertJobs.ids.clear();
    activeJobs.ids.clear();
    finishedJobs.ids.clear();
    alertCount = 0;
    recentAlertJobs.clear();
    allJobs.clear();
}

JobController::JobController(JobModel* model, QAbstractItemView* cardView, QObject* parent)
    : QObject(parent),
      m_model(model),
      m_cardView(cardView)
{
    connectHub();
}

void JobController::connectHub()
{
    Messanger* hub = Messanger::instance();
    connect(this, &JobController::filterList, hub, &Messanger::filterList);
    connect(this, &JobController::alertJobsList, hub, &Messanger::alertJobsList);
    connect(this, &JobController::AllJobsData, hub, &Messanger::AllJobsData);
    connect(this, &JobController::alertJobsNum, hub, &Messanger::alertJobsNum);
    connect(hub, &Messanger::updateFilter, this, &JobController::Refilter);
    connect(hub, &Messanger::changeView, this, &JobController::changeView);
    connect(hub, &Messanger::refresh, this, &JobController::updateActualJobs);
}

const ConnectionJobSets* JobController::connectionSets(ulong connectionId) const
{
    const auto found = m_connections.constFind(connectionId);
    return found == m_connections.cend() ? nullptr : &found.value();
}

void JobController::mergeJobs(const QList<JobInfo09>& jobs)
{
    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    QList<JobItem*> changed;
    QList<JobInfo09> fresh;
    const QString* lastType = nullptr;
    for (const JobInfo09& job : jobs) {
        if (JobItem* item = m_model->findItem(job.id)) {
            bool took = false;
            if (job.isNewAlert) {
                JobInfo09 known(job);
                known.isNewAlert = false;
                took = item->setJob(known);
            } else {
                took = item->setJob(job);
            }
            if (took)
                changed.append(item);
        } else {
            fresh.append(job);
            fresh.last().isNewAlert = job.status == JobStatusAlert;
        }
        // Records of one answer mostly share a few types: the manager is asked at each change.
        if (thumbnails && (!lastType || *lastType != job.fileInfo.fileType)) {
            thumbnails->queueIcon(job.fileInfo.fileType);
            lastType = &job.fileInfo.fileType;
        }
    }
    m_model->reportChanged(changed);
    m_model->addJobs(fresh);
}

void JobController::dropObsoleteJobs(ulong connectionId, const QStringList& obsoletePrefixes)
{
    const auto record = m_connections.find(connectionId);
    if (obsoletePrefixes.isEmpty() || record == m_connections.end())
        return;
    const QSet<QString> obsolete(obsoletePrefixes.cbegin(), obsoletePrefixes.cend());
    QList<JobItem*> dropped;
    for (int row = m_model->rowCount() - 1; row >= 0; --row) {
        JobItem* item = m_model->itemAt(row);
        const JobInfo09& job = item->job();
        if (job.connectionId != connectionId || item->isSubmitting() || !obsolete.contains(job.prefix))
            continue;
        removeId(record.value(), job.id);
        dropped.append(item);
    }
    m_model->removeItems(dropped);
}

void JobController::recomputeConnection(ulong connectionId, const QString& userName)
{
    ConnectionJobSets& sets = m_connections[connectionId];
    sets.clear();
    JobPointers newAlerts;
    JobPointers otherAlerts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const JobInfo09& job = m_model->itemAt(row)->job();
        if (job.connectionId != connectionId)
            continue;
        sets.allJobs[job.id] = job;
        if (job.status == JobStatusAlert) {
            ++sets.alertCount;
            insertId(sets.alertJobs, job.id);
            (job.isNewAlert ? newAlerts : otherAlerts).push_back(&job);
        }
        insertId(job.status == JobStatusCompleted ? sets.finishedJobs : sets.activeJobs, job.id);
        if (job.userName == userName)
            insertId(sets.myJobs, job.id);
    }
    sets.recentAlertJobs = connectionRecentAlerts(std::move(newAlerts), std::move(otherAlerts));
    recomputeTotals();
}

void JobController::recomputeTotals()
{
    m_totals.clear();
    QList<JobInfo09> recent;
    for (const ConnectionJobSets& sets : std::as_const(m_connections)) {
        m_totals.alertCount += sets.alertCount;
        uniteInto(m_totals.alertJobs, sets.alertJobs);
        uniteInto(m_totals.activeJobs, sets.activeJobs);
        uniteInto(m_totals.myJobs, sets.myJobs);
        uniteInto(m_totals.finishedJobs, sets.finishedJobs);
        recent += sets.recentAlertJobs;
        for (auto job = sets.allJobs.cbegin(); job != sets.allJobs.cend(); ++job)
            m_totals.allJobs[job.key()] = job.value();
    }
    m_totals.recentAlertJobs = greatest(recent, kTotalRecentAlerts);
    rebuildListedJobs();

    emit alertJobsList(&m_totals.recentAlertJobs);
    emit AllJobsData(&m_totals.allJobs);
    emit filterList(AlertJobsFilter, &m_totals.alertJobs);
    emit filterList(ActiveJobsFilter, &m_totals.activeJobs);
    emit filterList(FinishedJobsFilter, &m_totals.finishedJobs);
    emit filterList(MyJobsFilter, &m_totals.myJobs);
    emit filterList(ListedJobsFilter, &m_totals.listedJobs);
    emit alertJobsNum(m_totals.alertCount);
}

void JobController::rebuildListedJobs()
{
    FilterList& listed = m_totals.listedJobs;
    if (listed.taken)
        listed.ids.clear();
    const QAbstractItemModel* cards = m_cardView ? m_cardView->model() : nullptr;
    if (!cards)
        return;
    for (int row = 0; row < cards->rowCount(); ++row)
        insertId(listed, cards->index(row, 0).data(JobIdRole).toString());
}

void JobController::updateActualJobs()
{
    const QList<ulong> enabled = ClientLib09::ServerProxy::instance()->connectionIds();
    for (auto sets = m_connections.begin(); sets != m_connections.end(); ++sets) {
        if (!enabled.contains(sets.key()))
            sets.value().clear();
    }
    recomputeTotals();
}

void JobController::Refilter()
{
    rebuildListedJobs();
    emit filterList(ListedJobsFilter, &m_totals.listedJobs);
}

void JobController::changeView(Client09::ViewType view)
{
    if (view == JobsView)
        Refilter();
}

} // namespace Client09
