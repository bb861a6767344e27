#pragma once

#include "AboutLayer/FlavorData.h"

#include <memory>

class QDomDocument;

// The product texts of a customization file, each falling back to another flavour (owned) where
// the file gives none: an empty value counts as absent. Build date, build number and the
// documents folder always come from the fallback.
class GacCustomFlavorData : public AboutLayer::FlavorData
{
public:
    // Reads the children of the document's first element, whatever its name ("ProductIdentity",
    // the About texts, "SplashFile" and "AboutPictureFile"); a null document gives no values.
    // A picture is kept only when its file, resolved by the customization path rule, opens for
    // reading; otherwise it is dropped without error.
    GacCustomFlavorData(const QDomDocument& document, AboutLayer::FlavorData* fallback);
    ~GacCustomFlavorData() override;

    // The company, a blank, the product, a blank, the version ("0" before a one-character release
    // version), then ", update " with the update, the release type with its number, and the
    // additional info where the file gives them; the fallback's when the file names no product.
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
    std::string aboutDocumentsPath() const override;

    // The values of "ProductIdentity", as the file gives them.
    struct ProductIdentity
    {
        std::string releaseVersionNumber;
        std::string releaseType;
        std::string releaseTypeNumber;
        std::string updateVersionNumber;
        std::string companyName;
        std::string productName;
    };
    const ProductIdentity& productIdentity() const { return m_identity; }

    // The About texts and the two pictures (absolute paths), as the file gives them.
    struct AboutTexts
    {
        std::string linkText;
        std::string copyrightTextShort;
        std::string copyrightTextLong;
        std::string addressTextLeft;
        std::string addressTextRight;
        std::string phoneNumbersLabelText;
        std::string phoneNumbersTextLeft;
        std::string phoneNumbersTextRight;
        std::string additionalInfo;
        std::string splashFile;
        std::string aboutPictureFile;
    };

private:
    void read(const QDomDocument& document);
    // The custom text, or the fallback's answer when it is empty.
    std::string pick(const std::string& custom, std::string (FlavorData::*fallback)() const) const;

    std::unique_ptr<AboutLayer::FlavorData> m_fallback;
    ProductIdentity m_identity;
    AboutTexts m_about;
};
