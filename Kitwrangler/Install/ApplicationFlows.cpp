#include "Kitwrangler/Install/ApplicationFlows.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Disk/WriteFailure.h"
#include "Kitwrangler/Install/PackDecisions.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Window/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>

#include <algorithm>

namespace Korvane {

namespace {

bool isOlder(const ApplicationManifest& application, const ApplicationManifest& than)
{
    return application.Major() < than.Major()
        || (application.Major() == than.Major() && application.Minor() < than.Minor());
}

// Writes a copy of source at target through a temporary file renamed into place, so a failed copy
// leaves target as it was.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = input.readAll();
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile output(target);
    return output.open(QIODevice::WriteOnly) && output.write(bytes) == bytes.size() && output.commit();
}

// Runs RemoveApplication for each application that matches, in order. An application removed earlier
// in the run no longer counts as using a pack, so removing every version that shares a pack removes
// the pack too.
template<typename Matches>
void removeApplications(const QVector<ApplicationManifest>& applications, const QStringList& paths, Matches matches)
{
    QVector<ApplicationManifest> remaining = applications;
    for (qsizetype i = 0; i < applications.size(); ++i) {
        const ApplicationManifest& application = applications.at(i);
        if (!matches(application))
            continue;
        if (!RemoveApplication(application, paths.at(i), remaining))
            continue;
        remaining.removeIf(
            [&application](const ApplicationManifest& other) { return other.IsSameApplication(application); });
    }
}

} // namespace

bool IsPackUsedElsewhere(const PackInfo& pack, const ApplicationManifest& application,
    const QVector<ApplicationManifest>& installedApplications)
{
    return std::any_of(
        installedApplications.cbegin(), installedApplications.cend(), [&](const ApplicationManifest& other) {
            return !other.IsSameApplication(application) && other.HasPackForTarget(pack);
        });
}

bool RemoveApplication(const ApplicationManifest& application, const QString& manifestPath,
    const QVector<ApplicationManifest>& installedApplications)
{
    // Known before anything changes: packs removed under a manifest that then stays would leave the
    // application named as installed without them.
    const QString block = QFileInfo::exists(manifestPath) ? DeletionBlock(manifestPath) : QString();
    if (!block.isEmpty()) {
        TellError(nullptr,
            QObject::tr("Can't remove %1 %2.%3: its manifest %4 cannot be deleted, as %5. Nothing was removed.")
                .arg(application.DisplayName(), application.Major(), application.Minor(),
                    QDir::toNativeSeparators(manifestPath), block));
        return false;
    }
    QVector<PackInfo> removals;
    for (const PackInfo& pack : application.Packs()) {
        if (IsPackUsedElsewhere(pack, application, installedApplications))
            continue;
        const QVector<PackInfo> installed = InstalledPacks();
        for (const PackInfo& candidate : installed) {
            if (candidate.IsSameTarget(pack))
                removals.append(candidate);
        }
    }
    if (RemoveInstalledPacks(removals) == PacksRemoval::Failed) {
        LogMessage(LogLevelError, QObject::tr("Kept the manifest %1 of %2 %3.%4: not every pack it uses was removed.")
                                      .arg(QDir::toNativeSeparators(manifestPath), application.DisplayName(),
                                          application.Major(), application.Minor()));
        return false;
    }
    QFile manifest(manifestPath);
    if (manifest.remove() || !manifest.exists())
        return true;
    TellError(nullptr,
        QObject::tr("Can't delete the manifest %1 of %2 %3.%4: %5.")
            .arg(QDir::toNativeSeparators(manifestPath), application.DisplayName(), application.Major(),
                application.Minor(), DeletionFailureReason(manifestPath, manifest.errorString())));
    return false;
}

void UninstallApplication(const QString& name, const QString& major, const QString& minor)
{
    QStringList paths;
    const QVector<ApplicationManifest> installed = InstalledApplications(&paths);
    removeApplications(installed, paths, [&](const ApplicationManifest& application) {
        return application.Name() == name && application.Major() == major
            && (minor.isEmpty() || application.Minor() == minor);
    });
}

void UpgradeTo(const QString& manifestPath)
{
    const ApplicationManifest upgrade = ReadApplicationManifest(manifestPath);
    if (upgrade.IsNull())
        return;
    QStringList paths;
    QVector<ApplicationManifest> applications = InstalledApplications(&paths);
    applications.append(upgrade);
    paths.append(manifestPath);
    removeApplications(applications, paths, [&upgrade](const ApplicationManifest& application) {
        return application.Name() == upgrade.Name() && isOlder(application, upgrade);
    });
    const QString target = InstalledApplicationsFolder() + QLatin1Char('/') + QFileInfo(manifestPath).fileName();
    if (manifestPath != target)
        replaceWithCopy(manifestPath, target);
}

} // namespace Korvane
