/*
 * Builds the support report by appending text, piece by piece, to the one GString the caller
 * passes in. getSupportInfo empties it and writes the version block, then stops for a brief report
 * or goes on to the system and environment blocks, so the order of the calls is the order of the
 * lines. Folder listings come from appendFolderListing, which calls itself for sub-folders and
 * hands files to appendFileLine, while the free helpers fetch paths and format numbers. The report
 * object itself sits in a slot that gflSetSupportInfo fills and gflSupportInfo reads.
 */
#include "Foundation/QtBridge/GflSupportInfo.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Core/GDateTime.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Files/GFileBase.h"
#include "Foundation/Files/GFileSystemIterator.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Platform/GProcessInfo.h"
#include "Foundation/Platform/GSystemInfo.h"
#include "Foundation/Platform/PSystemQueries.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Entry kinds for GFileSystemIterator. Files and folders are asked for in separate passes, so that
// a listing can put a folder's files before its sub-folders.
constexpr std::int32_t FilesOnly = 0x01;
constexpr std::int32_t FoldersOnly = 0x02;
// Keeps the iterator in one folder: appendFolderListing does the descending itself, as it needs
// the depth of each level for its indents and limits.
constexpr std::int32_t NoDescent = 0;
#ifdef Q_OS_WIN
const char* const PrefsFolderName = "Korvane Prefs Folder";
#else
const char* const BuiltInResources = QT_TRANSLATE_NOOP("GflSupportInfo", "built into the program");
#endif

GInstanceSlot<GflSupportInfo> g_supportInfo;

// A sentence of the report in the interface's language (its labels stay as support reads them).
GString reportText(const char* text)
{
    // The text arrives as a variable, which Qt's lupdate cannot extract, so callers mark their
    // literals with QT_TRANSLATE_NOOP under this same context.
    return gflToGString(QCoreApplication::translate("GflSupportInfo", text));
}

void appendLine(GString& text, const char* label, const GString& value)
{
    text.append(GString(label));
    text.append(GString("\t"));
    text.append(value);
    text.append(GString("\n"));
}

void appendRepeated(GString& text, char c, int count)
{
    // Zero or less adds nothing. Without the test a negative count, which appendFileLine passes
    // for a size of more than 10 digits, would become a huge std::size_t.
    if (count > 0)
        text.append(GString(std::string(static_cast<std::size_t>(count), c).c_str()));
}

GString twoDigits(int value)
{
    // Pads with a single zero: 7 gives "07", while 12 stays "12".
    GString digits(static_cast<std::int32_t>(value));
    return value < 10 ? GString(("0" + digits.bytes().toStdString()).c_str()) : digits;
}

// The path as this platform writes it.
GString nativeForm(const GPathName& path)
{
    GString native;
#ifdef Q_OS_WIN
    path.getWin32Path(native);
#else
    // An empty path gives an empty text and is not put to getPlatformPath; its labelled line then
    // ends after the TAB.
    if (!path.isEmpty())
        path.getPlatformPath(native);
#endif
    return native;
}

GString lastComponent(const GPathName& path)
{
    GString name;
    path.getName(name);
    return name;
}

GPathName specialFolder(std::int32_t kind)
{
    GPathName folder;
    GFileUtils::getSpecialFolder(folder, kind);
    return folder;
}

#ifdef Q_OS_WIN
bool sameText(const GString& a, const char* b)
{
    // An exact comparison of the bytes, so a difference in case counts as a different name.
    return a.bytes().toStdString() == b;
}
#else
// The folder of the application's settings file in that scope.
QString settingsFolder(QSettings::Scope scope)
{
    // Made just to learn where Qt places the settings file; no value is read or written here.
    const QSettings settings(scope, QCoreApplication::organizationName(), QCoreApplication::applicationName());
    return QFileInfo(settings.fileName()).path();
}

// An absolute path as a path name; the empty path for any other (the listing then names no folder).
GPathName absolutePath(const QString& path)
{
    return QDir::isAbsolutePath(path) ? gPathFromNative(QDir::toNativeSeparators(path)) : GPathName();
}
#endif

