#include "Kitwrangler/Disk/CommonAppDataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Korvane {

QString CommonAppDataFolder()
{
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    QString folder;
    for (const QString& candidate : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QFileInfo info(candidate);
        if (info.isAbsolute() && info.isDir() && info.isWritable()) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(folder));
}

} // namespace Korvane
