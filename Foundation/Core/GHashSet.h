#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GHashTable.h"

// A set of byte strings on the open-addressing table: capacity from the table's prime list (7 for a
// request of 7), growing when three quarters full; members compare byte for byte. Members hash with
// gSpreadHash: the sets hold the names of whole folders, which differ in a few digits, and the byte
// hash of GBuffer puts such names on neighbouring homes, where linear probing turns quadratic.
class GHashSet
{
public:
    explicit GHashSet(int expected = 7) : m_entries(expected) {}
    GHashSet(const GHashSet& other) = default;
    GHashSet& operator=(const GHashSet&) = delete;

    // Nothing when the member is present.
    void insert(const GBuffer& member)
    {
        int position;
        if (m_entries.lookup(member, position) < 0)
            m_entries.insert(member, 0);
    }
    bool contains(const GBuffer& member) const
    {
        int position;
        return m_entries.find(member, position) >= 0;
    }
    int count() const { return m_entries.count(); }
    int capacity() const { return m_entries.capacity(); }
    void clear() { m_entries.destroyAll(); }

    // Visits the members in slot order.
    template <class Visit>
    void forEach(Visit visit) const
    {
        m_entries.forEach([&](const GBuffer& member, char) { visit(member); });
    }

private:
    struct SpreadHash
    {
        std::uint32_t operator()(const GBuffer& member) const
        {
            return gSpreadHash(member.constData(), static_cast<std::size_t>(member.length()));
        }
    };

    GHashTable<GBuffer, char, SpreadHash> m_entries;
};
