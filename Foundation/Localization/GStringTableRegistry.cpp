/*
 * Keeps the process-wide string tables in one shared state and answers lookups from them.
 * getString uses three cached slots and loads nothing, whereas findTable reads the matching string
 * files the first time a language has no table. That read comes back into the registry, because
 * GStringFileReader gets its table from tableFor, which creates it. initialize must run before
 * getString can find a text, and terminate deletes the tables. The string-file source has to be
 * set before a language is first looked up, as a miss is remembered.
 */
#include "Foundation/Localization/GStringTableRegistry.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GHashTable.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Files/GFileSystemIterator.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GPathName.h"
#include "Foundation/Localization/GLanguageFileCatalog.h"
#include "Foundation/Localization/GStringFileReader.h"
#include "Foundation/Localization/GStringTable.h"

#include <cstring>

namespace {

// terminate empties the tables, the language lists and the slots, but the file prefix, the
// string-file source and the scan flag keep their values.
struct RegistryState
{
    GHashTable<GString, GStringTable*> tables{7};
    GTable<GString> languages;
    GTable<GString> available;
    bool availableComputed = false;
    // Languages whose string files were already looked for; findTable does not search for them
    // again.
    GTable<GString> tried;
    GString language;
    GString filePrefix;
    // Where string files come from; never set by the program.
    GPathName stringFileFolder;
    GString stringFilePrefix;
    int digits = 0;
    int lowest = 0;
    int highest = 0;
    bool scan = false;
    // Looked up in this order by getString: "Neutral", then "enUS" (twice, as the lookup order has
    // three places).
    GStringTable* lookupSlots[3] = {nullptr, nullptr, nullptr};
};

RegistryState& state()
{
    // Allocated on first use and not deleted, so the state stays usable while static objects are
    // destroyed.
    static RegistryState* const registry = new RegistryState;
    return *registry;
}

const GString& textIn(GStringTable* table, std::int32_t id)
{
    const GStringTable::Entry* entry = table ? table->find(id) : nullptr;
    return entry ? entry->text : GString::empty();
}

GStringTable* presentTable(const GString& language)
{
    RegistryState& registry = state();
    int position;
    if (registry.tables.find(language, position) < 0)
        return nullptr;
    return registry.tables.valueAt(position);
}

bool hasStringFileFolder()
{
    const RegistryState& registry = state();
    return !registry.stringFileFolder.isEmpty() && GFileUtils::folderExists(registry.stringFileFolder);
}

// Visits the string files of the folder that fit the language (any language when empty).
template <class Visit>
void forEachStringFile(const GString& language, Visit visit)
{
    const RegistryState& registry = state();
    constexpr std::int32_t PlainFiles = 0x01;
    for (GFileSystemIterator it(registry.stringFileFolder, PlainFiles, 0); it != GFileSystemIterator::end();
         it.advance()) {
        if (GStringTableRegistry::isStringFileName(it.current(), registry.stringFilePrefix, registry.lowest,
                                                   registry.highest, registry.digits, language))
            visit(it.current());
    }
}

} // namespace

void GStringTableRegistry::initialize()
{
    RegistryState& registry = state();
    registry.language = GString("enUS");
    GStringTable* english = tableFor(registry.language);
    registry.lookupSlots[1] = english;
    registry.lookupSlots[2] = english;
    GString neutral("Neutral");
    // Inserted directly and not through tableFor, which would also list "Neutral" in languages and
    // so offer it in availableLanguages.
    GStringTable* neutralTable = new GStringTable;
    registry.tables.insert(neutral, neutralTable);
    registry.lookupSlots[0] = neutralTable;
}

void GStringTableRegistry::terminate()
{
    RegistryState& registry = state();
    // The registry owns its tables, so pointers from tableFor and findTable and references to
    // their texts end here.
    registry.tables.forEach([](const GString&, GStringTable*& table) { delete table; });
    registry.tables.destroyAll();
    registry.languages.RemoveAll();
    registry.tried.RemoveAll();
    registry.available.RemoveAll();
    registry.availableComputed = false;
    // The slots point at tables just deleted, and getString tests them for null.
    for (GStringTable*& slot : registry.lookupSlots)
        slot = nullptr;
    registry.language.clear();
}

const GString& GStringTableRegistry::getString(std::int32_t id)
{
    for (GStringTable* table : state().lookupSlots) {
        // The entry decides, not its text: an empty text in "Neutral" still hides the one in
        // "enUS".
        const GStringTable::Entry* entry = table ? table->find(id) : nullptr;
        if (entry)
            return entry->text;
    }
    return GString::empty();
}

bool GStringTableRegistry::lookupString(const GString& language, std::int32_t id, GString& text)
{
    // There is no fallback to another language here, but findTable may read string files.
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
    // A missing table, a missing id and an empty text all look the same to the caller;
    // lookupString tells them apart.
    return textIn(findTable(language), id);
}

GStringTable* GStringTableRegistry::findTable(const GString& language)
{
    if (GStringTable* table = presentTable(language))
        return table;
    RegistryState& registry = state();
    if (registry.tried.Find(language) >= 0)
        return nullptr;
    // Noted before loading, so a read that throws is not tried again either.
    registry.tried.Append(language);
    loadStringFiles(language);
    // Looked up afresh because files fill the table named in their own header, which need not be
    // the language asked for.
    return presentTable(language);
}

