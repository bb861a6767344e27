#pragma once

#include <QtGlobal>

#include <string>

// What Windows tells about itself, as the version and system-information calls give it
// (GetVersionExW with the extended record, GetNativeSystemInfo, GetSystemMetrics(SM_SERVERR2),
// GetProductInfo(6, 0, 0, 0)).
struct WindowsVersionRecord
{
    bool answered = false; // the version query succeeded
    quint32 platformId = 0;
    quint32 majorVersion = 0;
    quint32 minorVersion = 0;
    quint32 buildNumber = 0;
    std::string servicePack; // UTF-8
    quint16 suiteMask = 0;
    quint8 productType = 0;
    quint16 processorArchitecture = 0;
    int serverR2Metric = 0;
    quint32 productInfo = 0;
};

// Decodes a version record into the support text's platform identifier ("x64") and Windows version
// ("Microsoft Windows XP Home Edition Service Pack 3 (Build 2600)").
class PWin32abSystemInfo
{
public:
    // Windows' processor architecture numbers.
    enum Architecture : quint16 {
        ArchitectureIntel = 0,
        ArchitectureIa64 = 6,
        ArchitectureAmd64 = 9,
        ArchitectureUnknown = 0xffff,
    };

    explicit PWin32abSystemInfo(const WindowsVersionRecord& record);

    std::string platformIdentifier() const;
    // "Unknown Windows version" when the query failed; nothing beyond "Microsoft " for versions the
    // table does not know; the service pack and build only when there is a service pack.
    std::string osVersionText() const;

    static std::string platformIdentifierFor(quint16 architecture);

private:
    std::string version60() const;
    std::string version52() const;
    std::string version51() const;
    std::string version50() const;
    bool isWorkstation() const;
    bool hasSuite(quint16 suite) const;

    WindowsVersionRecord m_record;
};
