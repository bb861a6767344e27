/*
 * Turns the raw numbers of a Windows version record into readable text without calling the system
 * itself, so a record can be decoded on any platform. osVersionText rejects records it cannot use,
 * picks a helper by major and minor version, and then adds the service pack. The helpers refine
 * the name by product type, suite bits and architecture, and the order of their tests decides
 * which name wins when several match.
 */
#include "AboutLayer/Support/PWin32abSystemInfo.h"

namespace {

constexpr quint32 kPlatformNt = 2;
// Any other product type is treated as a server.
constexpr quint8 kWorkstation = 1;

// Bits of the suite mask; several can be set at once, so the order in which they are tested
// matters.
constexpr quint16 kSuiteEnterprise = 0x0002;
constexpr quint16 kSuiteDatacenter = 0x0080;
constexpr quint16 kSuitePersonal = 0x0200;
constexpr quint16 kSuiteBlade = 0x0400;
constexpr quint16 kSuiteStorageServer = 0x2000;
constexpr quint16 kSuiteComputeServer = 0x4000;
constexpr quint16 kSuiteHomeServer = 0x8000;

// The edition names of GetProductInfo's product types.
const char* editionName(quint32 productInfo)
{
    // Numbers not listed, such as 5 or 16, and the 0 of a record without product information give
    // an empty name.
    switch (productInfo) {
    case 1: return "Ultimate Edition";
    case 2: return "Home Basic Edition";
    case 3: return "Home Premium Edition";
    case 4:
    case 10: return "Enterprise Edition";
    case 6: return "Business Edition";
    case 7: return "Standard Edition";
    case 8: return "Datacenter Edition";
    case 9: return "Small Business Server";
    case 11: return "Starter Edition";
    case 12: return "Datacenter Edition (core installation)";
    case 13: return "Standard Edition (core installation)";
    case 14: return "Enterprise Edition (core installation)";
    case 15: return "Enterprise Edition for Itanium-based Systems";
    case 17: return "Web Server Edition";
    case 18: return "Cluster Server Edition";
    default: return "";
    }
}

} // namespace

PWin32abSystemInfo::PWin32abSystemInfo(const WindowsVersionRecord& record)
    : m_record(record)
{
}

std::string PWin32abSystemInfo::platformIdentifierFor(quint16 architecture)
{
    // ArchitectureUnknown has no case of its own and ends in the default, as does any number not
    // listed.
    switch (architecture) {
    case ArchitectureIntel: return "x86";
    case ArchitectureAmd64: return "x64";
    case ArchitectureIa64: return "Intel Itanium Processor Family (IPF)";
    default: return "Unknown platform type";
    }
}

std::string PWin32abSystemInfo::platformIdentifier() const
{
    return platformIdentifierFor(m_record.processorArchitecture);
}

bool PWin32abSystemInfo::isWorkstation() const
{
    return m_record.productType == kWorkstation;
}

bool PWin32abSystemInfo::hasSuite(quint16 suite) const
{
    return (m_record.suiteMask & suite) != 0;
}

std::string PWin32abSystemInfo::osVersionText() const
{
    // When the query failed the remaining fields hold only their defaults, so they must not be
    // decoded. Major version 4 and below is refused as well.
    if (!m_record.answered || m_record.platformId != kPlatformNt || m_record.majorVersion <= 4)
        return "Unknown Windows version";

    std::string text = "Microsoft ";
    const quint32 major = m_record.majorVersion;
    const quint32 minor = m_record.minorVersion;
    // Client and server releases share version numbers, so 6.1 alone does not settle the name; the
    // product type does.
    if (major == 6 && minor == 1)
        text += isWorkstation() ? "Windows 7 " : "Windows Server 2008 R2 ";
    else if (major == 6 && minor == 0)
        text += version60();
    else if (major == 5 && minor == 2)
        text += version52();
    else if (major == 5 && minor == 1)
        text += version51();
    else if (major == 5 && minor == 0)
        text += version50();

    // The leading space separates the pack from the edition. For 5.1 with suite bit 0x0200,
    // "Service Pack 3" and build 2600, version51 gives "Windows XP Home Edition" and this adds "
    // Service Pack 3 (Build 2600)".
    if (!m_record.servicePack.empty())
        text += " " + m_record.servicePack + " (Build " + std::to_string(m_record.buildNumber) + ")";
    return text;
}

