// The string-file dump of the string-table registry: every table written out as string files when the
// dump's settings file sits beside the program.
#include "Foundation/Core/GDateTime.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GEncoding.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Exceptions/GException.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Localization/GPrefFileModule.h"
#include "Foundation/Localization/GStringTable.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Streams/GFileOutStream.h"
#include "Foundation/Streams/GText2BinStream.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A copy of one table entry, so that entries can be sorted outside the table. The encoding is only
// borrowed and is null for an entry without one.
struct DumpRecord
{
    GEncoding* encoding;
    std::int32_t id;
    GString text;
};

// Pads to a fixed width so that the parts of the stamp stay apart without separators: hour 9 and
// minute 5 give "0905".
GString twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return GString(text);
}

// "UTC_<ddmmyyyy>_<hhmm>_<process id>" of now.
GString runStamp()
{
    const GDateTime now(true);
    GString stamp("UTC_");
    stamp.append(twoDigits(now.day()));
    stamp.append(twoDigits(now.month()));
    char year[16];
    std::snprintf(year, sizeof year, "%04d", now.year());
    stamp.append(GString(year));
    stamp.append(GString("_"));
    stamp.append(twoDigits(now.hour()));
    stamp.append(twoDigits(now.minute()));
    stamp.append(GString("_"));
    // The process id keeps two processes that start a dump in the same minute in different
    // folders.
    stamp.append(GString(static_cast<std::int64_t>(QCoreApplication::applicationPid())));
    return stamp;
}

// A language name becomes part of a file name; names that could leave the folder are not written.
bool isSafeFileNamePart(const GString& text)
{
    GString unicode(text);
    // Converted on a copy, so the characters are compared as Unicode whatever encoding the name
    // has, and the caller's text stays as it is.
    unicode.makeUnicode();
    if (unicode.isEmpty() || unicode == GString(".") || unicode == GString(".."))
        return false;
    // Both slashes are refused on every platform, as is the colon, which has a special meaning in
    // Windows paths.
    return unicode.indexOfChar(u'/', 0) < 0 && unicode.indexOfChar(u'\\', 0) < 0 &&
           unicode.indexOfChar(u':', 0) < 0;
}

// UTF-16 for Unicode, code page 932 and entries without an encoding; the entries' own otherwise.
GEncoding* fileEncodingFor(GEncoding* encoding)
{
    if (!encoding || encoding == GUnicodeEncoding::instance() || encoding == GPlatformEncoding::shiftJISEncoding())
        return GUnicodeEncoding::instance();
    return encoding;
}

// The range must hold at least one record, and all its records must share one encoding: the first
// record's decides the header and how the whole file is encoded.
void writeRun(const GPathName& file, const GString& language, const DumpRecord* begin, const DumpRecord* end)
{
    GText2BinStream text(new GFileOutStream(file, true), fileEncodingFor(begin->encoding),
                         GText2BinStream::OwnsTarget);
    GString header("StringTable ");
    header.append(language);
    header.append(GString(" "));
    // The header names the entries' own encoding, which can differ from the file's: entries
    // without one are marked "Unknown" but written in UTF-16.
    if (begin->encoding)
        header.append(GString(begin->encoding->name(), GASCIIEncoding::instance()));
    else
        header.append(GString("Unknown"));
    text.writeString(header);
    text.writeLineEnd();
    for (const DumpRecord* record = begin; record != end; ++record) {
        // Id 1300 gives a tab, "String", a tab, "1300,", another tab and then the quoted text.
        GString line("\tString\t");
        line.append(GString(record->id));
        line.append(GString(",\t"));
        text.writeString(line);
        text.writeQuoted(record->text);
        text.writeLineEnd();
    }
    text.writeString(GString("EndStringTable"));
    text.writeLineEnd();
}

} // namespace

