#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>

class JobInfo09;

namespace Client09 {

class JobGroupNode;
class JobItem;
class JobModel;

// The roles of the grouped model beyond those of the job model.
enum JobGroupRole {
    GroupKeyRole = Qt::UserRole + 30,    // a group row's key ("Status:Alert"); empty for a job row
    GroupDepthRole = Qt::UserRole + 40   // parent steps up to the root (1 for a top-level row)
};

// The jobs of the job model as a tree grouped by the columns chosen in the grouped view's header
// (the settings "JobsPane/ShownColumnGroup/<column>"): one level of group rows per column, in
// column order, group rows in ascending key order, jobs in the order they came under the last
// level. Without grouping columns the jobs are the root's rows. An emptied group row goes at once.
//
// Every structural change is announced as rows inserted or removed (a job that changes group is
// removed from the old one and inserted into the new one), so views and proxies never see rows come
// or go unannounced; a regrouping is a model reset. Changes of jobs in place are gathered until
// control returns to the event loop and then cost one regrouping pass: jobs that change group move,
// the others are reported with one dataChanged per group. Job rows answer the job model's data.
// Main thread.
class JobsGroupModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Follows the source's rows and its dataChangedInItem; existing rows are grouped at once.
    explicit JobsGroupModel(JobModel* source, QObject* parent = nullptr);
    ~JobsGroupModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& groupColumns() const { return m_groupColumns; }
    // The value a job has in a column for grouping: the column's text, but empty for an unknown
    // file type; empty for a name that is no column.
    static QString groupValue(const QString& columnKey, const JobInfo09& job);
    // The job row of the job model's job with the id, or null.
    JobGroupNode* leafOf(const QString& jobId) const;
    // Places the changes gathered so far now rather than when control returns to the event loop.
    void applyPendingChanges();

public slots:
    void RowsInsertedInSource(const QModelIndex& parent, int first, int last);
    // Connected to the source's rowsAboutToBeRemoved: the items still exist.
    void RowsRemovedInSource(const QModelIndex& parent, int first, int last);
    void DataChangedInSource(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void DataChangedInSourceItem(const QString& id);
    // Reads the grouping columns again and builds the tree anew.
    void ReGroupItems();

private:
    void loadGroupColumns();
    QModelIndex indexOf(JobGroupNode* node) const;
    JobGroupNode* nodeOf(const QModelIndex& index) const;
    // The job's group values, from the top level down.
    using GroupValues = QVarLengthArray<QString, 4>;
    GroupValues groupValuesOf(const JobInfo09& job) const;
    // Whether the job row stands under the group rows of the values.
    bool stands(const JobGroupNode* leaf, const GroupValues& values) const;
    // The group row at the end of the path, creating what is missing (announced if asked).
    JobGroupNode* groupFor(const GroupValues& values, bool announce);
    // Appends the leaves under the group rows their jobs select, one insertion per parent.
    struct Placement
    {
        JobGroupNode* leaf;
        GroupValues values;
    };
    void placeLeaves(const QList<Placement>& placements);
    // Takes the node out of the tree (announced) and then every group row this empties.
    void detach(JobGroupNode* node);
    // Detaches the leaves, each announced.
    void detachAll(QList<JobGroupNode*> leaves);
    void queueChange(const JobItem* item);
    // Places every job row under the group rows its job selects, in id order.
    void build();
    // Has the group rows `levels` below the node forget their job rows (see JobGroupNode).
    void forgetJobRows(JobGroupNode* node, int levels);
    // Takes the job rows out of the node's subtree and deletes its group rows; the job rows stay.
    void releaseLeaves(JobGroupNode* node);
    // A model reset that builds the tree anew, keeping the job rows unless the source was reset.
    void regroup(bool keepJobRows);
    // Brings m_idOrder up to date: the arrived jobs merged in and the gaps closed, or, when the order
    // is not known, every job's id read and sorted.
    void settleIdOrder();
    // Leaves a gap where the job row stood in m_idOrder; false when it was not found there.
    bool dropFromIdOrder(const JobGroupNode* leaf);

    QStringList m_groupColumns;
    QList<int> m_groupColumnNumbers;
    // The job rows by the job model's items (two rows of one id stay apart).
    QHash<const JobItem*, JobGroupNode*> m_leaves;
    QSet<const JobItem*> m_pending;
    // The job rows in ascending order of their jobs' ids, equal ids in row order, kept across
    // regroupings so that a regrouping sorts only the jobs that arrived since the last one (the job
    // model only appends rows, and a job keeps its id). A job that goes leaves a gap (a null leaf)
    // until the next settling; jobs that arrive wait in m_arrivedIds, in row order.
    struct IdEntry
    {
        QString id;
        JobGroupNode* leaf;
    };
    QList<IdEntry> m_idOrder;
    QList<IdEntry> m_arrivedIds;
    qsizetype m_idOrderGaps = 0;
    bool m_idOrderKnown = false;
    bool m_flushQueued = false;
    JobModel* m_source;
    std::unique_ptr<JobGroupNode> m_root;
};

} // namespace Client09
