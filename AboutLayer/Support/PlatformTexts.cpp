/*
 * Translates Qt's processor names into the architecture numbers of PWin32abSystemInfo, so both
 * routes share one table of texts. The match is exact: "arm64" gives "Unknown platform type".
 */
#include "AboutLayer/Support/PlatformTexts.h"

#include "AboutLayer/Support/PWin32abSystemInfo.h"

std::string platformIdentifierForCpu(const QString& cpuArchitecture)
{
    if (cpuArchitecture == QLatin1String("x86_64"))
        return PWin32abSystemInfo::platformIdentifierFor(PWin32abSystemInfo::ArchitectureAmd64);
    if (cpuArchitecture == QLatin1String("i386"))
        return PWin32abSystemInfo::platformIdentifierFor(PWin32abSystemInfo::ArchitectureIntel);
    return PWin32abSystemInfo::platformIdentifierFor(PWin32abSystemInfo::ArchitectureUnknown);
}
