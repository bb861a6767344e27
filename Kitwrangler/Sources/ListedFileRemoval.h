#pragma once

#include <QString>

namespace Korvane {

class InstallJournal;

// Deletions driven by the installed file lists. A list is a file on disk, so its entries count as
// outside input: they may only ever delete below "<common folder>/Korvane".

// Deletes the file an installed list names (a path relative to the common application-data folder,
// '/' or '\' separated). Refused, with an error logged: an absolute or drive-prefixed path, a ".."
// component, a path that does not begin with "Korvane/" (case ignored, as installing accepts it),
// and a path through or onto a symbolic link. Folders are never deleted here. With a journal the file
// is kept aside there, to go when the journal's run commits. True when the file is gone (deleted now,
// or missing already); false when refused or not deleted.
bool RemoveListedFile(const QString& commonFolder, const QString& entry, InstallJournal* journal = nullptr);

// Removes folder and then each parent in turn while it is empty, stopping below limit: limit itself
// and anything outside it stay. Nothing is removed when the way from limit to folder passes through
// a symbolic link.
void RemoveEmptyFoldersUpTo(const QString& folder, const QString& limit);

} // namespace Korvane
