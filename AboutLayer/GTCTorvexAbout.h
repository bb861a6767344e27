#pragma once

#include <QDomDocument>
#include <QString>

#include <memory>

namespace AboutLayer {
class SupportInfo;
}

// The product identity's start and end: the foundation library's product data, the About texts,
// the customization file and the branding made from them, and the support information the About
// dialog shows. Main thread, before the application object exists and after it is gone.
class GTCTorvexAbout
{
public:
    // Registers the product data (the five names unchanged, the update number times 100, variant
    // 1), registers the built-in About texts, reads the customization file `customizationFileName`
    // and installs the branding (GTCTorvexBranding::instance). The pictures are the built-in About
    // and splash pictures. The outcome is read from the branding: GTCTorvexBranding::isValid and
    // customizationError. Call once; releaseFlavor undoes it.
    static void initializeFlavor(const QString& applicationTitle, const QString& productName,
                                 const QString& secondApplicationName, const QString& productCode,
                                 const QString& shortCode, const QString& customizationFileName,
                                 const QString& aboutPicturePath, const QString& splashPicturePath, int majorVersion,
                                 int updateNumber, int buildNumber, int buildType, int preReleaseNumber,
                                 const QString& companyName, const QString& companyWebAddress);

    // Takes `inner` (owned from here on) as the support information: as it is for the built-in
    // identity; for a customised one wrapped so that it shows the partner's product in plain text
    // and the rest scrambled. Needs initializeFlavor; without it `inner` is deleted.
    static void installSupportInfo(AboutLayer::SupportInfo* inner);
    // What installSupportInfo installed; null before.
    static AboutLayer::SupportInfo* supportInfo();

private:
    friend void releaseFlavor();

    GTCTorvexAbout();
    ~GTCTorvexAbout();

    QDomDocument m_document;
    std::unique_ptr<AboutLayer::SupportInfo> m_supportInfo;
};

// Undoes GTCTorvexAbout::initializeFlavor, in this order: the branding, the About texts (the last
// release stops the foundation library start they took), the support information and the
// customization document, the product data. Does nothing for what was never made.
void releaseFlavor();
