/*
 * Mirrors the top-level rows of the job model as a tree of JobGroupNode rows, whose pointers the
 * indexes carry. build() makes the tree whole, in the constructor or inside a model reset. After
 * that it changes piecemeal: arriving rows go through placeLeaves, departing ones through
 * detachAll, and changed jobs wait in m_pending until applyPendingChanges uses both. m_leaves,
 * which leads from a source item to its job row, and m_idOrder outlive the tree when only the
 * grouping columns change.
 */
#include "Client/JobsPane/JobsGroupModel.h"

#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobGroupNode.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsBaseHeader.h"

#include <QMetaObject>
#include <QSettings>

#include <algorithm>

namespace Client09 {

namespace {

// The column's text, but empty for an unknown file type (the table shows "undefined").
QString columnGroupValue(int column, const JobInfo09& job)
{
    if (column == TypeColumn && isUnknownFileType(job.fileInfo.fileType))
        return QString();
    return jobDisplayValue(job, column).toString();
}

} // namespace

JobsGroupModel::JobsGroupModel(JobModel* source, QObject* parent)
    : QAbstractItemModel(parent)
    , m_source(source)
    , m_root(std::make_unique<JobGroupNode>(nullptr))
{
    connect(source, &QAbstractItemModel::rowsInserted, this, &JobsGroupModel::RowsInsertedInSource);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &JobsGroupModel::RowsRemovedInSource);
    // The job model reports every change twice; the id is the cheaper of the two to follow.
    connect(source, &JobModel::dataChangedInItem, this, &JobsGroupModel::DataChangedInSourceItem);
    // After a reset every job is new, so the job rows go too.
    connect(source, &QAbstractItemModel::modelReset, this, [this] { regroup(false); });
    loadGroupColumns();
    build();
}

JobsGroupModel::~JobsGroupModel() = default;

void JobsGroupModel::loadGroupColumns()
{
    m_groupColumns.clear();
    m_groupColumnNumbers.clear();
    // Both lists are filled together in column order, so position n in each describes level n.
    // With columns 2 and 5 stored as grouped, level 0 splits by column 2 and level 1 by column 5.
    const QSettings settings;
    const QStringList keys = jobColumnKeys();
    for (int column = 0; column < keys.size(); ++column) {
        if (settings.value(JobsBaseHeader::groupColumnKey(keys.at(column)), false).toBool()) {
            m_groupColumns << keys.at(column);
            m_groupColumnNumbers << column;
        }
    }
}

QString JobsGroupModel::groupValue(const QString& columnKey, const JobInfo09& job)
{
    const int column = int(jobColumnKeys().indexOf(columnKey));
    return column < 0 ? QString() : columnGroupValue(column, job);
}

JobsGroupModel::GroupValues JobsGroupModel::groupValuesOf(const JobInfo09& job) const
{
    GroupValues values;
    for (int column : m_groupColumnNumbers)
        values.append(columnGroupValue(column, job));
    return values;
}

// Climbs from the leaf's parent, comparing the last value first. For the values {A, B} the parent
// must hold B, the next one up A, and the one above that must be the root.
bool JobsGroupModel::stands(const JobGroupNode* leaf, const GroupValues& values) const
{
    const JobGroupNode* group = leaf->parent();
    for (int level = int(values.size()) - 1; level >= 0; --level) {
        if (!group || group->groupValue() != values.at(level))
            return false;
        group = group->parent();
    }
    return group == m_root.get();
}

QModelIndex JobsGroupModel::indexOf(JobGroupNode* node) const
{
    // The root stands behind the invalid index, here as in nodeOf().
    if (!node || node == m_root.get())
        return QModelIndex();
    return createIndex(node->row(), 0, node);
}

JobGroupNode* JobsGroupModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<JobGroupNode*>(index.internalPointer()) : m_root.get();
}

// Walks down from the root, one value per level. A new group row is announced while it is still
// empty, ahead of its children. With announce false the caller must be in a model reset or the
// constructor, as build() is.
JobGroupNode* JobsGroupModel::groupFor(const GroupValues& values, bool announce)
{
    JobGroupNode* node = m_root.get();
    for (int level = 0; level < values.size(); ++level) {
        const QString& value = values.at(level);
        JobGroupNode* group = node->group(value);
        if (!group) {
            const int row = node->groupPosition(value);
            if (announce)
                beginInsertRows(indexOf(node), row, row);
            group = new JobGroupNode(m_groupColumns.at(level), value);
            node->insertChild(row, group);
            if (announce)
                endInsertRows();
        }
        node = group;
    }
    return node;
}

