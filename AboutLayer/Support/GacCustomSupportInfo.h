#pragma once

#include "AboutLayer/Support/SimpleSupportInfo.h"

#include <memory>

// The support text of a customised identity: the short block with the partner's product in plain
// text, then the inner support text (in the client the full report) between "Start Various Info"
// and "End Various Info" markers, scrambled when asked.
class GacCustomSupportInfo : public AboutLayer::SimpleSupportInfo
{
public:
    // `branding` is not owned; `inner` is.
    GacCustomSupportInfo(const AboutLayer::FlavorData* branding, AboutLayer::SupportInfo* inner);
    ~GacCustomSupportInfo() override;

    void getSupportInfo(std::string& text, bool scrambled) override;

private:
    std::unique_ptr<AboutLayer::SupportInfo> m_inner;
};
