#include "Foundation/Platform/PDurableFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <io.h>
#include <sddl.h>
#include <windows.h>

namespace PDurableFiles {

namespace {

std::wstring wide(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

// A folder cannot be locked through a handle without keeping others from listing it: its lock is a
// mutex of the whole machine named after the folder (every user's runs meet there), which the system
// abandons when its holder ends.
std::wstring folderMutexName(const QString& path)
{
    const QByteArray key = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toLower().toUtf8();
    return (QStringLiteral("Global\\Korvane.RunLock.")
               + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()))
        .toStdWString();
}

} // namespace

std::uint32_t flushQtHandle(int qtHandle)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(qtHandle));
    if (handle == INVALID_HANDLE_VALUE)
        return ERROR_INVALID_HANDLE;
    return FlushFileBuffers(handle) ? 0 : GetLastError();
}

std::uint32_t flushEntries(const QStringList& paths)
{
    std::uint32_t firstError = 0;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            continue; // NTFS journals its names
        const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        std::uint32_t error = 0;
        if (handle == INVALID_HANDLE_VALUE) {
            error = GetLastError();
        } else {
            if (!FlushFileBuffers(handle))
                error = GetLastError();
            CloseHandle(handle);
        }
        if (firstError == 0)
            firstError = error;
    }
    return firstError;
}

std::uint32_t tryLockFile(const QString& path, Handle& lock)
{
    // Held open for writing while others may only read (or delete it), as QLockFile holds its file: a
    // second opener is refused until the holder's handle closes, which the system does when the holder
    // ends.
    const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError();
    lock = reinterpret_cast<Handle>(handle);
    return 0;
}

std::uint32_t tryLockFolder(const QString& path, Handle& lock)
{
    if (!QFileInfo(path).isDir())
        return ERROR_PATH_NOT_FOUND;
    // Everyone may wait for and release the mutex, whoever made it.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;;0x00100001;;;WD)", SDDL_REVISION_1, &descriptor, nullptr))
        return GetLastError();
    SECURITY_ATTRIBUTES attributes = {sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    const HANDLE mutex = CreateMutexExW(&attributes, folderMutexName(path).c_str(), 0, SYNCHRONIZE | MUTEX_MODIFY_STATE);
    const DWORD created = GetLastError();
    LocalFree(descriptor);
    if (!mutex)
        return created;
    const DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return waited == WAIT_TIMEOUT ? ERROR_LOCK_VIOLATION : GetLastError();
    }
    lock = reinterpret_cast<Handle>(mutex);
    return 0;
}

bool isBusy(std::uint32_t error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

void unlockFile(Handle lock)
{
    if (lock != NoLock)
        CloseHandle(reinterpret_cast<HANDLE>(lock));
}

void unlockFolder(Handle lock)
{
    if (lock == NoLock)
        return;
    ReleaseMutex(reinterpret_cast<HANDLE>(lock));
    CloseHandle(reinterpret_cast<HANDLE>(lock));
}

} // namespace PDurableFiles
