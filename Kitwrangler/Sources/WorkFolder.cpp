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

} // namespace Korvane
