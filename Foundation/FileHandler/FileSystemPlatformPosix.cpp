#include "Foundation/FileHandler/FileSystemPlatform.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korvane::FileSystemPlatform {

namespace {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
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
bool renameWithoutNoReplaceFlag(const QByteArray& from, const QByteArray& to, QString& errorText)
{
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) == 0)
            return true;
        const int error = errno;
        ::unlink(to.constData());
        errorText = systemErrorText(error);
        return false;
    }
    if (errno != EPERM && errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP) {
        errorText = systemErrorText(errno);
        return false;
    }
    struct stat existing;
    if (::lstat(to.constData(), &existing) == 0) {
        errorText = systemErrorText(EEXIST);
        return false;
    }
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    errorText = systemErrorText(errno);
    return false;
}

} // namespace

bool renameNoReplace(const QString& source, const QString& destination, QString& errorText)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(destination);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST && isSameEntry(source, destination)) {
        // Another name of the same entry: a plain rename replaces nothing.
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        errorText = systemErrorText(errno);
        return false;
    }
    if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
        return renameWithoutNoReplaceFlag(from, to, errorText);
    errorText = systemErrorText(error);
    return false;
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

namespace {

// The folder must be a real folder (not a link) of the current user that no one else can enter.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) == 0;
}

QString makePrivateTempFolder()
{
    const QString base = QDir::tempPath() + QStringLiteral("/Korvane-") + QString::number(::getuid());
    const QByteArray fixed = QFile::encodeName(base);
    if (::mkdir(fixed.constData(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(fixed))
            return base;
    }
    // The usual name is taken by something we cannot trust: use a fresh folder of our own.
    QByteArray pattern = fixed + "-XXXXXX";
    if (::mkdtemp(pattern.data()))
        return QFile::decodeName(pattern);
    return QDir::tempPath();
}

} // namespace

QString privateTempFolder()
{
    static QMutex mutex;
    static QString folder;
    QMutexLocker lock(&mutex);
    if (folder.isEmpty() || !isPrivateFolder(QFile::encodeName(folder)))
        folder = makePrivateTempFolder();
    return folder;
}

} // namespace Korvane::FileSystemPlatform
