#include "Client/JobsPane/JobController.h"

#include "Client/JobsPane/CardRowIds.h"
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
// How many file types of one answer mergeJobs remembers having handed to the thumbnail manager.
constexpr qsizetype kTypesAskedOnce = 16;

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

// The four id sets of a record, for the code that treats them alike.
constexpr FilterList ConnectionJobSets::*kIdSets[] = {&ConnectionJobSets::myJobs, &ConnectionJobSets::alertJobs,
    &ConnectionJobSets::activeJobs, &ConnectionJobSets::finishedJobs};

void removeId(ConnectionJobSets& sets, const QString& id)
{
    for (FilterList ConnectionJobSets::*list : kIdSets)
        (sets.*list).ids.remove(id);
}

// The map's entry for the id becomes a copy of the job (an assignment would merge into the old one).
void replaceEntry(QMap<QString, JobInfo09>& jobs, const QString& id, const JobInfo09& job)
{
    auto entry = jobs.find(id);
    if (entry != jobs.end())
        entry = jobs.erase(entry);
    jobs.insert(entry, id, job);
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

void JobController::ConnectionRecord::clear()
{
    sets.clear();
    built = false;
    userName.clear();
    jobs.clear();
}

JobController::JobController(JobModel* model, QAbstractItemView* cardView, QObject* parent)
    : QObject(parent),
      m_model(model),
      m_cardView(cardView),
      m_cardRows(std::make_unique<CardRowIds>())
{
    connectHub();
}

JobController::~JobController() = default;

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
    return found == m_connections.cend() ? nullptr : &found.value().sets;
}

void JobController::mergeJobs(const QList<JobInfo09>& jobs)
{
    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    QList<JobItem*> changed;
    QList<JobInfo09> fresh;
    QStringList askedTypes;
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
        // The jobs of an answer share a few types: each is handed over once.
        if (thumbnails && !askedTypes.contains(job.fileInfo.fileType)) {
            thumbnails->queueIcon(job.fileInfo.fileType);
            if (askedTypes.size() < kTypesAskedOnce)
                askedTypes.append(job.fileInfo.fileType);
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
        removeId(record.value().sets, job.id);
        dropped.append(item);
    }
    m_model->removeItems(dropped);
}

void JobController::recomputeConnection(ulong connectionId, const QString& userName)
{
    ConnectionRecord& record = m_connections[connectionId];
    QStringList touched;
    if (!record.built || record.userName != userName) {
        // Built afresh; the totals follow the jobs it had as well.
        for (auto tracked = record.jobs.cbegin(); tracked != record.jobs.cend(); ++tracked)
            touched.append(tracked.key());
        record.clear();
        record.built = true;
        record.userName = userName;
    }
    const quint64 pass = ++record.pass;
    qsizetype seenIds = 0;
    int alertCount = 0;
    JobPointers newAlerts;
    JobPointers otherAlerts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const JobItem* item = m_model->itemAt(row);
        const JobInfo09& job = item->job();
        if (job.connectionId != connectionId)
            continue;
        TrackedJob& tracked = record.jobs[job.id];
        const bool furtherRow = tracked.pass == pass;
        if (furtherRow || tracked.revision != item->revision()) {
            takeJob(record, job, furtherRow);
            touched.append(job.id);
            // A job shown twice is taken again at every pass.
            tracked.revision = furtherRow ? 0 : item->revision();
        }
        if (!furtherRow)
            ++seenIds;
        tracked.pass = pass;
        if (job.status == JobStatusAlert) {
            ++alertCount;
            (job.isNewAlert ? newAlerts : otherAlerts).push_back(&job);
        }
    }
    if (record.jobs.size() > seenIds) {
        for (auto tracked = record.jobs.begin(); tracked != record.jobs.end();) {
            if (tracked.value().pass == pass) {
                ++tracked;
                continue;
            }
            dropJob(record, tracked.key());
            touched.append(tracked.key());
            tracked = record.jobs.erase(tracked);
        }
    }
    record.sets.alertCount = alertCount;
    record.sets.recentAlertJobs = connectionRecentAlerts(std::move(newAlerts), std::move(otherAlerts));
    for (const QString& id : std::as_const(touched))
        syncTotals(id);
    publishTotals();
}

void JobController::takeJob(ConnectionRecord& record, const JobInfo09& job, bool furtherRow)
{
    ConnectionJobSets& sets = record.sets;
    if (furtherRow) {
        sets.allJobs[job.id] = job;
    } else {
        removeId(sets, job.id);
        replaceEntry(sets.allJobs, job.id, job);
    }
    if (job.status == JobStatusAlert)
        insertId(sets.alertJobs, job.id);
    insertId(job.status == JobStatusCompleted ? sets.finishedJobs : sets.activeJobs, job.id);
    if (job.userName == record.userName)
        insertId(sets.myJobs, job.id);
}

void JobController::dropJob(ConnectionRecord& record, const QString& id)
{
    removeId(record.sets, id);
    record.sets.allJobs.remove(id);
}

void JobController::syncTotals(const QString& id)
{
    for (FilterList ConnectionJobSets::*list : kIdSets) {
        const bool anywhere = std::any_of(m_connections.cbegin(), m_connections.cend(),
            [&](const ConnectionRecord& record) { return (record.sets.*list).ids.contains(id); });
        if (anywhere)
            insertId(m_totals.*list, id);
        else
            (m_totals.*list).ids.remove(id);
    }
    // As in a union in ascending order of connection, the last connection that has the job gives it.
    const JobInfo09* given = nullptr;
    for (const ConnectionRecord& record : std::as_const(m_connections)) {
        const auto job = record.sets.allJobs.constFind(id);
        if (job != record.sets.allJobs.cend())
            given = &job.value();
    }
    if (given)
        replaceEntry(m_totals.allJobs, id, *given);
    else
        m_totals.allJobs.remove(id);
}

void JobController::recomputeTotals()
{
    m_totals.clear();
    for (const ConnectionRecord& record : std::as_const(m_connections)) {
        for (FilterList ConnectionJobSets::*list : kIdSets)
            uniteInto(m_totals.*list, record.sets.*list);
        for (auto job = record.sets.allJobs.cbegin(); job != record.sets.allJobs.cend(); ++job)
            replaceEntry(m_totals.allJobs, job.key(), job.value());
    }
    publishTotals();
}

void JobController::publishTotals()
{
    m_totals.alertCount = 0;
    QList<JobInfo09> recent;
    for (const ConnectionRecord& record : std::as_const(m_connections)) {
        m_totals.alertCount += record.sets.alertCount;
        recent += record.sets.recentAlertJobs;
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
    m_cardRows->follow(m_cardView ? m_cardView->model() : nullptr);
    FilterList& listed = m_totals.listedJobs;
    if (listed.taken) {
        // Emptied, then every row's id.
        m_cardRows->takeArrived();
        listed.ids = m_cardRows->ids();
        listed.taken = listed.taken && listed.ids.isEmpty();
        return;
    }
    // Added to: the rows there were at the last rebuild are in already.
    const QSet<QString> arrived = m_cardRows->takeArrived();
    const QSet<QString>& present = m_cardRows->ids();
    for (const QString& id : arrived) {
        if (present.contains(id))
            insertId(listed, id);
    }
}

void JobController::updateActualJobs()
{
    const QList<ulong> enabled = ClientLib09::ServerProxy::instance()->connectionIds();
    for (auto record = m_connections.begin(); record != m_connections.end(); ++record) {
        if (!enabled.contains(record.key()))
            record.value().clear();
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
