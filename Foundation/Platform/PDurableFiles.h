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

// An exclusive lock on an existing file, taken without waiting and without writing anything, which
// the system gives up when the process ends, however it ends: a lock that cannot be taken (isBusy)
// tells a live holder, never an ended one. Once taken, the path still names the locked file (one
// removed or replaced meanwhile answers "not found"). It is the lock QLockFile holds, so a lock file of
// either kind is told live the same way. The file is opened for writing where it may be, since a
// network file system that emulates this lock by a byte-range lock grants it only then. Another holder
// in the same process is a holder like any other.
std::uint32_t tryLockFile(const QString& path, Handle& lock);
void unlockFile(Handle lock);

// A run's lock on the lock file at path, in a form network file systems grant: the file is opened for
// reading and writing (made when missing, readable and writable by those who may write its folder,
// never through a link) and locked for writing as a whole (a byte-range lock; on Linux one that
// belongs to its open file, so another holder in the same process is refused as another process is).
// Taken without waiting; the system gives it up when the process ends, however it ends. Taking it
// writes nothing, but makes the file when it is missing. unlockRunFile removes the file (when the path
// still names it, and no other run holds it open where removing would take it from that run) and
// gives the lock up: a lock taken on a file the path no longer names is tried again on the one it
// names.
std::uint32_t tryLockRunFile(const QString& path, Handle& lock);
void unlockRunFile(Handle lock, const QString& path);

bool isBusy(std::uint32_t error);

} // namespace PDurableFiles
