// The executable's path from /proc, which needs no QCoreApplication instance.
#include "Foundation/Platform/PExecutablePath.h"

#include <QFile>

namespace PExecutablePath {

QString get()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

} // namespace PExecutablePath
