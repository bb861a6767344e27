#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GString.h"

class GDateTime;

// The identity of the running product: names, version, build type and number, build date. One
// instance is registered per process (gflSetFlavorData); its texts are published into the "Neutral"
// string table at construction.
class GflFlavorData
{
public:
    enum BuildType { Alpha = 1, Beta = 2, ReleaseCandidate = 3 };

    // Texts come as bytes (UTF-8 of the branding's texts) and are handed out as ASCII strings.
    GflFlavorData(const GBuffer& applicationName, const GBuffer& productName, const GBuffer& crypticName,
                  const GBuffer& fourthText, const GBuffer& productCode, int majorVersion, int minorVersion,
                  int buildType, int preReleaseNumber, int buildNumber, int variant, const GString& extraText);
    virtual ~GflFlavorData();
    GflFlavorData(const GflFlavorData&) = delete;
    GflFlavorData& operator=(const GflFlavorData&) = delete;

    virtual int getMajorVersion() const;
    // The update number times 100.
    virtual int getMinorVersion() const;
    virtual int getBuildType() const;
    virtual int getBuildNumber() const;
    virtual int getPreReleaseNumber() const;
    // When the program was built, as "Oct 28 2011 20:17:44".
    virtual void getBuildDate(GString& date) const;
    // The later of the program file's modification and creation times.
    virtual void getApplicationFileDate(GDateTime& date) const;
    virtual int getVariant() const;
    virtual void getApplicationName(GString& name) const;
    virtual void getProductName(GString& name) const;
    virtual void getCrypticNameBytes(GBuffer& name) const;
    virtual void getCrypticName(GString& name) const;
    virtual void getProductCode(GString& code) const;
    // Replaces the product code and publishes again (only the string-file prefix changes then).
    virtual void setProductCode(const GBuffer& code);

    // "10, update 2", "09 Beta 3".
    void getVersionText(GString& text) const;
    // The version text, " Build " and the build number.
    void getVersionTextWithBuild(GString& text) const;

    // The ids the texts are published under in the "Neutral" table.
    enum StringId {
        ApplicationNameId = 2000000,
        CrypticNameId = 2000001,
        ProductCodeId = 2000002,
        VersionTextId = 2000003,
        ExtraTextId = 2000008,
        ApplicationNameAgainId = 2000009,
        VersionTextAgainId = 2000010,
    };

private:
    void publish();

    GBuffer m_applicationName;
    GBuffer m_productName;
    GBuffer m_crypticName;
    GBuffer m_fourthText;
    GBuffer m_productCode;
    int m_majorVersion;
    int m_minorVersion;
    int m_buildType;
    int m_preReleaseNumber;
    int m_buildNumber;
    GString m_extraText;
    int m_variant;
};

// The registered instance; null before registration and after release.
GflFlavorData* gflFlavorData();
// Deletes the instance registered before and registers this one (null releases).
void gflSetFlavorData(GflFlavorData* data);
