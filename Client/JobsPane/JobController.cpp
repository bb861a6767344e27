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
QMap<QString, JobInfo09>::iterator replaceEntry(QMap<QString, JobInfo09>& jobs, const QString& id, const JobInfo09& job)
{
    auto entry = jobs.find(id);
    if (entry != jobs.end())
        entry = jobs.erase(entry);
    return jobs.insert(entry, id, job);
}

// Records are never sorted themselves: their assignment merges. Records that rank alike go by id,
// so the order does not depend on where they were found.
void sortAscending(JobPointers& jobs)
{
    std::stable_sort(jobs.begin(), jobs.end(),
        [](const JobInfo09* a, const JobInfo09* b) { return *a < *b || (!(*b < *a) && a->id < b->id); });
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
    alerts.clear();
}

JobController::JobController(JobModel* model, QAbstractItemView* cardView, QObject* parent)
    : QObject(parent),
      m_model(model),
      m_cardView(cardView),
      m_cardRows(std::make_unique<CardRowIds>())
{
    connectHub();
    connectModel();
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

void JobController::connectModel()
{
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            noteRows(first, last);
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                noteRows(first, last);
        });
    connect(m_model, &JobModel::dataChangedInItem, this, &JobController::noteChange);
}

void JobController::noteRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        noteJob(m_model->itemAt(row)->job());
}

void JobController::noteChange(const QString& id)
{
    if (const JobItem* item = m_model->findItem(id))
        noteJob(item->job());
}

void JobController::noteJob(const JobInfo09& job)
{
    // A job never changes its connection: its id begins with it.
    m_noted[job.connectionId].insert(job.id);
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
    // An answer lists the jobs in the order of the last one, which is the order of their rows: the
    // row after the last known job is looked at before the index.
    const bool rowsHaveOwnIds = !m_model->hasDuplicateIds();
    int nextRow = 0;
    for (const JobInfo09& job : jobs) {
        JobItem* item = rowsHaveOwnIds ? m_model->itemAt(nextRow) : nullptr;
        if (!item || item->job().id != job.id)
            item = m_model->findItem(job.id);
        if (item) {
            nextRow = item->row() + 1;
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
    if (!record.built || record.userName != userName || m_model->hasDuplicateIds()) {
        touched = record.sets.allJobs.keys();
        dropAll(record, connectionId);
        record.built = true;
        record.userName = userName;
        touched += rebuildConnection(record, connectionId);
    } else {
        touched = updateConnection(record, connectionId);
    }
    for (const QString& id : std::as_const(touched))
        syncTotals(id);
    publishTotals();
}

QStringList JobController::rebuildConnection(ConnectionRecord& record, ulong connectionId)
{
    QStringList taken;
    QSet<QString> seen;
    JobPointers newAlerts;
    JobPointers otherAlerts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const JobInfo09& job = m_model->itemAt(row)->job();
        if (job.connectionId != connectionId)
            continue;
        const bool furtherRow = seen.contains(job.id);
        takeJob(record, job, furtherRow);
        if (!furtherRow) {
            seen.insert(job.id);
            taken.append(job.id);
        }
        if (job.status == JobStatusAlert)
            (job.isNewAlert ? newAlerts : otherAlerts).push_back(&job);
    }
    record.sets.alertCount = int(newAlerts.size() + otherAlerts.size());
    record.sets.recentAlertJobs = connectionRecentAlerts(std::move(newAlerts), std::move(otherAlerts));
    return taken;
}

QStringList JobController::updateConnection(ConnectionRecord& record, ulong connectionId)
{
    const QSet<QString> noted = m_noted.take(connectionId);
    QStringList touched;
    touched.reserve(noted.size());
    for (const QString& id : noted) {
        const JobItem* item = m_model->findItem(id);
        if (item && item->job().connectionId == connectionId)
            takeJob(record, item->job(), false);
        else
            dropJob(record, id);
        touched.append(id);
    }
    JobPointers newAlerts;
    JobPointers otherAlerts;
    for (const JobInfo09& job : std::as_const(record.alerts))
        (job.isNewAlert ? newAlerts : otherAlerts).push_back(&job);
    record.sets.alertCount = int(record.alerts.size());
    record.sets.recentAlertJobs = connectionRecentAlerts(std::move(newAlerts), std::move(otherAlerts));
    return touched;
}

void JobController::takeJob(ConnectionRecord& record, const JobInfo09& job, bool furtherRow)
{
    ConnectionJobSets& sets = record.sets;
    QMap<QString, JobInfo09>::iterator entry;
    if (furtherRow) {
        entry = sets.allJobs.find(job.id);
        entry.value() = job;
    } else {
        removeId(sets, job.id);
        entry = replaceEntry(sets.allJobs, job.id, job);
    }
    // Copies, since a hash's assignment would merge.
    record.alerts.remove(job.id);
    if (entry.value().status == JobStatusAlert)
        record.alerts.insert(job.id, entry.value());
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
    record.alerts.remove(id);
}

void JobController::dropAll(ConnectionRecord& record, ulong connectionId)
{
    record.clear();
    m_noted.remove(connectionId);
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
            dropAll(record.value(), record.key());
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
