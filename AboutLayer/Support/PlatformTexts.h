#pragma once

#include <QString>

#include <string>

// The two platform lines of the support text.
struct PlatformTexts
{
    std::string platformIdentifier; // "x64", "x86", ...
    std::string osVersion;
};

// This machine's: on Windows decoded from the system's version record (PWin32abSystemInfo);
// elsewhere the processor architecture and the system's name with its kernel version.
PlatformTexts thisMachinePlatformTexts();

// The platform identifier for a processor architecture as Qt names it
// (QSysInfo::currentCpuArchitecture): "x86_64" is "x64", "i386" is "x86", others are unknown.
std::string platformIdentifierForCpu(const QString& cpuArchitecture);
