#include "Kitwrangler/Disk/WriteFailure.h"

#include "Foundation/QtBridge/GflFileWrites.h"

#include <QDir>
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

} // namespace Korvane
