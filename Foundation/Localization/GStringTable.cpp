/*
 * Keeps texts by id: addIfAbsent looks before it inserts, while set inserts without looking.
 */
#include "Foundation/Localization/GStringTable.h"

GStringTable::GStringTable()
    : m_entries(7)
{
}

void GStringTable::addIfAbsent(std::int32_t id, const GString& text, GEncoding* encoding)
{
    int position;
    if (m_entries.find(id, position) < 0)
        m_entries.insert(id, Entry{text, encoding});
}

void GStringTable::set(std::int32_t id, const GString& text, GEncoding* encoding)
{
    m_entries.insert(id, Entry{text, encoding});
}

const GStringTable::Entry* GStringTable::find(std::int32_t id) const
{
    int position;
    // A negative answer means the id is absent, so position is read only after a hit.
    if (m_entries.find(id, position) < 0)
        return nullptr;
    return &m_entries.valueAt(position);
}
