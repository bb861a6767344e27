#pragma once

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Exceptions/GMemoryException.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>

class GTableIterator;

// What every GTable shares, whatever its element type: the counts and the live iterators that
// insertions and removals keep on the right element.
class GTableBase
{
public:
    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    bool isEmpty() const { return m_count == 0; }

    GTableBase(const GTableBase&) = delete;
    GTableBase& operator=(const GTableBase&) = delete;

protected:
    GTableBase() = default;
    ~GTableBase() = default;

    bool hasIterators() const { return m_iterators != nullptr; }
    void fixIteratorsAfterInsert(int index, int n);
    void fixIteratorsAfterRemove(int index, int n);
    // The table is going away: every walk ends at its next step.
    void invalidateIterators();
    // The position of a running walk that sits on an element, or -1 once none is left.
    int walkPosition(GTableIterator*& cursor) const;

    int m_capacity = 0;
    int m_count = 0;

private:
    friend class GTableIterator;
    GTableIterator* m_iterators = nullptr;
};

// A walk over a table that stays correct while the code it calls inserts or removes elements of
// the same table. Lives on the walker's stack for the duration of the walk.
class GTableIterator
{
public:
    enum Direction { Forward, Reverse };

    explicit GTableIterator(GTableBase& table, Direction direction = Forward);
    ~GTableIterator();

    GTableIterator(const GTableIterator&) = delete;
    GTableIterator& operator=(const GTableIterator&) = delete;

    // Steps to the next element; false when the walk is over.
    bool next();
    int index() const { return m_index; }

private:
    friend class GTableBase;
    enum State { OnElement = 0, Invalid = 1, Removed = 2 };

    GTableBase* m_table;
    bool m_reverse;
    int m_index;
    int m_state;
    GTableIterator* m_next;
};

// The foundation library's growable array, with storage from GAllocator. Elements are relocated
// with plain byte moves, so element types must tolerate that (bytes, integers, pointers, GBuffer
// and the library's other value types do).
template <class T>
class GTable : public GTableBase
{
    static_assert(alignof(T) <= GAllocatorCache::Granularity, "GAllocator blocks are 8-byte aligned");

public:
    GTable() = default;
    ~GTable();

    void SetCapacity(int n);
    // index is limited to 0..count.
    T& InsertAt(int index, const T& value);
    T& Append(const T& value) { return InsertAt(m_count, value); }
    // For integer tables: appends n values, in one move when nobody walks the table.
    void AppendMany(const T* values, int n);
    // Ignores an index outside 0..count-1.
    void RemoveAt(int index);
    void RemoveAll();
    // For tables of owned objects: deletes every object, the last first.
    void DeleteAll();
    // Tries the positions of running walks first: the element looked up is usually the one
    // being visited. -1 when the value is absent.
    int Find(const T& value) const;

    T& operator[](int index) { return m_data[index]; }
    const T& operator[](int index) const { return m_data[index]; }

private:
    static std::size_t bytesFor(int n) { return static_cast<std::size_t>(n) * sizeof(T); }
    static void* raw(T* p) { return static_cast<void*>(p); }

    T* m_data = nullptr;
};

template <class T>
GTable<T>::~GTable()
{
    if (m_capacity != 0) {
        RemoveAll();
        GAllocator::instance().deallocate(m_data, bytesFor(m_capacity));
    }
    invalidateIterators();
}

template <class T>
void GTable<T>::SetCapacity(int n)
{
    if (m_capacity >= n)
        return;
    if (static_cast<std::size_t>(n) > static_cast<std::size_t>(INT_MAX) / sizeof(T))
        throw GMemoryException();
    T* storage = static_cast<T*>(GAllocator::instance().allocate(bytesFor(n)));
    if (m_count > 0)
        std::memcpy(raw(storage), raw(m_data), bytesFor(m_count));
    if (m_capacity != 0)
        GAllocator::instance().deallocate(m_data, bytesFor(m_capacity));
    m_data = storage;
    m_capacity = n;
}

template <class T>
T& GTable<T>::InsertAt(int index, const T& value)
{
    index = std::clamp(index, 0, m_count);
    // Copy first: value may be an element of this table, which moves when it grows or shifts.
    alignas(T) unsigned char staged[sizeof(T)];
    T* copy = new (staged) T(value);
    if (m_count == m_capacity) {
        try {
            if (m_capacity > INT_MAX / 2)
                throw GMemoryException();
            SetCapacity(m_capacity <= 0 ? 2 : 2 * m_capacity);
        } catch (...) {
            copy->~T();
            throw;
        }
    }
    std::memmove(raw(m_data + index + 1), raw(m_data + index), bytesFor(m_count - index));
    std::memcpy(raw(m_data + index), staged, sizeof(T));
    ++m_count;
    fixIteratorsAfterInsert(index, 1);
    return m_data[index];
}

template <class T>
void GTable<T>::AppendMany(const T* values, int n)
{
    static_assert(std::is_integral<T>::value, "AppendMany is for integer tables");
    if (n <= 0)
        return;
    if (hasIterators()) {
        for (int i = 0; i < n; ++i)
            Append(values[i]);
        return;
    }
    if (static_cast<long long>(m_count) + n > m_capacity) {
        const long long wanted = std::max(2LL * m_capacity, static_cast<long long>(m_count) + n);
        if (wanted > INT_MAX)
            throw GMemoryException();
        SetCapacity(static_cast<int>(wanted));
    }
    std::memcpy(m_data + m_count, values, bytesFor(n));
    m_count += n;
}

template <class T>
void GTable<T>::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    m_data[index].~T();
    std::memmove(raw(m_data + index), raw(m_data + index + 1), bytesFor(m_count - index - 1));
    --m_count;
    fixIteratorsAfterRemove(index, 1);
}

template <class T>
void GTable<T>::RemoveAll()
{
    for (int i = m_count; i-- > 0;)
        m_data[i].~T();
    m_count = 0;
    if (hasIterators())
        fixIteratorsAfterRemove(0, 0);
}

template <class T>
void GTable<T>::DeleteAll()
{
    static_assert(std::is_pointer<T>::value, "DeleteAll is for tables of owned objects");
    while (m_count > 0) {
        delete m_data[m_count - 1];
        RemoveAt(m_count - 1);
    }
}

template <class T>
int GTable<T>::Find(const T& value) const
{
    GTableIterator* cursor = nullptr;
    for (int position = walkPosition(cursor); position != -1; position = walkPosition(cursor)) {
        if (m_data[position] == value)
            return position;
    }
    for (int i = 0; i < m_count; ++i) {
        if (m_data[i] == value)
            return i;
    }
    return -1;
}
