#pragma once

#include <QString>

namespace Korvane {

// Every entry of a pack lies below this folder of the common application-data folder.
inline QString PackEntryRoot()
{
    return QStringLiteral("Korvane/");
}

// The installed-packs store (a manifest "<key>.man" and a file list "<key>.lst" per installed pack)
// and the installed-applications store (application manifests "*.man"), below the common
// application-data folder.
inline QString InstalledPacksEntries() // relative to the common folder, as pack entries name it
{
    return QStringLiteral("Korvane/Packs/Installed");
}
QString InstalledPacksFolder();
QString InstalledApplicationsFolder();

} // namespace Korvane
