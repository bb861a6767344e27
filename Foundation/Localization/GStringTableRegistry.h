#pragma once

#include "Foundation/Core/GString.h"

#include <cstddef>
#include <cstdint>

class GBuffer;
class GEncoding;
class GPathName;
class GStringTable;
template <class T> class GTable;

// One row of a built-in table: a string id (-1: the previous id plus one) and its text.
struct GStringTablePair
{
    std::int32_t id;
    const char* text;
};

// The process-wide string tables: one per language, with the language-independent "Neutral" table
// looked at before "enUS". Filled during start-up and read afterwards, so it takes no lock.
class GStringTableRegistry
{
public:
    // Enters the empty "enUS" and "Neutral" tables and makes "enUS" the current language.
    static void initialize();
    // Destroys every table and forgets the languages.
    static void terminate();

    // The text of the id in "Neutral", else in "enUS"; the shared empty string when neither holds it.
    // The reference stays valid until the entry is replaced or the registry is torn down.
    static const GString& getString(std::int32_t id);
    // False, with text cleared, when the language has no table or its table lacks the id.
    static bool lookupString(const GString& language, std::int32_t id, GString& text);
    static const GString& stringRef(const GString& language, std::int32_t id);
    // The language's table or null. A language without a table has its string files looked for once.
    static GStringTable* findTable(const GString& language);
    // The language's table, created (and the language listed) when missing.
    static GStringTable* tableFor(const GString& language);

    // Registers built-in texts. Line ends of plain texts become the platform line end; hexForm texts
    // are hexadecimal byte text. An unknown encoding name stores the texts without an encoding.
    static void registerTable(const GBuffer& language, const char* encodingName, const GStringTablePair* pairs,
                              int count, bool hexForm);
    // Registers a built-in table of the program's own texts: English ("enUS"), plain texts in
    // "WinAnsiEncoding".
    static void registerEnglish(const GStringTablePair* pairs, int count);
    template <std::size_t N>
    static void registerEnglish(const GStringTablePair (&pairs)[N])
    {
        registerEnglish(pairs, static_cast<int>(N));
    }

    // The languages with a table, "enUS" first, as of the first call after initialisation.
    static const GTable<GString>& availableLanguages();
    static void currentLanguage(GString& language);
    // "WinAnsiEncoding", "MacRomanEncoding", "UnicodeEncoding" and "ShiftJISEncoding", byte for byte.
    static GEncoding* encodingForName(const GBuffer& name);

    // The name prefix of dumped string files.
    static void setFilePrefix(const GString& prefix);
    static const GString& filePrefix();
    // The languages of every table, "Neutral" included, in the registry's internal order.
    static void tableLanguages(GTable<GString>& languages);

    // String files. The program never sets a string-file folder, so none is read; the source is
    // settable for tests.
    static void setStringFileSource(const GPathName& folder, const GString& prefix, int digits, int lowest,
                                    int highest);
    static void setScanFlag(bool scan);
    static void clearScanFlag();
    // Reads the string files of the folder whose names fit the language; answers how many.
    static int loadStringFiles(const GString& language);
    // The languages of the folder's string files (by the language-file catalogue), when scanning.
    static void stringFileLanguages(GTable<GString>& languages);
    // Extension "lng"; an ASCII base name that, upper-cased, starts with the prefix, holds the
    // upper-cased language and carries a file number of `digits` digits after the prefix within
    // lowest..highest.
    static bool isStringFileName(const GPathName& path, const GString& prefix, int lowest, int highest, int digits,
                                 const GString& language);

    // The string-file dump: when "KorvaneStringFiles.prefs" sits beside the program, every table is
    // written under its "General"/"OutputFolder" (by default the folder of the settings file) in
    // "StringFiles/strings from run <run name> UTC_<ddmmyyyy>_<hhmm>_<process id>". Never reports
    // errors.
    static void dumpStringFiles(const GString& runName);
    static void writeStringFiles(const GPathName& folder);
    static bool findDumpSettings(GPathName& settings);
};
