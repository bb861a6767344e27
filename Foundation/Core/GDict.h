#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GString.h"

class GBin2TextStream;
class GText2BinStream;

// A dictionary of text values: string keys (GString, or bytes with GBuffer) to GString values. A copy
// keeps the source's layout.
template <class K>
class GDictOf
{
public:
    GDictOf() : m_entries(7) {}
    GDictOf(const GDictOf& other) = default;
    GDictOf& operator=(const GDictOf&) = delete;

    // Replaces the value of a present key.
    void set(const K& key, const GString& value) { m_entries.insert(key, value); }
    bool contains(const K& key) const
    {
        int position;
        return m_entries.find(key, position) >= 0;
    }
    // The shared empty string when the key is absent.
    const GString& value(const K& key) const
    {
        int position;
        return m_entries.find(key, position) >= 0 ? m_entries.valueAt(position) : GString::empty();
    }
    int count() const { return m_entries.count(); }
    void clear() { m_entries.destroyAll(); }
    // The table has no removal of single entries, so the others are entered into a new one.
    void remove(const K& key)
    {
        if (!contains(key))
            return;
        GHashTable<K, GString> kept(m_entries.count());
        m_entries.forEach([&](const K& k, const GString& v) {
            if (!(k == key))
                kept.insert(k, v);
        });
        m_entries.swap(kept);
    }

    // The "#BEGINDICT" text form (Foundation/Streams/GDictTextForm.cpp). Byte keys are written and
    // read as ASCII text. read empties the dictionary first and answers false for a malformed block,
    // keeping the entries read before the fault.
    void write(GText2BinStream& out) const;
    bool read(GBin2TextStream& in);

    // Visits the entries in slot order with (key, value).
    template <class Visit>
    void forEach(Visit visit) { m_entries.forEach(visit); }
    template <class Visit>
    void forEach(Visit visit) const { m_entries.forEach(visit); }

private:
    GHashTable<K, GString> m_entries;
};

using GDict = GDictOf<GString>;
using GByteDict = GDictOf<GBuffer>;
