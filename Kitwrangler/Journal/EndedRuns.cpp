#include "Kitwrangler/Journal/EndedRuns.h"

#include "Foundation/QtBridge/GflFileWrites.h"
#include "Foundation/QtBridge/GflRunLock.h"
#include "Kitwrangler/Journal/EarlierJournals.h"
#include "Kitwrangler/Journal/FileSteps.h"
#include "Kitwrangler/Journal/Finishing.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Journal/JournalFile.h"
#include "Kitwrangler/Journal/ListedFileRemoval.h"
#include "Kitwrangler/Journal/ListedFiles.h"
#include "Kitwrangler/Journal/RunLock.h"
#include "Kitwrangler/Journal/StrandedFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace Korvane {

namespace {

// The journals of the ended runs, and what reading them found.
struct EndedJournals
{
    QStringList paths;               // of the runs that ended and were read: they go once finished
    bool earlierVersionLive = false; // an earlier version's run is still going
    bool unreadable = false;         // a journal could not be read: it stays
};

// Logs text with the number of the files a step dealt with, when it dealt with any.
void logCount(int count, const QString& text)
{
    if (count > 0)
        LogMessage(LogLevelError, text.arg(count));
}

// Where the kept file of a journal entry lies.
QString keptPathOf(const QString& baseFolder, const JournalRecord& record)
{
    const QString path = baseFolder + QLatin1Char('/') + record.path;
    return QFileInfo(QFileInfo(path).path() + QLatin1Char('/') + record.aside).absoluteFilePath();
}

// The journals in folder; a file of that name that an installed pack's list names is the pack's own.
QStringList runJournals(const QDir& folder, const ListedFiles& listed)
{
    QStringList journals = JournalNames(folder);
    journals.removeIf([&](const QString& name) {
        if (!listed.Names(folder.absoluteFilePath(name)))
            return false;
        LogMessage(LogLevelError,
            QObject::tr("Left %1 alone: an installed pack's file list names it, so it is no journal of an unfinished "
                        "installation.")
                .arg(folder.filePath(name)));
        return true;
    });
    return journals;
}

// Undoes the run of a journal that was read, the latest change first, or finishes it when it had
// committed.
void undoRun(const QString& baseFolder, const QString& journalPath, const JournalContents& journal, Finishing& finishing)
{
    using Kind = JournalRecord::Kind;
    for (auto record = journal.records.crbegin(); record != journal.records.crend(); ++record) {
        const bool folder = record->kind == Kind::Made || record->kind == Kind::Prune;
        const bool accepted = record->kind == Kind::Replaced ? AcceptedKeptFile(baseFolder, record->path, record->aside)
                                                             : AcceptedPath(baseFolder, record->path, folder);
        if (!accepted) {
            LogMessage(LogLevelError, QObject::tr("Refused an entry of the unfinished installation's journal %1: %2")
                                          .arg(journalPath, record->path));
            continue;
        }
        const QString path = baseFolder + QLatin1Char('/') + record->path;
        if (folder) {
            if (record->kind == Kind::Made && !journal.committed)
                finishing.madeFolders.append(path);
            else if (record->kind == Kind::Prune && journal.committed)
                finishing.pruned.append(path);
            continue;
        }
        // Never a restore's source: a run that died before putting it in place left it.
        if (IsTemporarySiblingOf(record->replacement, QFileInfo(path).fileName()))
            finishing.RemoveRunFile(QFileInfo(path).path() + QLatin1Char('/') + record->replacement);
        if (record->kind == Kind::New) {
            if (!journal.committed)
                finishing.RemoveRunFile(path);
            continue;
        }
        const QString kept = keptPathOf(baseFolder, *record);
        finishing.claimed.insert(kept);
        const QFileInfo keptInfo(kept);
        if (!keptInfo.isFile() || keptInfo.isSymLink())
            continue; // never moved aside, or already dealt with
        if (journal.committed) {
            finishing.DiscardKeptFile(kept);
        } else {
            finishing.PutBack(kept, path);
        }
    }
}

// An earlier version's run that is still going: the files it keeps aside are its own.
void claimKeptFiles(const QString& baseFolder, const QString& journalPath, Finishing& finishing)
{
    QString ignored;
    if (const std::optional<JournalContents> journal = ReadJournal(journalPath, ignored)) {
        for (const JournalRecord& record : journal->records) {
            if (record.kind == JournalRecord::Kind::Replaced)
                finishing.claimed.insert(keptPathOf(baseFolder, record));
        }
    }
}

// Undoes or finishes the run of one ended journal, logging what it put back and deleted; false when
// the journal cannot be read (logged: the stranded files are looked for by their names, and it stays).
bool finishEndedRun(const QString& baseFolder, const QString& journalPath, Finishing& finishing)
{
    QString reason;
    const std::optional<JournalContents> journal = ReadJournal(journalPath, reason);
    if (!journal) {
        LogMessage(LogLevelError,
            QObject::tr("The unfinished installation's journal %1 could not be read (%2): its kept files are "
                        "looked for by their names, and it is kept for a later start, as only it names the files "
                        "its run wrote anew, which stay.")
                .arg(journalPath, reason));
        return false;
    }
    const int removedBefore = finishing.removedFiles;
    const int restoredBefore = finishing.restored;
    undoRun(baseFolder, journalPath, *journal, finishing);
    logCount(finishing.restored - restoredBefore,
        QObject::tr("Restored the files that an unfinished installation had replaced or removed (%1)."));
    logCount(finishing.removedFiles - removedBefore,
        QObject::tr("Removed the files that an unfinished installation had written (%1)."));
    return true;
}

// Finishes the run of every journal whose run ended; a run of an earlier version that is still going
// keeps its journal and its kept files.
EndedJournals finishEndedJournals(const QString& baseFolder, const QDir& folder, const QStringList& journals,
    Finishing& finishing)
{
    EndedJournals ended;
    for (const QString& name : journals) {
        const QString journalPath = folder.filePath(name);
        if (HeldByEarlierVersion(journalPath)) {
            ended.earlierVersionLive = true;
            claimKeptFiles(baseFolder, journalPath, finishing);
            continue;
        }
        if (finishEndedRun(baseFolder, journalPath, finishing))
            ended.paths.append(journalPath);
        else
            ended.unreadable = true;
    }
    return ended;
}

// A record lost to a power cut, or a journal that cannot be read, may leave kept files and temporary
// siblings that no record names. While an earlier version's run is going they are left to a later
// start: which files its run keeps aside is only known from its journal, and a journal that could not
// be read then stays too.
void finishStrandedFiles(const QString& baseFolder, const ListedFiles& listed, const EndedJournals& ended,
    Finishing& finishing)
{
    if (ended.earlierVersionLive) {
        LogMessage(LogLevelError,
            QObject::tr("An installation of an earlier version is running in %1: kept files no journal names are "
                        "left for a later start.")
                .arg(QDir::toNativeSeparators(baseFolder)));
        if (ended.unreadable)
            finishing.finished = false;
        return;
    }
    const int removedBefore = finishing.removedFiles;
    const int restoredBefore = finishing.restored;
    RestoreStrandedFiles(baseFolder, listed, finishing);
    logCount(finishing.restored - restoredBefore,
        QObject::tr("Restored the files kept aside by an unfinished installation that no journal names (%1)."));
    logCount(finishing.removedFiles - removedBefore,
        QObject::tr("Removed the temporary files of an unfinished installation that no journal names (%1)."));
}

void keepJournals(const QStringList& journalPaths)
{
    for (const QString& journalPath : journalPaths) {
        LogMessage(LogLevelError,
            QObject::tr("Kept the unfinished installation's journal %1 for a later start: not every file could be "
                        "put back or deleted (the log says which).")
                .arg(journalPath));
    }
}

// The folders the runs made (undone) and those a committed removal emptied, when they are empty.
void removeEmptyFolders(const QString& baseFolder, const Finishing& finishing)
{
    QDir dir;
    for (const QString& folder : DeepestFirst(finishing.madeFolders)) {
        const QFileInfo info(folder);
        if (info.isDir() && !info.isSymLink())
            dir.rmdir(folder);
    }
    for (const QString& pruned : DeepestFirst(finishing.pruned))
        RemoveEmptyFoldersUpTo(pruned, baseFolder);
}

// Every folder whose names the finishing changed, to flush.
QStringList changedFolders(const Finishing& finishing)
{
    QStringList changed = finishing.touched;
    for (const QString& made : finishing.madeFolders)
        changed.append(QFileInfo(made).path());
    for (const QString& pruned : finishing.pruned)
        changed.append(QFileInfo(pruned).path());
    changed.removeDuplicates();
    changed.removeIf([](const QString& path) { return !QFileInfo(path).isDir(); });
    return changed;
}

// The files first, then the folders, and the journals only once both are dealt with, each on the
// disk before the next: a run killed or cut off meanwhile finds the journal and does it again. So
// does the next start when the flush fails (logged): false, the journals stay.
bool removeFinishedJournals(const QString& baseFolder, const QStringList& journalPaths, const Finishing& finishing)
{
    removeEmptyFolders(baseFolder, finishing);
    QString why;
    if (!gflFlushToDisk(changedFolders(finishing), &why)) {
        for (const QString& journalPath : journalPaths) {
            LogMessage(LogLevelError,
                QObject::tr("Kept the unfinished installation's journal %1 for a later start: what finishing it "
                            "changed could not be made to reach the disk (%2).")
                    .arg(journalPath, why));
        }
        return false;
    }
    for (const QString& journalPath : journalPaths) {
        QFile::remove(journalPath);
        RemoveLockFileOf(journalPath);
    }
    // The folders that held the journals themselves.
    removeEmptyFolders(baseFolder, finishing);
    return true;
}

} // namespace

