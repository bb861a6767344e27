#include "Client/JobsPane/JobController.h"

#include "Client/JobsPane/CardRowIds.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QAbstractItemView>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace Client09 {

namespace {

constexpr size_t kConnectionRecentAlerts = 4; // a connection's list stops once it holds more
constexpr size_t kTotalRecentAlerts = 5;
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

// Records are never sorted themselves (their assignment merges), only pointers to them. Records that
// rank alike go by id, so the order does not depend on where they were found.
bool ranksBelow(const JobInfo09* a, const JobInfo09* b)
{
    return *a < *b || (!(*b < *a) && a->id < b->id);
}

// Leaves the greatest jobs, at most count, in ascending order.
void keepGreatest(JobPointers& jobs, size_t count)
{
    if (jobs.size() > count) {
        std::nth_element(jobs.begin(), jobs.end() - qsizetype(count), jobs.end(), ranksBelow);
        jobs.erase(jobs.begin(), jobs.end() - qsizetype(count));
    }
    std::sort(jobs.begin(), jobs.end(), ranksBelow);
}

// A connection's recent alert jobs: the greatest new alerts first, then the greatest others once
// the new ones are used up, until the list holds more than four (so at most six).
QList<JobInfo09> connectionRecentAlerts(JobPointers newAlerts, JobPointers otherAlerts)
{
    keepGreatest(newAlerts, kConnectionRecentAlerts + 2);
    keepGreatest(otherAlerts, kConnectionRecentAlerts + 2);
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
        if (size_t(recent.size()) > kConnectionRecentAlerts)
            break;
    }
    return recent;
}

// The greatest jobs of the list, at most count, in ascending order.
QList<JobInfo09> greatest(const QList<JobInfo09>& jobs, size_t count)
{
    JobPointers kept;
    kept.reserve(size_t(jobs.size()));
    for (const JobInfo09& job : jobs)
        kept.push_back(&job);
    keepGreatest(kept, count);
    QList<JobInfo09> copies;
    for (const JobInfo09* job : kept)
        copies.append(*job);
    return copies;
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
}

