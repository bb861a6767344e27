#pragma once

#include "Kitwrangler/Packs/PackInfo.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Korvane {

class Pack;

// One installed version of one of the maker's applications and the packs it uses.
class ApplicationManifest
{
public:
    ApplicationManifest() = default;
    virtual ~ApplicationManifest() = default;
    ApplicationManifest(const ApplicationManifest&) = default;
    ApplicationManifest& operator=(const ApplicationManifest&) = default;

    // Fills the fields from the application element's first direct children "DisplayName", "Name",
    // "Major", "Minor" and the "Pack" elements below its first "Packs" child.
    void Read(const QDomElement& element);

    bool IsNull() const { return m_name.isEmpty(); }
    bool IsSameApplication(const ApplicationManifest& other) const;
    bool HasPackForTarget(const PackInfo& pack) const;

    const QString& DisplayName() const { return m_displayName; }
    const QString& Name() const { return m_name; }
    const QString& Major() const { return m_major; }
    const QString& Minor() const { return m_minor; }
    const QVector<PackInfo>& Packs() const { return m_packs; }

private:
    QString m_displayName;
    QString m_name;
    QString m_major;
    QString m_minor;
    QVector<PackInfo> m_packs;
};

// An application manifest file; the empty manifest when it cannot be opened.
ApplicationManifest ReadApplicationManifest(const QString& path);
// Every "Application" element below the root of the file, in document order.
QVector<ApplicationManifest> ReadApplicationList(const QString& path);

// The manifests of the installed-applications store (files "*.man" by name; those without a name
// are passed over), with the path of each in paths when given.
QVector<ApplicationManifest> InstalledApplications(QStringList* paths = nullptr);
// The manifests of the list that have a pack for the pack's target and target version.
QVector<ApplicationManifest> ApplicationsUsingPack(const QVector<ApplicationManifest>& applications,
    const PackInfo& pack);
// first, then each manifest of second that is not the same application as one already taken.
QVector<ApplicationManifest> MergeApplications(const QVector<ApplicationManifest>& first,
    const QVector<ApplicationManifest>& second);

// The files an update leaves behind, relative to the common application-data folder: the installed
// version's listed files that the new pack does not list, and, when the key changed, the installed
// list and manifest. The caller deletes them and must check each path stays inside that folder
// (the listed ones come from an installed file). Empty, with an error logged, when the new pack's
// list cannot be read (Pack::HasFileList): a missing list is not a list of no files.
QStringList FilesToRemoveAfterUpdate(const PackInfo& installed, const QString& installedKey, Pack& newPack);

} // namespace Korvane
