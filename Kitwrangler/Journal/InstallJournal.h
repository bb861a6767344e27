#pragma once

#include "Foundation/QtBridge/GflRunLock.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace Korvane {

// What one run (an installation, an update, a removal) changes below a base folder, so that the run
// can be undone: the folders it makes, the files it writes where there was none, and the files it
// replaces or removes. A file it replaces or removes is kept aside under a hidden name in its own
// folder (KeptFileName, HiddenNames.h: moving it back is a rename) until the run ends: Commit deletes
// what is kept, Restore and Undo put a kept file back.
//
// With a journal folder the run is one of the base folder's journalled runs:
// - Runs take turns (RunLock.h): TryStart takes the base folder's run lock, and a run that finds it
//   taken waits (StartWhenFree). Holding it, the run first finishes what runs that ended before it
//   left (FinishEndedRuns, EndedRuns.h), so it never works over a half-done run.
// - Each change is first appended to the run's journal there (JournalFile.h), and the record reaches
//   the disk before the change does. Records are flushed in batches: a file's replacement (the
//   temporary sibling ZipArchive writes, TemporarySiblingName) is written first and put in place later
//   (Place, PlacePending), so that one flush of the journal and one of the written files cover a
//   batch of files, as package managers do. A temporary sibling may reach the disk before its
//   record: the next start finds those by their names. A folder's record is flushed before it is made.
// - Commit makes every change reach the disk, then marks the journal committed, deletes what is kept,
//   removes the folders a removal emptied (PruneAfterCommit), and only then deletes the journal.
//   A run that cannot be marked committed (a full disk), or that could not put back what it undid,
//   is undone instead (Rollback). A journal goes only once what its run did reached the disk: where
//   that flush fails, it stays for the next start, which does it again.
// A process that ends before (killed, crashed, the power cut) leaves the journal, and the next start
// (RestoreUnfinishedRuns), or the next run that takes the lock, undoes that run, or finishes it when
// it had committed. So does a run that could not finish itself: what it could not undo, or delete once
// committed, stays named in its journal, which it leaves for them.
//
// Without a journal folder (kept in memory only) changes are made at once and nothing is flushed or
// locked.
//
// Threads: an object is used by one thread at a time.
class InstallJournal
{
public:
    enum class Start {
        Started, // the run holds the lock; what ended runs left is finished
        Busy,    // another run holds the lock
        Failed   // nothing may change: StartError says why
    };

    InstallJournal(); // kept in memory only
    InstallJournal(const QString& baseFolder, const QString& journalFolder);
    ~InstallJournal(); // commits
    InstallJournal(const InstallJournal&) = delete;
    InstallJournal& operator=(const InstallJournal&) = delete;

    // Tries once, without waiting, to take the base folder's run lock (the folder is made when it is
    // missing), and then finishes what ended runs left (the journals of killed runs undone). Failed when the lock cannot be tried or an
    // ended run could not be finished (each reason logged): a run over it could be undone later by
    // mistake. A journal kept in memory always starts. A journalled run makes no change before.
    Start TryStart();
    const QString& StartError() const { return m_startError; }

