#pragma once

#include <QMap>
#include <QString>

#include <memory>

class QLockFile;

namespace Korvane {

// Files that an extraction replaced, kept aside under a hidden name in their own folder (so moving
// them back is a rename) until they are either restored or discarded.
//
// With a journal folder, what is kept aside is also written to a journal there (".unfinished-*.journal",
// paths relative to the base folder), and the journal stays until the run has discarded or restored
// everything. A process that ends without doing so (killed, power lost) leaves the journal, and
// RestoreUnfinishedRuns puts the kept files back on the next start. A lock file beside the journal
// tells a live run from a dead one. Each replaced file is journalled, with the temporary sibling that
// is to take its place, before that sibling is created: a run that dies at any moment of a
// replacement leaves nothing the next start does not know of.
class ReplacedFiles
{
public:
    ReplacedFiles();
    ReplacedFiles(const QString& baseFolder, const QString& journalFolder);
    ~ReplacedFiles(); // discards what is still kept
    ReplacedFiles(const ReplacedFiles&) = delete;
    ReplacedFiles& operator=(const ReplacedFiles&) = delete;

    // Journals that replacement (the temporary sibling ".<name>.part-<8 hex digits>", not created yet)
    // is to take the place of the existing file at path; false when it could not be journalled.
    bool Announce(const QString& path, const QString& replacement);
    // Moves the existing file at path aside, as announced; false when it was not announced or could
    // not be moved.
    bool MoveAside(const QString& path);
    // Puts the file kept for path back (whatever is at path now must be gone); false when none is kept
    // or it could not be moved back.
    bool Restore(const QString& path);
    // Deletes every file kept aside, and then the journal.
    void DiscardAll();

private:
    bool writeJournal(bool committed);
    void removeJournal();

    struct KeptFile
    {
        QString aside;       // where the old file waits
        QString replacement; // the temporary sibling that takes its place
        bool moved = false;  // false while only announced
    };

    QMap<QString, KeptFile> m_kept; // by path
    QString m_baseFolder;
    QString m_journalFolder;
    QString m_journalPath; // empty until the first file is moved aside
    QString m_madeFolder;  // the outermost folder made for the journal, if any
    std::unique_ptr<QLockFile> m_lock;
};

// Finishes the runs whose journals lie in journalFolder and whose processes are gone: the files they
// kept aside are put back (or, for a run that had already finished, deleted), each logged as an error;
// then the journal goes. The temporary sibling an entry names is deleted in either case (a run that
// died between its two renames left it). Journal entries that do not lie below "<baseFolder>/Korvane",
// or that pass through a symbolic link, are refused. A journal that cannot be read (unopenable,
// malformed, too large) is logged as an error, and the kept files below "<baseFolder>/Korvane" that
// no journal names are found by their hidden names, checked as journal entries are, and put back;
// only then does that journal go (while another run is live it waits for a later start). Returns how
// many kept files were put back.
int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder);

} // namespace Korvane