// Visits the entries of one folder of one kind, in directory order; none for a missing folder.
template <class Visit>
void forEachEntry(const GPathName& folder, std::int32_t kinds, Visit visit)
{
    // The test comes before the iterator is built, so a missing folder looks like an empty one to
    // the visitor. appendFolderListing therefore makes its own test where the difference has to be
    // told.
    if (!GFileUtils::folderExists(folder))
        return;
    for (GFileSystemIterator entry(folder, kinds, NoDescent); !entry.atEnd(); entry.advance())
        visit(entry.current());
}

std::int64_t fileSize(const GPathName& file)
{
    GFile opened(file, false);
    return opened.GetSize();
}
}

GflSupportInfo::GflSupportInfo()
{
    // isUnlisted matches these against the last component of a folder's path, so they apply
    // wherever in a listing such a folder turns up.
    m_unlistedFolders.Append(GString("Resources"));
    m_unlistedFolders.Append(GString("KorvaneDebug"));
}

GflSupportInfo::~GflSupportInfo() = default;

void GflSupportInfo::getSupportInfo(GString& text, void*, bool brief)
{
    // Cleared before anything is gathered, so a report that breaks off by an exception holds the
    // blocks finished so far and nothing of the caller's old text.
    text.clear();
    appendVersionBlock(text);
    if (brief)
        return;
    appendSystemInfo(text);
    appendEnvironmentBlock(text);
}

void GflSupportInfo::appendVersionBlock(GString& text)
{
    // Dereferenced without a test: the product data has to be registered before a report is asked
    // for, a brief one included.
    const GflFlavorData& data = *gflFlavorData();
    // One buffer serves all the getters below, which therefore have to replace its content rather
    // than add to it.
    GString value;
    data.getApplicationName(value);
    appendLine(text, "Application:", value);
    data.getBuildDate(value);
    appendLine(text, "BuildDate:", value);
    appendLine(text, "BuildType:", GString(static_cast<std::int32_t>(data.getBuildType())));
    appendLine(text, "BuildNumber:", GString(static_cast<std::int32_t>(data.getBuildNumber())));
    data.getVersionTextWithBuild(value);
    appendLine(text, "Version:", value);
    data.getCrypticName(value);
    appendLine(text, "Cryptic name:", value);
    data.getProductCode(value);
    appendLine(text, "Productcode:", value);
    text.append(GString("\n"));
}

void GflSupportInfo::appendSystemInfo(GString& text)
{
    GSystemInfo* system = GSystemInfo::instance();
    system->addProcessorInfo(text);
    system->addOSInfo(text);
    system->addMemoryInfo(text);
    GTable<GString> names;
#ifdef Q_OS_WIN
    GProcessInfo::instance()->processNames(names, false);
#else
    // Every process can be read by a privileged user here: the report keeps to the user's own.
    GProcessInfo::instance()->processNames(names, true);
#endif
    // With no names the heading is left out as well, so the report shows no empty process section.
    if (names.isEmpty())
        return;
    text.append(GString("\n*** Running Processes visible for this user: *** \n"));
    for (int i = 0; i < names.count(); ++i) {
        text.append(names[i]);
        text.append(GString("\n"));
    }
    text.append(GString("\n"));
}

