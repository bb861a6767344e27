#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace Client09 {

class JobItem;

// One row of the grouped jobs tree: a group row (a group key such as "Status:Alert", no job item)
// or a job row (a job item of the job model, not owned). A node owns its children, finds its group
// rows by key through a hash, and keeps its row number: asking it costs nothing until rows before
// it come or go, and then one pass over the parent's children. So taking many children out costs
// least from the last row up. Main thread.
class JobGroupNode
{
public:
    // A job row for the item.
    explicit JobGroupNode(JobItem* item);
    // A group row of a column's value: its key is the column name, ":" and the value.
    JobGroupNode(const QString& columnKey, const QString& value);
    ~JobGroupNode();

    JobGroupNode(const JobGroupNode&) = delete;
    JobGroupNode& operator=(const JobGroupNode&) = delete;

    JobItem* item() const { return m_item; }
    bool isGroup() const { return m_item == nullptr; }
    const QString& groupKey() const { return m_groupKey; }
    const QString& groupValue() const { return m_groupValue; }
    JobGroupNode* parent() const { return m_parent; }
    int row() const;
    // Parent steps up to the root (1 for a top-level row, 0 for the root).
    int depth() const;

    int childCount() const { return int(m_children.size()); }
    JobGroupNode* child(int row) const { return m_children.value(row); }
    // The child group row of the value, or null.
    JobGroupNode* group(const QString& value) const { return m_groups.value(value); }
    // Where a group row of the value goes among the children, which are group rows of one column in
    // key order (so in value order).
    int groupPosition(const QString& value) const;

    // Inserts the child at the row (a group row stays findable by its value).
    void insertChild(int row, JobGroupNode* child);
    // Takes the child at the row out (not deleting it).
    JobGroupNode* takeChild(int row);
    // Takes every child out (not deleting them).
    QList<JobGroupNode*> takeChildren();
    // For putting the children in another order: forgets them, while they keep this node as their
    // parent, until each is appended again by appendForgottenChild.
    void forgetChildren() { m_children.clear(); }
    void appendForgottenChild(JobGroupNode* child);

private:
    void renumber() const;

    QList<JobGroupNode*> m_children;
    QHash<QString, JobGroupNode*> m_groups;
    JobItem* m_item;
    JobGroupNode* m_parent = nullptr;
    QString m_groupKey;
    QString m_groupValue;
    mutable int m_row = 0;
};

} // namespace Client09
