#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// What makes file changes survive a power cut, and the locks that tell a live run from an ended one.
// Every call answers 0 or the system's error number.
namespace PDurableFiles {

using Handle = std::intptr_t;
constexpr Handle NoLock = -1;

// Makes the bytes written through a Qt file device's handle (QFileDevice::handle) reach the disk.
std::uint32_t flushQtHandle(int qtHandle);

// Makes each entry at paths reach the disk as it is now: a file's bytes, a folder's names (entries
// made, renamed or removed in it). Where the system flushes a whole file system in one call (Linux),
// that call is made once per file system of the paths, which costs one wait for the disk however many
// files were written; elsewhere each entry is flushed. Where the system cannot flush a folder (Windows,
// whose file systems journal their names), folders are passed over.
std::uint32_t flushEntries(const QStringList& paths);

// An exclusive lock on an existing file or folder, taken without waiting and without writing anything,
// which the system gives up when the process ends, however it ends: a lock that cannot be taken
// (isBusy) tells a live holder, never an ended one. Once taken, the path still names the locked entry
// (one removed or replaced meanwhile answers "not found"). A file's lock is the same one QLockFile
// holds, so a lock file of either kind is told live the same way. Another holder in the same process
// is a holder like any other.
std::uint32_t tryLockFile(const QString& path, Handle& lock);
std::uint32_t tryLockFolder(const QString& path, Handle& lock);
bool isBusy(std::uint32_t error);
void unlockFile(Handle lock);
void unlockFolder(Handle lock);

} // namespace PDurableFiles
