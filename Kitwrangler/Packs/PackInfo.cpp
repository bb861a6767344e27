#include "Kitwrangler/Packs/PackInfo.h"

namespace Korvane {

namespace {

bool lookUp(const QMap<QString, QString>& map, const QString& language, QString& out)
{
    out.clear();
    const auto found = map.constFind(language);
    if (found == map.constEnd())
        return false;
    out = found.value();
    return true;
}

} // namespace

QString ChildText(const QDomElement& element, const QString& tag, const QString& defaultText)
{
    const QDomElement child = element.firstChildElement(tag);
    return child.isNull() ? defaultText : child.text();
}

void ReadLocalizedMap(const QDomElement& element, const QString& tag, QMap<QString, QString>& map)
{
    const QString languageAttribute = QStringLiteral("language");
    for (QDomElement child = element.firstChildElement(tag); !child.isNull(); child = child.nextSiblingElement(tag)) {
        if (child.hasAttribute(languageAttribute))
            map.insert(child.attribute(languageAttribute), child.text());
    }
}

bool PackInfo::IsNull() const
{
    return manifestVersion > 1 || target.isEmpty();
}

bool PackInfo::IsSamePack(const PackInfo& other) const
{
    if (!uniqueId.isEmpty() && !other.uniqueId.isEmpty())
        return uniqueId == other.uniqueId;
    return target == other.target && targetVersion == other.targetVersion && type == other.type
        && language == other.language;
}

bool PackInfo::IsSameTarget(const PackInfo& other) const
{
    return target == other.target && targetVersion == other.targetVersion;
}

void PackInfo::ReadManifest(const QDomElement& element)
{
    manifestVersion = ChildText(element, QStringLiteral("ManifestVersion"), QStringLiteral("1")).toInt();
    uniqueId = ChildText(element, QStringLiteral("UniqueID"));
    name = ChildText(element, QStringLiteral("Name"));
    type = ChildText(element, QStringLiteral("Type"));
    packVersion = ChildText(element, QStringLiteral("PackVersion")).toInt();
    target = ChildText(element, QStringLiteral("Target"));
    targetVersion = ChildText(element, QStringLiteral("TargetVersion"));
    language = ChildText(element, QStringLiteral("Language"));
    if (language.isEmpty())
        language = ChildText(element, QStringLiteral("SubType"));
    url = ChildText(element, QStringLiteral("Url"));
    description = ChildText(element, QStringLiteral("Description"));
    learnMoreUri = ChildText(element, QStringLiteral("LearnMoreURI"));
    iconUri = ChildText(element, QStringLiteral("IconURI"));
    iconInstalledFile = ChildText(element, QStringLiteral("IconInstalledFile"));
    iconWidth = ChildText(element, QStringLiteral("IconWidth")).toInt();
    iconHeight = ChildText(element, QStringLiteral("IconHeight")).toInt();
    compatibility = ChildText(element, QStringLiteral("Compatibility"));
    const QString requiredText = ChildText(element, QStringLiteral("Required"));
    required = requiredText == QLatin1String("true") || requiredText == QLatin1String("1");
    ReadLocalizedMap(element, QStringLiteral("LocalizedName"), localizedNames);
    ReadLocalizedMap(element, QStringLiteral("LocalizedDescription"), localizedDescriptions);
    ReadLocalizedMap(element, QStringLiteral("LocalizedCompatibility"), localizedCompatibility);
}

bool PackInfo::LocalizedName(const QString& language, QString& out) const
{
    return lookUp(localizedNames, language, out);
}

bool PackInfo::LocalizedDescription(const QString& language, QString& out) const
{
    return lookUp(localizedDescriptions, language, out);
}

bool PackInfo::LocalizedCompatibility(const QString& language, QString& out) const
{
    return lookUp(localizedCompatibility, language, out);
}

} // namespace Korvane
