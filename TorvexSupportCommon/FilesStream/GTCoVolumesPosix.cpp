#include "TorvexSupportCommon/FilesStream/GTCoVolumes.h"

#include <QDir>
#include <QStorageInfo>

namespace GTCoVolumes {

QString volumeLabel(const QString& root)
{
    const QStorageInfo storage(root);
    if (!storage.isValid() || QDir::cleanPath(storage.rootPath()) != QDir::cleanPath(root))
        return {};
    return QDir(storage.rootPath()).dirName();
}

void markHidden(const QString&)
{
}

} // namespace GTCoVolumes
