#pragma once

#include "AboutLayer/AboutClientInterface.h"

namespace AboutLayer {

class FlavorData;
class SupportInfo;

// The host's answers to the About layer: the product texts of a FlavorData (the branding in the
// client) and the support text of a SupportInfo, asked scrambled. Neither is owned; both must
// outlive the tool. The two custom texts are empty.
class AboutTool : public AboutClientInterface
{
public:
    AboutTool(const FlavorData* flavor, SupportInfo* supportInfo);

    std::string productNameAndVersion() const override;
    std::string productFullName() const override;
    std::string aboutLinkText() const override;
    std::string aboutCopyrightTextShort() const override;
    std::string aboutCopyrightTextLong() const override;
    std::string aboutCustomText1() const override;
    std::string aboutCustomText2() const override;
    std::string aboutAddressTextLeft() const override;
    std::string aboutAddressTextRight() const override;
    std::string aboutPhoneNumbersLabelText() const override;
    std::string aboutPhoneNumbersTextLeft() const override;
    std::string aboutPhoneNumbersTextRight() const override;
    std::string aboutPictureFile() const override;
    std::string splashFile() const override;
    std::string aboutDocumentsPath() const override;
    // Empty when the tool was given no support information.
    std::string supportInfo() override;

private:
    const FlavorData* m_flavor;
    SupportInfo* m_supportInfo;
};

} // namespace AboutLayer
