// The version record from the system's own calls, decoded by PWin32abSystemInfo.
#include "AboutLayer/Support/PWin32abSystemInfo.h"
#include "AboutLayer/Support/PlatformTexts.h"

#include <QString>

#include <windows.h>

namespace {

using GetNativeSystemInfoFunction = void(WINAPI*)(LPSYSTEM_INFO);
using GetProductInfoFunction = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);

// GetNativeSystemInfo where kernel32 exports it (it tells the truth under WOW64), else GetSystemInfo.
SYSTEM_INFO nativeSystemInfo()
{
    SYSTEM_INFO info = {};
    // GetModuleHandleW takes no reference on the library, so there is nothing to free. Looking the
    // function up at run time lets the program load even where kernel32 does not export it.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto native = kernel ? reinterpret_cast<GetNativeSystemInfoFunction>(
                                     reinterpret_cast<void*>(GetProcAddress(kernel, "GetNativeSystemInfo")))
                               : nullptr;
    if (native)
        native(&info);
    else
        GetSystemInfo(&info);
    return info;
}

DWORD productInfo()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto getProductInfo = kernel ? reinterpret_cast<GetProductInfoFunction>(
                                             reinterpret_cast<void*>(GetProcAddress(kernel, "GetProductInfo")))
                                       : nullptr;
    // Stays 0 where GetProductInfo is not exported, which the decoder turns into an empty edition
    // name.
    DWORD type = 0;
    if (getProductInfo)
        getProductInfo(6, 0, 0, 0, &type);
    return type;
}

WindowsVersionRecord thisMachineRecord()
{
    WindowsVersionRecord record;
    const SYSTEM_INFO system = nativeSystemInfo();
    // Filled before the version query, so the platform identifier is right even when that query
    // fails.
    record.processorArchitecture = system.wProcessorArchitecture;

    OSVERSIONINFOEXW version = {};
    // The size must be set before the call; it tells Windows that the extended record is passed,
    // not the shorter one.
    version.dwOSVersionInfoSize = sizeof(version);
    // Deprecated, but the one call that gives the suite mask and the product type.
#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4996)
#endif
    // The cast works because the extended structure begins with the same fields as the basic one.
    record.answered = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)) != 0;
#ifdef _MSC_VER
#pragma warning(pop)
#endif
    // The other fields keep their zeros, and osVersionText then answers "Unknown Windows version".
    if (!record.answered)
        return record;
    record.platformId = version.dwPlatformId;
    record.majorVersion = version.dwMajorVersion;
    record.minorVersion = version.dwMinorVersion;
    record.buildNumber = version.dwBuildNumber;
    // Reads up to the terminating zero; without a service pack the string is empty, and the
    // decoder then leaves out the build number too.
    record.servicePack = QString::fromWCharArray(version.szCSDVersion).toStdString();
    record.suiteMask = version.wSuiteMask;
    record.productType = version.wProductType;
    record.serverR2Metric = GetSystemMetrics(SM_SERVERR2);
    record.productInfo = productInfo();
    return record;
}

} // namespace

PlatformTexts thisMachinePlatformTexts()
{
    const PWin32abSystemInfo info(thisMachineRecord());
    return {info.platformIdentifier(), info.osVersionText()};
}
