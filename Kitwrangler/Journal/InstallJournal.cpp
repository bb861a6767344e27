#include "Kitwrangler/Journal/InstallJournal.h"

#include "Foundation/QtBridge/GflFileWrites.h"
#include "Kitwrangler/Disk/WriteFailure.h"
#include "Kitwrangler/Journal/EndedRuns.h"
#include "Kitwrangler/Journal/FileSteps.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Journal/JournalFile.h"
#include "Kitwrangler/Journal/ListedFileRemoval.h"
#include "Kitwrangler/Journal/RunLock.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

const int kNameAttempts = 100;

// Deletes the files, several at a time: where the disk is told of every block freed, each deletion
// waits for it. The files that stay.
QStringList removeFiles(const QStringList& paths)
{
    const int kThreads = 4;
    const qsizetype kFilesForThreads = 64;
    std::vector<char> removed(size_t(paths.size()), 0);
    const auto remove = [&paths, &removed](qsizetype at) {
        removed[size_t(at)] = QFile::remove(paths.at(at)) || !QFileInfo(paths.at(at)).isFile();
    };
    if (paths.size() < kFilesForThreads) {
        for (qsizetype at = 0; at < paths.size(); ++at)
            remove(at);
    } else {
        std::atomic<qsizetype> next{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&paths, &next, &remove] {
                for (qsizetype at = next++; at < paths.size(); at = next++)
                    remove(at);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    QStringList left;
    for (qsizetype at = 0; at < paths.size(); ++at) {
        if (!removed[size_t(at)])
            left.append(paths.at(at));
    }
    return left;
}

// The folders that are there, to flush: one a run removed meanwhile has nothing to flush.
template<typename Folders>
QStringList existingFolders(const Folders& folders)
{
    QStringList existing;
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir())
            existing.append(folder);
    }
    return existing;
}

// Paths as a message names them: the first few, and how many more.
QString listed(const QStringList& paths)
{
    const qsizetype kNamed = 3;
    QStringList shown = paths.mid(0, kNamed);
    for (QString& path : shown)
        path = QDir::toNativeSeparators(path);
    if (paths.size() > kNamed)
        shown.append(QObject::tr("%1 more").arg(paths.size() - kNamed));
    return shown.join(QStringLiteral(", "));
}

} // namespace

InstallJournal::InstallJournal() = default;

InstallJournal::InstallJournal(const QString& baseFolder, const QString& journalFolder)
    : m_baseFolder(QFileInfo(baseFolder).absoluteFilePath())
    , m_journalFolder(QDir::cleanPath(journalFolder))
{
}

InstallJournal::~InstallJournal()
{
    Commit();
}

InstallJournal::Start InstallJournal::TryStart()
{
    m_startError.clear();
    if (!journalled() || m_lock.isLocked())
        return Start::Started;
    // The folder the run writes below is there to be locked, as it is written.
    QDir().mkpath(m_baseFolder);
    const QString lockFile = RunLockFileOf(m_baseFolder);
    switch (m_lock.tryLockRunFile(lockFile)) {
    case GflRunLock::Result::Busy:
        return Start::Busy;
    case GflRunLock::Result::Failed:
        m_startError = QObject::tr("Can't change %1: its run lock %2 cannot be taken: %3. Nothing was changed.")
                           .arg(QDir::toNativeSeparators(m_baseFolder), QDir::toNativeSeparators(lockFile),
                               RunLockFailure(lockFile, m_lock.errorString()));
        return Start::Failed;
    case GflRunLock::Result::Taken:
        break;
    }
    int restored = 0;
    if (!FinishEndedRuns(m_baseFolder, m_journalFolder, restored)) {
        m_lock.unlock();
        m_startError = QObject::tr("Can't change %1: an unfinished installation there could not be undone (the log "
                                   "says why). Nothing is changed there until it is.")
                           .arg(QDir::toNativeSeparators(m_baseFolder));
        return Start::Failed;
    }
    return Start::Started;
}