void JobController::ConnectionRecord::clear()
{
    sets.clear();
    jobs.clear();
    alertIds.clear();
    built = false;
    userName.clear();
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

JobController::~JobController()
{
    // Whoever reads the map of all jobs must stop before it goes.
    emit AllJobsData(nullptr);
}

void JobController::connectHub()
{
    Messanger* hub = Messanger::instance();
    connect(this, &JobController::filterList, hub, &Messanger::filterList);
    connect(this, &JobController::alertJobsList, hub, &Messanger::alertJobsList);
    connect(this, &JobController::AllJobsData, hub, &Messanger::AllJobsData);
    connect(this, &JobController::alertJobsNum, hub, &Messanger::alertJobsNum);
    connect(this, &JobController::alertJobsChanged, hub, &Messanger::alertJobsChanged);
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
    const auto record = m_connections.constFind(job.connectionId);
    if (record != m_connections.cend() && record->built
        && (job.status == JobStatusAlert || record->alertIds.contains(job.id)))
        followAlertsSoon();
}

// Changes come in runs (a push marks several jobs, an answer of details names many): they are taken
// in once control is back in the event loop. Those a job list brought are taken in already by then.
void JobController::followAlertsSoon()
{
    if (m_alertsFollowPosted)
        return;
    m_alertsFollowPosted = true;
    QMetaObject::invokeMethod(this, &JobController::followAlerts, Qt::QueuedConnection);
}

void JobController::followAlerts()
{
    m_alertsFollowPosted = false;
    bool followed = false;
    const QList<ulong> noted = m_noted.keys();
    for (const ulong connectionId : noted) {
        const auto record = m_connections.constFind(connectionId);
        if (record == m_connections.cend() || !record->built)
            continue;
        // A copy: bringing the record up to date may clear it.
        const QString userName = record->userName;
        bringUpToDate(connectionId, userName);
        followed = true;
    }
    if (followed)
        publishTotals(false);
}

const ConnectionJobSets* JobController::connectionSets(ulong connectionId) const
{
    const auto found = m_connections.constFind(connectionId);
    return found == m_connections.cend() ? nullptr : &found.value().sets;
}

const QHash<QString, SharedJobRecord>* JobController::connectionJobs(ulong connectionId) const
{
    const auto found = m_connections.constFind(connectionId);
    return found == m_connections.cend() ? nullptr : &found.value().jobs;
}

void JobController::mergeJobs(QList<JobInfo09> jobs)
{
    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    QList<JobItem*> changed;
    QList<JobInfo09> fresh;
    fresh.reserve(jobs.size());
    QStringList askedTypes;
    // An answer lists the jobs in the order of the last one, which is the order of their rows: the
    // row after the last known job is looked at before the index.
    const bool rowsHaveOwnIds = !m_model->hasDuplicateIds();
    // Taking a record out of a shared list would copy the whole list first.
    const bool ownsRecords = jobs.isDetached();
    int nextRow = 0;
    for (qsizetype at = 0; at < jobs.size(); ++at) {
        const JobInfo09& job = std::as_const(jobs)[at];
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
            if (took) {
                item->shareTexts(m_texts);
                changed.append(item);
            }
        }
        // The jobs of an answer share a few types: each is handed over once.
        if (thumbnails && !askedTypes.contains(job.fileInfo.fileType)) {
            thumbnails->queueIcon(job.fileInfo.fileType);
            if (askedTypes.size() < kTypesAskedOnce)
                askedTypes.append(job.fileInfo.fileType);
        }
        if (!item) {
            if (ownsRecords)
                fresh.append(std::move(jobs[at]));
            else
                fresh.append(job);
            fresh.last().isNewAlert = fresh.last().status == JobStatusAlert;
            m_texts.shareTexts(fresh.last());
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
    const QList<JobItem*> dropped = m_model->hasDuplicateIds() ? obsoleteRows(connectionId, obsoletePrefixes)
                                                               : obsoleteJobs(connectionId, obsoletePrefixes);
    for (const JobItem* item : dropped)
        removeId(record.value().sets, item->job().id);
    m_model->removeItems(dropped);
}

QList<JobItem*> JobController::obsoleteJobs(ulong connectionId, const QStringList& obsoletePrefixes) const
{
    QList<JobItem*> jobs;
    for (const QString& prefix : obsoletePrefixes) {
        JobItem* item = m_model->findItem(ClientLib09::jobKey(connectionId, prefix));
        if (item && isObsolete(*item, connectionId, prefix))
            jobs.append(item);
    }
    return jobs;
}

QList<JobItem*> JobController::obsoleteRows(ulong connectionId, const QStringList& obsoletePrefixes) const
{
    const QSet<QString> obsolete(obsoletePrefixes.cbegin(), obsoletePrefixes.cend());
    QList<JobItem*> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        JobItem* item = m_model->itemAt(row);
        if (obsolete.contains(item->job().prefix) && isObsolete(*item, connectionId, item->job().prefix))
            rows.append(item);
    }
    return rows;
}

bool JobController::isObsolete(const JobItem& item, ulong connectionId, const QString& prefix)
{
    return item.job().connectionId == connectionId && !item.isSubmitting() && item.job().prefix == prefix;
}

void JobController::recomputeConnection(ulong connectionId, const QString& userName)
{
    bringUpToDate(connectionId, userName);
    publishTotals(true);
}

void JobController::bringUpToDate(ulong connectionId, const QString& userName)
{
    ConnectionRecord& record = m_connections[connectionId];
    QStringList touched;
    if (!record.built || record.userName != userName || m_model->hasDuplicateIds()) {
        touched = record.jobs.keys();
        dropAll(record, connectionId);
        record.built = true;
        record.userName = userName;
        touched += rebuildConnection(record, connectionId);
    } else {
        touched = updateConnection(record, connectionId);
    }
    for (const QString& id : std::as_const(touched))
        syncTotals(record, id);
}

QStringList JobController::rebuildConnection(ConnectionRecord& record, ulong connectionId)
{
    QStringList taken;
    QSet<QString> seen;
    JobPointers newAlerts;
    JobPointers otherAlerts;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const JobItem* item = m_model->itemAt(row);
        const JobInfo09& job = item->job();
        if (job.connectionId != connectionId)
            continue;
        const bool furtherRow = seen.contains(job.id);
        takeJob(record, item->sharedJob(), furtherRow);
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
            takeJob(record, item->sharedJob(), false);
        else
            dropJob(record, id);
        touched.append(id);
    }
    JobPointers newAlerts;
    JobPointers otherAlerts;
    for (const QString& id : std::as_const(record.alertIds)) {
        const JobInfo09& job = *record.jobs.find(id).value();
        (job.isNewAlert ? newAlerts : otherAlerts).push_back(&job);
    }
    record.sets.alertCount = int(record.alertIds.size());
    record.sets.recentAlertJobs = connectionRecentAlerts(std::move(newAlerts), std::move(otherAlerts));
    return touched;
}

