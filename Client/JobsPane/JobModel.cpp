/*
 * Presents the jobs as rows under a hidden root item; the internal pointer of an index is the
 * job's item itself. A hash finds the item of an id, and a counter holds how many jobs are left
 * out of it because their id was already there. Arriving data is looked up by id, written into the
 * item and then reported, with neighbouring rows sharing one dataChanged. Removals end in
 * removeRun, which keeps tree, hash and counter in step; uploads have to be released before their
 * jobs are removed.
 */
#include "Client/JobsPane/JobModel.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/ApplicationDataPath.h"
#include "Client/Submitting/JobFolder.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QIcon>
#include <QSet>

#include <algorithm>

namespace Client09 {

namespace {

// A run of neighbouring rows, first to last.
struct RowRun
{
    int first;
    int last;
};

// The rows of the items as runs, each row once, from the bottom run to the top one.
QList<RowRun> runsFromTheBottom(const QList<JobItem*>& items)
{
    QList<int> rows;
    rows.reserve(items.size());
    for (const JobItem* item : items)
        rows.append(item->row());
    // Rows 2, 5, 3, 3 become 5, 3, 2 and then the runs 5 to 5 and 2 to 3. Working from the bottom,
    // the removal of one run leaves the row numbers of the runs still to come valid.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<RowRun> runs;
    for (qsizetype at = 0; at < rows.size();) {
        RowRun run {rows.at(at), rows.at(at)};
        for (++at; at < rows.size() && rows.at(at) == run.first - 1; ++at)
            run.first = rows.at(at);
        runs.append(run);
    }
    return runs;
}

} // namespace

JobModel::JobModel(QObject* parent)
    : QAbstractItemModel(parent),
      m_root(std::make_unique<JobItem>(JobInfo09())),
      m_columnKeys(jobColumnKeys()),
      m_columnTitles(jobColumnTitles())
{
    // headerData reads this list with at(), so it needs an entry for each column even while there
    // is no text.
    for (int column = 0; column < JobColumnCount; ++column)
        m_columnToolTips << QString();
}

JobModel::~JobModel() = default;

int JobModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only the first column of a row can have children.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return m_root->childCount();
    return static_cast<const JobItem*>(parent.internalPointer())->childCount();
}

int JobModel::columnCount(const QModelIndex&) const
{
    return JobColumnCount;
}

QModelIndex JobModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= JobColumnCount || parent.column() > 0)
        return QModelIndex();
    const JobItem* parentItem = parent.isValid() ? static_cast<const JobItem*>(parent.internalPointer()) : m_root.get();
    JobItem* item = parentItem->child(row);
    // child() answers null for a row out of range, which makes the index invalid; no separate row
    // check is needed.
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex JobModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    const JobItem* parentItem = static_cast<const JobItem*>(index.internalPointer())->parentItem();
    // The root has no index of its own, so a job's parent is the invalid index.
    if (!parentItem || parentItem == m_root.get())
        return QModelIndex();
    return createIndex(parentItem->row(), 0, const_cast<JobItem*>(parentItem));
}

Qt::ItemFlags JobModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? rowFlags() : Qt::NoItemFlags;
}

Qt::ItemFlags JobModel::rowFlags()
{
    // Jobs are rows of the root only. Saying so spares the tree views a question to every row at
    // each layout.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QVariant JobModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= JobColumnCount)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_columnTitles.at(section);
    case Qt::ToolTipRole:
        return m_columnToolTips.at(section);
    case ColumnKeyRole:
        return m_columnKeys.at(section);
    default:
        return QVariant();
    }
}

QVariant JobModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const JobInfo09& job = static_cast<const JobItem*>(index.internalPointer())->job();
    switch (role) {
    case Qt::DisplayRole:
        return jobDisplayValue(job, index.column());
    case Qt::DecorationRole:
        return index.column() == JobNameColumn ? fileTypeIcon(job) : QVariant();
    case JobIdRole:
        return job.id;
    case JobSortRole:
        return jobSortValue(job, index.column());
    case JobRecordRole:
        // Puts a copy of the whole record into the variant; code that holds the item can read
        // job() in place instead.
        return QVariant::fromValue(job);
    default:
        return QVariant();
    }
}

QVariant JobModel::fileTypeIcon(const JobInfo09& job)
{
    ThumbnailManager* thumbnails = ThumbnailManager::instance();
    return thumbnails ? QIcon(thumbnails->pixmap(job.fileInfo.fileType)) : QVariant();
}

