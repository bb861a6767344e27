/*
 * Caches the language and language names of string files, so that a file already seen is not read
 * again. infoForFile searches the entries, and on a miss reads the file for its language id and
 * asks GStringTableRegistry for the names under that id. Destroying the catalogue triggers write,
 * which does nothing unless a file name was set.
 */
#include "Foundation/Localization/GLanguageFileCatalog.h"

#include "Foundation/Core/GDict.h"
#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Localization/GStringFileReader.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Streams/GFileOutStream.h"
#include "Foundation/Streams/GText2BinStream.h"

#include <memory>

namespace {
GInstanceSlot<GLanguageFileCatalog> g_languageFileCatalog;
}

GLanguageFileCatalog::~GLanguageFileCatalog()
{
    // write may let out nothing but GException: a destructor is noexcept by default, so another
    // exception type would end the program.
    try {
        write();
    } catch (const GException&) {
        // A destructor reports nothing; the catalogue is only a cache.
    }
}

const GLanguageFileInfo& GLanguageFileCatalog::infoForFile(const GPathName& path)
{
    for (int i = 0; i < m_entries.count(); ++i) {
        if (m_entries[i].PathName.isEqual(path))
            return m_entries[i];
    }
    GLanguageFileInfo info;
    info.PathName = path;
    {
        GStringFileReader reader(path);
        reader.read();
        info.LanguageID = reader.language();
    }
    // The lookup results are not checked, so a language without registered names still gets its
    // entry. Appending comes last, which is why a failure while reading leaves the table
    // unchanged.
    GStringTableRegistry::lookupString(info.LanguageID, RomanNameId, info.LanguageNameRomanScript);
    GStringTableRegistry::lookupString(info.LanguageID, JapaneseNameId, info.LanguageNameJapaneseScript);
    return m_entries.Append(info);
}

void GLanguageFileCatalog::write() const
{
    if (m_fileName.isEmpty())
        return;
    // A target that is in use is skipped, and this catalogue's entries are then not saved.
    if (GFileUtils::fileExists(m_fileName) && GFileUtils::isInUse(m_fileName))
        return;
    // The text stream owns the file stream made here and disposes of it.
    GText2BinStream text(new GFileOutStream(m_fileName, true), GUnicodeEncoding::instance(),
                         GText2BinStream::OwnsTarget);
    for (int i = 0; i < m_entries.count(); ++i) {
        const GLanguageFileInfo& info = m_entries[i];
        GString path;
        info.PathName.getPlatformPath(path);
        GDict dict;
        dict.set(GString("PathName"), path);
        dict.set(GString("LanguageID"), info.LanguageID);
        dict.set(GString("LanguageNameRomanScript"), info.LanguageNameRomanScript);
        dict.set(GString("LanguageNameJapaneseScript"), info.LanguageNameJapaneseScript);
        dict.write(text);
    }
}

GLanguageFileCatalog* GLanguageFileCatalog::instance()
{
    return g_languageFileCatalog.get();
}

void GLanguageFileCatalog::setInstance(GLanguageFileCatalog* catalog)
{
    g_languageFileCatalog.install(catalog);
}
