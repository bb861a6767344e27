#include "Foundation/Platform/PDurableFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PDurableFiles {

namespace {

std::uint32_t lastError()
{
    return static_cast<std::uint32_t>(errno);
}

// Never through a link: a lock file is never one.
int openEntry(const QString& path, int access = O_RDONLY)
{
    int descriptor;
    do {
        descriptor = ::open(QFile::encodeName(path).constData(), access | O_CLOEXEC | O_NOFOLLOW);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

std::uint32_t flushDescriptor(int descriptor)
{
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    // A folder of a file system that cannot flush names (some network ones) answers EINVAL: its
    // names are as durable as that file system makes them.
    return result == 0 || errno == EINVAL ? 0 : lastError();
}

std::uint32_t flushEach(const QStringList& paths)
{
    std::uint32_t firstError = 0;
    for (const QString& path : paths) {
        const int descriptor = openEntry(path);
        std::uint32_t error = descriptor < 0 ? lastError() : flushDescriptor(descriptor);
        if (descriptor >= 0)
            ::close(descriptor);
        if (firstError == 0)
            firstError = error;
    }
    return firstError;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the path still names the file open at descriptor (one removed or replaced meanwhile does not).
bool namesOpenFile(const QByteArray& name, int descriptor)
{
    struct stat open;
    struct stat named;
    return ::fstat(descriptor, &open) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(open, named);
}

// A lock file that may not be written (another user's) is still read: where flock is the system's
// own, it locks all the same.
int openLockFile(const QString& path)
{
    const int descriptor = openEntry(path, O_RDWR);
    return descriptor >= 0 || (errno != EACCES && errno != EROFS) ? descriptor : openEntry(path);
}

// The run lock's file, open for reading and writing, made when missing: never through a link, never
// waiting (on a FIFO), answering made when this call made it.
int openRunFile(const QByteArray& name, bool& made)
{
    const int access = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int descriptor;
    do {
        descriptor = ::open(name.constData(), access | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    } while (descriptor < 0 && errno == EINTR);
    made = descriptor >= 0;
    if (made || errno != EEXIST)
        return descriptor;
    do {
        descriptor = ::open(name.constData(), access);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Those who may write the folder may take the lock of a file made in it: its read and write
// permissions, no execution.
void givePermissionsOfFolder(int descriptor, const QString& path)
{
    struct stat folder;
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) == 0)
        ::fchmod(descriptor, S_IRUSR | S_IWUSR | (folder.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)));
}

// A write lock on the whole file, which network file systems grant on a file open for writing: on
// Linux the open file's own (so two holders in one process exclude each other), elsewhere flock.
std::uint32_t lockForWriting(int descriptor)
{
#ifdef F_OFD_SETLK
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    if (::fcntl(descriptor, F_OFD_SETLK, &whole) == 0)
        return 0;
    // A conflicting lock answers either; a kernel without such locks, EINVAL.
    if (errno == EACCES)
        return EAGAIN;
    if (errno != EINVAL)
        return lastError();
#endif
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : lastError();
}

} // namespace

std::uint32_t flushQtHandle(int qtHandle)
{
    return flushDescriptor(qtHandle);
}

std::uint32_t flushEntries(const QStringList& paths)
{
#ifdef __linux__
    // One flush of each file system: the disk is waited for once, not once per file, and only one
    // entry of each is opened.
    QSet<dev_t> flushed;
    std::uint32_t firstError = 0;
    for (const QString& path : paths) {
        struct stat status;
        std::uint32_t error = 0;
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            error = lastError();
        } else if (!flushed.contains(status.st_dev)) {
            const int descriptor = openEntry(path);
            if (descriptor < 0)
                error = lastError();
            else if (::syncfs(descriptor) == 0)
                flushed.insert(status.st_dev);
            else if (errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                error = flushEach({path}); // a system or file system without it
            else
                error = lastError(); // what the file system failed to write (EIO, ENOSPC): never hidden
            if (descriptor >= 0)
                ::close(descriptor);
        }
        if (firstError == 0)
            firstError = error;
    }
    return firstError;
#else
    return flushEach(paths);
#endif
}

std::uint32_t tryLockFile(const QString& path, Handle& lock)
{
    const int descriptor = openLockFile(path);
    if (descriptor < 0)
        return lastError();
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const std::uint32_t error = lastError();
        ::close(descriptor);
        return error;
    }
    // The file may have been removed (and another made in its place) while it was opened: a lock on
    // what the path no longer names locks nothing.
    if (!namesOpenFile(QFile::encodeName(path), descriptor)) {
        ::close(descriptor);
        return ENOENT;
    }
    lock = descriptor;
    return 0;
}

std::uint32_t tryLockRunFile(const QString& path, Handle& lock)
{
    const int kAttempts = 16;
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool made = false;
        const int descriptor = openRunFile(name, made);
        if (descriptor < 0) {
            const std::uint32_t error = lastError();
            if (error == ENOENT && QFileInfo(QFileInfo(path).absolutePath()).isDir())
                continue; // removed by its holder between the two opens
            return error;
        }
        struct stat status;
        std::uint32_t error = ::fstat(descriptor, &status) != 0 ? lastError() : 0;
        if (error == 0 && !S_ISREG(status.st_mode))
            error = EINVAL; // a lock file is a plain file
        if (error == 0 && made)
            givePermissionsOfFolder(descriptor, path);
        if (error == 0)
            error = lockForWriting(descriptor);
        if (error != 0) {
            ::close(descriptor);
            return error;
        }
        // Its holder removes the file as it gives the lock up: a lock on a file the path no longer
        // names is taken again on the one it names.
        if (namesOpenFile(name, descriptor)) {
            lock = descriptor;
            return 0;
        }
        ::close(descriptor);
    }
    return EAGAIN; // its holders keep changing: another run has it
}

bool isBusy(std::uint32_t error)
{
    return error == EWOULDBLOCK || error == EAGAIN;
}

void unlockFile(Handle lock)
{
    if (lock != NoLock)
        ::close(static_cast<int>(lock)); // gives up the lock
}

void unlockRunFile(Handle lock, const QString& path)
{
    if (lock == NoLock)
        return;
    // Removed while it is still held, so that no run takes a lock on it after this one: a run that
    // opened it meanwhile finds the path no longer naming it, and takes the next one.
    const QByteArray name = QFile::encodeName(path);
    if (namesOpenFile(name, static_cast<int>(lock)))
        ::unlink(name.constData());
    unlockFile(lock);
}

} // namespace PDurableFiles
