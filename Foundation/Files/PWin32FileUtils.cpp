/*
 * Asks about, creates, deletes, copies and dates files and folders by handing native paths to
 * PFileSystem and raising its error codes as PWin32SystemException. Tests of an entry's kind go
 * through kindOf; creation goes through createEntry, which makes missing parents by calling
 * createFolder and so recurses; deletion goes through removeEntry, which deals with the read-only
 * mark. Nothing is remembered between calls, so an answer may be out of date by the time a later
 * call acts on it.
 */
#include "Foundation/Files/PWin32FileUtils.h"

#include "Foundation/Core/GDateTime.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Exceptions/GExceptionContext.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Exceptions/PWin32SystemException.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Files/PWin32System.h"
#include "Foundation/Platform/PFileSystem.h"
#include "Foundation/Platform/PTimeConversion.h"

#include <QDir>

namespace {

constexpr std::uint32_t kInvalidWin32Path = 40068;
constexpr std::int32_t kCopyingContext = 40076;

// Opens no exception context, so a caller that wants the path named in the error opens one first,
// as kindOf, isReadOnly and removeEntry do.
PFileSystem::EntryInfo entryOf(const GPathName& path, bool followLinks)
{
    PFileSystem::EntryInfo info;
    PWin32SystemException::throwIfError(PFileSystem::entryInfo(gNativePath(path), followLinks, info));
    return info;
}

PFileSystem::EntryKind kindOf(const GPathName& path, bool followLinks)
{
    GExceptionContextGuard context(path);
    return entryOf(path, followLinks).kind;
}

// Creates what is missing of the parent chain; the empty parent of a relative path is the current
// directory.
void createParents(const GPathName& path)
{
    GPathName parent;
    path.getParent(parent);
    if (parent.isEmpty())
        PWin32FileUtils::getCurrentDirectory(parent);
    // Ends the recursion: for "a/b/c" with only "a" present, createFolder("a/b") runs first, finds
    // "a" here, makes "a/b", and then "a/b/c" can be made.
    if (PWin32FileUtils::folderExists(parent))
        return;
    // A missing root that is its own parent would otherwise recurse without end.
    if (parent == path || parent.isEqual(path))
        throw GSimpleException(kInvalidWin32Path);
    PWin32FileUtils::createFolder(parent, false);
}

// Creates a new entry after its missing parents; false when the name is taken.
bool createEntry(const GPathName& path, bool privateEntry, std::uint32_t (*create)(const QString&, bool))
{
    GExceptionContextGuard context(path);
    createParents(path);
    const std::uint32_t error = create(gNativePath(path), privateEntry);
    if (error == 0)
        return true;
    // The name is tried first and the error read afterwards, so no gap opens between a test and
    // the creation in which another process could take it.
    if (PFileSystem::isAlreadyExists(error))
        return false;
    throw PWin32SystemException(error);
}

// A read-only entry other than a link is made writable; answers whether it was.
bool clearReadOnly(const GPathName& path)
{
    const PFileSystem::EntryInfo info = entryOf(path, false);
    if (info.kind == PFileSystem::EntryKind::Link || !info.readOnly)
        return false;
    PWin32SystemException::throwIfError(PFileSystem::setReadOnly(gNativePath(path), false));
    return true;
}

bool removeEntry(const GPathName& path, std::uint32_t (*remove)(const QString&))
{
    GExceptionContextGuard context(path);
    const bool wasReadOnly = clearReadOnly(path);
    const std::uint32_t error = remove(gNativePath(path));
    if (error == 0)
        return true;
    // An entry that was read-only gets its mark back and the answer is false whatever the error
    // was; for other entries only "not found" answers false and the rest raise.
    if (wasReadOnly) {
        PFileSystem::setReadOnly(gNativePath(path), true);
        return false;
    }
    if (PFileSystem::isNotFound(error))
        return false;
    throw PWin32SystemException(error);
}

} // namespace

namespace PWin32FileUtils {

bool folderExists(const GPathName& path)
{
    // The empty path is answered before the system is asked; createParents relies on this when the
    // current directory comes back empty.
    return path.isEmpty() || kindOf(path, true) == PFileSystem::EntryKind::Folder;
}

bool fileExists(const GPathName& path)
{
    return kindOf(path, true) == PFileSystem::EntryKind::File;
}

bool isFileEntry(const GPathName& path)
{
    const PFileSystem::EntryKind kind = kindOf(path, false);
    return kind == PFileSystem::EntryKind::File || kind == PFileSystem::EntryKind::Link;
}

bool isLink(const GPathName& path)
{
    return kindOf(path, false) == PFileSystem::EntryKind::Link;
}

bool isHidden(const GPathName& path)
{
    return PFileSystem::isHidden(gNativePath(path));
}

bool isReadOnly(const GPathName& path)
{
    GExceptionContextGuard context(path);
    return entryOf(path, true).readOnly;
}

void getCurrentDirectory(GPathName& folder)
{
    folder = gPathFromNative(QDir::currentPath());
}

void getTempFolder(GPathName& folder)
{
    folder = gPathFromNative(PFileSystem::privateTempFolder());
}

void getProcessFilePath(GPathName& file)
{
    GBuffer units;
    PWin32System::getProcessFileName(units);
    // Cleared first, so the caller gets an empty path and not its old value when the name is
    // unknown.
    file.clear();
    if (!units.isEmpty())
        file.setPlatformPath(GString(units, GUnicodeEncoding::instance()));
}

bool createFolder(const GPathName& path, bool privateEntry)
{
    return createEntry(path, privateEntry, PFileSystem::createFolder);
}

bool createFile(const GPathName& path, bool privateEntry)
{
    return createEntry(path, privateEntry, PFileSystem::createNewFile);
}

bool deleteFile(const GPathName& path)
{
    return isFileEntry(path) && removeEntry(path, PFileSystem::removeFile);
}

bool deleteFolder(const GPathName& path)
{
    // A link has the kind Link even when it leads to a folder, so the Folder test below would
    // answer false for it; the link is removed as a file entry.
    if (isLink(path))
        return removeEntry(path, PFileSystem::removeFile);
    return kindOf(path, false) == PFileSystem::EntryKind::Folder && removeEntry(path, PFileSystem::removeFolder);
}

void copyFile(const GPathName& source, const GPathName& destination, bool overwrite)
{
    GExceptionContextGuard context(kCopyingContext, source, destination);
    GPathName parent;
    destination.getParent(parent);
    if (!parent.isEmpty() && !folderExists(parent))
        createFolder(parent, false);
    PWin32SystemException::throwIfError(
        PFileSystem::copyFile(gNativePath(source), gNativePath(destination), overwrite));
}

void getFileDate(const GPathName& path, bool creation, GDateTime& date)
{
    GExceptionContextGuard context(path);
    PFileSystem::EntryInfo info;
    std::uint32_t error = PFileSystem::entryInfo(gNativePath(path), true, info);
    // A missing entry can come back without an error, marked only by its kind; it is made an error
    // here so that no date is read from it.
    if (error == 0 && info.kind == PFileSystem::EntryKind::Missing)
        error = PFileSystem::notFoundError();
    PWin32SystemException::throwIfError(error);
    std::tm fields{};
    if (!PTimeConversion::utcFields(static_cast<std::time_t>(creation ? info.created : info.modified), fields))
        throw PWin32SystemException(PFileSystem::invalidArgumentError());
    // std::tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 124 become month 3 of
    // 2024.
    date.setFrom(fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900, fields.tm_hour, fields.tm_min,
                 fields.tm_sec, true);
}

} // namespace PWin32FileUtils