// The first pass makes all the group rows, so the parent indexes taken in the second are final.
// The parents list keeps the order of first arrival, which the hash does not. A parent with 4 rows
// that gets 3 leaves announces rows 4 to 6.
void JobsGroupModel::placeLeaves(const QList<Placement>& placements)
{
    QList<JobGroupNode*> parents;
    QHash<JobGroupNode*, QList<JobGroupNode*>> arrivals;
    for (const auto& [leaf, values] : placements) {
        JobGroupNode* parent = groupFor(values, true);
        QList<JobGroupNode*>& coming = arrivals[parent];
        if (coming.isEmpty())
            parents << parent;
        coming << leaf;
    }
    for (JobGroupNode* parent : parents) {
        const QList<JobGroupNode*>& coming = arrivals.value(parent);
        const int first = parent->childCount();
        beginInsertRows(indexOf(parent), first, first + int(coming.size()) - 1);
        for (JobGroupNode* leaf : coming)
            parent->insertChild(parent->childCount(), leaf);
        endInsertRows();
    }
}

// Climbs while a removal leaves the parent empty, and stops at the root or at a group that still
// has children. A job row that is taken out is not deleted here: the caller places it again or
// deletes it.
void JobsGroupModel::detach(JobGroupNode* node)
{
    JobGroupNode* parent = node->parent();
    while (parent) {
        beginRemoveRows(indexOf(parent), node->row(), node->row());
        parent->takeChild(node->row());
        endRemoveRows();
        // Freed only after endRemoveRows, since indexes carry the pointer until then.
        if (node->isGroup())
            delete node;
        if (parent == m_root.get() || parent->childCount() > 0)
            return;
        node = parent;
        parent = node->parent();
    }
}

void JobsGroupModel::detachAll(QList<JobGroupNode*> leaves)
{
    // From the last row up, so the rows still to go keep their numbers.
    std::sort(leaves.begin(), leaves.end(),
        [](const JobGroupNode* left, const JobGroupNode* right) { return left->row() > right->row(); });
    for (JobGroupNode* leaf : std::as_const(leaves))
        detach(leaf);
}

// Expects an empty root and the grouping columns already loaded. Settling comes first because it
// also makes job rows that m_leaves lacks, and closes the gaps, whose null leaves the last loop
// could not use.
void JobsGroupModel::build()
{
    settleIdOrder();
    // An order that does not hold every job is read anew rather than trusted.
    if (m_idOrder.size() != m_source->rowCount()) {
        m_idOrderKnown = false;
        settleIdOrder();
    }
    // The records are read in row order, close to the order they were made in, and only then are
    // the job rows put in id order under their group rows.
    for (int row = 0; row < m_source->rowCount(); ++row) {
        JobItem* item = m_source->itemAt(row);
        JobGroupNode* parent = groupFor(groupValuesOf(item->job()), false);
        parent->insertChild(parent->childCount(), m_leaves.value(item));
    }
    // The group rows drop their lists, but the leaves keep their parent pointers, by which the
    // loop below finds each one's group. As that loop runs in id order, no group needs a sort of
    // its own.
    forgetJobRows(m_root.get(), int(m_groupColumnNumbers.size()));
    for (const IdEntry& entry : std::as_const(m_idOrder))
        entry.leaf->parent()->appendForgottenChild(entry.leaf);
}

// Counts down to the rows that hold jobs: with two grouping columns the root gets 2, its groups 1
// and theirs 0. Without grouping columns the root itself forgets its rows.
void JobsGroupModel::forgetJobRows(JobGroupNode* node, int levels)
{
    if (levels == 0) {
        node->forgetChildren();
        return;
    }
    for (int row = 0; row < node->childCount(); ++row)
        forgetJobRows(node->child(row), levels - 1);
}

// The released job rows stay reachable through m_leaves, from which build() places them in the new
// tree.
void JobsGroupModel::releaseLeaves(JobGroupNode* node)
{
    const QList<JobGroupNode*> children = node->takeChildren();
    for (JobGroupNode* child : children) {
        if (child->isGroup()) {
            releaseLeaves(child);
            delete child;
        }
    }
}

