#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GDict.h"
#include "Foundation/Core/GHashTable.h"

#include <memory>

// Sections of settings by name, each a dictionary of text values with keys of type K (GBuffer for
// preference modules, GString for the debug-log settings). Owns its dictionaries; a copy is deep.
template <class K>
class GPrefSections
{
public:
    using Section = GDictOf<K>;

    GPrefSections() : m_sections(7) {}
    GPrefSections(const GPrefSections& other) : m_sections(other.m_sections.capacity())
    {
        try {
            other.forEachSection([this](const GBuffer& name, const Section& section) {
                std::unique_ptr<Section> copy(new Section(section));
                m_sections.insert(name, copy.get());
                copy.release();
            });
        } catch (...) {
            clear();
            throw;
        }
    }
    GPrefSections& operator=(const GPrefSections&) = delete;
    ~GPrefSections() { clear(); }

    void clear()
    {
        m_sections.forEach([](const GBuffer&, Section*& section) { delete section; });
        m_sections.destroyAll();
    }
    int count() const { return m_sections.count(); }
    void swap(GPrefSections& other) { m_sections.swap(other.m_sections); }

    // Null when missing.
    Section* find(const GBuffer& name) const
    {
        int position;
        return m_sections.find(name, position) >= 0 ? m_sections.valueAt(position) : nullptr;
    }
    // The section, added when missing.
    Section& obtain(const GBuffer& name)
    {
        if (Section* section = find(name))
            return *section;
        std::unique_ptr<Section> section(new Section);
        m_sections.insert(name, section.get());
        return *section.release();
    }
    // An empty section of that name (an existing one is emptied).
    Section& fresh(const GBuffer& name)
    {
        Section& section = obtain(name);
        section.clear();
        return section;
    }
    void remove(const GBuffer& name)
    {
        Section* removed = find(name);
        if (!removed)
            return;
        GHashTable<GBuffer, Section*> kept(m_sections.count());
        m_sections.forEach([&](const GBuffer& key, Section*& section) {
            if (section != removed)
                kept.insert(key, section);
        });
        m_sections.swap(kept);
        delete removed;
    }

    // Visits (name, section) in the table's order.
    template <class Visit>
    void forEachSection(Visit visit) const
    {
        m_sections.forEach([&](const GBuffer& name, Section* const& section) {
            visit(name, static_cast<const Section&>(*section));
        });
    }

private:
    GHashTable<GBuffer, Section*> m_sections;
};