void GflSupportInfo::appendEnvironmentBlock(GString& text)
{
    // The language the interface shows (its translations'), which the string tables do not follow.
    appendLine(text, "Language:", gflToGString(gflShownLanguageFolder()));
#ifdef Q_OS_WIN
    appendLine(text, "Encoding:", GString(GPlatformEncoding::defaultEncoding()->name().c_str()));
#else
    // The code page the library stands in for the Windows one is not the system's: the locale's is.
    appendLine(text, "Encoding:", gflToGString(PSystemQueries::localeEncodingName()));
#endif

    // The languages of the string tables and those of the installed interface translations.
    GTable<GString> languages;
    const GTable<GString>& tableLanguages = GStringTableRegistry::availableLanguages();
    for (int i = 0; i < tableLanguages.count(); ++i)
        languages.Append(tableLanguages[i]);
    // Folder codes join the list when the string tables have not already given them. With tables
    // enUS, deDE and folders deDE, frFR the line reads "3 enUS, deDE, frFR": deDE is found at
    // index 1 and skipped, frFR gives -1 and is appended.
    for (const QString& folder : gflAvailableLanguageFolders()) {
        const GString code = gflToGString(folder);
        if (languages.Find(code) < 0)
            languages.Append(code);
    }
    text.append(GString("Installed Languages:\t"));
    text.append(GString(static_cast<std::int32_t>(languages.count())));
    for (int i = 0; i < languages.count(); ++i) {
        text.append(GString(" "));
        text.append(languages[i]);
        // A comma follows each code but the last, whose newline ends the line begun with the
        // label.
        text.append(GString(i + 1 < languages.count() ? "," : "\n"));
    }

    // The labels are paired with the folder kinds that specialFolder passes on to GFileUtils; the
    // lines appear in the order of this table.
    static const struct {
        const char* label;
        std::int32_t kind;
    } folders[] = {{"GlobalSystemFolder:", -1}, {"GlobalTempFolder:", -2}, {"GlobalPreferences:", -3},
                   {"UserPreferences:", -4},    {"AppPath:", -5},          {"DllPath:", -6}};
    for (const auto& folder : folders)
        appendLine(text, folder.label, nativeForm(specialFolder(folder.kind)));
    const GPathName resources = specialFolder(GFileUtils::ResourcesFolder);
#ifdef Q_OS_WIN
    appendLine(text, "ResourcePath:", nativeForm(resources));
#else
    // The program's resources are built into it; a resources folder is named only where one lies.
    appendLine(text, "ResourcePath:",
               GFileUtils::folderExists(resources) ? nativeForm(resources) : reportText(BuiltInResources));
#endif

    // The program folder is the parent of the library module's file, so the listing follows the
    // place the module runs from and not a fixed path.
    GPathName programFolder;
    specialFolder(GFileUtils::LibraryModuleFile).getParent(programFolder);
    appendMarkedListing(text, "Installed Module Files", programFolder, 4);

#ifdef Q_OS_WIN
    GPathName helpFolder = programFolder;
    helpFolder.append(GPathName("../Help"));
    appendMarkedListing(text, "Installed Help Files on Windows", helpFolder, 3);

    GPathName systemPrefs = specialFolder(GFileUtils::CommonAppDataFolder);
    // The folder name is added unless the path already ends in it, which keeps it from appearing
    // twice in a row.
    if (!sameText(lastComponent(systemPrefs), PrefsFolderName))
        systemPrefs.appendText(GString(PrefsFolderName));
    appendMarkedListing(text, "System Prefs Files", systemPrefs, 5);

    GPathName userPrefs = specialFolder(GFileUtils::AppDataFolder);
    // Here the name is searched for in the whole path, not just its end: a user folder that lies
    // somewhere below a folder of that name is used as it is.
    if (nativeForm(userPrefs).bytes().toStdString().find(PrefsFolderName) == std::string::npos)
        userPrefs.appendText(GString(PrefsFolderName));
    // A limit of 1 lists the files directly in the folder one by one and sums up each sub-folder
    // in one line.
    appendMarkedListing(text, "User Prefs Files", userPrefs, 1);
#else
    // Help pages are read from the language folders of the translations (gflFindDocFile), and the
    // preferences are the settings files of the system and of the user.
    appendMarkedListing(text, "Installed Help Files", absolutePath(gflTranslationsRoot()), 3);
    appendMarkedListing(text, "System Prefs Files", absolutePath(settingsFolder(QSettings::SystemScope)), 5);
    appendMarkedListing(text, "User Prefs Files", absolutePath(settingsFolder(QSettings::UserScope)), 1);
#endif
}

void GflSupportInfo::appendMarkedListing(GString& text, const char* what, const GPathName& folder, int depthLimit)
{
    // The start and end lines are written even when nothing is listed, so a reader can tell an
    // empty section from an absent one.
    text.append(GString(("\n*** Start " + std::string(what) + "\n").c_str()));
    // No folder (an interface without installed translations has no help folder): nothing listed.
    if (!folder.isEmpty())
        appendFolderListing(text, folder, 0, depthLimit);
    text.append(GString(("*** End " + std::string(what) + "\n").c_str()));
}

