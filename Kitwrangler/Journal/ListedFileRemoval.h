#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Korvane {

class InstallJournal;

// Deletions driven by the installed file lists. A list is a file on disk, so its entries count as
// outside input: they may only ever delete below "<common folder>/Korvane".

// Deletes the file an installed list names (a path relative to the common application-data folder,
// '/' or '\' separated). Refused, with an error logged: an absolute or drive-prefixed path, a ".."
// component, a path that does not begin with "Korvane/" (case ignored, as installing accepts it),
// and a path through or onto a symbolic link. Folders are never deleted here. True when the file is
// gone (deleted now, or missing already); false when refused or not deleted.
bool RemoveListedFile(const QString& commonFolder, const QString& entry);

// Removes the files that entries name, each as RemoveListedFile would, through journal: every one is
// journalled first, and once the journal reached the disk each is kept aside, to go when the
// journal's run commits (one flush for them all). progress(i, path) is told of the entry at i as it
// is dealt with. The paths of the files removed (kept aside), which Restore puts back.
QStringList RemoveListedFiles(const QString& commonFolder, const QStringList& entries, InstallJournal& journal,
    const std::function<void(int, const QString&)>& progress = {});

// Removes folder and then each parent in turn while it is empty, stopping below limit: limit itself
// and anything outside it stay. Nothing is removed when the way from limit to folder passes through
// a symbolic link.
void RemoveEmptyFoldersUpTo(const QString& folder, const QString& limit);

} // namespace Korvane
