/*
 * Keeps iterators usable while their table changes. Each iterator links itself into a list headed
 * in the table and unlinks itself when destroyed; the table walks that list to shift stored
 * indexes after insertions and removals. An iterator starts just outside the end it walks from, so
 * next must be called before the first element is read.
 */
#include "Foundation/Core/GTable.h"

#include <algorithm>

GTableIterator::GTableIterator(GTableBase& table, Direction direction)
    : m_table(&table),
      m_reverse(direction == Reverse),
      m_index(direction == Reverse ? table.count() : -1),
      m_state(OnElement),
      m_next(table.m_iterators)
{
    table.m_iterators = this;
}

GTableIterator::~GTableIterator()
{
    if (m_state == Invalid)
        return; // the table is gone, and its list with it
    for (GTableIterator** link = &m_table->m_iterators; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            return;
        }
    }
}

bool GTableIterator::next()
{
    if (m_state == Invalid)
        return false;
    const int count = m_table->count();
    if (!m_reverse) {
        if (m_index + 1 >= count) {
            m_index = count;
            return false;
        }
        ++m_index;
    } else {
        // Emptying the table leaves indexes as they are; never step onto a position it lost.
        const int index = std::min(m_index, count) - 1;
        if (index < 0) {
            m_index = -1;
            return false;
        }
        m_index = index;
    }
    m_state = OnElement;
    return true;
}

void GTableBase::fixIteratorsAfterInsert(int index, int n)
{
    for (GTableIterator* it = m_iterators; it; it = it->m_next) {
        if (it->m_state == GTableIterator::OnElement) {
            // Inserting at the current element pushes it back, and the iterator follows: with 2
            // elements inserted at 3, index 3 becomes 5.
            if (index <= it->m_index)
                it->m_index += n;
        } else if (it->m_state == GTableIterator::Removed) {
            // Forward: sits just before the removed element; what is inserted there is skipped.
            if (!it->m_reverse ? index <= it->m_index + 1 : index < it->m_index)
                it->m_index += n;
        }
    }
}

void GTableBase::fixIteratorsAfterRemove(int index, int n)
{
    for (GTableIterator* it = m_iterators; it; it = it->m_next) {
        if (it->m_state == GTableIterator::Invalid)
            continue;
        if (it->m_index > index + n - 1) {
            it->m_index -= n;
        } else if (it->m_index >= index) {
            it->m_state = GTableIterator::Removed;
            // Parks the iterator so that the next step lands right. If element 4 goes, a forward
            // iterator waits at 3 and steps to the new 4; a reverse one waits at 4 and steps to 3.
            it->m_index = it->m_reverse ? index : index - 1;
        }
    }
}

void GTableBase::invalidateIterators()
{
    for (GTableIterator* it = m_iterators; it; it = it->m_next) {
        it->m_index = -1;
        it->m_state = GTableIterator::Invalid;
    }
    m_iterators = nullptr;
}

int GTableBase::walkPosition(GTableIterator*& cursor) const
{
    // A null cursor starts the walk. Passing the cursor back continues behind the last iterator
    // reported, until -1 comes with a null cursor.
    for (cursor = cursor ? cursor->m_next : m_iterators; cursor; cursor = cursor->m_next) {
        if (cursor->m_state == GTableIterator::OnElement && cursor->m_index >= 0
            && cursor->m_index < m_count)
            return cursor->m_index;
    }
    return -1;
}
