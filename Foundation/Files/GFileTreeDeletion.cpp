// Folder-tree deletion of GFileUtils. Links are removed as files: their targets are never entered.
#include "Foundation/Files/GFileUtils.h"

#include "Foundation/Exceptions/GException.h"
#include "Foundation/Files/GFileSystemIterator.h"
#include "Foundation/Files/PWin32FileUtils.h"

#include <vector>

namespace {

constexpr std::int32_t kDeleteFiles = 0x01;
constexpr std::int32_t kDeleteFolders = 0x02;
constexpr std::int32_t kDeleteHidden = 0x08;
constexpr std::int32_t kDeleteEverything = -1;

bool isDsStore(const GPathName& path)
{
    GString name;
    path.getName(name);
    return name == GString(".DS_Store");
}

bool isEmptyFolder(const GPathName& folder)
{
    return GFileSystemIterator(folder, kDeleteEverything, 0) == GFileSystemIterator::end();
}

// A sub-folder of the tree: its contents first, then itself when the masks allow.
bool deleteSubFolder(const GPathName& folder, bool hidden, bool allowed, std::int32_t kinds, std::int32_t descent)
{
    if (descent & kDeleteFolders) {
        if (hidden && !(descent & kDeleteHidden))
            return false;
        if (!GFileUtils::deleteFolderContents(folder, kinds, descent))
            return false;
        if (!(kinds & kDeleteFolders) || !allowed)
            return false;
        PWin32FileUtils::deleteFolder(folder);
        return true;
    }
    if ((kinds & kDeleteFolders) && allowed && isEmptyFolder(folder)) {
        PWin32FileUtils::deleteFolder(folder);
        return true;
    }
    return false;
}

} // namespace

namespace GFileUtils {

bool deleteFolderContents(const GPathName& folder, std::int32_t kinds, std::int32_t descent)
{
    requireAbsolute(folder);
    // Listed first, so the folder does not change while it is read.
    std::vector<GPathName> entries;
    for (GFileSystemIterator it(folder, kDeleteEverything, 0); it != GFileSystemIterator::end(); it.advance())
        entries.push_back(it.current());

    bool removedAll = true;
    for (const GPathName& entry : entries) {
        const bool hidden = PWin32FileUtils::isHidden(entry);
        const bool allowed = !hidden || (kinds & kDeleteHidden);
        if (PWin32FileUtils::isFileEntry(entry)) {
            if (isDsStore(entry) || ((kinds & kDeleteFiles) && allowed))
                PWin32FileUtils::deleteFile(entry);
            else
                removedAll = false;
        } else if (PWin32FileUtils::folderExists(entry)) {
            if (!deleteSubFolder(entry, hidden, allowed, kinds, descent))
                removedAll = false;
        }
    }
    return removedAll;
}

bool deleteFolder(const GPathName& folder, std::int32_t kinds, std::int32_t descent)
{
    requireAbsolute(folder);
    if (!PWin32FileUtils::folderExists(folder))
        return false;
    if (PWin32FileUtils::isLink(folder))
        return PWin32FileUtils::deleteFolder(folder);
    // What could not be removed stays, and so does the folder; the caller learns of it.
    if (!deleteFolderContents(folder, kinds, descent))
        return false;
    return PWin32FileUtils::deleteFolder(folder);
}

bool deleteFolderSafe(const GPathName& folder, std::int32_t kinds, std::int32_t descent)
{
    try {
        return deleteFolder(folder, kinds, descent);
    } catch (const GException&) {
        return false;
    }
}

} // namespace GFileUtils