bool InstallJournal::Announce(const QString& path, const QString& replacement, bool replacing)
{
    auto known = m_files.find(path);
    // A file replaced twice in one run keeps its first, original version (and its name aside); one
    // the run wrote anew stays its own.
    if (known != m_files.end()) {
        Entry announced = *known;
        announced.replacement = replacement;
        if (!append(fileLine(path, announced)))
            return false;
        announced.recordEnd = m_journalSize;
        *known = announced;
        return true;
    }
    const QFileInfo info(path);
    Entry entry;
    entry.replacement = replacement;
    if (replacing) {
        for (int attempt = 0; attempt < kNameAttempts && entry.aside.isEmpty(); ++attempt) {
            const QString aside = info.path() + QLatin1Char('/') + KeptFileName(info.fileName(), attempt);
            // Renames never replace an existing file, so a taken name only means: try the next.
            if (!QFileInfo::exists(aside) && !QFileInfo(aside).isSymLink())
                entry.aside = aside;
        }
        if (entry.aside.isEmpty()) {
            m_error = QObject::tr("Can't keep %1 aside: every hidden name for it beside it is taken.").arg(path);
            return false;
        }
    }
    if (!append(fileLine(path, entry)))
        return false;
    entry.recordEnd = m_journalSize;
    m_files.insert(path, entry);
    return true;
}

bool InstallJournal::MoveAside(const QString& path)
{
    m_moveFailure.clear();
    const auto known = m_files.find(path);
    if (known == m_files.end() || !flushedTo(known->recordEnd))
        return false;
    touched(path);
    QString why;
    if (known->aside.isEmpty() || known->moved) {
        // What this run wrote, nothing to keep.
        QFile file(path);
        if (file.remove())
            return true;
        m_moveFailure = QObject::tr("deleting it failed: %1").arg(DeletionFailureReason(path, file.errorString()));
    } else if (gflRename(path, known->aside, &why)) {
        known->moved = true;
        return true;
    } else {
        m_moveFailure = QObject::tr("moving it aside to %1 failed: %2")
                            .arg(QFileInfo(known->aside).fileName(), DeletionFailureReason(path, why));
    }
    m_error = QObject::tr("Can't delete %1: %2.").arg(path, m_moveFailure);
    return false;
}

bool InstallJournal::Place(const QString& path)
{
    m_placementError.clear();
    if (!m_files.contains(path))
        return false;
    if (!journalled())
        return placeNow(path);
    m_pending.append(path);
    return true;
}

bool InstallJournal::placeNow(const QString& path)
{
    Entry& entry = m_files[path];
    const QFileInfo current(path);
    // Only what was announced as replaced, or what the run put there itself, is cleared: anything
    // else makes the rename fail.
    const bool replacing = (current.exists() || current.isSymLink()) && (!entry.aside.isEmpty() || entry.placed);
    if (replacing && !MoveAside(path)) {
        // Not moved for want of its record on the disk: Error says why.
        m_placementError = m_moveFailure.isEmpty() ? m_error
                                                   : QObject::tr("the file there cannot be replaced, %1").arg(m_moveFailure);
        return false;
    }
    if (!gflRename(entry.replacement, path, &m_placementError)) {
        if (replacing)
            Restore(path);
        return false;
    }
    entry.placed = true;
    touched(path);
    return true;
}

QString InstallJournal::PlacePending()
{
    m_placementError.clear();
    if (m_pending.isEmpty())
        return QString();
    // The records first, then what was written: a power cut then leaves each name either as it was or
    // with its whole new file, and the journal naming it.
    QStringList written;
    for (const QString& path : std::as_const(m_pending))
        written.append(m_files.value(path).replacement);
    if (!flushedTo(m_journalSize) || !gflFlushToDisk(written, &m_placementError)) {
        if (m_placementError.isEmpty())
            m_placementError = m_journal.errorString();
        return m_pending.first();
    }
    while (!m_pending.isEmpty()) {
        if (!placeNow(m_pending.first()))
            return m_pending.first();
        m_pending.removeFirst();
    }
    return QString();
}

