#pragma once

#include "Client/JobsPane/SharedJobRecord.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QList>
#include <QString>

class TransferedFile;
class TransferProgressor;

namespace Client09 {

class JobTextPool;

// One job of the job model: its record and its place in the model. The model is flat (every job
// is a child of the root item, and jobs have no children), but it answers as a tree, so items keep
// the tree's links. An item owns its children and, once attached, the upload objects of its record
// (see releaseTransfer). Main thread only.
class JobItem
{
public:
    // A new item takes the record by merge assignment into a default one, so it never takes a
    // thumbnail image.
    explicit JobItem(const JobInfo09& job, JobItem* parent = nullptr);
    ~JobItem();

    JobItem(const JobItem&) = delete;
    JobItem& operator=(const JobItem&) = delete;

    const JobInfo09& job() const { return *m_record; }
    // The record as others may share it: a change of the item leaves their copy as it was.
    const SharedJobRecord& sharedJob() const { return m_record; }

    // The tree. row() is the item's place in its parent (0 without one); it is kept, so asking it
    // costs nothing until rows before it are removed, and then one pass over the parent's children.
    JobItem* child(int row) const;
    int childCount() const { return int(m_children.size()); }
    int row() const;
    int indexOfChild(const JobItem* item) const;
    JobItem* parentItem() const { return m_parent; }
    // The first child whose record has the id; null when none has (a scan: the model keeps an index).
    JobItem* findChildById(const QString& id) const;
    int columnCount() const;

    bool isTransferring() const { return isSubmitting() || isReplacing(); }
    bool isSubmitting() const { return m_record->status == JobStatusSubmitting; }
    bool isReplacing() const { return m_record->status == JobStatusReplacing; }
    bool isAlert() const { return m_record->status == JobStatusAlert; }

    // An arrived record, merge-assigned over the item's one. Ignored while the job is being
    // replaced and its upload has not finished. True when the record changed.
    bool setJob(const JobInfo09& job);
    // Stamp, shadow flag, and pages and dimensions when they arrived; marks the heavy
    // information received. The thumbnail image stays with the thumbnail manager.
    void setHeavyInfo(const HeavyJobInfo09& heavyInfo);
    void setFileInfo(const JobFileInfo& fileInfo);
    void setMetadataXml(const QString& metadataXml);
    // The record's repeated texts become the pool's copies (see JobTextPool); the values stay.
    void shareTexts(JobTextPool& pool);
    // An Alert job becomes Replacing and takes the upload with its progress (which may be null); any
    // other status changes nothing. True when the record changed.
    bool markReplacing(TransferedFile* file, TransferProgressor* progressor = nullptr);
    // An Alert job becomes Processing until the server's next record of it; any other status
    // changes nothing.
    void markProcessing();
    // A job marked Processing whose push the server refused is Alert again; true when it was.
    bool endProcessing();
    // Deletes the upload objects of a Submitting or Replacing record and clears them from it.
    // With onlyWhenFinished, only an upload that has ended (sent or failed) or still waits for its
    // connection. False when nothing was deleted. Whoever calls it without onlyWhenFinished stops
    // the upload's transfers first: one still running keeps the upload until its thread has ended
    // (ClientLib09::deleteUpload).
    bool releaseTransfer(bool onlyWhenFinished);
    // A Replacing job whose upload did not go through is Alert again; any other status stays.
    void endReplacing();

    // The model's side of the tree.
    void appendChild(JobItem* item);
    // Takes the children of rows first to last out of the item (not deleting them).
    QList<JobItem*> takeChildren(int first, int last);

private:
    void renumberChildren() const;

    QList<JobItem*> m_children;
    SharedJobRecord m_record;
    JobItem* m_parent = nullptr;
    mutable int m_row = 0;
    bool m_markedProcessing = false;
};

} // namespace Client09
