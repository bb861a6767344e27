#pragma once

#include <QDomElement>
#include <QMap>
#include <QString>

namespace Korvane {

// A pack's description, as its manifest (or a "Pack" element of a list) gives it. A plain value
// record; a record that was never read holds manifest version 1, pack version 1 and icon size -1.
struct PackInfo
{
    int manifestVersion = 1;
    QString uniqueId;
    QString name;
    QString target;
    QString type;
    QString targetVersion;
    QString language;
    int packVersion = 1;
    QString url;
    QString description;
    QString learnMoreUri;
    QString iconUri;
    QString iconInstalledFile; // relative to "<common app data>/Korvane"
    int iconWidth = -1;
    int iconHeight = -1;
    QString compatibility;
    QMap<QString, QString> localizedNames;
    QMap<QString, QString> localizedDescriptions;
    QMap<QString, QString> localizedCompatibility;
    bool required = false;

    // Not a pack for this program: a later manifest format, or no target.
    bool IsNull() const;
    // Same unique id when both have one; else same target, target version, type and language.
    bool IsSamePack(const PackInfo& other) const;
    bool IsSameTarget(const PackInfo& other) const;

    // Fills the fields from the element's direct children (the first of each name counts).
    void ReadManifest(const QDomElement& element);

    // Each clears out, and sets it and answers true when the map holds exactly that language code.
    bool LocalizedName(const QString& language, QString& out) const;
    bool LocalizedDescription(const QString& language, QString& out) const;
    bool LocalizedCompatibility(const QString& language, QString& out) const;
};

// The text of the element's first direct child named tag; defaultText when it has none.
QString ChildText(const QDomElement& element, const QString& tag, const QString& defaultText = QString());
// Adds (language attribute -> text) for every direct child named tag that has the attribute.
void ReadLocalizedMap(const QDomElement& element, const QString& tag, QMap<QString, QString>& map);

} // namespace Korvane