// Leaves m_idOrder sorted and without gaps, and m_arrivedIds empty. When the order was known, only
// the arrivals need sorting.
void JobsGroupModel::settleIdOrder()
{
    const auto byId = [](const IdEntry& left, const IdEntry& right) { return left.id < right.id; };
    if (!m_idOrderKnown) {
        // The ids are read once, out of the records; jobs without a row get one.
        m_idOrder.clear();
        m_arrivedIds.clear();
        m_idOrderGaps = 0;
        m_idOrder.reserve(m_source->rowCount());
        m_leaves.reserve(m_source->rowCount());
        for (int row = 0; row < m_source->rowCount(); ++row) {
            JobItem* item = m_source->itemAt(row);
            JobGroupNode*& leaf = m_leaves[item];
            if (!leaf)
                leaf = new JobGroupNode(item);
            m_idOrder.append({item->job().id, leaf});
        }
        std::stable_sort(m_idOrder.begin(), m_idOrder.end(), byId);
        m_idOrderKnown = true;
        return;
    }
    if (m_idOrderGaps > 0) {
        m_idOrder.removeIf([](const IdEntry& entry) { return entry.leaf == nullptr; });
        m_idOrderGaps = 0;
    }
    if (m_arrivedIds.isEmpty())
        return;
    // The arrivals have later rows than every job in the order, so on equal ids they go after.
    std::stable_sort(m_arrivedIds.begin(), m_arrivedIds.end(), byId);
    QList<IdEntry> merged;
    merged.reserve(m_idOrder.size() + m_arrivedIds.size());
    // On equal ids std::merge takes from the first range first: A, C merged with the arrivals B, C
    // gives A, B, C, C, the arrived C last.
    std::merge(std::make_move_iterator(m_idOrder.begin()), std::make_move_iterator(m_idOrder.end()),
        std::make_move_iterator(m_arrivedIds.begin()), std::make_move_iterator(m_arrivedIds.end()),
        std::back_inserter(merged), byId);
    m_idOrder.swap(merged);
    m_arrivedIds.clear();
}

// A gap keeps its id, so the list stays sorted for this binary search. Jobs can share an id, so
// the entries with that id are walked until the one with this very leaf. The leaf's item must
// still exist, because its id is read here.
bool JobsGroupModel::dropFromIdOrder(const JobGroupNode* leaf)
{
    const QString& id = leaf->item()->job().id;
    auto entry = std::lower_bound(m_idOrder.begin(), m_idOrder.end(), id,
        [](const IdEntry& left, const QString& wanted) { return left.id < wanted; });
    for (; entry != m_idOrder.end() && entry->id == id; ++entry) {
        if (entry->leaf == leaf) {
            entry->leaf = nullptr;
            ++m_idOrderGaps;
            return true;
        }
    }
    return false;
}

void JobsGroupModel::ReGroupItems()
{
    regroup(true);
}

// Queued changes are dropped because build() reads every job's present values anyway. Kept job
// rows have to leave the old tree before its root is replaced; otherwise settleIdOrder makes new
// ones for all jobs.
void JobsGroupModel::regroup(bool keepJobRows)
{
    beginResetModel();
    m_pending.clear();
    if (keepJobRows) {
        releaseLeaves(m_root.get());
    } else {
        m_leaves.clear();
        m_idOrderKnown = false;
    }
    m_root = std::make_unique<JobGroupNode>(nullptr);
    loadGroupColumns();
    build();
    endResetModel();
}

// A new job goes after those already in its group; id order returns with the next build(). While
// the order is unknown its id is not noted, as settling will then read all rows.
void JobsGroupModel::RowsInsertedInSource(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    QList<Placement> placements;
    for (int row = first; row <= last; ++row) {
        JobItem* item = m_source->itemAt(row);
        if (!item)
            continue;
        auto* leaf = new JobGroupNode(item);
        m_leaves.insert(item, leaf);
        if (m_idOrderKnown)
            m_arrivedIds.append({item->job().id, leaf});
        placements.append({leaf, groupValuesOf(item->job())});
    }
    placeLeaves(placements);
}

// Needs the source rows still in place, as the items lead to the leaves and their ids. The leaves
// are detached, which tells the views, before they are deleted.
void JobsGroupModel::RowsRemovedInSource(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    // Arrivals still waiting are placed first, so every job that goes is found in the order.
    if (m_idOrderKnown && !m_arrivedIds.isEmpty())
        settleIdOrder();
    QList<JobGroupNode*> leaves;
    for (int row = first; row <= last; ++row) {
        if (JobGroupNode* leaf = m_leaves.take(m_source->itemAt(row))) {
            // An order that lacks the job is marked unknown, so the next settling clears it and
            // reads it again.
            if (m_idOrderKnown && !dropFromIdOrder(leaf))
                m_idOrderKnown = false;
            m_pending.remove(leaf->item());
            leaves << leaf;
        }
    }
    // Gaps are closed once they are half the order, so the order never holds much more than the jobs.
    if (m_idOrderKnown && m_idOrderGaps > m_idOrder.size() / 2)
        settleIdOrder();
    detachAll(leaves);
    qDeleteAll(leaves);
}

