#pragma once

namespace Korvane {

// How a pack stands against another version of the same pack (PackInfo::IsSamePack), by pack
// version: its installed status compares it with the installed version, its web status with the
// best version online. The pack tree shows the value as a coloured dot and a tool tip.
enum PackStatus : int {
    PackStatusSame = 0,    // both versions are equal
    PackStatusUpdate = 1,  // installed: the installed version is lower; web: a higher version is online
    PackStatusOlder = 2,   // installed: the installed version is higher; web: online is only lower
    PackStatusMissing = 3, // installed: no version is installed; web: no version is online
};

// Same, Update when to is higher than from, Older when it is lower. Installed status: from the
// installed version to the pack's; web status: from the pack's version to the best online.
inline int VersionStatus(int fromVersion, int toVersion)
{
    if (fromVersion < toVersion)
        return PackStatusUpdate;
    return fromVersion == toVersion ? PackStatusSame : PackStatusOlder;
}

} // namespace Korvane