void InstallJournal::DropPending(const QString& path)
{
    for (qsizetype i = m_pending.size() - 1; i >= 0; --i) {
        if (!path.isNull() && m_pending.at(i) != path)
            continue;
        RemovePlainFile(m_files.value(m_pending.at(i)).replacement);
        m_pending.removeAt(i);
    }
}

bool InstallJournal::Undo(const QString& path)
{
    if (m_pending.contains(path)) {
        DropPending(path);
        return true;
    }
    const auto known = m_files.find(path);
    if (known == m_files.end() || !(known->placed || known->moved))
        return false;
    if (!RemovePlainFile(path) && QFileInfo::exists(path)) {
        m_undoFailed = true;
        return false;
    }
    touched(path);
    known->placed = false;
    return !known->moved || Restore(path);
}

bool InstallJournal::Restore(const QString& path)
{
    const auto kept = m_files.find(path);
    if (kept == m_files.end() || !kept->moved)
        return false;
    if (!gflRename(kept->aside, path)) {
        m_undoFailed = true;
        return false;
    }
    kept->moved = false; // its record stays: the name aside is free again
    touched(path);
    return true;
}

bool InstallJournal::MakeFolders(const QString& folder)
{
    QStringList missing;
    for (QString level = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
         !QFileInfo::exists(level) && !QFileInfo(level).isSymLink(); level = QFileInfo(level).path()) {
        if (QFileInfo(level).path() == level)
            break; // the root
        missing.prepend(level);
    }
    for (const QString& level : std::as_const(missing)) {
        if (!append(MadeFolderLine(relative(level))))
            return false;
    }
    if (!missing.isEmpty() && !flushedTo(m_journalSize))
        return false;
    for (const QString& level : std::as_const(missing)) {
        if (!QDir().mkdir(level) && !QFileInfo(level).isDir())
            return false;
        touched(level);
        m_madeFolders.append(level);
    }
    return QFileInfo(folder).isDir();
}

void InstallJournal::RemoveEmptyFoldersMadeSince(int mark)
{
    QDir dir;
    for (qsizetype i = m_madeFolders.size() - 1; i >= mark && i >= 0; --i) {
        const QFileInfo made(m_madeFolders.at(i));
        if (made.isDir() && !made.isSymLink() && dir.rmdir(made.filePath())) {
            touched(made.filePath());
            m_madeFolders.removeAt(i);
        }
    }
}

bool InstallJournal::PruneAfterCommit(const QString& folder)
{
    if (!append(PruneLine(relative(folder))))
        return false;
    m_prune.append(QFileInfo(folder).absoluteFilePath());
    return true;
}