void JobsGroupModel::DataChangedInSource(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (topLeft.parent().isValid())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        queueChange(m_source->itemAt(row));
}

void JobsGroupModel::DataChangedInSourceItem(const QString& id)
{
    queueChange(m_source->findItem(id));
}

JobGroupNode* JobsGroupModel::leafOf(const QString& jobId) const
{
    return m_leaves.value(m_source->findItem(jobId));
}

// A job that changes several times is held once, as m_pending is a set, and the flag lets one
// queued call serve all changes. An item without a job row is ignored.
void JobsGroupModel::queueChange(const JobItem* item)
{
    if (!m_leaves.contains(item))
        return;
    m_pending.insert(item);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &JobsGroupModel::applyPendingChanges, Qt::QueuedConnection);
    }
}

void JobsGroupModel::applyPendingChanges()
{
    // Reset before the work, so a change that comes in during it queues another pass. After a
    // direct call the queued one still arrives, and finds nothing or what has gathered since.
    m_flushQueued = false;
    if (m_pending.isEmpty())
        return;
    QList<Placement> moving;
    QList<JobGroupNode*> leaving;
    QList<JobGroupNode*> staying;
    // Sized once: a growing list of placements would copy them again and again.
    moving.reserve(m_pending.size());
    leaving.reserve(m_pending.size());
    staying.reserve(m_pending.size());
    for (const JobItem* item : std::as_const(m_pending)) {
        JobGroupNode* leaf = m_leaves.value(item);
        if (!leaf)
            continue;
        GroupValues values = groupValuesOf(item->job());
        if (stands(leaf, values)) {
            staying << leaf;
        } else {
            moving.append({leaf, std::move(values)});
            leaving << leaf;
        }
    }
    m_pending.clear();
    // In the job model's order, so a batch lands in the same order whatever the order of changes.
    std::sort(moving.begin(), moving.end(), [](const Placement& left, const Placement& right) {
        return left.leaf->item()->row() < right.leaf->item()->row();
    });
    // All leave before any is placed. A group emptied by this batch is removed even if another job
    // of the batch moves into it, and is then inserted anew.
    detachAll(leaving);
    placeLeaves(moving);

    // The jobs that stayed: one report per group, over the rows between its first and last change.
    QHash<JobGroupNode*, QPair<int, int>> spans;
    // Read after the moves, so the row numbers are final. A group with a staying job was not
    // emptied, so its pointer still holds. Changes at rows 2, 7 and 4 of a group give one report
    // for rows 2 to 7.
    for (const JobGroupNode* leaf : staying) {
        auto span = spans.find(leaf->parent());
        if (span == spans.end())
            spans.insert(leaf->parent(), {leaf->row(), leaf->row()});
        else
            *span = {std::min(span->first, leaf->row()), std::max(span->second, leaf->row())};
    }
    for (auto span = spans.cbegin(); span != spans.cend(); ++span) {
        const QModelIndex parent = indexOf(span.key());
        emit dataChanged(index(span->first, 0, parent), index(span->second, JobColumnCount - 1, parent));
    }
}

int JobsGroupModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children, as is usual in Qt's tree models; index() follows the same rule.
    if (parent.column() > 0)
        return 0;
    return nodeOf(parent)->childCount();
}

int JobsGroupModel::columnCount(const QModelIndex&) const
{
    return JobColumnCount;
}

QModelIndex JobsGroupModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= JobColumnCount || parent.column() > 0)
        return QModelIndex();
    JobGroupNode* child = nodeOf(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex JobsGroupModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    // A top-level row's parent is the root, which indexOf() turns into the invalid index.
    return indexOf(nodeOf(index)->parent());
}

Qt::ItemFlags JobsGroupModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant JobsGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}

QVariant JobsGroupModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const JobGroupNode* node = nodeOf(index);
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(jobFields().at(size_t(index.column())).alignment | Qt::AlignVCenter);
    case GroupKeyRole:
        return node->groupKey();
    case GroupDepthRole:
        return node->depth();
    default:
        break;
    }
    if (node->isGroup())
        return role == Qt::DisplayRole || role == JobSortRole ? QVariant(QString()) : QVariant();
    // A job row answers what the job model answers for its item.
    return m_source->index(node->item()->row(), index.column()).data(role);
}

} // namespace Client09
