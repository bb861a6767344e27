#include "Kitwrangler/Disk/PackLayout.h"

#include "Kitwrangler/Disk/CommonAppDataFolder.h"

namespace Korvane {

QString InstalledPacksFolder()
{
    return CommonAppDataFolder() + QStringLiteral("/Korvane/Packs/Installed");
}

QString InstalledApplicationsFolder()
{
    return CommonAppDataFolder() + QStringLiteral("/Korvane/Applications/Installed");
}

} // namespace Korvane
