/*
 * Turns paths into the QString form file calls take, and back; an empty path goes out as ".".
 */
#include "Foundation/Files/GNativePath.h"

#include "Foundation/QtBridge/GflConversions.h"

QString gNativePath(const GPathName& path)
{
    GString platform;
    path.getPlatformPath(platform);
    return gflToQString(platform);
}

GPathName gPathFromNative(const QString& native)
{
    GPathName path;
    if (!native.isEmpty())
        path.setPlatformPath(gflToGString(native));
    return path;
}
