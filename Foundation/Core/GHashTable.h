#pragma once

#include "Foundation/Core/GAllocator.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

// Hashes of the key types the tables are instantiated for; other key types provide their own
// gHash next to the type.
inline std::uint32_t gHash(std::int32_t key)
{
    return static_cast<std::uint32_t>(key);
}

// The first capacity of the table's prime list that is not below wanted (7 at least).
int gHashTableCapacityFor(int wanted);

// A byte hash in which every byte moves every bit of the result, so that keys which differ in a few
// bytes (names numbered in order) land far apart, as linear probing needs. Independent of the
// machine's byte order.
std::uint32_t gSpreadHash(const char* bytes, std::size_t length);

// The hash a table takes unless told otherwise: gHash of its key type.
struct GKeyHash
{
    template <class K>
    std::uint32_t operator()(const K& key) const
    {
        return gHash(key);
    }
};

// Open-addressing hash table with prime capacities. Every home slot counts the entries whose home
// it is, so a failed lookup stops once it has seen them all. Grows when three quarters full;
// entries are never removed one by one. Keys and values are relocated with byte moves when the
// table grows, as in GTable. H gives a key's hash (home = hash modulo capacity).
template <class K, class V, class H = GKeyHash>
class GHashTable
{
    static_assert(alignof(K) <= GAllocatorCache::Granularity && alignof(V) <= GAllocatorCache::Granularity,
                  "GAllocator blocks are 8-byte aligned");

public:
    explicit GHashTable(int expected = 0);
    // The copy keeps the source's capacity and slot layout.
    GHashTable(const GHashTable& other);
    ~GHashTable();

    GHashTable& operator=(const GHashTable&) = delete;

    static int capacityFor(int wanted) { return gHashTableCapacityFor(wanted); }

    // 0 or more when the key is present (then at position); otherwise the complement of its home
    // slot, with position set to the slot where it would be inserted.
    int lookup(const K& key, int& position) const;
    // As lookup, answering -1 when the key is absent.
    int find(const K& key, int& position) const;
    // Replaces the value of a present key.
    void insert(const K& key, const V& value);
    void clearSlots();
    // Destroys every entry; the storage stays.
    void destroyAll();
    void swap(GHashTable& other)
    {
        std::swap(m_slots, other.m_slots);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_count, other.m_count);
    }

    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    bool isUsed(int slot) const { return (m_slots[slot].word & UsedFlag) != 0; }
    int homeCount(int slot) const { return static_cast<int>(m_slots[slot].word & HomeCountMask); }
    const K& keyAt(int slot) const { return *keyOf(m_slots[slot]); }
    V& valueAt(int slot) { return *valueOf(m_slots[slot]); }
    const V& valueAt(int slot) const { return *valueOf(m_slots[slot]); }

    // Visits the entries in slot order with (key, value).
    template <class Visit>
    void forEach(Visit visit);
    template <class Visit>
    void forEach(Visit visit) const;

private:
    static constexpr std::uint32_t UsedFlag = 0x80000000u;
    static constexpr std::uint32_t HomeCountMask = 0x7fffffffu;

    struct Slot
    {
        alignas(K) unsigned char key[sizeof(K)];
        alignas(V) unsigned char value[sizeof(V)];
        std::uint32_t word;
    };

    static K* keyOf(Slot& slot) { return std::launder(reinterpret_cast<K*>(slot.key)); }
    static const K* keyOf(const Slot& slot) { return std::launder(reinterpret_cast<const K*>(slot.key)); }
    static V* valueOf(Slot& slot) { return std::launder(reinterpret_cast<V*>(slot.value)); }
    static const V* valueOf(const Slot& slot) { return std::launder(reinterpret_cast<const V*>(slot.value)); }
    static int homeOf(const K& key, int capacity)
    {
        return static_cast<int>(H()(key) % static_cast<std::uint32_t>(capacity));
    }
    static int probe(const Slot* table, int capacity, const K& key, int& position);
    static Slot* takeSlots(int capacity);
    void grow();

    Slot* m_slots;
    int m_capacity;
    int m_count;
};

template <class K, class V, class H>
GHashTable<K, V, H>::GHashTable(int expected)
    : m_slots(nullptr), m_capacity(capacityFor(expected)), m_count(0)
{
    m_slots = takeSlots(m_capacity);
    clearSlots();
}

template <class K, class V, class H>
GHashTable<K, V, H>::GHashTable(const GHashTable& other)
    : m_slots(takeSlots(other.m_capacity)), m_capacity(other.m_capacity), m_count(0)
{
    clearSlots();
    try {
        for (int i = 0; i < m_capacity; ++i) {
            const Slot& source = other.m_slots[i];
            Slot& target = m_slots[i];
            if (source.word & UsedFlag) {
                new (target.key) K(*keyOf(source));
                try {
                    new (target.value) V(*valueOf(source));
                } catch (...) {
                    keyOf(target)->~K();
                    throw;
                }
            }
            target.word = source.word;
        }
    } catch (...) {
        destroyAll();
        GAllocator::instance().deallocate(m_slots, sizeof(Slot) * static_cast<std::size_t>(m_capacity));
        throw;
    }
    m_count = other.m_count;
}