void JobController::takeJob(ConnectionRecord& record, const SharedJobRecord& shared, bool furtherRow)
{
    const JobInfo09& job = *shared;
    ConnectionJobSets& sets = record.sets;
    QHash<QString, SharedJobRecord>::iterator entry;
    if (furtherRow) {
        entry = record.jobs.find(job.id);
        // A record's assignment merges, so the further row goes into a copy of the first's.
        entry.value().edit() = job;
    } else {
        removeId(sets, job.id);
        entry = record.jobs.insert(job.id, shared);
    }
    if (entry.value()->status == JobStatusAlert)
        record.alertIds.insert(job.id);
    else
        record.alertIds.remove(job.id);
    if (job.status == JobStatusAlert)
        insertId(sets.alertJobs, job.id);
    insertId(job.status == JobStatusCompleted ? sets.finishedJobs : sets.activeJobs, job.id);
    if (job.userName == record.userName)
        insertId(sets.myJobs, job.id);
}

void JobController::dropJob(ConnectionRecord& record, const QString& id)
{
    removeId(record.sets, id);
    record.jobs.remove(id);
    record.alertIds.remove(id);
}

void JobController::dropAll(ConnectionRecord& record, ulong connectionId)
{
    record.clear();
    m_noted.remove(connectionId);
}

void JobController::syncTotals(const ConnectionRecord& record, const QString& id)
{
    // A job is in one connection's record at most: its id begins with the connection's.
    for (FilterList ConnectionJobSets::*list : kIdSets) {
        if ((record.sets.*list).ids.contains(id))
            insertId(m_totals.*list, id);
        else
            (m_totals.*list).ids.remove(id);
    }
    const auto job = record.jobs.constFind(id);
    if (job != record.jobs.cend())
        m_allJobs.insert(id, job.value());
    else
        m_allJobs.remove(id);
}

void JobController::recomputeTotals()
{
    m_totals.clear();
    m_allJobs.clear();
    for (const ConnectionRecord& record : std::as_const(m_connections)) {
        for (FilterList ConnectionJobSets::*list : kIdSets)
            uniteInto(m_totals.*list, record.sets.*list);
        for (auto job = record.jobs.cbegin(); job != record.jobs.cend(); ++job)
            m_allJobs.insert(job.key(), job.value());
    }
    publishTotals(true);
}

void JobController::publishTotals(bool announce)
{
    m_totals.alertCount = 0;
    QList<JobInfo09> recent;
    for (const ConnectionRecord& record : std::as_const(m_connections)) {
        m_totals.alertCount += record.sets.alertCount;
        recent += record.sets.recentAlertJobs;
    }
    m_totals.recentAlertJobs = greatest(recent, kTotalRecentAlerts);
    m_idSetsOwed = m_idSetsHeld;
    if (!m_idSetsHeld)
        rebuildListedJobs();

    if (announce)
        emit alertJobsList(&m_totals.recentAlertJobs);
    emit AllJobsData(&m_allJobs);
    if (!m_idSetsHeld)
        emitIdSets();
    if (announce)
        emit alertJobsNum(m_totals.alertCount);
    else
        emit alertJobsChanged(&m_totals.recentAlertJobs, m_totals.alertCount);
}

void JobController::emitIdSets()
{
    emit filterList(AlertJobsFilter, &m_totals.alertJobs);
    emit filterList(ActiveJobsFilter, &m_totals.activeJobs);
    emit filterList(FinishedJobsFilter, &m_totals.finishedJobs);
    emit filterList(MyJobsFilter, &m_totals.myJobs);
    emit filterList(ListedJobsFilter, &m_totals.listedJobs);
}

void JobController::holdIdSets(bool hold)
{
    m_idSetsHeld = hold;
    if (hold || !m_idSetsOwed)
        return;
    m_idSetsOwed = false;
    rebuildListedJobs();
    emitIdSets();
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
