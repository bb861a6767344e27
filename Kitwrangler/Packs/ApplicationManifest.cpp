#include "Kitwrangler/Packs/ApplicationManifest.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"

#include <QDir>
#include <QObject>
#include <QSet>

#include <algorithm>

namespace Korvane {

void ApplicationManifest::Read(const QDomElement& element)
{
    m_displayName = ChildText(element, QStringLiteral("DisplayName"));
    m_name = ChildText(element, QStringLiteral("Name"));
    m_major = ChildText(element, QStringLiteral("Major"));
    m_minor = ChildText(element, QStringLiteral("Minor"));
    m_packs = PackInfosBelow(element.firstChildElement(QStringLiteral("Packs")));
}

bool ApplicationManifest::IsSameApplication(const ApplicationManifest& other) const
{
    return m_name == other.m_name && m_major == other.m_major && m_minor == other.m_minor;
}

bool ApplicationManifest::HasPackForTarget(const PackInfo& pack) const
{
    for (const PackInfo& own : m_packs) {
        if (own.IsSameTarget(pack))
            return true;
    }
    return false;
}

ApplicationManifest ReadApplicationManifest(const QString& path)
{
    ApplicationManifest manifest;
    QDomDocument document;
    if (ReadXmlDocument(path, document))
        manifest.Read(document.documentElement());
    return manifest;
}

QVector<ApplicationManifest> ReadApplicationList(const QString& path)
{
    QVector<ApplicationManifest> result;
    QDomDocument document;
    if (!ReadXmlDocument(path, document))
        return result;
    const QDomNodeList applications = document.documentElement().elementsByTagName(QStringLiteral("Application"));
    for (int i = 0; i < applications.size(); ++i) {
        ApplicationManifest manifest;
        manifest.Read(applications.at(i).toElement());
        result.append(manifest);
    }
    return result;
}

QVector<ApplicationManifest> InstalledApplications(QStringList* paths)
{
    const QDir folder(InstalledApplicationsFolder());
    const QStringList names =
        folder.entryList({QStringLiteral("*.man")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    QVector<ApplicationManifest> result;
    for (const QString& name : names) {
        const QString path = folder.path() + QLatin1Char('/') + name;
        const ApplicationManifest manifest = ReadApplicationManifest(path);
        if (manifest.IsNull())
            continue;
        result.append(manifest);
        if (paths)
            paths->append(path);
    }
    return result;
}

QVector<ApplicationManifest> ApplicationsUsingPack(const QVector<ApplicationManifest>& applications,
    const PackInfo& pack)
{
    QVector<ApplicationManifest> result;
    for (const ApplicationManifest& application : applications) {
        if (application.HasPackForTarget(pack))
            result.append(application);
    }
    return result;
}

QVector<ApplicationManifest> MergeApplications(const QVector<ApplicationManifest>& first,
    const QVector<ApplicationManifest>& second)
{
    QVector<ApplicationManifest> result = first;
    for (const ApplicationManifest& candidate : second) {
        const bool known = std::any_of(result.cbegin(), result.cend(),
            [&candidate](const ApplicationManifest& taken) { return taken.IsSameApplication(candidate); });
        if (!known)
            result.append(candidate);
    }
    return result;
}

QStringList FilesToRemoveAfterUpdate(const PackInfo& installed, const QString& installedKey, Pack& newPack)
{
    // Without the new list every old path would count as dropped: nothing is removed then.
    if (!newPack.HasFileList()) {
        LogMessage(LogLevelError,
            QObject::tr("The file list of %1 cannot be read; the files of the installed version %2 of '%3' are kept.")
                .arg(newPack.Path())
                .arg(installed.packVersion)
                .arg(installed.name));
        return QStringList();
    }
    const QString installedList = InstalledPacksFolder() + QLatin1Char('/') + installedKey + QStringLiteral(".lst");
    const std::optional<QStringList> installedFiles = ReadInstalledFileList(installedList);
    if (!installedFiles) {
        LogMessage(LogLevelError, QObject::tr("The installed file list %1 cannot be read: files of the installed version "
                                              "%2 of '%3' that %4 no longer has stay.")
                                      .arg(installedList)
                                      .arg(installed.packVersion)
                                      .arg(installed.name, newPack.Path()));
    }
    QStringList files = installedFiles.value_or(QStringList());
    // A set: lists of thousands of files are compared in time that grows with them, not with their square.
    const QStringList& newFiles = newPack.FileList();
    const QSet<QString> kept(newFiles.cbegin(), newFiles.cend());
    files.removeIf([&kept](const QString& file) { return kept.contains(file); });
    if (installedKey != newPack.Key()) {
        // Relative like every listed path, so the caller checks them all alike.
        files.append(InstalledPacksEntries() + QLatin1Char('/') + installedKey + QStringLiteral(".lst"));
        files.append(InstalledPacksEntries() + QLatin1Char('/') + installedKey + QStringLiteral(".man"));
    }
    return files;
}

} // namespace Korvane
