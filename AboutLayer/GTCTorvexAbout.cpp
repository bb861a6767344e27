/*
 * Starts and ends the product identity, and keeps in one process-wide object what must live in
 * between: the customization document and the support information. initializeFlavor has to run
 * first, because installSupportInfo reads the branding it installs to decide whether the report
 * gets wrapped. releaseFlavor clears the object again, so a new start can follow.
 */
#include "AboutLayer/GTCTorvexAbout.h"

#include "AboutLayer/Branding/AboutStrings.h"
#include "AboutLayer/Branding/CustomizationDocument.h"
#include "AboutLayer/Branding/GyrAboutFlavorData.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "AboutLayer/Support/GacCustomSupportInfo.h"
#include "Foundation/QtBridge/GflConversions.h"
#include "Foundation/QtBridge/GflFlavorData.h"

namespace {

constexpr int kVariant = 1;

// Hands out the pointer by reference, so callers can test it and also assign it. Null means not
// started, or already released.
GTCTorvexAbout*& holder()
{
    static GTCTorvexAbout* about = nullptr;
    return about;
}

} // namespace

GTCTorvexAbout::GTCTorvexAbout() = default;

GTCTorvexAbout::~GTCTorvexAbout() = default;

void GTCTorvexAbout::initializeFlavor(const QString& applicationTitle, const QString& productName,
                                      const QString& secondApplicationName, const QString& productCode,
                                      const QString& shortCode, const QString& customizationFileName,
                                      const QString& aboutPicturePath, const QString& splashPicturePath,
                                      int majorVersion, int updateNumber, int buildNumber, int buildType,
                                      int preReleaseNumber, const QString& companyName,
                                      const QString& companyWebAddress)
{
    if (holder())
        releaseFlavor(); // a second start replaces the first
    // The build number goes last but two here, after the build type and the pre-release number,
    // unlike in this method's own parameters. All are plain integers, so the compiler would not
    // notice a swap. Update 3 is passed as 300.
    gflSetFlavorData(new GflFlavorData(gflToGBuffer(applicationTitle), gflToGBuffer(productName),
                                       gflToGBuffer(secondApplicationName), gflToGBuffer(productCode),
                                       gflToGBuffer(shortCode), majorVersion, updateNumber * 100, buildType,
                                       preReleaseNumber, buildNumber, kVariant, GString("")));

    // Has to exist before the document is stored in it, and releaseFlavor releases the About texts
    // only when it finds this object.
    holder() = new GTCTorvexAbout;
    registerAboutStrings();

    auto* builtIn = new GyrAboutFlavorData;
    builtIn->setAboutPicturePath(aboutPicturePath.toStdString());
    builtIn->setSplashPicturePath(splashPicturePath.toStdString());

    holder()->m_document = loadCustomizationDocument(customizationFileName);
    GTCTorvexBranding::setInstance(
        new GTCTorvexBranding(holder()->m_document, builtIn, companyName, companyWebAddress));
}

void GTCTorvexAbout::installSupportInfo(AboutLayer::SupportInfo* inner)
{
    GTCTorvexAbout* about = holder();
    if (!about) {
        // Ownership passed with the call, so refusing the object means deleting it here.
        delete inner;
        return;
    }
    GTCTorvexBranding* branding = GTCTorvexBranding::instance();
    // A file that was read but failed its checks counts as customised too, so its report is
    // wrapped as well.
    if (branding->isCustomized())
        about->m_supportInfo = std::make_unique<GacCustomSupportInfo>(branding, inner);
    else
        about->m_supportInfo.reset(inner);
}

AboutLayer::SupportInfo* GTCTorvexAbout::supportInfo()
{
    GTCTorvexAbout* about = holder();
    return about ? about->m_supportInfo.get() : nullptr;
}

void releaseFlavor()
{
    // A wrapped support information still points at the branding deleted here, so its text must
    // not be requested from now on.
    GTCTorvexBranding::setInstance(nullptr);
    if (holder()) {
        releaseAboutStrings();
        delete holder();
        // Without the reset a second release would delete the same object twice.
        holder() = nullptr;
    }
    gflSetFlavorData(nullptr);
}
