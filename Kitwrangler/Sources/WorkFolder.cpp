#include "Kitwrangler/Sources/WorkFolder.h"

#include <QDir>
#include <QTemporaryDir>

namespace Korvane {

QString WorkFolder()
{
    // A unique name (mkdtemp, mode 0700): another user cannot plant files or links in it, and two
    // running instances never share or remove each other's.
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Kitwrangler-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}

QString NewWorkSubfolder()
{
    const QString folder = WorkFolder();
    if (folder.isEmpty())
        return QString();
    QTemporaryDir subfolder(folder + QStringLiteral("/XXXXXX"));
    if (!subfolder.isValid())
        return QString();
    subfolder.setAutoRemove(false); // goes with the work folder
    return subfolder.path();
}

} // namespace Korvane
