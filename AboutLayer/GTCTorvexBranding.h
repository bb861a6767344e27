#pragma once

#include "AboutLayer/Branding/CustomizationData.h"
#include "AboutLayer/Branding/GacCustomFlavorData.h"
#include "Foundation/QtBridge/GflBuildIdentity.h"

#include <QString>

// The client's product identity: the built-in one, or a partner's from the customization file
// "Customization/ClientCustomization.xml" (names, pictures, About texts, client port, Help menu
// overrides). Built once at start-up by GTCTorvexAbout::initializeFlavor and read-only afterwards.
// It is also the program's build identity, which the engine reports: the built-in identity is
// installed for the engine when it is made and stays installed (every branding answers alike).
class GTCTorvexBranding : public GacCustomFlavorData, public GflBuildIdentity
{
public:
    // Reads the customization document (null: built-in identity) over the fallback flavour (owned)
    // and runs the file's checks; the outcome is isValid and customizationError.
    GTCTorvexBranding(const QDomDocument& document, AboutLayer::FlavorData* fallback, const QString& companyName,
                      const QString& companyWebAddress);
    ~GTCTorvexBranding() override;

    // The branding GTCTorvexAbout::initializeFlavor installed, else a built-in, not customised
    // identity made on first use; never null. Safe on any thread.
    static GTCTorvexBranding* instance();
    // Installs the branding (owned), deleting the one installed before; null leaves none installed.
    static void setInstance(GTCTorvexBranding* branding);

    // The build number of the registered product data; 0 when none is registered.
    quint64 buildStamp() const override;
    // The release-type text of the client shell (releaseTypeText()).
    QString releaseTypeText() const override;

    // False when a customization file was found but failed its checks; the client must not start.
    bool isValid() const { return m_valid; }
    // Why it is not valid (not translated); empty when valid.
    QString customizationError() const { return m_customization.error; }
    // A customization file was found and read, even when it then failed.
    bool isCustomized() const { return m_customization.customized; }

    // "CompanyName" of the file, else the built-in company name.
    QString defaultCompanyName() const;
    // "InternalCompanyName", else "CompanyName", else the built-in company name: the settings'
    // organisation name.
    QString companyName() const;
    // "ProductName", else the product name of the registered product data.
    QString productName() const;
    // "InternalProductName", else as productName: the settings' application name.
    QString internalProductName() const;
    // The product name followed by " Server"; "Torvex Server" for the built-in identity.
    QString serverProductName() const;
    // "ClientPortNumber" in base 10; 51008 when it is absent, not a number or not a port (1-65535).
    int clientPortNumber() const;
    // "WindowIcon" by the customization path rule; empty when the file names none.
    QString windowIconPath() const;

    // The Help menu overrides by key ("HelpKB", ...): the replacement text and the link or
    // document (empty for none), and whether the entry is hidden (false for none).
    QString helpItemName(const QString& key) const;
    QString helpItemTarget(const QString& key) const;
    bool isHelpItemHidden(const QString& key) const;

    const CustomizationData& customization() const { return m_customization; }

private:
    // The built-in identity, installed as the build identity when it is made.
    static GTCTorvexBranding& builtIn();

    QString m_companyName;
    QString m_companyWebAddress; // stored as given; nothing in the client reads it
    CustomizationData m_customization;
    bool m_valid;
};
