#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class QJsonObject;
class QLockFile;

namespace Korvane {

// What one installation run changes below a base folder, so that the run can be undone: the folders
// it makes, the files it writes where there was none, and the files it replaces or removes. A file it
// replaces or removes is kept aside under a hidden name in its own folder (so moving it back is a
// rename) until the run ends: Commit deletes what is kept, Restore puts a kept file back.
//
// With a journal folder, each change is first appended to a journal there (".unfinished-*.journal",
// one JSON record per line, paths relative to the base folder), and the journal stays until the run
// has committed. A process that ends before (killed, crashed) leaves it, and RestoreUnfinishedRuns
// undoes that run on the next start. A lock file beside the journal tells a live run from a dead one.
// A change costs one record appended to the file before the change is made, never a rewrite of what
// was journalled (so a run's cost grows with its changes) nor a flush to the disk: a killed process
// leaves nothing the next start does not know of.
class InstallJournal
{
public:
    InstallJournal(); // kept in memory only
    InstallJournal(const QString& baseFolder, const QString& journalFolder);
    ~InstallJournal(); // commits
    InstallJournal(const InstallJournal&) = delete;
    InstallJournal& operator=(const InstallJournal&) = delete;

    // Journals that replacement (the temporary sibling ".<name>.part-<8 hex digits>", not created
    // yet) is to be renamed to path: over the file there (replacing, as the caller found it), which
    // MoveAside then keeps aside, or as a new file, which an undone run deletes. An empty replacement of
    // a file there journals its removal. false when it could not be journalled.
    bool Announce(const QString& path, const QString& replacement, bool replacing);
    // Clears path for what was announced: the file there is kept aside (one this run wrote itself is
    // deleted); false when it was not announced or could not be moved.
    bool MoveAside(const QString& path);
    // Puts the file kept for path back (whatever is at path now must be gone); false when none is kept
    // or it could not be moved back.
    bool Restore(const QString& path);
    // Makes folder with every missing parent, each journalled before it is made; false when one could
    // not be journalled or made.
    bool MakeFolders(const QString& folder);
    // How many folders this run has made so far.
    int FoldersMade() const { return int(m_madeFolders.size()); }
    // Removes the folders made since FoldersMade() was mark that are empty, the deepest first.
    void RemoveEmptyFoldersMadeSince(int mark);
    // Ends the run: every file kept aside is deleted, and then the journal.
    void Commit();

private:
    struct Entry
    {
        QString aside;       // where the old file waits; empty for a file the run writes anew
        QString replacement; // the temporary sibling that takes its place
        bool moved = false;  // false while only announced
    };

    bool append(const QJsonObject& record);
    QJsonObject fileRecord(const QString& path, const Entry& entry) const;
    bool openJournal();
    QString relative(const QString& path) const;
    void removeJournal();

    QHash<QString, Entry> m_files; // by path
    QStringList m_madeFolders;     // in the order they were made
    QString m_baseFolder;
    QString m_journalFolder;
    QFile m_journal;               // open from the first record until the run ends
    qint64 m_journalSize = 0;      // what whole records take
    bool m_broken = false;         // a record could not be taken back: the journal takes no more
    QStringList m_journalFolders;  // the folders made for the journal itself, outermost first
    std::unique_ptr<QLockFile> m_lock;
};

// Undoes the runs whose journals lie in journalFolder and whose processes are gone: the files they
// kept aside are put back (each logged as an error), the files they wrote anew are deleted and the
// folders they made removed when empty (logged once per run); a run that had already committed only
// has its kept files deleted. Then the journal goes. The temporary sibling an entry names is deleted
// in either case (a run that died while writing it left it). Journal entries that do not lie below
// "<baseFolder>/Korvane", or that pass through a symbolic link, are refused. A journal that cannot be
// read (unopenable, malformed, too large) is logged as an error, and the kept files below
// "<baseFolder>/Korvane" that no journal names are found by their hidden names, checked as journal
// entries are, and put back, and the temporary siblings found there deleted; only then does that
// journal go (while another run is live it waits for a later start). Returns how many kept files
// were put back.
int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder);

} // namespace Korvane