bool InstallJournal::Commit()
{
    DropPending();
    m_error.clear();
    if (m_undoFailed) {
        // A file it put back did not come back: committing now would delete the kept one.
        if (Rollback())
            m_error = QObject::tr("A file the run put back did not come back at first, so the whole run was undone.");
        return false;
    }
    if (m_journal.isOpen()) {
        // Every change on the disk before the mark: a power cut must not leave a run marked committed
        // over changes that did not reach the disk. Marked committed before anything kept goes: a run
        // that dies while discarding must not be undone over the new files.
        QString why;
        const bool flushed = gflFlushToDisk(existingFolders(m_touched), &why);
        const qint64 unmarked = m_journalSize;
        bool marked = flushed && append(CommittedLine());
        if (marked && !flushedTo(m_journalSize)) {
            // Not known to be on the disk: taken back, unless it cannot be (then it may well be there).
            marked = !m_journal.resize(unmarked);
            if (!marked)
                m_journalSize = unmarked;
        }
        if (!marked) {
            const QString reason = flushed ? m_error : WriteFailureMessage(m_baseFolder, 0, why);
            const bool undone = Rollback();
            m_error = reason + QLatin1Char(' ')
                + (undone ? QObject::tr("The run could not be marked finished, so it was undone.")
                          : QObject::tr("The run could not be marked finished, so it is undone: %1").arg(m_error));
            return false;
        }
    }
    QStringList kept;
    QSet<QString> cleared;
    for (auto entry = m_files.cbegin(); entry != m_files.cend(); ++entry) {
        if (entry->moved) {
            kept.append(entry->aside);
            cleared.insert(FolderOf(entry->aside));
        }
    }
    const QStringList left = removeFiles(kept);
    for (const QString& folder : DeepestFirst(m_prune)) {
        RemoveEmptyFoldersUpTo(folder, m_baseFolder);
        cleared.insert(QFileInfo(folder).path());
    }
    // What was discarded stays discarded before the journal goes: a kept file that came back after a
    // power cut would be taken for one an unfinished run left. A flush that failed leaves that
    // unknown: the committed journal stays, and the next start discards again.
    QString why;
    const bool flushed = !m_journal.isOpen() || cleared.isEmpty()
        || gflFlushToDisk(QStringList{m_baseFolder} + existingFolders(cleared), &why); // the base is there whatever was pruned
    if (!left.isEmpty() && m_journal.isOpen()) {
        // Its committed journal names them: the next start deletes them, and no later start takes
        // them for files an unfinished run kept.
        m_error = QObject::tr("Could not delete the files %1 kept aside: the next start deletes them.")
                      .arg(listed(left));
    } else if (!flushed) {
        m_error = QObject::tr("The deletion of the files the run kept aside could not be made to reach the disk (%1): "
                              "its journal %2 is kept, and the next start deletes them again.")
                      .arg(why, QDir::toNativeSeparators(m_journal.fileName()));
    }
    endRun(!m_error.isEmpty() && m_journal.isOpen());
    return true;
}

bool InstallJournal::Rollback()
{
    DropPending();
    m_error.clear();
    // The latest change first.
    QStringList paths = m_files.keys();
    std::sort(paths.begin(), paths.end(),
        [this](const QString& a, const QString& b) { return m_files.value(a).recordEnd > m_files.value(b).recordEnd; });
    QStringList left;
    for (const QString& path : std::as_const(paths)) {
        Entry& entry = m_files[path];
        if (entry.placed) {
            if (!RemovePlainFile(path) && QFileInfo::exists(path)) {
                left.append(path);
                continue;
            }
            entry.placed = false;
            touched(path);
        }
        if (entry.moved) {
            if (!gflRename(entry.aside, path)) {
                left.append(path);
                continue;
            }
            entry.moved = false;
            touched(path);
        }
    }
    RemoveEmptyFoldersMadeSince(0);
    m_undoFailed = false;
    QString why;
    if (!left.isEmpty()) {
        m_error = QObject::tr("Could not put back %1: the next start puts back what the run changed.").arg(listed(left));
    } else if (m_journal.isOpen() && !gflFlushToDisk(QStringList{m_baseFolder} + existingFolders(m_touched), &why)) {
        // What was undone is on the disk before the journal that names it goes; unknown, it stays.
        m_error = QObject::tr("What the run put back could not be made to reach the disk (%1): its journal %2 is "
                              "kept, and the next start undoes the run again.")
                      .arg(why, QDir::toNativeSeparators(m_journal.fileName()));
    }
    const bool undone = m_error.isEmpty();
    endRun(!undone && m_journal.isOpen());
    return undone;
}

QByteArray InstallJournal::fileLine(const QString& path, const Entry& entry) const
{
    return FileLine(relative(path), QFileInfo(entry.aside).fileName(), QFileInfo(entry.replacement).fileName());
}

