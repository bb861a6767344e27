// Renames that never replace, entry and volume identity: the file handler's moves on POSIX.
#include "Foundation/Platform/PFileSystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PFileSystem {

namespace {

std::uint32_t lastError()
{
    return static_cast<std::uint32_t>(errno);
}

bool statEntry(const QString& path, struct stat& info)
{
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool statFollowing(const QString& path, struct stat& info)
{
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// For systems or file systems without RENAME_NOREPLACE: a hard link is created only when the name is
// free, so link-and-unlink never replaces anything. Folders cannot be hard-linked; for them the name
// is checked first.
std::uint32_t renameWithoutNoReplaceFlag(const QByteArray& from, const QByteArray& to)
{
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) == 0)
            return 0;
        const std::uint32_t error = lastError();
        ::unlink(to.constData());
        return error;
    }
    if (errno != EPERM && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP)
        return lastError();
    struct stat existing;
    if (::lstat(to.constData(), &existing) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : lastError();
}

} // namespace

std::uint32_t renameNoReplace(const QString& source, const QString& destination)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(destination);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error == EEXIST && isSameEntry(source, destination)) {
        // Another name of the same entry: a plain rename replaces nothing.
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : lastError();
    }
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
        return renameWithoutNoReplaceFlag(from, to);
    return static_cast<std::uint32_t>(error);
}

bool isSameEntry(const QString& a, const QString& b)
{
    struct stat first;
    struct stat second;
    return statEntry(a, first) && statEntry(b, second) && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool isSameVolume(const QString& a, const QString& b)
{
    if (!a.startsWith(QLatin1Char('/')) || !b.startsWith(QLatin1Char('/')))
        return false;
    struct stat first;
    struct stat second;
    return statFollowing(a, first) && statFollowing(b, second) && first.st_dev == second.st_dev;
}

QString longPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace PFileSystem
