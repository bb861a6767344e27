#include "Foundation/QtBridge/GflFlavorData.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Core/GDateTime.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Localization/GStringTable.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Platform/PExecutablePath.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

GInstanceSlot<GflFlavorData> g_flavorData;

GString asciiString(const GBuffer& bytes)
{
    return GString(bytes, GASCIIEncoding::instance());
}

} // namespace

GflFlavorData::GflFlavorData(const GBuffer& applicationName, const GBuffer& productName,
                             const GBuffer& crypticName, const GBuffer& fourthText, const GBuffer& productCode,
                             int majorVersion, int minorVersion, int buildType, int preReleaseNumber,
                             int buildNumber, int variant, const GString& extraText)
    : m_applicationName(applicationName),
      m_productName(productName),
      m_crypticName(crypticName),
      m_fourthText(fourthText),
      m_productCode(productCode),
      m_majorVersion(majorVersion),
      m_minorVersion(minorVersion),
      m_buildType(buildType),
      m_preReleaseNumber(preReleaseNumber),
      m_buildNumber(buildNumber),
      m_extraText(extraText),
      m_variant(variant)
{
    publish();
}

// Shut-down writes the string tables out as string files when the dump's settings file is present.
GflFlavorData::~GflFlavorData()
{
    GStringTableRegistry::dumpStringFiles(asciiString(m_applicationName));
}

int GflFlavorData::getMajorVersion() const
{
    return m_majorVersion;
}

int GflFlavorData::getMinorVersion() const
{
    return m_minorVersion;
}

int GflFlavorData::getBuildType() const
{
    return m_buildType;
}

int GflFlavorData::getBuildNumber() const
{
    return m_buildNumber;
}

int GflFlavorData::getPreReleaseNumber() const
{
    return m_preReleaseNumber;
}

void GflFlavorData::getBuildDate(GString& date) const
{
    date = GString(__DATE__ " " __TIME__);
}

void GflFlavorData::getApplicationFileDate(GDateTime& date) const
{
    const QFileInfo program(PExecutablePath::get());
    const QDateTime modified = program.lastModified();
    const QDateTime created = program.birthTime();
    const QDateTime latest = created.isValid() && created > modified ? created : modified;
    if (!latest.isValid())
        return;
    const QDateTime utc = latest.toUTC();
    date.setFrom(utc.date().day(), utc.date().month(), utc.date().year(), utc.time().hour(), utc.time().minute(),
                 utc.time().second(), true);
    int sign;
    int hours;
    int minutes;
    GDateTime::localZone(sign, hours, minutes);
    date.setZone(sign, hours, minutes);
}

int GflFlavorData::getVariant() const
{
    return m_variant;
}

void GflFlavorData::getApplicationName(GString& name) const
{
    name = asciiString(m_applicationName);
}

void GflFlavorData::getProductName(GString& name) const
{
    name = asciiString(m_productName);
}

void GflFlavorData::getCrypticNameBytes(GBuffer& name) const
{
    name = m_crypticName;
}

void GflFlavorData::getCrypticName(GString& name) const
{
    name = asciiString(m_crypticName);
}

void GflFlavorData::getProductCode(GString& code) const
{
    code = asciiString(m_productCode);
}

void GflFlavorData::setProductCode(const GBuffer& code)
{
    m_productCode = code;
    publish();
}

void GflFlavorData::getVersionText(GString& text) const
{
    text = GString(m_majorVersion < 10 ? "0" : "");
    text.append(GString(static_cast<std::int32_t>(m_majorVersion)));
    const int update = m_minorVersion / 100;
    if (update > 0) {
        text.append(GString(", update "));
        text.append(GString(static_cast<std::int32_t>(update)));
    }
    const char* word = nullptr;
    switch (m_buildType) {
    case ReleaseCandidate: word = " RC "; break;
    case Beta: word = " Beta "; break;
    case Alpha: word = " Alpha "; break;
    default: break;
    }
    if (word) {
        text.append(GString(word));
        text.append(GString(static_cast<std::int32_t>(m_preReleaseNumber)));
    }
}

void GflFlavorData::getVersionTextWithBuild(GString& text) const
{
    getVersionText(text);
    text.append(GString(" Build "));
    text.append(GString(static_cast<std::int32_t>(m_buildNumber)));
}

void GflFlavorData::publish()
{
    GStringTable* neutral = GStringTableRegistry::tableFor(GString("Neutral"));
    GString applicationName;
    getApplicationName(applicationName);
    GString version;
    getVersionText(version);
    const GString crypticName = asciiString(m_crypticName);
    const GString productCode = asciiString(m_productCode);
    const struct
    {
        std::int32_t id;
        const GString& text;
    } published[] = {
        {ApplicationNameId, applicationName},
        {ApplicationNameAgainId, applicationName},
        {CrypticNameId, crypticName},
        {ProductCodeId, productCode},
        {VersionTextId, version},
        {VersionTextAgainId, version},
        {ExtraTextId, m_extraText},
    };
    for (const auto& entry : published)
        neutral->addIfAbsent(entry.id, entry.text, nullptr);
    GStringTableRegistry::setFilePrefix(productCode);
}

GflFlavorData* gflFlavorData()
{
    return g_flavorData.get();
}

void gflSetFlavorData(GflFlavorData* data)
{
    g_flavorData.install(data);
}
