#include "Kitwrangler/Install/UnzipThread.h"

#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Disk/WriteFailure.h"
#include "Kitwrangler/Journal/ListedFileRemoval.h"
#include "Kitwrangler/Journal/RunLock.h"
#include "Kitwrangler/Packs/ApplicationManifest.h"
#include "Kitwrangler/Packs/InstalledPacks.h"
#include "Kitwrangler/Packs/Pack.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Startup/LogInterface.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace Korvane {

namespace {

const QString kStoreEntries = InstalledPacksEntries() + QLatin1Char('/');
// Written files are put in place once this many of them, or this many bytes, wait: one flush of the
// disk for each batch, not for each file.
const int kBatchFiles = 1000;
const qint64 kBatchBytes = 64 * 1024 * 1024;

bool isStoreEntry(const QString& name)
{
    return !name.isNull() && ZipEntryRelativePath(name).startsWith(kStoreEntries, Qt::CaseInsensitive);
}

} // namespace

UnzipThread::UnzipThread(const QString& archivePath, const QString& targetFolder, QObject* parent)
    : QThread(parent)
    , m_archivePath(archivePath)
    , m_archive(archivePath)
    , m_targetFolder(targetFolder)
{
}

UnzipThread::~UnzipThread()
{
    wait();
}

void UnzipThread::Answer(int choice)
{
    const QMutexLocker lock(&m_lock);
    m_choice = choice;
    m_hasChoice = true;
    m_answered.wakeAll();
}

void UnzipThread::Cancel()
{
    const QMutexLocker lock(&m_lock);
    m_cancelled = true;
    m_answered.wakeAll();
}

int UnzipThread::waitForChoice(const QString& error)
{
    QMutexLocker lock(&m_lock);
    if (m_cancelled)
        return Revert;
    m_hasChoice = false;
    emit NotifyError(error);
    while (!m_hasChoice && !m_cancelled)
        m_answered.wait(&m_lock);
    return m_cancelled ? Revert : m_choice;
}

QString UnzipThread::refusalOfPack()
{
    qint64 declaredTotal = 0;
    if (!m_archive.WalkAllEntries(&declaredTotal)) {
        if (!m_archive.DirectoryDamage().isEmpty())
            return m_archive.DirectoryDamage();
        if (!m_expectsEntries)
            return QString(); // nothing to walk: the run ends at once
        if (!m_archive.OpenArchive())
            return tr("Can't open %1. It is missing or corrupt.").arg(m_archivePath);
        return tr("%1 holds no entries. It has changed since it was read.").arg(m_archivePath);
    }
    QSet<QString> carried; // the files the entries are written to
    for (m_archive.StartIterate(); !m_archive.AtEnd(); m_archive.Next()) {
        const QString name = m_archive.CurrentName();
        if (name.isNull())
            continue; // unreadable entries fail when they are extracted
        const QString refusal = m_archive.CurrentEntryRefusal(m_targetFolder);
        if (!refusal.isEmpty())
            return refusal;
        if (!ZipEntryRelativePath(name).startsWith(PackEntryRoot(), Qt::CaseInsensitive))
            return tr("Refused the entry %1: pack entries must lie below %2.").arg(name, PackEntryRoot());
        carried.insert(FileOnThisSystem(name));
    }
    // Its list is what its removal deletes: it may name only what the pack itself installs.
    Pack pack(m_archivePath);
    for (const QString& listed : std::as_const(pack.FileList())) {
        if (!carried.contains(FileOnThisSystem(listed)))
            return tr("Refused %1: its file list names %2, which the pack does not hold.").arg(m_archivePath, listed);
    }
    const QStorageInfo storage(m_targetFolder);
    if (storage.isValid() && storage.bytesAvailable() < declaredTotal) {
        return tr("Not enough free space in %1: %2 needs %3 bytes, %4 bytes are free.")
            .arg(m_targetFolder, m_archivePath)
            .arg(declaredTotal)
            .arg(storage.bytesAvailable());
    }
    return QString();
}

bool UnzipThread::startRun(InstallJournal& journal)
{
    const InstallJournal::Start start = StartWhenFree(
        journal, kLongestRunWaitMs, [this](const QString& message) { emit Waiting(message); },
        [this](int ms) {
            QMutexLocker lock(&m_lock);
            if (!m_cancelled)
                m_answered.wait(&m_lock, ms);
            return !m_cancelled;
        });
    if (start == InstallJournal::Start::Failed)
        waitForChoice(journal.StartError());
    return start == InstallJournal::Start::Started;
}

