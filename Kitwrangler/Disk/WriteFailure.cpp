#include "Kitwrangler/Disk/WriteFailure.h"

#include "Foundation/QtBridge/GflFileWrites.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace Korvane {

QString WriteFailureReason(const QString& path, qint64 bytesWanted, const QString& systemText)
{
    const GflWriteFailureCause cause = gflWriteFailureCause(path, bytesWanted);
    const QString folder = QDir::toNativeSeparators(cause.folder);
    switch (cause.kind) {
    case GflWriteFailureCause::NotAFolder:
        return QObject::tr("%1 is a file, not a folder").arg(folder);
    case GflWriteFailureCause::FolderNotWritable:
        return QObject::tr("the folder %1 cannot be written").arg(folder);
    case GflWriteFailureCause::NoSpace:
        return QObject::tr("there is no space left on the disk");
    case GflWriteFailureCause::FolderMissing:
        return QObject::tr("the folder %1 does not exist").arg(folder);
    case GflWriteFailureCause::Unknown:
        break;
    }
    return systemText.isEmpty() ? QObject::tr("the system gives no reason") : systemText;
}

QString WriteFailureMessage(const QString& path, qint64 bytesWanted, const QString& systemText)
{
    return QObject::tr("Can't write %1: %2.").arg(path, WriteFailureReason(path, bytesWanted, systemText));
}

QString DeletionBlock(const QString& path)
{
    const QFileInfo entry(path);
    const QString folder = entry.absolutePath();
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isWritable())
        return QObject::tr("the folder %1 cannot be written").arg(shownFolder);
    switch (gflProtection(folder)) {
    case GflProtection::Immutable:
        return QObject::tr("the folder %1 is marked immutable").arg(shownFolder);
    case GflProtection::AppendOnly:
        return QObject::tr("the folder %1 is marked append-only").arg(shownFolder);
    case GflProtection::ReadOnly:
    case GflProtection::None:
        break;
    }
    switch (gflProtection(path)) {
    case GflProtection::Immutable:
        return QObject::tr("it is marked immutable");
    case GflProtection::AppendOnly:
        return QObject::tr("it is marked append-only");
    case GflProtection::ReadOnly:
        return QObject::tr("it is read-only");
    case GflProtection::None:
        break;
    }
    return QString();
}

QString DeletionFailureReason(const QString& path, const QString& systemText)
{
    const QString said = systemText.isEmpty() ? QObject::tr("the system gives no reason") : systemText;
    const QString block = DeletionBlock(path);
    return block.isEmpty() ? said : QObject::tr("%1, as %2").arg(said, block);
}

} // namespace Korvane
