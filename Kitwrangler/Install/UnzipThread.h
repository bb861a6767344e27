#pragma once

#include "Kitwrangler/Zip/ZipArchive.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

namespace Korvane {

class InstallJournal;

// Installs a pack: extracts every entry of its archive below the target folder on a worker thread.
// When an entry fails the worker emits NotifyError and waits until Answer gives the user's choice:
// retry the entry, skip it, abort (what was extracted stays) or revert (what this run wrote is
// deleted and the files it replaced are put back).
//
// A pack whose entries do not all lie below "Korvane/" (as ZipEntryRelativePath reads them), that
// holds an entry ZipArchive refuses (a path leaving the target, a symbolic link, a name the installer
// gives its own files, a name too long, data it cannot read), or whose file list names a file it does
// not hold (its removal deletes what its list names) is refused whole before anything is written: one
// NotifyError names the entry or the listed file, and any answer ends the run. So is a pack with an
// entry that would replace the record of another installed pack in the installed-packs store (as
// Windows resolves names; the record of a pack that is not installed may be carried), judged once the
// run holds the target. So is an archive whose directory is
// damaged (ZipArchive::DirectoryDamage), one that cannot be opened or holds no entry when
// ExpectEntries was called (it changed since the pack was read; else such a run just ends), and one
// whose declared size exceeds the target's free space. Files an entry replaces are
// kept aside until the run ends, so that a revert can restore them, and a revert removes the files and
// the empty folders the run made. The installed-packs store below the target keeps a journal of the
// run's changes (InstallJournal) while it lasts, so that the next start undoes a run that was killed.
//
// Runs on one target take turns: while another run (of this process or another) holds the target,
// the worker waits, saying so once (Waiting), for kLongestRunWaitMs at most; then, or when what an
// ended run left cannot be undone, one NotifyError says why and any answer ends the run. Written
// files are put in place in batches (InstallJournal::PlacePending), and always before the worker
// waits for an answer; one that cannot be put in place is asked about as the entry that wrote it.
//
// Once every other entry was written or skipped, the files an update leaves behind
// (ReplaceInstalled) are removed in the same journalled run (one that cannot be is asked about as an
// entry: Retry, Skip leaves it, Abort, Revert); then every file the pack's own file
// list names must be on disk (else one NotifyError names the first missing file, and the run ends as
// Abort or Revert would). Only then are the entries of the installed-packs store (the pack's
// manifest and file list) written, last. A run that stops before its end leaves the store describing
// the previous version, and the files the update would leave behind are put back. Cancel (the
// process is asked to end) reverts the run. A run whose end cannot be marked in its journal (a full
// disk) is undone (InstallJournal::Commit), and one NotifyError says so.
//
// Threads: the object lives on the owner's thread; run() executes on the worker, which emits every
// signal (reaching the owner's slots queued). The owner must answer every NotifyError before it
// waits for the thread; Answer must not be called from a slot connected directly (the worker holds
// the lock while it emits).
class UnzipThread : public QThread
{
    Q_OBJECT

public:
    enum Choice { Retry = 1, Skip = 2, Abort = 3, Revert = 4 };

    UnzipThread(const QString& archivePath, const QString& targetFolder, QObject* parent = nullptr);
    ~UnzipThread() override;

    // The user's answer to the last NotifyError; any value other than Skip, Abort and Revert retries.
    void Answer(int choice);

    // The archive is known to hold entries (a pack that was read): a run that finds none fails.
    void ExpectEntries() { m_expectsEntries = true; }
    // The pack replaces the installed version of the same pack: once the run holds the target, the
    // files that version's store entry lists then (FilesToRemoveAfterUpdate, read as the store is,
    // since another run may have changed it while this one waited) and the pack no longer lists are
    // removed, as RemoveListedFile removes them, once every other entry was written or skipped, except
    // those the run wrote and those that are not that version's own (OwnListedEntries); put back when
    // the run stops after all.
    void ReplaceInstalled() { m_replacesInstalled = true; }

    // Ends the run as Revert would, at the next entry or at once when it waits for an answer. Any
    // thread.
    void Cancel();

    // After the run: true when every entry was extracted or skipped, false when the pack was refused
    // or the run was aborted, reverted or cancelled (so what the pack replaces is not complete).
    bool Completed() const { return m_completed; }

signals:
    void InitProgress(int inNumFiles);
    void Progress(int inIndex, const QString& inFileName);
    void DoneProgress();
    void NotifyError(const QString& inError);
    // The run waits for another on the same target to end, as inMessage says.
    void Waiting(const QString& inMessage);

protected:
    void run() override;

private:
    QString refusalOfPack();
    // Why the pack may not go in as the store stands, once the run holds the target: an entry would
    // replace the record of another installed pack; empty when none would.
    QString storeRecordRefusal();
    int waitForChoice(const QString& error);
    // Takes the target for the run, waiting while another run holds it; false when the run stopped.
    bool startRun(InstallJournal& journal);
    // Acts on an answer that stops the run (Abort, Revert; the store's pass puts the store back on
    // Abort); false for one that goes on.
    bool stopsRun(int choice, QStringList& written, QStringList& extracted, InstallJournal& journal,
        bool storeEntries, int foldersMark);
    // Puts what was written in place (InstallJournal::PlacePending), asking about a file that cannot
    // be; false when the run stopped.
    bool placeWritten(QStringList& written, QStringList& extracted, InstallJournal& journal, bool storeEntries,
        int foldersMark);
    // Extracts the store's entries or all others; false when the run stopped.
    bool extractEntries(bool storeEntries, QStringList& extracted, InstallJournal& journal);
    // Whether every file the pack's file list names (but the store's own entries) is on disk; when one
    // is not, asks and, on Revert, reverts. False when the run stopped.
    bool listedFilesInstalled(QStringList& extracted, InstallJournal& journal);
    // Deletes what the run wrote and the empty folders it made since foldersMark (InstallJournal::
    // FoldersMade), and puts back what it replaced.
    void revert(QStringList& extracted, InstallJournal& journal, int foldersMark = 0);
    // Reverts only what one pass wrote (and takes it off extracted).
    void revertWritten(QStringList& written, QStringList& extracted, InstallJournal& journal, int foldersMark);
    // The absolute path an entry name is written to.
    QString targetPathOf(const QString& name) const;
    // The files of the installed version of the same pack that the pack no longer lists.
    QStringList leftoversOfInstalled();
    // Removes the leftovers the run did not write, kept aside by journal (removed: their paths). One
    // that cannot be removed is asked about; false when the run stopped (what it removed is back, and
    // on Revert the run is reverted).
    bool removeLeftovers(QStringList& extracted, InstallJournal& journal, QStringList& removed);
    // Puts back what removeLeftovers removed.
    void restoreLeftovers(const QStringList& removed, InstallJournal& journal);

    QWaitCondition m_answered;
    QString m_archivePath;
    ZipArchive m_archive;
    QString m_targetFolder;
    QMutex m_lock;
    int m_choice = Retry;
    bool m_hasChoice = false;
    bool m_cancelled = false; // guarded by m_lock
    bool m_expectsEntries = false;
    bool m_completed = false;
    bool m_replacesInstalled = false;
    QStringList m_leftovers;
};

} // namespace Korvane
