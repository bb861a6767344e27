#pragma once

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Files/GPathName.h"

// What one string file holds: its language and the language's own names.
struct GLanguageFileInfo
{
    GPathName PathName;
    GString LanguageID;
    GString LanguageNameRomanScript;
    GString LanguageNameJapaneseScript;
};

// Remembers the language of each string file read once. With a file name, the catalogue is written
// there (UTF-16, one dictionary per entry) when it is deleted; the program never gives it one.
class GLanguageFileCatalog
{
public:
    static constexpr std::int32_t RomanNameId = 921032;
    static constexpr std::int32_t JapaneseNameId = 921033;

    GLanguageFileCatalog() = default;
    ~GLanguageFileCatalog();
    GLanguageFileCatalog(const GLanguageFileCatalog&) = delete;
    GLanguageFileCatalog& operator=(const GLanguageFileCatalog&) = delete;

    // The entry of the file (paths compare without regard to case), read from the file when new.
    // Failures of reading it pass to the caller and add nothing.
    const GLanguageFileInfo& infoForFile(const GPathName& path);
    int count() const { return m_entries.count(); }

    void setFileName(const GPathName& fileName) { m_fileName = fileName; }

    static GLanguageFileCatalog* instance();
    // Deletes (and so writes) the installed catalogue, then installs this one (or none).
    static void setInstance(GLanguageFileCatalog* catalog);

private:
    void write() const;

    GPathName m_fileName;
    GTable<GLanguageFileInfo> m_entries;
};