bool FinishEndedRuns(const QString& baseFolder, const QString& journalFolder, int& restored)
{
    const QDir folder(journalFolder);
    const ListedFiles listed(baseFolder, journalFolder);
    const QStringList journals = runJournals(folder, listed);
    RemoveAbandonedLockFiles(folder, journals, listed);
    if (journals.isEmpty())
        return true;
    Finishing finishing;
    const EndedJournals ended = finishEndedJournals(baseFolder, folder, journals, finishing);
    finishStrandedFiles(baseFolder, listed, ended, finishing);
    finishing.LogLeft();
    restored += finishing.restored;
    if (!finishing.finished) {
        keepJournals(ended.paths);
        return false;
    }
    return removeFinishedJournals(baseFolder, ended.paths, finishing);
}

int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder)
{
    const QString base = QFileInfo(baseFolder).absoluteFilePath();
    const QDir folder(journalFolder);
    GflRunLock lock;
    const QString lockFile = RunLockFileOf(base);
    switch (lock.tryLockRunFile(lockFile)) {
    case GflRunLock::Result::Taken:
        break;
    case GflRunLock::Result::Busy:
        if (!JournalNames(folder).isEmpty()) {
            LogMessage(LogLevelError,
                QObject::tr("Left the journals in %1 alone: another installation is running there.").arg(journalFolder));
        }
        return 0;
    case GflRunLock::Result::Failed:
        if (!JournalNames(folder).isEmpty()) {
            LogMessage(LogLevelError,
                QObject::tr("Left the journals in %1 alone: the run lock %2 cannot be taken: %3.")
                    .arg(journalFolder, QDir::toNativeSeparators(lockFile),
                        RunLockFailure(lockFile, lock.errorString())));
        }
        return 0;
    }
    int restored = 0;
    FinishEndedRuns(base, QDir::cleanPath(journalFolder), restored);
    // A removal that ended between deleting its journal and removing the journal's folder it had
    // emptied (the installed-packs store) and that folder's empty parents left them: empty, they name
    // nothing.
    RemoveEmptyFoldersUpTo(journalFolder, base);
    return restored;
}

} // namespace Korvane