void JobModel::addJobs(const QList<JobInfo09>& jobs)
{
    // Without jobs the last row would lie before the first, a range beginInsertRows does not
    // accept. With 3 rows and 2 new jobs the range is 3 to 4.
    if (jobs.isEmpty())
        return;
    const int first = m_root->childCount();
    beginInsertRows(QModelIndex(), first, first + int(jobs.size()) - 1);
    for (const JobInfo09& job : jobs)
        appendItem(job);
    endInsertRows();
}

JobItem* JobModel::appendItem(const JobInfo09& job)
{
    // Sends no row signals itself: addJobs calls it between beginInsertRows and endInsertRows.
    auto* item = new JobItem(job);
    m_root->appendChild(item);
    indexItem(item);
    return item;
}

int JobModel::removeItem(JobItem* item)
{
    // An item outside the root's children has no row to remove here, and -1 says so.
    if (!item || item->parentItem() != m_root.get())
        return -1;
    const int row = item->row();
    removeRun(row, row);
    return row;
}

void JobModel::removeItems(const QList<JobItem*>& items)
{
    for (const RowRun& run : runsFromTheBottom(jobsAmong(items)))
        removeRun(run.first, run.last);
}

QList<JobItem*> JobModel::jobsAmong(const QList<JobItem*>& items) const
{
    QList<JobItem*> jobs;
    jobs.reserve(items.size());
    for (JobItem* item : items) {
        // The parent is read from the item, so the pointers must still be alive; null entries and
        // items no longer in the model are dropped.
        if (item && item->parentItem() == m_root.get())
            jobs.append(item);
    }
    return jobs;
}

void JobModel::removeRun(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
    // The whole run leaves the tree before any item is unindexed, so that the search for a
    // successor with the same id cannot find a job that is going too. The items are deleted only
    // after endRemoveRows, when tree and index no longer lead to them.
    const QList<JobItem*> removed = m_root->takeChildren(first, last);
    for (JobItem* item : removed)
        unindexItem(item);
    endRemoveRows();
    qDeleteAll(removed);
}

void JobModel::indexItem(JobItem* item)
{
    // The first job with an id keeps the entry; later ones are only counted, and findItem does not
    // reach them until they move up.
    auto found = m_index.find(item->job().id);
    if (found == m_index.end())
        m_index.insert(item->job().id, item);
    else
        ++m_unindexedDuplicates;
}

void JobModel::unindexItem(JobItem* item)
{
    const QString& id = item->job().id;
    auto found = m_index.find(id);
    // The item was one of the counted duplicates, or its twin left just before it in the same run:
    // either way it has no entry to erase, only its count.
    if (found == m_index.end() || found.value() != item) {
        --m_unindexedDuplicates;
        return;
    }
    m_index.erase(found);
    // The scan over the children is needed only while duplicates exist. With three jobs of one id
    // the counter is 2; removing the indexed one enters the next and leaves 1.
    if (m_unindexedDuplicates == 0)
        return;
    // Another job with the same id takes its place: the first one in row order.
    if (JobItem* next = m_root->findChildById(id)) {
        m_index.insert(id, next);
        --m_unindexedDuplicates;
    }
}

JobItem* JobModel::findItem(const QString& id) const
{
    return m_index.value(id);
}

JobItem* JobModel::itemAt(int row) const
{
    return m_root->child(row);
}

void JobModel::reportChanged(const QList<JobItem*>& items)
{
    const QList<JobItem*> jobs = jobsAmong(items);
    // One signal covers all columns of a run. An item listed twice is in one run only, but its id
    // is emitted twice below.
    for (const RowRun& run : runsFromTheBottom(jobs))
        emit dataChanged(index(run.first, 0), index(run.last, JobColumnCount - 1));
    for (const JobItem* item : jobs)
        emit dataChangedInItem(item->job().id);
}

bool JobModel::releaseTransferredJob(const QString& id)
{
    JobItem* item = findItem(id);
    if (!item)
        return false;
    // The upload's state is read before releaseTransfer, which deletes the file object on success.
    const TransferedFile* file = item->job().transferedFile;
    const bool notSent = item->isReplacing() && file && file->status() != TransferedFile::Sent;
    const bool cancelled = file && file->isCancelled();
    // A cancelled submission's job folder is the client's own copy of the files: it goes at once.
    const QString cancelledFolder = item->isSubmitting() && cancelled ? file->path() : QString();
    // Refused while the upload is still running; the job then stays as it is and the caller gets
    // false.
    if (!item->releaseTransfer(true))
        return false;
    if (notSent) {
        // The local copy is the user's work: it stays, and the job is shown as before the upload.
        item->endReplacing();
        reportChanged({item});
        emit replacementNotSent(id, cancelled);
        return true;
    }
    // Reached by a submission that has ended, sent or not, and by a replacement that was sent.
    removeItem(item);
    JobsDownloader::instance()->releaseJob(id);
    if (JobFolder::isJobFolder(applicationDataPath(), cancelledFolder))
        JobFolder::remove(cancelledFolder);
    return true;
}

