#pragma once

#include "AboutLayer/SupportInfo.h"

#include <iosfwd>

namespace AboutLayer {

class FlavorData;

// The short support block, from a flavour (not owned) and this machine:
//   Application: <product name and version>
//   Build Number: <build number>
//   Build Date: <build date>            (only when there is one)
//   Platform identifier: <processor architecture>
//   OS Version: <operating system>
// Derived classes may add lines before and after the two platform lines.
class SimpleSupportInfo : public SupportInfo
{
public:
    explicit SimpleSupportInfo(const FlavorData* flavor);
    ~SimpleSupportInfo() override;

    // The short block; `scrambled` does not apply to it.
    void getSupportInfo(std::string& text, bool scrambled) override;

protected:
    virtual void appendBeforePlatformInfo(std::ostream& out);
    virtual void appendAfterPlatformInfo(std::ostream& out);

    const FlavorData* flavor() const { return m_flavor; }

private:
    const FlavorData* m_flavor;
};

} // namespace AboutLayer
