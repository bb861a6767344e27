// Special folders of GFileUtils: computed on first use by kind, then served from a cache.
#include "Foundation/Files/GFileUtils.h"

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Files/PWin32FileUtils.h"
#include "Foundation/Platform/PFileSystem.h"
#include "Foundation/QtBridge/GflShellFolders.h"

namespace {

constexpr std::uint32_t kFolderNotFound = 40010;

using FolderCache = GHashTable<std::int32_t, GPathName>;

// Filled during start-up and read afterwards; emptied at framework stop. Never destroyed, so no
// exit-time destructor runs after the allocator is gone.
FolderCache& cache()
{
    static FolderCache* const folders = new FolderCache(7);
    return *folders;
}

// Kinds that name a folder inside the folder of another kind.
struct SubFolderKind
{
    std::int32_t kind;
    std::int32_t baseKind;
    const char* name;
};

const SubFolderKind kSubFolders[] = {
    {GFileUtils::CMapFolder, GFileUtils::ResourcesFolder, "CMap"},
    {GFileUtils::FontMetricsFolder, GFileUtils::ResourcesFolder, "FontMetrics"},
    {GFileUtils::LanguageFilesFolder, GFileUtils::ResourcesFolder, "lng"},
    {GFileUtils::IccFolder, GFileUtils::ResourcesFolder, "ICC"},
    {GFileUtils::CommonPrefsFolder, GFileUtils::CommonAppDataFolder, "Korvane Prefs Folder"},
    {GFileUtils::UserPrefsFolder, GFileUtils::AppDataFolderAlias, "Korvane Prefs Folder"},
    {GFileUtils::XmlFolder, GFileUtils::ResourcesFolder, "xml"},
    {GFileUtils::UserDataFolder, GFileUtils::AppDataFolderAlias, "Korvane"},
    {GFileUtils::ArtworkFolder, GFileUtils::ResourcesFolder, "Artwork"},
};

// The folders the system names; false for a kind that is not one of them.
bool systemFolder(std::int32_t kind, GPathName& folder)
{
    switch (kind) {
    case GFileUtils::AppDataFolderAlias:
    case GFileUtils::AppDataFolder:
        folder = gPathFromNative(gflAppDataFolder());
        return true;
    case GFileUtils::SystemFolder:
        folder = gPathFromNative(PFileSystem::systemFolder());
        return true;
    case GFileUtils::LibraryModuleFile:
    case GFileUtils::ProcessFile:
        PWin32FileUtils::getProcessFilePath(folder);
        return true;
    case GFileUtils::CommonAppDataFolder:
        folder = gPathFromNative(gflCommonAppDataFolder());
        return true;
    case GFileUtils::TempFolder:
        PWin32FileUtils::getTempFolder(folder);
        return true;
    case GFileUtils::WindowsFolder:
        folder = gPathFromNative(PFileSystem::windowsFolder());
        return true;
    case GFileUtils::ResourcesFolder: {
        // Beside the executable.
        GPathName executable;
        GFileUtils::getSpecialFolder(executable, GFileUtils::LibraryModuleFile);
        executable.getParent(folder);
        folder.appendText(GString("Resources"));
        return true;
    }
    default:
        return false;
    }
}

// False for a kind that names no folder. Kinds built on another kind ask for it through the cache.
bool computeSpecialFolder(std::int32_t kind, GPathName& folder)
{
    for (const SubFolderKind& sub : kSubFolders) {
        if (sub.kind == kind) {
            GFileUtils::getSpecialFolder(folder, sub.baseKind);
            folder.appendText(GString(sub.name));
            return true;
        }
    }
    return systemFolder(kind, folder);
}

} // namespace

namespace GFileUtils {

void getSpecialFolder(GPathName& folder, std::int32_t kind)
{
    int position;
    if (cache().find(kind, position) < 0) {
        GPathName computed;
        // Callers rely on a folder, so a kind that names none is a failure rather than an empty path.
        if (!computeSpecialFolder(kind, computed))
            throw GSimpleException(kFolderNotFound);
        cache().insert(kind, computed);
        if (cache().find(kind, position) < 0)
            throw GSimpleException(kFolderNotFound);
    }
    folder = cache().valueAt(position);
}

void clearSpecialFolders()
{
    cache().destroyAll();
}

void getDebugFolder(GPathName& folder)
{
    PWin32FileUtils::getTempFolder(folder);
    if (!folder.isEmpty() && PWin32FileUtils::fileExists(folder))
        folder.setName(GString("KorvaneDebug"));
    else
        folder.appendText(GString("KorvaneDebug"));
}

} // namespace GFileUtils