    // Journals that replacement (the temporary sibling, not created yet) is to take path's place:
    // over the file there (replacing, as the caller found it), which is then kept aside, or as a new
    // file, which an undone run deletes. An empty replacement of a file there journals its removal
    // (MoveAside). false when it could not be journalled (Error says why).
    bool Announce(const QString& path, const QString& replacement, bool replacing);
    // Clears path for what was announced, once its record reached the disk: the file there is kept
    // aside (one this run wrote itself is deleted); false when it was not announced or could not be
    // flushed or moved (Error says why).
    bool MoveAside(const QString& path);
    // Why the last step that failed failed, in the user's words (a sentence naming the file); after
    // Commit or Rollback, what they could not do, or empty.
    const QString& Error() const { return m_error; }
    // Puts the announced replacement, written and closed, in path's place (the file there kept
    // aside). Kept in memory: at once, false when it could not (PlacementError says why). Journalled:
    // it waits for PlacePending, and true.
    bool Place(const QString& path);
    const QString& PlacementError() const { return m_placementError; }
    // The paths whose replacements wait to be put in place, in order.
    const QStringList& Pending() const { return m_pending; }
    int PendingCount() const { return int(m_pending.size()); }
    // Flushes the journal and the waiting replacements to the disk, then puts each in place, in the
    // order they were written. An empty result when all are in place; else the path that could not
    // be (PlacementError says why), which waits with those after it.
    QString PlacePending();
    // The replacement waiting for path is deleted (the file at path stays as it is); with no path,
    // every waiting one.
    void DropPending(const QString& path = QString());
    // Undoes what the run did at path: a waiting replacement is dropped, a file the run wrote there
    // is deleted and the file it kept for path put back; false when the run did nothing there or it
    // could not be undone.
    bool Undo(const QString& path);
    // Puts the file kept for path back (whatever is at path now must be gone); false when none is kept
    // or it could not be moved back (then the run can no longer commit: Commit undoes it).
    bool Restore(const QString& path);
    // Makes folder with every missing parent, their records flushed before they are made; false when
    // one could not be journalled or made.
    bool MakeFolders(const QString& folder);
    // How many folders this run has made so far.
    int FoldersMade() const { return int(m_madeFolders.size()); }
    // Removes the folders made since FoldersMade() was mark that are empty, the deepest first.
    void RemoveEmptyFoldersMadeSince(int mark);
    // Journals that once the run commits, folder and then each parent in turn go while they are empty
    // (never the base folder): the folders a removal empties. false when it could not be journalled.
    bool PruneAfterCommit(const QString& folder);
    // Ends the run: what waits to be placed is dropped, every change reaches the disk, the journal is
    // marked committed, every file kept aside is deleted and the folders to prune removed, and then the
    // journal goes and the lock is given up. A kept file that cannot be deleted, or deletions whose
    // flush fails, keep the committed journal for the next start, which deletes them (Error says
    // so). false when the run was undone instead (Rollback), since the mark could not be written or a
    // file it undid was not put back.
    bool Commit();
    // Ends the run undone: what waits to be placed is dropped, every file it wrote is deleted and every
    // file it kept aside put back, the latest first, the folders it made removed when empty, and then
    // the journal goes and the lock is given up. Where something could not be undone, or what was
    // undone could not be flushed to the disk, the journal is left for the next start, which undoes
    // the run again, and Error says what is left; then false.
    bool Rollback();

private:
    friend Start StartWhenFree(InstallJournal&, int, const std::function<void(const QString&)>&,
        const std::function<bool(int)>&);

    struct Entry
    {
        QString aside;        // where the old file waits; empty for a file the run writes anew
        QString replacement;  // the temporary sibling that takes its place
        bool moved = false;   // the old file is aside
        bool placed = false;  // the replacement is in place
        qint64 recordEnd = 0; // where its latest record ends in the journal
    };

    bool journalled() const { return !m_journalFolder.isEmpty(); }
    bool append(const QByteArray& line);
    // Flushes the journal when what ends at recordEnd has not reached the disk yet.
    bool flushedTo(qint64 recordEnd);
    QByteArray fileLine(const QString& path, const Entry& entry) const;
    bool openJournal();
    bool placeNow(const QString& path);
    QString relative(const QString& path) const;
    // Ends the run: what it knows goes, and so does its journal unless it is kept for the next start;
    // the lock is given up.
    void endRun(bool keepJournal);
    void removeJournal();
    // Notes why the journal could not take a record.
    void journalFailed(qint64 bytesWanted);
    void touched(const QString& path);

    QHash<QString, Entry> m_files; // by path
    QStringList m_pending;         // paths whose replacement waits for PlacePending, in order
    QStringList m_madeFolders;     // in the order they were made
    QStringList m_prune;           // folders to remove once committed
    QSet<QString> m_touched;       // folders whose names the run changed
    QString m_baseFolder;
    QString m_journalFolder;
    QString m_startError;
    QString m_placementError;
    QString m_error;
    QString m_moveFailure;         // why MoveAside could not move the file (a clause); empty: it got no further
    bool m_undoFailed = false;     // a change undone in the run could not be: it cannot commit
    QFile m_journal;               // open from the first record until the run ends
    qint64 m_journalSize = 0;      // what whole records take
    qint64 m_flushedSize = 0;      // what of it is known to be on the disk
    bool m_broken = false;         // a record could not be taken back: the journal takes no more
    QStringList m_journalFolders;  // the folders made for the journal itself, outermost first
    GflRunLock m_lock;
};

} // namespace Korvane