// The path is filled in whether or not the file exists; only the result tells whether a dump is
// wanted.
bool GStringTableRegistry::findDumpSettings(GPathName& settings)
{
    GPathName program;
    GFileUtils::getSpecialFolder(program, GFileUtils::ProcessFile);
    program.getParent(settings);
    settings.appendText(GString("KorvaneStringFiles.prefs"));
    return GFileUtils::fileExists(settings);
}

void GStringTableRegistry::dumpStringFiles(const GString& runName)
{
    // The dump runs from a destructor at shut-down: no failure may leave it.
    try {
        GPathName settingsPath;
        if (!findDumpSettings(settingsPath))
            return;
        // The constructor swallows read failures, so an unreadable settings file acts like one
        // without an output folder. The encoding given here matters only for saving.
        GPrefFileModule settings(settingsPath, GUnicodeEncoding::instance());
        const GBuffer section("General");
        const GBuffer key("OutputFolder");
        GPathName folder;
        // A reference, not a copy, so it is not read again once setValue below has changed the
        // settings.
        const GString& configured = settings.getValue(section, key);
        if (configured.isEmpty()) {
            settingsPath.getParent(folder);
            // The default, the settings file's own folder, is stored so that the next run finds it
            // configured. If saving fails the dump still goes on with that folder.
            settings.setValue(section, key, folder.pathString());
            try {
                settings.save();
            } catch (const GException&) {
            }
        } else {
            folder = GPathName(configured);
        }
        folder.appendText(GString("StringFiles"));
        GString runFolder("strings from run ");
        runFolder.append(runName);
        runFolder.append(GString(" "));
        runFolder.append(runStamp());
        // The stamp in the name gives each run a folder of its own, so earlier dumps are not mixed
        // with this one.
        folder.appendText(runFolder);
        writeStringFiles(folder);
    } catch (const GException&) {
    }
}

void GStringTableRegistry::writeStringFiles(const GPathName& folder)
{
    GTable<GString> languages;
    tableLanguages(languages);
    for (int l = 0; l < languages.count(); ++l) {
        const GString& language = languages[l];
        GStringTable* table = findTable(language);
        // A language whose name cannot be part of a file name is skipped as a whole; the others
        // are still written.
        if (!table || !isSafeFileNamePart(language))
            continue;
        std::vector<DumpRecord> records;
        records.reserve(static_cast<std::size_t>(table->count()));
        table->forEach([&records](std::int32_t id, const GStringTable::Entry& entry) {
            records.push_back(DumpRecord{entry.encoding, id, entry.text});
        });
        // Brings entries of the same encoding together, since a file can have only one, and orders
        // them by id within it. std::less gives a reliable order for unrelated pointers, but that
        // order follows addresses, so the numbering of the files may differ from one program run
        // to the next.
        std::sort(records.begin(), records.end(), [](const DumpRecord& a, const DumpRecord& b) {
            if (a.encoding != b.encoding)
                return std::less<GEncoding*>()(a.encoding, b.encoding);
            return a.id < b.id;
        });
        int run = 0;
        // Each pass writes one file for one stretch of equal encodings. With encodings A, A, B the
        // first pass covers records 0 and 1 as run 0, the second covers record 2 as run 1. A table
        // without entries writes no file.
        for (std::size_t first = 0; first < records.size(); ++run) {
            std::size_t last = first;
            // The first comparison is of a record with itself, so a run has at least one record
            // and the outer loop moves on.
            while (last < records.size() && records[last].encoding == records[first].encoding)
                ++last;
            // For language "enUS" and run 1 the name is the prefix followed by
            // "__StringFile_enUS_1.lng". The run number keeps the files of one language apart.
            GString name(filePrefix());
            name.append(GString("__StringFile_"));
            name.append(language);
            name.append(GString("_"));
            name.append(GString(static_cast<std::int32_t>(run)));
            name.append(GString(".lng"));
            GPathName file(folder);
            file.appendText(name);
            writeRun(file, language, records.data() + first, records.data() + last);
            first = last;
        }
    }
}
