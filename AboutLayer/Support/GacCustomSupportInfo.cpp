/*
 * Joins the partner's short block and the inner report into one text, scrambling only the report.
 */
#include "AboutLayer/Support/GacCustomSupportInfo.h"

#include "AboutLayer/Support/SupportTextScrambling.h"

GacCustomSupportInfo::GacCustomSupportInfo(const AboutLayer::FlavorData* branding, AboutLayer::SupportInfo* inner)
    : SimpleSupportInfo(branding), m_inner(inner)
{
}

GacCustomSupportInfo::~GacCustomSupportInfo() = default;

void GacCustomSupportInfo::getSupportInfo(std::string& text, bool scrambled)
{
    // Assigns the text afresh, so it must run before anything is appended.
    SimpleSupportInfo::getSupportInfo(text, scrambled);
    std::string inner;
    // Requested unscrambled, because scrambling is done below and must not happen twice.
    m_inner->getSupportInfo(inner, false);
    text += "\n===== Start Various Info ==== \n";
    text += scrambled ? scrambleSupportText(inner) : inner;
    text += "\n===== End Various Info ==== \n";
}
