#pragma once

#include "AboutLayer/FlavorData.h"

// The built-in product texts: names, version, build date and number from the registered product
// data (GflFlavorData) and the About texts from the string tables, read at every call; the two
// pictures are paths set at start-up. Without registered product data its names are empty and its
// build number 0.
class GyrAboutFlavorData : public AboutLayer::FlavorData
{
public:
    GyrAboutFlavorData();

    void setAboutPicturePath(const std::string& path) { m_aboutPicturePath = path; }
    void setSplashPicturePath(const std::string& path) { m_splashPicturePath = path; }

    std::string productNameAndVersion() const override;
    std::string productFullName() const override;
    std::string buildDate() const override;
    quint32 buildNumber() const override;
    std::string aboutLinkText() const override;
    std::string aboutCopyrightTextShort() const override;
    std::string aboutCopyrightTextLong() const override;
    std::string aboutAddressTextLeft() const override;
    std::string aboutAddressTextRight() const override;
    std::string aboutPhoneNumbersLabelText() const override;
    std::string aboutPhoneNumbersTextLeft() const override;
    std::string aboutPhoneNumbersTextRight() const override;
    std::string aboutPictureFile() const override;
    std::string splashFile() const override;
    // The foundation library's documents folder (kind 12), else its "Resources" folder beside the
    // program.
    std::string aboutDocumentsPath() const override;

private:
    std::string m_aboutPicturePath;
    std::string m_splashPicturePath;
};