bool GflSupportInfo::isUnlisted(const GString& name) const
{
    for (int i = 0; i < m_unlistedFolders.count(); ++i) {
        if (m_unlistedFolders[i].bytes().toStdString() == name.bytes().toStdString())
            return true;
    }
    return false;
}

// Writes one line for the folder, then decides by its depth. With a limit of 1, the top folder
// (depth 0) is below the limit, so its files are listed at depth 1 and the function is called for
// its sub-folders; these are at the limit, get their file count and total size, and end the
// recursion. Callers start at depth 0, which is also what selects the full path and the test for
// existence.
void GflSupportInfo::appendFolderListing(GString& text, const GPathName& folder, int depth, int depthLimit)
{
    const GString name = lastComponent(folder);
    // For an unlisted name the limit drops to 0. At the top that equals the depth and gives the
    // count line; further down, say at depth 2, the depth is past the limit and the folder gets a
    // line with its name alone.
    const int limit = isUnlisted(name) ? 0 : depthLimit;
    appendRepeated(text, '-', depth);
    // The top folder shows its full path; those below show just their name behind one dash per
    // level, as their place follows from the lines above.
    text.append(depth == 0 ? nativeForm(folder) : name);
    text.append(GString("\t"));
    // A folder the program would read but that is not there is named as missing, not as empty.
    if (depth == 0 && !GFileUtils::folderExists(folder)) {
        text.append(reportText(QT_TRANSLATE_NOOP("GflSupportInfo", " does not exist.")));
        text.append(GString("\n"));
        return;
    }
    if (depth == limit) {
        // Counts the files directly in this folder; those in its sub-folders are not included. The
        // total is 64-bit, so it can pass 4 GiB.
        int count = 0;
        std::int64_t total = 0;
        forEachEntry(folder, FilesOnly, [&](const GPathName& file) {
            ++count;
            total += fileSize(file);
        });
        if (count == 0) {
            text.append(reportText(QT_TRANSLATE_NOOP("GflSupportInfo", " contains no files.")));
        } else {
            text.append(gflToGString(QCoreApplication::translate("GflSupportInfo", " contains %1 files, size = %2")
                                         .arg(count)
                                         .arg(total)));
        }
        text.append(GString("\n"));
        return;
    }
    text.append(GString("\n"));
    // Reached with an unlisted folder below the top, whose name is now written and whose content
    // stays out.
    if (depth > limit)
        return;
    forEachEntry(folder, FilesOnly, [&](const GPathName& file) { appendFileLine(text, file, depth + 1); });
    // The caller's depthLimit is passed on, not the local limit, so each sub-folder decides for
    // itself whether its name is unlisted.
    forEachEntry(folder, FoldersOnly,
                 [&](const GPathName& sub) { appendFolderListing(text, sub, depth + 1, depthLimit); });
}

void GflSupportInfo::appendFileLine(GString& text, const GPathName& file, int depth)
{
    // The indent is as wide as the dashes of a folder on the same level.
    appendRepeated(text, ' ', depth);
    GDateTime modified;
    GFileUtils::getModificationDate(file, modified);
    text.append(twoDigits(modified.day()));
    text.append(GString("/"));
    text.append(twoDigits(modified.month()));
    text.append(GString("/"));
    // Two digits of the year: 2026 gives 26, and 2005 gives 5, which twoDigits writes as "05".
    text.append(twoDigits(modified.year() % 100));
    text.append(GString(" "));
    GString time;
    modified.timeText(time, true, GString());
    text.append(time);
    text.append(GString("  "));
    const GString size(fileSize(file));
    // Fills the size up to 10 places: 48213 has 5 digits and gets 5 spaces in front. A size of 11
    // digits asks for -1 spaces, gets none and pushes the name one place to the right.
    appendRepeated(text, ' ', 10 - size.bytes().length());
    text.append(size);
    text.append(GString(" "));
    text.append(lastComponent(file));
    text.append(GString("\n"));
}

GflSupportInfo* gflSupportInfo()
{
    return g_supportInfo.get();
}

void gflSetSupportInfo(GflSupportInfo* info)
{
    g_supportInfo.install(info);
}
