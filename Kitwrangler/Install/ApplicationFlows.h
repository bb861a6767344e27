#pragma once

#include "Kitwrangler/Packs/ApplicationManifest.h"

#include <QString>
#include <QVector>

namespace Korvane {

// Removing and registering versions of the maker's applications (the uninstall and upgradeto
// options). Application versions compare as texts, code unit by code unit (so "10" sorts before
// "9"), as the stores have always done.

// Whether another application of the list (not the same name, major and minor) has a pack for the
// pack's target and target version.
bool IsPackUsedElsewhere(const PackInfo& pack, const ApplicationManifest& application,
    const QVector<ApplicationManifest>& installedApplications);

// Removes the installed packs of the application's targets that no other application of the list
// needs (one question for all), then deletes the manifest file, whatever the answer; true when it is
// deleted. The manifest stays while a pack it keeps could not be removed, so that an uninstall
// started again finds those packs; a manifest that could not be deleted (its folder cannot be written,
// the file is marked immutable or, on Windows, read-only: DeletionBlock, found before anything is
// removed) is told, logged and shown, as is the manifest a failed removal keeps.
bool RemoveApplication(const ApplicationManifest& application, const QString& manifestPath,
    const QVector<ApplicationManifest>& installedApplications);

// Runs RemoveApplication for every installed application of that name and major version, and of
// that minor version unless minor is empty. A version removed earlier in the run no longer keeps a
// pack it shares with a later one; one whose manifest stays still does.
void UninstallApplication(const QString& name, const QString& major, const QString& minor);

// Registers the application manifest file: removes the installed versions of the same application
// that are older (keeping the packs the new version uses; a version removed earlier in the run no
// longer keeps a pack), then copies the file into the
// installed-applications store. The copy replaces an installed manifest of that name only once it
// is complete. A file that cannot be read, or names no application, changes nothing.
void UpgradeTo(const QString& manifestPath);

} // namespace Korvane
