#pragma once

#include "Client/JobsPane/JobFields.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class TransferedFile;
class TransferProgressor;

namespace Client09 {

class JobItem;

// The item-data roles of the job models.
enum JobRole {
    JobIdRole = Qt::UserRole,            // the job's id (any column)
    ColumnKeyRole = Qt::UserRole + 1,    // header: the untranslated column name
    JobSortRole = Qt::UserRole + 2,      // the column's sort value
    JobRecordRole = Qt::UserRole + 20    // a copy of the whole JobInfo09 (any column)
};

// Every job the jobs pane knows, one row each: the servers' jobs and the placeholders of local
// submissions. Flat (every job a child of the root), 23 columns, read-only for the views. The job
// controller merges arrived jobs into it; the jobs pane applies the engine's results and the user's
// actions. Jobs are found by id through an index kept in step with the rows.
//
// Every change of a record in place is reported twice: dataChanged over the row's columns, which
// lets sorting and filtering proxies move or drop it, and dataChangedInItem with the id, which the
// views and the grouping model follow. Rows that go together are removed in one bracket per run of
// neighbouring rows. Main thread only.
class JobModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit JobModel(QObject* parent = nullptr);
    ~JobModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The flags of every job row.
    static Qt::ItemFlags rowFlags();
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The untranslated column names and their titles, in column order.
    const QStringList& columnKeys() const { return m_columnKeys; }
    const QStringList& columnTitles() const { return m_columnTitles; }

    // Appends the records as new rows in one insertion; an empty list does nothing.
    void addJobs(const QList<JobInfo09>& jobs);
    // Removes a job's row and deletes the item; the former row, or -1 for an item that is not a job
    // of this model.
    int removeItem(JobItem* item);
    // Removes the jobs' rows, one bracket per run of neighbouring rows, and deletes the items.
    void removeItems(const QList<JobItem*>& items);
    // The first job with the id, or null.
    JobItem* findItem(const QString& id) const;
    // The job at the row, or null.
    JobItem* itemAt(int row) const;
    // Whether two rows have the same id.
    bool hasDuplicateIds() const { return m_unindexedDuplicates > 0; }

    // Reports jobs whose records were changed in place (see the class comment).
    void reportChanged(const QList<JobItem*>& items);

    // A placeholder whose upload the engine released: removes it when its upload has ended or still
    // waits for its connection, deleting the upload objects. False (and the row stays) otherwise,
    // and for an unknown id. A replacement that was not sent (refused, failed or cancelled) keeps
    // its row, which is Alert again, and the local copy; replacementNotSent tells of it.
    bool releaseTransferredJob(const QString& id);
    // Removes the jobs of the connections that are no longer enabled. Their uploads are stopped
    // first, so no transfer thread still reads an upload object when it is deleted.
    void removeJobsOfClosedConnections();
    // The owner's end: deletes the upload objects every job still holds, after stopping the
    // transfers of their connections in the same way, so none is left behind when the engine's
    // release never arrived. The rows stay, without a report: nothing shows them any more.
    void releaseUploadsAtEnd();
    // Alert jobs among the ids become Processing; every id found reports a change except those of
    // jobs being replaced, which are left alone.
    void markJobsProcessing(const QStringList& ids);
    // Jobs of these names that were marked Processing are Alert again (the server refused their
    // push); reported.
    void endProcessing(const QStringList& names);
    // An Alert job becomes Replacing with the upload and its progress (taken over, see
    // releaseTransferredJob); reported. False, and nothing taken over, when no job has the id or
    // the job is not Alert.
    bool markReplacing(const QString& id, TransferedFile* file, TransferProgressor* progressor = nullptr);

    // The engine's data for jobs, by id; ids without a job are skipped.
    void updateAdditionalData(const QMap<QString, JobFileInfo>& files);
    void updateMetadata(const QMap<QString, QString>& metadata);
    void updateHeavyInfo(const QString& id, const HeavyJobInfo09& heavyInfo);

signals:
    // A job's record changed in place.
    void dataChangedInItem(const QString& id);
    // A replacement of the job ended without being sent; the row and the local copy stay.
    void replacementNotSent(const QString& id, bool cancelled);

private:
    // The file type's icon, while the thumbnail manager is there.
    static QVariant fileTypeIcon(const JobInfo09& job);
    // The items that are jobs of this model.
    QList<JobItem*> jobsAmong(const QList<JobItem*>& items) const;
    JobItem* appendItem(const JobInfo09& job);
    // Applies each value to the job of its id and reports the jobs; ids without a job are skipped.
    template <typename Value>
    void updateJobs(const QMap<QString, Value>& values, void (JobItem::*apply)(const Value&));
    void indexItem(JobItem* item);
    void unindexItem(JobItem* item);
    // Removes rows first to last in one bracket.
    void removeRun(int first, int last);
    // Stops the transfers of the connections whose jobs among the items have uploads, then
    // deletes those uploads.
    void stopAndReleaseUploads(const QList<JobItem*>& items);

    std::unique_ptr<JobItem> m_root;
    QStringList m_columnKeys;
    QStringList m_columnTitles;
    QStringList m_columnToolTips;
    // The first item of each id; items whose id an earlier row already has are counted only.
    QHash<QString, JobItem*> m_index;
    int m_unindexedDuplicates = 0;
};

} // namespace Client09