GStringTable* GStringTableRegistry::tableFor(const GString& language)
{
    if (GStringTable* table = presentTable(language))
        return table;
    RegistryState& registry = state();
    GStringTable* table = new GStringTable;
    // Until the insert succeeds nothing else owns the new table, so a throw must delete it.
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
    // Starting at -1 gives a first row marked -1 the id 0: rows marked -1, -1, 10, -1 become 0, 1,
    // 10, 11.
    std::int32_t previous = -1;
    for (int i = 0; i < count; ++i) {
        const std::int32_t id = pairs[i].id == -1 ? previous + 1 : pairs[i].id;
        const char* text = pairs[i].text;
        const int length = static_cast<int>(std::strlen(text));
        GBuffer bytes;
        // Decoded bytes are stored as they are; only plain texts have their line ends changed.
        if (hexForm) {
            GStringUtils::decodeHexText(text, length, bytes);
        } else {
            bytes.assign(text, length);
            GStringUtils::normalizeLineEnds(bytes);
        }
        // An entry already present is kept. As GStringFileReader replaces entries instead, a text
        // from a string file wins over a built-in one whichever comes first.
        table->addIfAbsent(id, GString(bytes, encoding), encoding);
        previous = id;
    }
}

void GStringTableRegistry::registerEnglish(const GStringTablePair* pairs, int count)
{
    registerTable(GBuffer("enUS"), "WinAnsiEncoding", pairs, count, false);
}

const GTable<GString>& GStringTableRegistry::availableLanguages()
{
    RegistryState& registry = state();
    // Computed once and then reused; a language registered later appears only after terminate has
    // reset the flag.
    if (!registry.availableComputed) {
        registry.available.RemoveAll();
        for (int i = 0; i < registry.languages.count(); ++i)
            registry.available.Append(registry.languages[i]);
        GTable<GString> fromFiles;
        stringFileLanguages(fromFiles);
        for (int i = 0; i < fromFiles.count(); ++i) {
            if (registry.available.Find(fromFiles[i]) < 0)
                registry.available.Append(fromFiles[i]);
        }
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

void GStringTableRegistry::tableLanguages(GTable<GString>& languages)
{
    // Appends to whatever the caller's table already holds.
    state().tables.forEach([&](const GString& language, GStringTable*) { languages.Append(language); });
}

void GStringTableRegistry::setStringFileSource(const GPathName& folder, const GString& prefix, int digits,
                                               int lowest, int highest)
{
    // Neither tried nor the computed available languages are reset, so a new source affects only
    // languages not yet looked for.
    RegistryState& registry = state();
    registry.stringFileFolder = folder;
    registry.stringFilePrefix = prefix;
    registry.digits = digits;
    registry.lowest = lowest;
    registry.highest = highest;
}

void GStringTableRegistry::setScanFlag(bool scan)
{
    state().scan = scan;
}

void GStringTableRegistry::clearScanFlag()
{
    setScanFlag(false);
}

int GStringTableRegistry::loadStringFiles(const GString& language)
{
    if (!hasStringFileFolder())
        return 0;
    int count = 0;
    forEachStringFile(language, [&count](const GPathName& file) {
        // The whole file is read, so tables of other languages in it are filled too. A read that
        // throws ends the walk.
        GStringFileReader(file).read();
        ++count;
    });
    return count;
}

void GStringTableRegistry::stringFileLanguages(GTable<GString>& languages)
{
    GLanguageFileCatalog* catalog = GLanguageFileCatalog::instance();
    if (!state().scan || !catalog || !hasStringFileFolder())
        return;
    forEachStringFile(GString(), [&](const GPathName& file) {
        // Two files of one language append it twice; availableLanguages drops the repeats.
        languages.Append(catalog->infoForFile(file).LanguageID);
    });
}

bool GStringTableRegistry::isStringFileName(const GPathName& path, const GString& prefix, int lowest, int highest,
                                            int digits, const GString& language)
{
    GString extension;
    path.getExtension(extension);
    extension.toUpper();
    if (extension != GString("LNG"))
        return false;
    GString baseName;
    path.getBaseName(baseName);
    baseName.toUpper();
    GEncoding* ascii = GASCIIEncoding::instance();
    GBuffer base;
    if (baseName.convertTo(base, ascii) != GEncoding::Exact)
        return false;
    GString upperLanguage(language);
    upperLanguage.toUpper();
    GBuffer prefixBytes;
    GBuffer languageBytes;
    prefix.convertTo(prefixBytes, ascii);
    upperLanguage.convertTo(languageBytes, ascii);
    // This also guarantees that the digits taken below lie inside the base name.
    if (digits < 0 || base.length() < prefixBytes.length() + languageBytes.length() + digits)
        return false;
    // Only the prefix has a fixed place; the language may stand anywhere in the name.
    if (base.find(prefixBytes, 0, false) != 0 || base.find(languageBytes, 0, false) < 0)
        return false;
    // With prefix "STR", 3 digits and language "enUS", "str012enUS.lng" has the base "STR012ENUS",
    // 10 bytes long as required. The 3 bytes after the prefix are "012", so the number is 12,
    // which fits a range of 1 to 20.
    const int number = GBuffer(base.constData() + prefixBytes.length(), digits).toInt();
    return number >= lowest && number <= highest;
}
