// Special folders of GFileUtils: computed on first use by kind, then served from a cache.
#include "Foundation/Files/GFileUtils.h"

#include "Foundation/Core/GHashTable.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Files/GSimpleExceptions.h"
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

GPathName subFolder(std::int32_t baseKind, const char* name)
{
    GPathName folder;
    GFileUtils::getSpecialFolder(folder, baseKind);
    folder.appendText(GString(name));
    return folder;
}

GPathName resourcesFolder()
{
    GPathName executable;
    GFileUtils::getSpecialFolder(executable, GFileUtils::LibraryModuleFile);
    GPathName folder;
    executable.getParent(folder);
    folder.appendText(GString("Resources"));
    return folder;
}

// False for a kind that names no folder.
bool computeSpecialFolder(std::int32_t kind, GPathName& folder)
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
    case GFileUtils::ResourcesFolder:
        folder = resourcesFolder();
        return true;
    case GFileUtils::CMapFolder:
        folder = subFolder(GFileUtils::ResourcesFolder, "CMap");
        return true;
    case GFileUtils::FontMetricsFolder:
        folder = subFolder(GFileUtils::ResourcesFolder, "FontMetrics");
        return true;
    case GFileUtils::LanguageFilesFolder:
        folder = subFolder(GFileUtils::ResourcesFolder, "lng");
        return true;
    case GFileUtils::IccFolder:
        folder = subFolder(GFileUtils::ResourcesFolder, "ICC");
        return true;
    case GFileUtils::CommonPrefsFolder:
        folder = subFolder(GFileUtils::CommonAppDataFolder, "Korvane Prefs Folder");
        return true;
    case GFileUtils::UserPrefsFolder:
        folder = subFolder(GFileUtils::AppDataFolderAlias, "Korvane Prefs Folder");
        return true;
    case GFileUtils::XmlFolder:
        folder = subFolder(GFileUtils::ResourcesFolder, "xml");
        return true;
    case GFileUtils::UserDataFolder:
        folder = subFolder(GFileUtils::AppDataFolderAlias, "Korvane");
        return true;
    case GFileUtils::ArtworkFolder:
        folder = subFolder(GFileUtils::ResourcesFolder, "Artwork");
        return true;
    default:
        return false;
    }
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