// A workstation with product type 1 on Amd64 gives "Windows Vista Ultimate Edition, 64-bit".
// Itanium gets no bit width; its edition name, number 15, already states the architecture.
std::string PWin32abSystemInfo::version60() const
{
    std::string text = isWorkstation() ? "Windows Vista " : "Windows Server 2008 ";
    text += editionName(m_record.productInfo);
    if (m_record.processorArchitecture == ArchitectureAmd64)
        text += ", 64-bit";
    else if (m_record.processorArchitecture == ArchitectureIntel)
        text += ", 32-bit";
    return text;
}

// Works in two steps: first the product name, then, for servers only, the edition. A server on
// Amd64 with suite mask 0x0080 and no R2 metric gives "Windows Server 2003, Datacenter x64
// Edition".
std::string PWin32abSystemInfo::version52() const
{
    const quint16 architecture = m_record.processorArchitecture;
    std::string text;
    // The R2 metric is tested first, so it takes precedence over the suite mask.
    if (m_record.serverR2Metric != 0)
        text = "Windows Server 2003 R2, ";
    else if (m_record.suiteMask == kSuiteStorageServer)
        text = "Windows Storage Server 2003";
    else if (m_record.suiteMask == kSuiteHomeServer)
        text = "Windows Home Server";
    else if (isWorkstation() && architecture == ArchitectureAmd64)
        text = "Windows XP Professional x64 Edition";
    else
        text = "Windows Server 2003, ";

    // The edition names below apply to servers, so a workstation's text ends here.
    if (isWorkstation())
        return text;
    if (architecture == ArchitectureIa64) {
        if (hasSuite(kSuiteDatacenter))
            text += "Datacenter Edition for Itanium-based Systems";
        else if (hasSuite(kSuiteEnterprise))
            text += "Enterprise Edition for Itanium-based Systems";
    } else if (architecture == ArchitectureAmd64) {
        // Datacenter is tested before Enterprise: a mask of 0x0082 has both bits and reads as
        // Datacenter. The other branches keep the same order.
        if (hasSuite(kSuiteDatacenter))
            text += "Datacenter x64 Edition";
        else if (hasSuite(kSuiteEnterprise))
            text += "Enterprise x64 Edition";
        else
            text += "Standard x64 Edition";
    } else if (hasSuite(kSuiteComputeServer)) {
        // Reached only when the architecture is neither Itanium nor Amd64, so the names from here
        // on carry no architecture.
        text += "Compute Cluster Edition";
    } else if (hasSuite(kSuiteDatacenter)) {
        text += "Datacenter Edition";
    } else if (hasSuite(kSuiteEnterprise)) {
        text += "Enterprise Edition";
    } else if (hasSuite(kSuiteBlade)) {
        text += "Web Edition";
    } else {
        text += "Standard Edition";
    }
    return text;
}

std::string PWin32abSystemInfo::version51() const
{
    // Only the personal suite bit marks the Home Edition; a mask without it reads as Professional.
    return std::string("Windows XP ") + (hasSuite(kSuitePersonal) ? "Home Edition" : "Professional");
}

std::string PWin32abSystemInfo::version50() const
{
    std::string text = "Windows 2000 ";
    // The product type is tested before the suite bits, so a workstation is Professional whatever
    // its mask says. On servers the enterprise bit is named "Advanced Server" in this release.
    if (isWorkstation())
        text += "Professional";
    else if (hasSuite(kSuiteDatacenter))
        text += "Datacenter Server";
    else if (hasSuite(kSuiteEnterprise))
        text += "Advanced Server";
    else
        text += "Server";
    return text;
}
