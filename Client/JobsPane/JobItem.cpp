/*
 * Applies changes to a job's record and keeps the links between an item and its children. Changes
 * are written through m_record.edit(), and conditions are tested on the plain record first, so a
 * refused change never asks for an editable one. The client's own steps lead from Alert to
 * Replacing or Processing and back to Alert when the upload or push did not go through.
 */
#include "Client/JobsPane/JobItem.h"

#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTextPool.h"
#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"

namespace Client09 {

JobItem::JobItem(const JobInfo09& job, JobItem* parent)
    : m_parent(parent)
{
    m_record.edit() = job;
}

JobItem::~JobItem()
{
    qDeleteAll(m_children);
}

JobItem* JobItem::child(int row) const
{
    return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int JobItem::row() const
{
    if (!m_parent)
        return 0;
    const QList<JobItem*>& siblings = m_parent->m_children;
    // The size test comes first because at() needs a row within the list, and removals can leave
    // the kept number beyond its end.
    if (m_row >= siblings.size() || siblings.at(m_row) != this)
        m_parent->renumberChildren();
    return m_row;
}

int JobItem::indexOfChild(const JobItem* item) const
{
    return item && item->m_parent == this ? item->row() : -1;
}

JobItem* JobItem::findChildById(const QString& id) const
{
    for (JobItem* item : m_children) {
        if (item->m_record->id == id)
            return item;
    }
    return nullptr;
}

int JobItem::columnCount() const
{
    return JobColumnCount;
}

bool JobItem::setJob(const JobInfo09& job)
{
    // A Replacing record without an upload object is kept too: only a finished upload lets the
    // arrived record in.
    if (isReplacing() && !(m_record->transferedFile && m_record->transferedFile->isFinished()))
        return false;
    // Cleared even when the record brings no change: the server has answered, so a later
    // endProcessing must not turn the job back to Alert.
    m_markedProcessing = false;
    if (!m_record->assignmentChanges(job))
        return false;
    m_record.edit() = job;
    return true;
}

void JobItem::setHeavyInfo(const HeavyJobInfo09& heavyInfo)
{
    JobInfo09& record = m_record.edit();
    HeavyJobInfo09& own = record.heavyInfo;
    own.stamp = heavyInfo.stamp;
    own.pictureShadow = heavyInfo.pictureShadow;
    // Zero means that no value arrived. Width and height count only as a pair: 800 by 0 leaves the
    // earlier dimensions and their flag as they were.
    if (heavyInfo.pages != 0) {
        own.pages = heavyInfo.pages;
        own.hasPages = true;
    }
    if (heavyInfo.width != 0 && heavyInfo.height != 0) {
        own.width = heavyInfo.width;
        own.height = heavyInfo.height;
        own.hasDimensions = true;
    }
    record.heavyInfoReceived = true;
}

void JobItem::setFileInfo(const JobFileInfo& fileInfo)
{
    m_record.edit().fileInfo = fileInfo;
}

void JobItem::setMetadataXml(const QString& metadataXml)
{
    m_record.edit().metadataXml = metadataXml;
}

void JobItem::shareTexts(JobTextPool& pool)
{
    pool.shareTexts(m_record.edit());
}

bool JobItem::markReplacing(TransferedFile* file, TransferProgressor* progressor)
{
    if (!isAlert())
        return false;
    JobInfo09& record = m_record.edit();
    record.status = JobStatusReplacing;
    record.transferedFile = file;
    record.transferProgressor = progressor;
    return true;
}

void JobItem::markProcessing()
{
    if (!isAlert())
        return;
    m_record.edit().status = JobStatusProcessing;
    // Tells a job marked here from one the server itself reports as Processing; endProcessing
    // resets only the former.
    m_markedProcessing = true;
}

bool JobItem::endProcessing()
{
    if (!m_markedProcessing)
        return false;
    m_markedProcessing = false;
    m_record.edit().status = JobStatusAlert;
    return true;
}

bool JobItem::releaseTransfer(bool onlyWhenFinished)
{
    TransferedFile* file = m_record->transferedFile;
    if (!isTransferring() || !file)
        return false;
    if (onlyWhenFinished && !file->isFinished() && file->status() != TransferedFile::WaitingForConnection)
        return false;
    JobInfo09& record = m_record.edit();
    ClientLib09::deleteUpload(file, record.transferProgressor);
    // Both pointers go at once, so that a second call finds no file and returns false instead of
    // deleting the upload again.
    record.transferedFile = nullptr;
    record.transferProgressor = nullptr;
    return true;
}

void JobItem::endReplacing()
{
    if (isReplacing())
        m_record.edit().status = JobStatusAlert;
}

void JobItem::appendChild(JobItem* item)
{
    item->m_parent = this;
    item->m_row = int(m_children.size());
    m_children.append(item);
}

QList<JobItem*> JobItem::takeChildren(int first, int last)
{
    // Both ends count: rows 2 to 4 are 4 - 2 + 1 = 3 items. The rows behind them keep their old
    // numbers until row() is asked.
    const QList<JobItem*> taken = m_children.mid(first, last - first + 1);
    m_children.remove(first, last - first + 1);
    for (JobItem* item : taken)
        item->m_parent = nullptr;
    return taken;
}

void JobItem::renumberChildren() const
{
    for (int row = 0; row < m_children.size(); ++row)
        m_children.at(row)->m_row = row;
}

} // namespace Client09
