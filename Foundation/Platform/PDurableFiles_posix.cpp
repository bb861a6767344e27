#include "Foundation/Platform/PDurableFiles.h"

#include <QFile>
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

// A link is followed only where asked: a lock file is never one.
int openEntry(const QString& path, bool followLink = false)
{
    int descriptor;
    do {
        descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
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

std::uint32_t tryLock(const QString& path, bool followLink, Handle& lock)
{
    const int descriptor = openEntry(path, followLink);
    if (descriptor < 0)
        return lastError();
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const std::uint32_t error = lastError();
        ::close(descriptor);
        return error;
    }
    // The entry may have been removed (and another made in its place) while it was opened: a lock on
    // what the path no longer names locks nothing.
    struct stat locked;
    struct stat named;
    const QByteArray name = QFile::encodeName(path);
    if (::fstat(descriptor, &locked) != 0 || (followLink ? ::stat(name.constData(), &named) : ::lstat(name.constData(), &named)) != 0
        || locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
        ::close(descriptor);
        return ENOENT;
    }
    lock = descriptor;
    return 0;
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
            else
                error = flushEach({path});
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
    return tryLock(path, false, lock);
}

std::uint32_t tryLockFolder(const QString& path, Handle& lock)
{
    // A folder may be reached through a link (a data folder the system links elsewhere).
    return tryLock(path, true, lock);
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

void unlockFolder(Handle lock)
{
    unlockFile(lock);
}

} // namespace PDurableFiles