template <class K, class V, class H>
GHashTable<K, V, H>::~GHashTable()
{
    destroyAll();
    GAllocator::instance().deallocate(m_slots, sizeof(Slot) * static_cast<std::size_t>(m_capacity));
}

template <class K, class V, class H>
typename GHashTable<K, V, H>::Slot* GHashTable<K, V, H>::takeSlots(int capacity)
{
    return static_cast<Slot*>(GAllocator::instance().allocate(sizeof(Slot) * static_cast<std::size_t>(capacity)));
}

template <class K, class V, class H>
int GHashTable<K, V, H>::probe(const Slot* table, int capacity, const K& key, int& position)
{
    const int home = homeOf(key, capacity);
    const int chain = static_cast<int>(table[home].word & HomeCountMask);
    int firstFree = -1;
    int seen = 0;
    int p = home;
    if (table[home].word & UsedFlag) {
        if (*keyOf(table[home]) == key) {
            position = home;
            return home;
        }
        if (homeOf(*keyOf(table[home]), capacity) == home)
            ++seen;
    } else {
        firstFree = home;
    }
    while (seen < chain) {
        p = (p + 1) % capacity;
        if (table[p].word & UsedFlag) {
            if (homeOf(*keyOf(table[p]), capacity) == home) {
                ++seen;
                if (*keyOf(table[p]) == key) {
                    position = p;
                    return p;
                }
            }
        } else if (firstFree < 0) {
            firstFree = p;
        }
    }
    while (firstFree < 0) {
        p = (p + 1) % capacity;
        if (!(table[p].word & UsedFlag))
            firstFree = p;
    }
    position = firstFree;
    return ~home;
}

template <class K, class V, class H>
int GHashTable<K, V, H>::lookup(const K& key, int& position) const
{
    return probe(m_slots, m_capacity, key, position);
}

template <class K, class V, class H>
int GHashTable<K, V, H>::find(const K& key, int& position) const
{
    return lookup(key, position) >= 0 ? position : -1;
}

template <class K, class V, class H>
void GHashTable<K, V, H>::insert(const K& key, const V& value)
{
    int position;
    const int found = lookup(key, position);
    if (found >= 0) {
        *valueOf(m_slots[position]) = value;
        return;
    }
    Slot& slot = m_slots[position];
    new (slot.key) K(key);
    try {
        new (slot.value) V(value);
    } catch (...) {
        keyOf(slot)->~K();
        throw;
    }
    ++m_slots[~found].word;
    slot.word |= UsedFlag;
    ++m_count;
    if (m_count >= m_capacity * 3 / 4)
        grow();
}

template <class K, class V, class H>
void GHashTable<K, V, H>::clearSlots()
{
    for (int i = 0; i < m_capacity; ++i)
        m_slots[i].word = 0;
    m_count = 0;
}

template <class K, class V, class H>
void GHashTable<K, V, H>::destroyAll()
{
    for (int i = 0; i < m_capacity; ++i) {
        if (m_slots[i].word & UsedFlag) {
            keyOf(m_slots[i])->~K();
            valueOf(m_slots[i])->~V();
        }
    }
    clearSlots();
}

template <class K, class V, class H>
template <class Visit>
void GHashTable<K, V, H>::forEach(Visit visit)
{
    for (int i = 0; i < m_capacity; ++i) {
        if (m_slots[i].word & UsedFlag)
            visit(*keyOf(m_slots[i]), *valueOf(m_slots[i]));
    }
}

template <class K, class V, class H>
template <class Visit>
void GHashTable<K, V, H>::forEach(Visit visit) const
{
    for (int i = 0; i < m_capacity; ++i) {
        if (m_slots[i].word & UsedFlag)
            visit(*keyOf(m_slots[i]), static_cast<const V&>(*valueOf(m_slots[i])));
    }
}

template <class K, class V, class H>
void GHashTable<K, V, H>::grow()
{
    const int capacity = capacityFor(2 * m_capacity);
    Slot* table = takeSlots(capacity);
    for (int i = 0; i < capacity; ++i)
        table[i].word = 0;
    for (int i = 0; i < m_capacity; ++i) {
        Slot& source = m_slots[i];
        if (!(source.word & UsedFlag))
            continue;
        int position;
        const int home = ~probe(table, capacity, *keyOf(source), position);
        ++table[home].word;
        std::memcpy(table[position].key, source.key, sizeof(K));
        std::memcpy(table[position].value, source.value, sizeof(V));
        table[position].word |= UsedFlag;
    }
    GAllocator::instance().deallocate(m_slots, sizeof(Slot) * static_cast<std::size_t>(m_capacity));
    m_slots = table;
    m_capacity = capacity;
}