QString InstallJournal::relative(const QString& path) const
{
    return QDir(m_baseFolder).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

void InstallJournal::touched(const QString& path)
{
    if (journalled())
        m_touched.insert(FolderOf(path));
}

bool InstallJournal::append(const QByteArray& line)
{
    if (!journalled())
        return true;
    if (!m_lock.isLocked()) {
        m_error = QObject::tr("Can't change %1: the run does not hold it.").arg(QDir::toNativeSeparators(m_baseFolder));
        return false;
    }
    if (m_broken) {
        m_error = QObject::tr("Can't write %1: it could not be put right after a failed write.").arg(m_journal.fileName());
        return false;
    }
    if (!m_journal.isOpen() && !openJournal())
        return false;
    // A short write is tried on, so that a failure leaves the system's reason.
    if (gflWriteAll(m_journal, line.constData(), line.size()) == line.size()) {
        m_journalSize += line.size();
        return true;
    }
    journalFailed(line.size());
    // What part of the record went is taken back, so that the next one starts a line of its own (a
    // full disk may have room again); if that fails, the journal takes nothing more.
    m_broken = !m_journal.resize(m_journalSize);
    return false;
}

bool InstallJournal::flushedTo(qint64 recordEnd)
{
    if (!journalled() || m_flushedSize >= recordEnd)
        return true;
    if (!gflFlushFile(m_journal)) {
        journalFailed(0);
        return false;
    }
    m_flushedSize = m_journalSize;
    return true;
}

void InstallJournal::journalFailed(qint64 bytesWanted)
{
    m_error = WriteFailureMessage(m_journal.fileName(), bytesWanted, m_journal.errorString());
}

bool InstallJournal::openJournal()
{
    // The folders made for the journal are journalled in it, and go with it.
    QStringList made;
    for (QString missing = QFileInfo(m_journalFolder).absoluteFilePath(); !QFileInfo::exists(missing);
         missing = QFileInfo(missing).path()) {
        if (QFileInfo(missing).path() == missing)
            break;
        made.prepend(missing);
    }
    const QString path = m_journalFolder + QLatin1Char('/') + NewJournalName(QRandomGenerator::global()->generate64());
    m_journal.setFileName(path);
    const auto failed = [&] {
        journalFailed(1);
        m_journal.close();
        QFile::remove(path);
        QDir dir;
        for (auto folder = made.crbegin(); folder != made.crend() && dir.rmdir(*folder); ++folder) {
        }
        return false;
    };
    // Unbuffered: each record reaches the file as it is appended.
    if (!QDir().mkpath(m_journalFolder)
        || !m_journal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly | QIODevice::Unbuffered))
        return failed();
    m_journalSize = 0;
    m_flushedSize = 0;
    // The folders' records before the first flush, so that a run that ends while it waits for the
    // disk leaves a journal that names them.
    for (const QString& folder : std::as_const(made)) {
        const QByteArray line = MadeFolderLine(relative(folder));
        if (gflWriteAll(m_journal, line.constData(), line.size()) != line.size())
            return failed();
        m_journalSize += line.size();
    }
    // The journal's name reaches the disk before any change it is to describe.
    QStringList named = {m_journalFolder};
    for (const QString& folder : std::as_const(made))
        named.append(QFileInfo(folder).path());
    if (!gflFlushToDisk(named))
        return failed();
    m_journalFolders = made;
    return true;
}

void InstallJournal::endRun(bool keepJournal)
{
    m_files.clear();
    m_pending.clear();
    m_madeFolders.clear();
    m_prune.clear();
    m_touched.clear();
    if (keepJournal) {
        m_journal.close();
        m_broken = false;
        m_journalFolders.clear();
    } else {
        removeJournal();
    }
    m_lock.unlock();
}

void InstallJournal::removeJournal()
{
    if (!m_journal.isOpen())
        return;
    m_journal.close();
    QFile::remove(m_journal.fileName());
    m_broken = false;
    QDir dir;
    for (auto folder = m_journalFolders.crbegin(); folder != m_journalFolders.crend() && dir.rmdir(*folder); ++folder) {
    }
    m_journalFolders.clear();
}

} // namespace Korvane