QString UnzipThread::storeRecordRefusal()
{
    // The records in the store as the run finds it, by their names as Windows resolves them: a name
    // that may be a record there replaces it there.
    const QString store = QDir::cleanPath(m_targetFolder + QLatin1Char('/') + kStoreEntries);
    QHash<QString, QString> records;
    for (const QString& file : QDir(store).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString resolved = ResolvedName(file);
        if (resolved.endsWith(QLatin1String(".man")) || resolved.endsWith(QLatin1String(".lst")))
            records.insert(resolved, file);
    }
    if (records.isEmpty())
        return QString();
    const QString storeNames = ResolvedPath(kStoreEntries);
    Pack pack(m_archivePath);
    for (m_archive.StartIterate(); !m_archive.AtEnd(); m_archive.Next()) {
        const QString name = m_archive.CurrentName();
        const QString identity = name.isNull() ? QString() : ZipEntryIdentity(name);
        const QString record = records.value(identity.mid(storeNames.size()));
        if (!identity.startsWith(storeNames) || record.isEmpty())
            continue;
        // A record of a pack that is not installed (its manifest missing or describing no pack) may
        // be carried; the same pack's is its own.
        const PackInfo owner = ReadPackInfoFile(store + QLatin1Char('/') + record.chopped(4) + QStringLiteral(".man"));
        if (!owner.IsNull() && !owner.IsSamePack(pack.Info())) {
            return tr("Refused the entry %1: it would replace %2, the record of the installed pack '%3'.")
                .arg(name, QDir::toNativeSeparators(store + QLatin1Char('/') + record), owner.name);
        }
    }
    return QString();
}

void UnzipThread::run()
{
    InstallJournal journal(m_targetFolder, QDir::cleanPath(m_targetFolder + QLatin1Char('/') + kStoreEntries));
    QStringList extracted;
    bool stopped = false;
    const QString refusal = refusalOfPack();
    const int count = m_archive.StartIterate();
    emit InitProgress(count);
    if (!refusal.isEmpty()) {
        waitForChoice(refusal);
        stopped = true;
    } else if (!startRun(journal)) {
        stopped = true;
    } else if (const QString replaces = storeRecordRefusal(); !replaces.isEmpty()) {
        waitForChoice(replaces);
        stopped = true;
    } else {
        if (m_replacesInstalled)
            m_leftovers = leftoversOfInstalled();
        stopped = !extractEntries(false, extracted, journal);
        if (!stopped) {
            // The leftovers go before the check, so that it sees the disk the store is to describe.
            QStringList removed;
            stopped = !removeLeftovers(extracted, journal, removed) || !listedFilesInstalled(extracted, journal)
                || !extractEntries(true, extracted, journal);
            // The store keeps describing the previous version: so does the disk.
            if (stopped)
                restoreLeftovers(removed, journal);
        }
    }
    if (!journal.Commit()) {
        // Undone after all (the disk took no mark that it finished): told, and any answer ends it.
        waitForChoice(journal.Error());
        stopped = true;
    } else if (!journal.Error().isEmpty()) {
        LogMessage(LogLevelError, journal.Error()); // what it kept, the next start deletes
    }
    m_completed = !stopped;
    emit DoneProgress();
}

bool UnzipThread::extractEntries(bool storeEntries, QStringList& extracted, InstallJournal& journal)
{
    QStringList written; // by this call
    const int foldersMark = journal.FoldersMade();
    qint64 batchBytes = 0;
    for (m_archive.StartIterate(); !m_archive.AtEnd();) {
        const QString name = m_archive.CurrentName();
        if (isStoreEntry(name) != storeEntries) {
            m_archive.Next();
            continue;
        }
        bool cancelled = false;
        {
            const QMutexLocker lock(&m_lock);
            cancelled = m_cancelled;
        }
        if (cancelled) {
            revert(extracted, journal);
            return false;
        }
        emit Progress(m_archive.CurrentIndex(), name);
        if (m_archive.ExtractCurrentToFolder(m_targetFolder, QString(), &journal)) {
            extracted.append(name);
            written.append(name);
            batchBytes += m_archive.CurrentDeclaredSize();
            m_archive.Next();
            if (journal.PendingCount() >= kBatchFiles || batchBytes >= kBatchBytes) {
                batchBytes = 0;
                if (!placeWritten(written, extracted, journal, storeEntries, foldersMark))
                    return false;
            }
            continue;
        }
        const QString error = m_archive.LastError();
        // While the user decides, what was written is in place.
        batchBytes = 0;
        if (!placeWritten(written, extracted, journal, storeEntries, foldersMark))
            return false;
        const int choice = waitForChoice(error);
        if (stopsRun(choice, written, extracted, journal, storeEntries, foldersMark))
            return false;
        if (choice == Skip)
            m_archive.Next();
        // else the same entry again
    }
    return placeWritten(written, extracted, journal, storeEntries, foldersMark);
}

bool UnzipThread::stopsRun(
    int choice, QStringList& written, QStringList& extracted, InstallJournal& journal, bool storeEntries, int foldersMark)
{
    switch (choice) {
    case Abort:
        // What was extracted stays, but the store keeps describing the previous version.
        if (storeEntries)
            revertWritten(written, extracted, journal, foldersMark);
        return true;
    case Revert:
        revert(extracted, journal);
        return true;
    default:
        return false;
    }
}

