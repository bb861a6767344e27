/*
 * Connects the About layer to the product's own data by forwarding each question to one of two
 * borrowed objects. The product texts, picture files and documents path are asked of the flavour
 * anew on every call, with nothing cached here. The support text comes from the support object,
 * and the two custom texts are fixed as empty.
 */
#include "AboutLayer/AboutTool.h"

#include "AboutLayer/FlavorData.h"
#include "AboutLayer/SupportInfo.h"

namespace AboutLayer {

// The flavour is used without a test in the methods below, so it must not be null; the support
// object may be.
AboutTool::AboutTool(const FlavorData* flavor, SupportInfo* supportInfo)
    : m_flavor(flavor), m_supportInfo(supportInfo)
{
}

std::string AboutTool::productNameAndVersion() const
{
    return m_flavor->productNameAndVersion();
}

std::string AboutTool::productFullName() const
{
    return m_flavor->productFullName();
}

std::string AboutTool::aboutLinkText() const
{
    return m_flavor->aboutLinkText();
}

std::string AboutTool::aboutCopyrightTextShort() const
{
    return m_flavor->aboutCopyrightTextShort();
}

std::string AboutTool::aboutCopyrightTextLong() const
{
    return m_flavor->aboutCopyrightTextLong();
}

std::string AboutTool::aboutCustomText1() const
{
    return std::string();
}

std::string AboutTool::aboutCustomText2() const
{
    return std::string();
}

std::string AboutTool::aboutAddressTextLeft() const
{
    return m_flavor->aboutAddressTextLeft();
}

std::string AboutTool::aboutAddressTextRight() const
{
    return m_flavor->aboutAddressTextRight();
}

std::string AboutTool::aboutPhoneNumbersLabelText() const
{
    return m_flavor->aboutPhoneNumbersLabelText();
}

std::string AboutTool::aboutPhoneNumbersTextLeft() const
{
    return m_flavor->aboutPhoneNumbersTextLeft();
}

std::string AboutTool::aboutPhoneNumbersTextRight() const
{
    return m_flavor->aboutPhoneNumbersTextRight();
}

std::string AboutTool::aboutPictureFile() const
{
    return m_flavor->aboutPictureFile();
}

std::string AboutTool::splashFile() const
{
    return m_flavor->splashFile();
}

std::string AboutTool::aboutDocumentsPath() const
{
    return m_flavor->aboutDocumentsPath();
}

std::string AboutTool::supportInfo()
{
    std::string text;
    // Without a support object the text stays empty, which the caller gets as the answer.
    if (m_supportInfo)
        m_supportInfo->getSupportInfo(text, true);
    return text;
}

} // namespace AboutLayer
