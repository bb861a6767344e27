#pragma once

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GString.h"

#include <cstdint>

class GEncoding;

// The texts of one language by string id, each with the encoding it was registered in (or none);
// string files are written grouped by that encoding.
class GStringTable
{
public:
    struct Entry
    {
        GString text;
        GEncoding* encoding;
    };

    GStringTable();
    GStringTable(const GStringTable&) = delete;
    GStringTable& operator=(const GStringTable&) = delete;

    // The first registration of an id wins.
    void addIfAbsent(std::int32_t id, const GString& text, GEncoding* encoding);
    // Replaces an existing entry.
    void set(std::int32_t id, const GString& text, GEncoding* encoding);
    // Null when the table does not hold the id.
    const Entry* find(std::int32_t id) const;
    int count() const { return m_entries.count(); }

    template <class Visit>
    void forEach(Visit visit) { m_entries.forEach(visit); }

private:
    GHashTable<std::int32_t, Entry> m_entries;
};
