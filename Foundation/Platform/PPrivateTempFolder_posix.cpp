// The user's private temporary folder on POSIX.
#include "Foundation/Platform/PFileSystem.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PFileSystem {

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

} // namespace PFileSystem
