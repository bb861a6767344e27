#include "Kitwrangler/Disk/PackLayout.h"

#include "Kitwrangler/Disk/CommonAppDataFolder.h"

namespace Korvane {

QString InstalledPacksFolder()
{
    return CommonAppDataFolder() + QLatin1Char('/') + InstalledPacksEntries();
}

QString InstalledApplicationsFolder()
{
    return CommonAppDataFolder() + QStringLiteral("/Korvane/Applications/Installed");
}

} // namespace Korvane