void JobModel::removeJobsOfClosedConnections()
{
    const QList<ulong> enabled = ClientLib09::ServerProxy::instance()->connectionIds();
    const QSet<ulong> open(enabled.cbegin(), enabled.cend());
    // Collected first and removed afterwards, since removing during the walk would shift the rows
    // still to be visited.
    QList<JobItem*> closed;
    for (int row = 0; row < m_root->childCount(); ++row) {
        JobItem* item = m_root->child(row);
        if (!open.contains(item->job().connectionId))
            closed.append(item);
    }
    // Must come before the removal: JobItem's destructor does not release the upload objects of
    // its record.
    stopAndReleaseUploads(closed);
    removeItems(closed);
}

void JobModel::releaseUploadsAtEnd()
{
    QList<JobItem*> all;
    all.reserve(m_root->childCount());
    for (int row = 0; row < m_root->childCount(); ++row)
        all.append(m_root->child(row));
    // The jobs stay in the model with their status, and no change is reported.
    stopAndReleaseUploads(all);
}

void JobModel::stopAndReleaseUploads(const QList<JobItem*>& items)
{
    // A set, so that three uploads on one connection stop it once. Jobs without an upload add
    // nothing, and when none has one the engine is not asked at all.
    QSet<ulong> uploading;
    for (const JobItem* item : items) {
        if (item->job().transferedFile)
            uploading.insert(item->job().connectionId);
    }
    if (uploading.isEmpty())
        return;
    // Stopped first: a transfer still running keeps its upload until its thread has ended.
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    for (ulong connectionId : std::as_const(uploading))
        engine->stopTransfers(connectionId);
    // With false even an upload that has not ended is released, which the stop above prepares.
    // Items without an upload are left unchanged.
    for (JobItem* item : items)
        item->releaseTransfer(false);
}

void JobModel::markJobsProcessing(const QStringList& ids)
{
    QList<JobItem*> changed;
    for (const QString& id : ids) {
        JobItem* item = findItem(id);
        if (!item || item->isReplacing())
            continue;
        // Changes Alert jobs only, yet each job found that is not being replaced is reported,
        // whether its status changed or not.
        item->markProcessing();
        changed.append(item);
    }
    reportChanged(changed);
}

void JobModel::endProcessing(const QStringList& names)
{
    QList<JobItem*> changed;
    for (int row = 0; row < m_root->childCount(); ++row) {
        JobItem* item = m_root->child(row);
        // The push is known by job names, not ids, so the rows are walked and several jobs of one
        // name can change. The name is tested first because endProcessing already changes the
        // item.
        if (names.contains(item->job().name) && item->endProcessing())
            changed.append(item);
    }
    reportChanged(changed);
}

bool JobModel::markReplacing(const QString& id, TransferedFile* file, TransferProgressor* progressor)
{
    JobItem* item = findItem(id);
    // On false the item has not taken the upload objects, so they remain the caller's.
    if (!item || !item->markReplacing(file, progressor))
        return false;
    reportChanged({item});
    return true;
}

// The shared path of data that arrives keyed by job id: `apply` is the item's setter for that
// kind. Ids without a job are skipped, and the report comes once at the end, so that neighbouring
// rows go out together.
template <typename Value>
void JobModel::updateJobs(const QMap<QString, Value>& values, void (JobItem::*apply)(const Value&))
{
    QList<JobItem*> changed;
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (JobItem* item = findItem(value.key())) {
            (item->*apply)(value.value());
            changed.append(item);
        }
    }
    reportChanged(changed);
}

void JobModel::updateAdditionalData(const QMap<QString, JobFileInfo>& files)
{
    updateJobs(files, &JobItem::setFileInfo);
}

void JobModel::updateMetadata(const QMap<QString, QString>& metadata)
{
    updateJobs(metadata, &JobItem::setMetadataXml);
}

void JobModel::updateHeavyInfo(const QString& id, const HeavyJobInfo09& heavyInfo)
{
    // The job may have been removed before its heavy information arrives; it is then dropped
    // without a signal.
    if (JobItem* item = findItem(id)) {
        item->setHeavyInfo(heavyInfo);
        reportChanged({item});
    }
}

} // namespace Client09
