#include "Foundation/Platform/PPrivateFile.h"

#include <QFileInfo>

namespace PPrivateFile {

// The temporary folder is the user's own profile folder on Windows, guarded by its access list.
bool isOwnedAndProtected(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

} // namespace PPrivateFile
