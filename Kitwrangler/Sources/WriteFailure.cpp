/*
 * Finds a readable reason for a failed write by looking at the folder and the disk, and falls back
 * to the system's text.
 */
#include "Kitwrangler/Sources/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStorageInfo>

#include <algorithm>

namespace Korvane {

QString WriteFailureReason(const QString& path, qint64 bytesWanted, const QString& systemText)
{
    const QString own = QFileInfo(QFileInfo(path).absoluteFilePath()).path();
    // The nearest folder on the way that exists.
    QString folder = own;
    // Ends at the root, which is its own parent. With only "/a" present, "/a/b/c.txt" gives own
    // "/a/b" and folder "/a".
    while (!QFileInfo::exists(folder) && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return QObject::tr("%1 is a file, not a folder").arg(QDir::toNativeSeparators(folder));
    if (!folderInfo.isWritable())
        return QObject::tr("the folder %1 cannot be written").arg(QDir::toNativeSeparators(folder));
    const QStorageInfo storage(folder);
    // At least one byte is asked for, so a full disk is recognised even when bytesWanted is 0.
    if (storage.isValid() && storage.bytesAvailable() < std::max<qint64>(bytesWanted, 1))
        return QObject::tr("there is no space left on the disk");
    if (folder != own)
        return QObject::tr("the folder %1 does not exist").arg(QDir::toNativeSeparators(own));
    return systemText.isEmpty() ? QObject::tr("the system gives no reason") : systemText;
}

} // namespace Korvane
