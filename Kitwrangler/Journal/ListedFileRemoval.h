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

// The entries of the list of the pack installed under key that are its own to remove (its store
// record "<key>.man" and "<key>.lst" among them): never a file that the list of another installed
// pack names too (as Windows resolves names, ResolvedPath), nor a file of the installed-packs store
// but the pack's own record. A list an earlier version installed may name such files (installing now
// refuses a list naming a file its pack does not carry); those are left, and logged in one line.
QStringList OwnListedEntries(const QString& commonFolder, const QString& key, const QStringList& entries);

// What RemoveListedFiles did.
struct ListedFilesRemoval
{
    QStringList removed; // the paths of the files removed (kept aside), which Restore puts back
    QString error;       // why it stopped (a sentence naming the file); empty when it went through
};

// What to do about a file that could not be removed: try it again, leave it as it is, or stop.
enum class RemovalFailureAnswer { Retry, Skip, Stop };

// Removes the files that entries name, each as RemoveListedFile would, through journal: every one is
// journalled first, and once the journal reached the disk each is kept aside, to go when the
// journal's run commits (one flush for them all). progress(i, path) is told of the entry at i as it
// is dealt with. A file whose record cannot be written, or that cannot be moved aside, is asked about
// (failed(error)); without failed, or once it answers Stop, the removal stops there, and the caller
// undoes what it removed (InstallJournal::Rollback, or Restore for each).
ListedFilesRemoval RemoveListedFiles(const QString& commonFolder, const QStringList& entries, InstallJournal& journal,
    const std::function<void(int, const QString&)>& progress = {},
    const std::function<RemovalFailureAnswer(const QString&)>& failed = {});

// Removes folder and then each parent in turn while it is empty (one that is gone already is passed
// over), stopping below limit: limit itself and anything outside it stay. Nothing is removed when the
// way from limit to folder passes through a symbolic link.
void RemoveEmptyFoldersUpTo(const QString& folder, const QString& limit);

} // namespace Korvane
