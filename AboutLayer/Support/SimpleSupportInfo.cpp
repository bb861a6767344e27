/*
 * Writes the short support block line by line from the flavour and this machine, with two hooks
 * around the platform lines. The flavour is borrowed and dereferenced unchecked, so it must not be
 * null and must outlive the calls.
 */
#include "AboutLayer/Support/SimpleSupportInfo.h"

#include "AboutLayer/FlavorData.h"
#include "AboutLayer/Support/PlatformTexts.h"

#include <sstream>

namespace AboutLayer {

SimpleSupportInfo::SimpleSupportInfo(const FlavorData* flavor)
    : m_flavor(flavor)
{
}

SimpleSupportInfo::~SimpleSupportInfo() = default;

void SimpleSupportInfo::getSupportInfo(std::string& text, bool)
{
    std::ostringstream out;
    out << "Application: " << m_flavor->productNameAndVersion() << "\n";
    out << "Build Number: " << m_flavor->buildNumber() << "\n";
    const std::string buildDate = m_flavor->buildDate();
    if (!buildDate.empty())
        out << "Build Date: " << buildDate << "\n";
    appendBeforePlatformInfo(out);
    const PlatformTexts platform = thisMachinePlatformTexts();
    out << "Platform identifier: " << platform.platformIdentifier << "\n";
    out << "OS Version: " << platform.osVersion << "\n";
    appendAfterPlatformInfo(out);
    // Replaces whatever the caller's string held, so derived classes append only after this method
    // returns.
    text = out.str();
}

// Empty by default, so a derived class overrides only the hook it needs.
void SimpleSupportInfo::appendBeforePlatformInfo(std::ostream&)
{
}

void SimpleSupportInfo::appendAfterPlatformInfo(std::ostream&)
{
}

} // namespace AboutLayer
