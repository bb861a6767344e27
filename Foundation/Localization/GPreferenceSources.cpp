/*
 * Keeps one process-wide list of preference sources and answers lookups from the first source that
 * contains the key. The source under SharedKey stands apart: value skips it, except for the
 * section "PrefSharing" while the other sources say sharing is on. The list has no lock of its
 * own.
 */
#include "Foundation/Localization/GPreferenceSources.h"

#include "Foundation/Core/GTable.h"

namespace {

struct Entry
{
    std::int32_t key;
    GPreferenceSource* source;
    bool owned;
};

GTable<Entry>& entries()
{
    // Allocated once and never deleted, so the list can still be used while static objects are
    // being destroyed.
    static GTable<Entry>* const list = new GTable<Entry>;
    return *list;
}

GString valuePassingShared(const GString& section, const GString& key)
{
    const GTable<Entry>& list = entries();
    for (int i = 0; i < list.count(); ++i) {
        if (list[i].key != GPreferenceSources::SharedKey && list[i].source->contains(section, key))
            return list[i].source->value(section, key);
    }
    return GString();
}

} // namespace

GPreferenceSource::~GPreferenceSource() = default;

namespace GPreferenceSources {

void add(std::int32_t key, GPreferenceSource* source, bool owned)
{
    entries().Append(Entry{key, source, owned});
}

bool contains(const GString& section, const GString& key)
{
    const GTable<Entry>& list = entries();
    for (int i = 0; i < list.count(); ++i) {
        if (list[i].source->contains(section, key))
            return true;
    }
    return false;
}

GString value(const GString& section, const GString& key)
{
    const GString sharing("PrefSharing");
    // The switch is itself a setting, section and key both "PrefSharing", and is read from the
    // ordinary sources. The shared source therefore cannot turn itself on.
    if (section == sharing && valuePassingShared(sharing, sharing) == GString("true")) {
        if (GPreferenceSource* shared = sourceByKey(SharedKey))
            return shared->value(section, key);
        // Sharing is on but nobody shares: nothing to answer.
        return GString();
    }
    return valuePassingShared(section, key);
}

GPreferenceSource* sourceByKey(std::int32_t key)
{
    const GTable<Entry>& list = entries();
    for (int i = 0; i < list.count(); ++i) {
        // Keys are not checked for duplicates on adding; the earliest entry wins.
        if (list[i].key == key)
            return list[i].source;
    }
    return nullptr;
}

void shutdownAll()
{
    const GTable<Entry>& list = entries();
    for (int i = 0; i < list.count(); ++i)
        list[i].source->shutdown();
}

void teardown()
{
    // The destructor runs when shutdownAll returns or throws, so no source is deleted before the
    // shut-down pass has ended. Sources not owned are only forgotten.
    struct ReleaseAll
    {
        ~ReleaseAll()
        {
            GTable<Entry>& list = entries();
            for (int i = 0; i < list.count(); ++i) {
                if (list[i].owned)
                    delete list[i].source;
            }
            list.RemoveAll();
        }
    } release;
    shutdownAll();
}

} // namespace GPreferenceSources
