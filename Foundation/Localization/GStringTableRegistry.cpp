#include "Foundation/Localization/GStringTableRegistry.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Localization/GStringTable.h"

#include <cstring>

namespace {

struct RegistryState
{
    GHashTable<GString, GStringTable*> tables{7};
    GTable<GString> languages;
    GTable<GString> available;
    bool availableComputed = false;
    GString language;
    GString filePrefix;
    // Looked up in this order by getString: "Neutral", then "enUS" (twice, as the lookup order has
    // three places).
    GStringTable* slots[3] = {nullptr, nullptr, nullptr};
};

RegistryState& state()
{
    static RegistryState* const registry = new RegistryState;
    return *registry;
}

const GString& textIn(GStringTable* table, std::int32_t id)
{
    const GStringTable::Entry* entry = table ? table->find(id) : nullptr;
    return entry ? entry->text : GString::empty();
}

} // namespace

void GStringTableRegistry::initialize()
{
    RegistryState& registry = state();
    registry.language = GString("enUS");
    GStringTable* english = tableFor(registry.language);
    registry.slots[1] = english;
    registry.slots[2] = english;
    GString neutral("Neutral");
    GStringTable* neutralTable = new GStringTable;
    registry.tables.insert(neutral, neutralTable);
    registry.slots[0] = neutralTable;
}

void GStringTableRegistry::terminate()
{
    RegistryState& registry = state();
    registry.tables.forEach([](const GString&, GStringTable*& table) { delete table; });
    registry.tables.destroyAll();
    registry.languages.RemoveAll();
    registry.available.RemoveAll();
    registry.availableComputed = false;
    for (GStringTable*& slot : registry.slots)
        slot = nullptr;
    registry.language.clear();
}

const GString& GStringTableRegistry::getString(std::int32_t id)
{
    for (GStringTable* table : state().slots) {
        const GStringTable::Entry* entry = table ? table->find(id) : nullptr;
        if (entry)
            return entry->text;
    }
    return GString::empty();
}

bool GStringTableRegistry::lookupString(const GString& language, std::int32_t id, GString& text)
{
    const GStringTable::Entry* entry = nullptr;
    if (GStringTable* table = findTable(language))
        entry = table->find(id);
    if (!entry) {
        text.clear();
        return false;
    }
    text = entry->text;
    return true;
}

const GString& GStringTableRegistry::stringRef(const GString& language, std::int32_t id)
{
    return textIn(findTable(language), id);
}

GStringTable* GStringTableRegistry::findTable(const GString& language)
{
    RegistryState& registry = state();
    int position;
    if (registry.tables.find(language, position) < 0)
        return nullptr;
    return registry.tables.valueAt(position);
}

GStringTable* GStringTableRegistry::tableFor(const GString& language)
{
    if (GStringTable* table = findTable(language))
        return table;
    RegistryState& registry = state();
    GStringTable* table = new GStringTable;
    try {
        registry.tables.insert(language, table);
    } catch (...) {
        delete table;
        throw;
    }
    if (registry.languages.Find(language) < 0)
        registry.languages.Append(language);
    return table;
}

void GStringTableRegistry::registerTable(const GBuffer& language, const char* encodingName,
                                         const GStringTablePair* pairs, int count, bool hexForm)
{
    GEncoding* encoding = encodingForName(GBuffer(encodingName));
    GStringTable* table = tableFor(GString(language, encoding));
    std::int32_t previous = -1;
    for (int i = 0; i < count; ++i) {
        const std::int32_t id = pairs[i].id == -1 ? previous + 1 : pairs[i].id;
        const char* text = pairs[i].text;
        const int length = static_cast<int>(std::strlen(text));
        GBuffer bytes;
        if (hexForm) {
            GStringUtils::decodeHexText(text, length, bytes);
        } else {
            bytes.assign(text, length);
            GStringUtils::normalizeLineEnds(bytes);
        }
        table->addIfAbsent(id, GString(bytes, encoding), encoding);
        previous = id;
    }
}

const GTable<GString>& GStringTableRegistry::availableLanguages()
{
    RegistryState& registry = state();
    if (!registry.availableComputed) {
        registry.available.RemoveAll();
        for (int i = 0; i < registry.languages.count(); ++i)
            registry.available.Append(registry.languages[i]);
        registry.availableComputed = true;
    }
    return registry.available;
}

void GStringTableRegistry::currentLanguage(GString& language)
{
    language = state().language;
}

GEncoding* GStringTableRegistry::encodingForName(const GBuffer& name)
{
    if (name == GBuffer("WinAnsiEncoding"))
        return GWinAnsiEncoding::instance();
    if (name == GBuffer("MacRomanEncoding"))
        return GMacRomanEncoding::instance();
    if (name == GBuffer("UnicodeEncoding"))
        return GUnicodeEncoding::instance();
    if (name == GBuffer("ShiftJISEncoding"))
        return GPlatformEncoding::shiftJISEncoding();
    return nullptr;
}

void GStringTableRegistry::setFilePrefix(const GString& prefix)
{
    state().filePrefix = prefix;
}

const GString& GStringTableRegistry::filePrefix()
{
    return state().filePrefix;
}
