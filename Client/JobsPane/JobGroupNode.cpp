/*
 * Keeps a node's child list, its hash of group rows by value and the children's kept row numbers
 * working together. Inserting or taking a child does not correct the numbers of the rows after it;
 * row() notices a stale number and has the parent renumber its children.
 */
#include "Client/JobsPane/JobGroupNode.h"

#include <algorithm>

namespace Client09 {

JobGroupNode::JobGroupNode(JobItem* item)
    : m_item(item)
{
}

JobGroupNode::JobGroupNode(const QString& columnKey, const QString& value)
    : m_item(nullptr)
    , m_groupKey(columnKey + QLatin1Char(':') + value)
    , m_groupValue(value)
{
}

JobGroupNode::~JobGroupNode()
{
    qDeleteAll(m_children);
}

int JobGroupNode::row() const
{
    // value() answers null past the end of the list, so a number left too high by removals is
    // caught here as well.
    if (m_parent && m_parent->m_children.value(m_row) != this)
        m_parent->renumber();
    return m_row;
}

int JobGroupNode::depth() const
{
    int steps = 0;
    for (const JobGroupNode* node = m_parent; node; node = node->m_parent)
        ++steps;
    return steps;
}

int JobGroupNode::groupPosition(const QString& value) const
{
    // With children A and C, B gives 1, C gives 1 (its own place) and D gives 2, the end.
    const auto position = std::lower_bound(m_children.cbegin(), m_children.cend(), value,
        [](const JobGroupNode* child, const QString& wanted) { return child->m_groupValue < wanted; });
    return int(position - m_children.cbegin());
}

void JobGroupNode::insertChild(int row, JobGroupNode* child)
{
    child->m_parent = this;
    child->m_row = row;
    m_children.insert(row, child);
    if (child->isGroup())
        m_groups.insert(child->m_groupValue, child);
}

JobGroupNode* JobGroupNode::takeChild(int row)
{
    JobGroupNode* child = m_children.takeAt(row);
    if (child->isGroup())
        m_groups.remove(child->m_groupValue);
    child->m_parent = nullptr;
    return child;
}

void JobGroupNode::appendForgottenChild(JobGroupNode* child)
{
    // The hash needs no entry here, because forgetChildren clears the list only.
    child->m_row = int(m_children.size());
    m_children.append(child);
}

QList<JobGroupNode*> JobGroupNode::takeChildren()
{
    QList<JobGroupNode*> children;
    children.swap(m_children);
    m_groups.clear();
    for (JobGroupNode* child : children)
        child->m_parent = nullptr;
    return children;
}

void JobGroupNode::renumber() const
{
    for (int i = 0; i < m_children.size(); ++i)
        m_children.at(i)->m_row = i;
}

} // namespace Client09
