#include "Kitwrangler/Disk/CommonAppDataFolder.h"

#include <shlobj.h>
#include <windows.h>

namespace Korvane {

QString CommonAppDataFolder()
{
    wchar_t buffer[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return QString();
    return QString::fromWCharArray(buffer);
}

} // namespace Korvane