bool UnzipThread::placeWritten(
    QStringList& written, QStringList& extracted, InstallJournal& journal, bool storeEntries, int foldersMark)
{
    // The entries whose files are not in place are not extracted.
    const auto forget = [&](const QStringList& paths) {
        const auto unplaced = [&](const QString& name) { return paths.contains(targetPathOf(name)); };
        written.removeIf(unplaced);
        extracted.removeIf(unplaced);
    };
    for (QString failed = journal.PlacePending(); !failed.isEmpty(); failed = journal.PlacePending()) {
        const int choice = waitForChoice(WriteFailureMessage(failed, 1, journal.PlacementError()));
        if (choice == Skip || choice == Abort) {
            forget(choice == Skip ? QStringList{failed} : journal.Pending());
            journal.DropPending(choice == Skip ? failed : QString());
        }
        if (stopsRun(choice, written, extracted, journal, storeEntries, foldersMark))
            return false;
        // else the same file again, or the next
    }
    return true;
}

bool UnzipThread::listedFilesInstalled(QStringList& extracted, InstallJournal& journal)
{
    // The list as the pack's own reading gives it (none when it has none or it cannot be read).
    Pack pack(m_archivePath);
    for (const QString& listed : std::as_const(pack.FileList())) {
        const QString path = ZipEntryRelativePath(listed);
        if (isStoreEntry(path))
            continue; // written by the store's pass, after this check
        if (IsContainedRelativePath(path) && QFileInfo::exists(m_targetFolder + QLatin1Char('/') + path))
            continue;
        const int choice
            = waitForChoice(tr("%1 is not recorded as installed: %2, which its file list names, was not installed.")
                                .arg(m_archivePath, listed));
        if (choice == Revert)
            revert(extracted, journal);
        return false;
    }
    return true;
}

QString UnzipThread::targetPathOf(const QString& name) const
{
    return QFileInfo(m_targetFolder + QLatin1Char('/') + ZipEntryRelativePath(name)).absoluteFilePath();
}

QStringList UnzipThread::leftoversOfInstalled()
{
    Pack pack(m_archivePath);
    QString key;
    const PackInfo installed = ReadInstalledSamePack(
        QDir::cleanPath(m_targetFolder + QLatin1Char('/') + kStoreEntries), pack.Info(), key);
    // Only what is that version's own: a list an earlier version installed may name other packs' files.
    return installed.IsNull() ? QStringList()
                              : OwnListedEntries(m_targetFolder, key, FilesToRemoveAfterUpdate(installed, key, pack));
}

bool UnzipThread::removeLeftovers(QStringList& extracted, InstallJournal& journal, QStringList& removed)
{
    QSet<QString> written;
    for (const QString& name : std::as_const(extracted))
        written.insert(ZipEntryRelativePath(name));
    QStringList leftovers;
    for (const QString& leftover : std::as_const(m_leftovers)) {
        // Whatever the lists say, a file this run wrote belongs to the new version.
        if (!written.contains(ZipEntryRelativePath(leftover)))
            leftovers.append(leftover);
    }
    // A leftover that cannot go is asked about as an entry that cannot be written: Skip leaves it.
    int choice = Retry;
    const ListedFilesRemoval removal
        = RemoveListedFiles(m_targetFolder, leftovers, journal, {}, [&](const QString& error) {
              choice = waitForChoice(error);
              if (choice == Skip)
                  return RemovalFailureAnswer::Skip;
              return choice == Abort || choice == Revert ? RemovalFailureAnswer::Stop : RemovalFailureAnswer::Retry;
          });
    removed = removal.removed;
    if (removal.error.isEmpty())
        return true;
    restoreLeftovers(removed, journal);
    removed.clear();
    if (choice == Revert)
        revert(extracted, journal);
    return false;
}

void UnzipThread::restoreLeftovers(const QStringList& removed, InstallJournal& journal)
{
    for (const QString& path : removed)
        journal.Restore(path); // false for one that was missing already
}

void UnzipThread::revertWritten(QStringList& written, QStringList& extracted, InstallJournal& journal, int foldersMark)
{
    for (const QString& name : std::as_const(written))
        extracted.removeAll(name);
    revert(written, journal, foldersMark);
}

void UnzipThread::revert(QStringList& extracted, InstallJournal& journal, int foldersMark)
{
    QStringList names = extracted;
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), std::greater<QString>());
    int index = int(names.size());
    for (const QString& name : std::as_const(names)) {
        emit Progress(--index, name);
        const QString path = targetPathOf(name);
        // A file the run wrote goes (or waits no more) and the one it replaced comes back.
        if (journal.Undo(path))
            continue;
        const QFileInfo item(path);
        if (item.isDir() && !item.isSymLink())
            QDir().rmdir(path);
    }
    extracted.clear();
    journal.RemoveEmptyFoldersMadeSince(foldersMark);
}

} // namespace Korvane
