/*
 * Checks paths for the public file calls and passes them on: existence, creation, deletion,
 * copying and dates go to PWin32FileUtils, while the read-only, in-use and same-file calls go to
 * PFileSystem with a native path. requireAbsolute() runs before the file system is asked, so a
 * relative path is refused without side effects there. The Safe forms turn a GException into
 * false.
 */
#include "Foundation/Files/GFileUtils.h"

#include "Foundation/Exceptions/GException.h"
#include "Foundation/Exceptions/GExceptionContext.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Exceptions/PWin32SystemException.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Files/GNativePath.h"
#include "Foundation/Files/PWin32FileUtils.h"
#include "Foundation/Platform/PFileSystem.h"

namespace {

constexpr std::uint32_t kInvalidPath = 40068;

} // namespace

namespace GFileUtils {

void requireAbsolute(const GPathName& path)
{
    if (path.isRelative())
        throw GSimpleException(kInvalidPath);
}

bool fileExists(const GPathName& path)
{
    requireAbsolute(path);
    return PWin32FileUtils::fileExists(path);
}

bool fileExistsSafe(const GPathName& path)
{
    if (path.isEmpty())
        return false;
    try {
        return fileExists(path);
    } catch (const GException&) {
        return false;
    }
}

bool folderExists(const GPathName& path)
{
    requireAbsolute(path);
    return PWin32FileUtils::folderExists(path);
}

bool createFile(const GPathName& path)
{
    requireAbsolute(path);
    return PWin32FileUtils::createFile(path, false);
}

bool createFile(GPathName& path, const GFileTypeRecord* type, bool setExtension)
{
    // Changes the caller's path before creating, so the caller sees the name used even when the
    // result is false: /tmp/a.txt with a "pdf" record becomes /tmp/a.pdf.
    if (setExtension && type)
        path.setExtension(type->extension());
    return createFile(path);
}

bool createFolder(const GPathName& path)
{
    requireAbsolute(path);
    return PWin32FileUtils::createFolder(path, false);
}

bool deleteFile(const GPathName& path)
{
    requireAbsolute(path);
    return PWin32FileUtils::deleteFile(path);
}

bool deleteFileSafe(const GPathName& path)
{
    try {
        // The answer of deleteFile() is dropped: true means that no GException came, so a missing
        // entry gives true as well.
        deleteFile(path);
        return true;
    } catch (const GException&) {
        return false;
    }
}

void copyFile(const GPathName& source, const GPathName& destination, bool overwrite)
{
    requireAbsolute(source);
    requireAbsolute(destination);
    PWin32FileUtils::copyFile(source, destination, overwrite);
}

void setReadOnly(const GPathName& path, bool readOnly)
{
    requireAbsolute(path);
    // Has to be in place before the system call, so that an exception raised for its error names
    // the path.
    GExceptionContextGuard context(path);
    PWin32SystemException::throwIfError(PFileSystem::setReadOnly(gNativePath(path), readOnly));
}

bool isInUse(const GPathName& path)
{
    requireAbsolute(path);
    return PFileSystem::isInUse(gNativePath(path));
}

bool isSameFile(const GPathName& a, const GPathName& b)
{
    // Comes before the checks, so two equal relative paths give true instead of raising.
    if (a.isEqual(b))
        return true;
    requireAbsolute(a);
    requireAbsolute(b);
    return PFileSystem::isSameEntry(gNativePath(a), gNativePath(b));
}

bool isShortcut(const GPathName& path)
{
    requireAbsolute(path);
    return false;
}

void resolveShortcut(const GPathName& path, GPathName& target)
{
    requireAbsolute(path);
    GExceptionContextGuard context(path);
    // Cleared before the throw, so the caller is not left with an old target.
    target.clear();
    throw PWin32SystemException(PFileSystem::invalidArgumentError());
}

void getCreationDate(const GPathName& path, GDateTime& date)
{
    requireAbsolute(path);
    // The flag picks the date: true for creation, false for modification.
    PWin32FileUtils::getFileDate(path, true, date);
}

void getModificationDate(const GPathName& path, GDateTime& date)
{
    requireAbsolute(path);
    PWin32FileUtils::getFileDate(path, false, date);
}

} // namespace GFileUtils
