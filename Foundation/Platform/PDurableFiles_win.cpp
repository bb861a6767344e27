#include "Foundation/Platform/PDurableFiles.h"

#include <QDir>
#include <QFileInfo>

#include <io.h>
#include <windows.h>

namespace PDurableFiles {

namespace {

std::wstring wide(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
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

std::uint32_t tryLockRunFile(const QString& path, Handle& lock)
{
    // Open for reading and writing to every run, never for deletion while open; the lock is a
    // byte-range lock on its first byte, which network shares grant and the system gives up when the
    // handle closes (its process ended too).
    const HANDLE handle = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
        nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError();
    OVERLAPPED first = {};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first)) {
        const DWORD error = GetLastError();
        CloseHandle(handle);
        return error;
    }
    lock = reinterpret_cast<Handle>(handle);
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

void unlockRunFile(Handle lock, const QString& path)
{
    if (lock == NoLock)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(lock)); // gives the lock up
    // Removed only while no other run has it open (none lets it be deleted while it is): one that
    // has goes on with it.
    DeleteFileW(wide(path).c_str());
}

} // namespace PDurableFiles
