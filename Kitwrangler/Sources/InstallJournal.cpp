#include "Kitwrangler/Sources/InstallJournal.h"

#include "Foundation/QtBridge/GflFileWrites.h"
#include "Kitwrangler/Sources/ListedFileRemoval.h"
#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/PackFiles.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

const int kNameAttempts = 100;
const QString kJournalPrefix = QStringLiteral(".unfinished-");
const QString kJournalSuffix = QStringLiteral(".journal");
// Earlier versions held a lock file beside each journal.
const QString kLockSuffix = QStringLiteral(".lock");
// A record: {"kind": <one of the kinds>, "path": <relative>, "aside": <name>, "replacement": <name>}.
const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");
const QString kAside = QStringLiteral("aside");
const QString kReplacement = QStringLiteral("replacement");
const QString kMade = QStringLiteral("made");         // a folder the run made
const QString kNew = QStringLiteral("new");           // a file the run writes where there was none
const QString kReplaced = QStringLiteral("replaced"); // a file the run keeps aside
const QString kPrune = QStringLiteral("prune");       // a folder to remove when empty once committed
const QString kCommitted = QStringLiteral("committed");
// A journal names the changes of one pack's run; anything larger is not one of ours.
const qint64 kLongestJournal = 16 * 1024 * 1024;

// The hidden name a kept file has beside the file it was kept for: ".<name>.replaced-<attempt>", a
// name too long for it cut and marked with its hash (HiddenSiblingName).
QString asideName(const QString& fileName, int attempt)
{
    return HiddenSiblingName(fileName, QStringLiteral(".replaced-%1").arg(attempt), true);
}

const QRegularExpression& asidePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.replaced-(\\d{1,3})$"));
    return pattern;
}

// What is left of a cut name in its kept file's name (captured by asidePattern), before the hash.
const QRegularExpression& cutNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)~[0-9a-f]{16}$"));
    return pattern;
}

// The hidden name of the temporary sibling ZipArchive writes before it is put in place.
const QRegularExpression& replacementPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.part-[0-9a-f]{8}$"));
    return pattern;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// The journal is outside input on the next start: it may only name paths below "<base>/Korvane"
// (a folder also "Korvane" itself) that pass through no symbolic link.
bool acceptedPath(const QString& baseFolder, const QString& relative, bool folder)
{
    if (relative.isEmpty() || !IsContainedRelativePath(relative) || relative.endsWith(QLatin1Char('/')))
        return false;
    const bool belowRoot = relative.startsWith(PackEntryRoot(), Qt::CaseInsensitive)
        || (folder && relative.compare(PackEntryRoot().chopped(1), Qt::CaseInsensitive) == 0);
    return belowRoot && FirstLinkBelow(baseFolder, relative).isEmpty();
}

// Whether aside is the name of a file kept for the file fileName: the whole name's form (which
// journals of earlier versions name for every file), or the cut one made for this very name.
bool isKeptFileOf(const QString& aside, const QString& fileName)
{
    const QRegularExpressionMatch match = asidePattern().match(aside);
    return match.hasMatch()
        && (match.captured(1) == fileName || aside == asideName(fileName, match.captured(2).toInt()));
}

// A kept file must be the hidden sibling this class makes for the very file.
bool acceptedKeptFile(const QString& baseFolder, const QString& relative, const QString& aside)
{
    const QString fileName = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    return isKeptFileOf(aside, fileName) && acceptedPath(baseFolder, relative, false);
}

// Only the temporary sibling ZipArchive writes for this very file is ours to delete (its name cut
// to fit a long one: TemporarySiblingName).
bool isReplacementOf(const QString& replacement, const QString& fileName)
{
    const QRegularExpressionMatch match = replacementPattern().match(replacement);
    return match.hasMatch() && fileName.startsWith(match.captured(1));
}

// Deletes the file at path when it is one (not a link, not a folder); true when it was deleted.
bool removeFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && QFile::remove(path);
}

void removeEmptyFolders(const QStringList& deepestFirst)
{
    QDir dir;
    for (const QString& folder : deepestFirst) {
        const QFileInfo info(folder);
        if (info.isDir() && !info.isSymLink())
            dir.rmdir(folder);
    }
}

// The deepest first, so that a folder's contents go before it.
QStringList deepestFirst(QStringList folders)
{
    folders.removeDuplicates();
    std::sort(folders.begin(), folders.end(), std::greater<QString>());
    return folders;
}

// Deletes the files, several at a time: where the disk is told of every block freed, each deletion
// waits for it.
void removeFiles(const QStringList& paths)
{
    const int kThreads = 4;
    const qsizetype kFilesForThreads = 64;
    if (paths.size() < kFilesForThreads) {
        for (const QString& path : paths)
            QFile::remove(path);
        return;
    }
    std::atomic<qsizetype> next{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&paths, &next] {
            for (qsizetype at = next++; at < paths.size(); at = next++)
                QFile::remove(paths.at(at));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

bool finishEndedRuns(const QString& baseFolder, const QString& journalFolder, int& restored);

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
    switch (m_lock.tryLockFolder(m_baseFolder)) {
    case GflRunLock::Result::Busy:
        return Start::Busy;
    case GflRunLock::Result::Failed:
        m_startError = QObject::tr("Can't change %1: it cannot be locked for the run (%2).")
                           .arg(QDir::toNativeSeparators(m_baseFolder), m_lock.errorString());
        return Start::Failed;
    case GflRunLock::Result::Taken:
        break;
    }
    int restored = 0;
    if (!finishEndedRuns(m_baseFolder, m_journalFolder, restored)) {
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
        if (!append(fileRecord(path, announced)))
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
            const QString aside = info.path() + QLatin1Char('/') + asideName(info.fileName(), attempt);
            // Renames never replace an existing file, so a taken name only means: try the next.
            if (!QFileInfo::exists(aside) && !QFileInfo(aside).isSymLink())
                entry.aside = aside;
        }
        if (entry.aside.isEmpty())
            return false;
    }
    if (!append(fileRecord(path, entry)))
        return false;
    entry.recordEnd = m_journalSize;
    m_files.insert(path, entry);
    return true;
}

bool InstallJournal::MoveAside(const QString& path)
{
    const auto known = m_files.find(path);
    if (known == m_files.end() || !flushedTo(known->recordEnd))
        return false;
    touched(path);
    if (known->aside.isEmpty() || known->moved)
        return QFile::remove(path); // what this run wrote, nothing to keep
    known->moved = QFile::rename(path, known->aside);
    return known->moved;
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
        m_placementError = QObject::tr("the file there cannot be moved aside");
        return false;
    }
    QFile replacement(entry.replacement);
    if (!replacement.rename(path)) {
        m_placementError = replacement.errorString();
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
        removeFile(m_files.value(m_pending.at(i)).replacement);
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
    if (!removeFile(path) && QFileInfo::exists(path))
        return false;
    touched(path);
    known->placed = false;
    return !known->moved || Restore(path);
}

bool InstallJournal::Restore(const QString& path)
{
    const auto kept = m_files.find(path);
    if (kept == m_files.end() || !kept->moved || !QFile::rename(kept->aside, path))
        return false;
    kept->moved = false; // its record stays: the name aside is free again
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
        if (!append(QJsonObject{{kKind, kMade}, {kPath, relative(level)}}))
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
    if (!append(QJsonObject{{kKind, kPrune}, {kPath, relative(folder)}}))
        return false;
    m_prune.append(QFileInfo(folder).absoluteFilePath());
    return true;
}

void InstallJournal::Commit()
{
    DropPending();
    if (m_journal.isOpen()) {
        // Every change on the disk before the mark: a power cut must not leave a run marked committed
        // over changes that did not reach the disk. Marked committed before anything kept goes: a run
        // that dies while discarding must not be undone over the new files. Where the mark cannot be
        // written, the journal goes first: a kept file left then is only a file too many, never an
        // old file over a new one.
        const bool flushed = gflFlushToDisk(QStringList(m_touched.cbegin(), m_touched.cend()));
        if (!flushed || !append(QJsonObject{{kKind, kCommitted}}) || !flushedTo(m_journalSize))
            removeJournal();
    }
    QStringList kept;
    QSet<QString> cleared;
    for (auto entry = m_files.cbegin(); entry != m_files.cend(); ++entry) {
        if (entry->moved) {
            kept.append(entry->aside);
            cleared.insert(folderOf(entry->aside));
        }
    }
    removeFiles(kept);
    for (const QString& folder : deepestFirst(m_prune)) {
        RemoveEmptyFoldersUpTo(folder, m_baseFolder);
        cleared.insert(QFileInfo(folder).path());
    }
    // What was discarded stays discarded before the journal goes: a kept file that came back after a
    // power cut would be taken for one an unfinished run left.
    if (m_journal.isOpen() && !cleared.isEmpty()) {
        QStringList folders = {m_baseFolder}; // one that is there whatever was pruned
        for (const QString& folder : std::as_const(cleared)) {
            if (QFileInfo(folder).isDir())
                folders.append(folder);
        }
        gflFlushToDisk(folders);
    }
    m_files.clear();
    m_madeFolders.clear();
    m_prune.clear();
    m_touched.clear();
    removeJournal();
    m_lock.unlock();
}

QJsonObject InstallJournal::fileRecord(const QString& path, const Entry& entry) const
{
    return {{kKind, entry.aside.isEmpty() ? kNew : kReplaced}, {kPath, relative(path)},
        {kAside, QFileInfo(entry.aside).fileName()}, {kReplacement, QFileInfo(entry.replacement).fileName()}};
}

QString InstallJournal::relative(const QString& path) const
{
    return QDir(m_baseFolder).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

void InstallJournal::touched(const QString& path)
{
    if (journalled())
        m_touched.insert(folderOf(path));
}

bool InstallJournal::append(const QJsonObject& record)
{
    if (!journalled())
        return true;
    if (!m_lock.isLocked() || m_broken || (!m_journal.isOpen() && !openJournal()))
        return false;
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    if (m_journal.write(line) == line.size()) {
        m_journalSize += line.size();
        return true;
    }
    // What part of the record went is taken back, so that the next one starts a line of its own (a
    // full disk may have room again); if that fails, the journal takes nothing more.
    m_broken = !m_journal.resize(m_journalSize);
    return false;
}

bool InstallJournal::flushedTo(qint64 recordEnd)
{
    if (!journalled() || m_flushedSize >= recordEnd)
        return true;
    if (!gflFlushFile(m_journal))
        return false;
    m_flushedSize = m_journalSize;
    return true;
}

bool InstallJournal::openJournal()
{
    // The folders made for the journal are journalled once it exists, and go with it.
    QStringList made;
    for (QString missing = QFileInfo(m_journalFolder).absoluteFilePath(); !QFileInfo::exists(missing);
         missing = QFileInfo(missing).path()) {
        if (QFileInfo(missing).path() == missing)
            break;
        made.prepend(missing);
    }
    if (!QDir().mkpath(m_journalFolder))
        return false;
    const QString path = m_journalFolder + QLatin1Char('/') + kJournalPrefix
        + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')) + kJournalSuffix;
    m_journal.setFileName(path);
    // Unbuffered: each record reaches the file as it is appended.
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    // The journal's name reaches the disk before any change it is to describe.
    QStringList named = {m_journalFolder};
    for (const QString& folder : std::as_const(made))
        named.append(QFileInfo(folder).path());
    if (!gflFlushToDisk(named)) {
        m_journal.close();
        QFile::remove(path);
        return false;
    }
    m_journalSize = 0;
    m_flushedSize = 0;
    m_journalFolders = made;
    for (const QString& folder : std::as_const(made)) {
        if (!append(QJsonObject{{kKind, kMade}, {kPath, relative(folder)}}))
            return false;
    }
    return true;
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

InstallJournal::Start StartWhenFree(InstallJournal& journal, int waitMs,
    const std::function<void(const QString&)>& waiting, const std::function<bool(int)>& pause)
{
    const int kTryEveryMs = 250;
    const QString folder = QDir::toNativeSeparators(journal.m_baseFolder);
    const int minutes = std::max(1, (waitMs + 59999) / 60000);
    QElapsedTimer waited;
    waited.start();
    InstallJournal::Start start = journal.TryStart();
    if (start != InstallJournal::Start::Busy)
        return start;
    waiting(QObject::tr("Waiting for another installation in %1 to end (at most %2 min).").arg(folder).arg(minutes));
    while (start == InstallJournal::Start::Busy) {
        if (waited.elapsed() >= waitMs) {
            journal.m_startError
                = QObject::tr("Another installation in %1 did not end within %2 min: nothing was changed.")
                      .arg(folder)
                      .arg(minutes);
            return InstallJournal::Start::Failed;
        }
        if (!pause(int(std::min<qint64>(kTryEveryMs, waitMs - waited.elapsed()))))
            return InstallJournal::Start::Busy;
        start = journal.TryStart();
    }
    return start;
}

namespace {

struct Record
{
    QString kind; // kMade, kNew, kReplaced or kPrune
    QString path; // relative to the base folder
    QString aside;
    QString replacement;
};

struct Journal
{
    bool committed = false;
    QVector<Record> records; // in the order of the run
};

QStringList journalNames(const QDir& folder)
{
    return folder.entryList({kJournalPrefix + QLatin1Char('*') + kJournalSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
}

Record recordOf(const QString& kind, const QJsonObject& object)
{
    return {kind, ZipEntryRelativePath(object.value(kPath).toString()), object.value(kAside).toString(),
        object.value(kReplacement).toString()};
}

// The record a line holds, or nothing with the reason.
std::optional<QJsonObject> recordLine(const QByteArray& line, int lineNumber, QString& reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        reason = QObject::tr("line %1: %2").arg(lineNumber).arg(error.errorString());
        return std::nullopt;
    }
    const QString kind = document.object().value(kKind).toString();
    if (kind != kCommitted && kind != kMade && kind != kNew && kind != kReplaced && kind != kPrune) {
        reason = QObject::tr("line %1 names no change").arg(lineNumber);
        return std::nullopt;
    }
    return document.object();
}

// The journal's records, or nothing with the reason when it cannot be read as one of ours.
std::optional<Journal> readJournal(const QString& journalPath, QString& reason)
{
    QFile file(journalPath);
    if (QFileInfo(journalPath).size() > kLongestJournal) {
        reason = QObject::tr("it is larger than any journal");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    Journal journal;
    // Earlier versions wrote one document listing the replaced files.
    const QJsonDocument whole = QJsonDocument::fromJson(bytes);
    if (whole.isObject() && whole.object().value(kReplaced).isArray()) {
        journal.committed = whole.object().value(kCommitted).toBool();
        for (const QJsonValue& value : whole.object().value(kReplaced).toArray())
            journal.records.append(recordOf(kReplaced, value.toObject()));
        return journal;
    }
    // Every record ends its line. A power cut may cut the last one off (or leave its bytes zeros):
    // its change was never made, since each record reaches the disk before its change. Any other line
    // that does not read as a record (the first one, or one before the last) leaves the run's changes
    // unknown.
    const QList<QByteArray> lines = bytes.split('\n');
    bool read = false; // a record before
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const bool last = i + 1 == lines.size() || (i + 2 == lines.size() && lines.last().isEmpty());
        if (line.isEmpty())
            continue;
        QString why;
        const std::optional<QJsonObject> record = recordLine(line, int(i + 1), why);
        if (!record) {
            if (last && (read || line.count('\0') == line.size())) {
                LogMessage(LogLevelError,
                    QObject::tr("The last record of the unfinished installation's journal %1 is cut off (%2): it is "
                                "ignored, as the change it announced was not made.")
                        .arg(journalPath, why));
                break;
            }
            reason = why;
            return std::nullopt;
        }
        read = true;
        const QString kind = record->value(kKind).toString();
        if (kind == kCommitted)
            journal.committed = true;
        else
            journal.records.append(recordOf(kind, *record));
    }
    return journal;
}

// Where the kept file of a journal entry lies.
QString keptPathOf(const QString& baseFolder, const Record& record)
{
    const QString path = baseFolder + QLatin1Char('/') + record.path;
    return QFileInfo(QFileInfo(path).path() + QLatin1Char('/') + record.aside).absoluteFilePath();
}

// What finishing ended runs did and still has to do.
struct Finishing
{
    bool finished = true;  // false when a kept file could not be put back
    int restored = 0;      // kept files put back
    int removedFiles = 0;  // files and temporary siblings of the runs deleted
    QStringList madeFolders; // to remove when empty, the deepest first
    QStringList pruned;      // a committed removal's folders, to remove when empty up to the base
    QStringList touched;     // folders whose names changed
    QSet<QString> claimed;   // kept files the journals name
};

// Moves the kept file back to path, over what is there now; false, logged, when it cannot.
bool putBack(const QString& kept, const QString& path, Finishing& finishing)
{
    const QFileInfo current(path);
    const bool blocked = (current.exists() || current.isSymLink()) && (current.isDir() || !QFile::remove(path));
    if (blocked || !QFile::rename(kept, path)) {
        LogMessage(LogLevelError, QObject::tr("Could not restore %1 after an unfinished installation.").arg(path));
        finishing.finished = false;
        return false;
    }
    ++finishing.restored;
    finishing.touched.append(folderOf(path));
    return true;
}

// Undoes the run of a journal that was read, the latest change first, or finishes it when it had
// committed.
void undoRun(const QString& baseFolder, const QString& journalPath, const Journal& journal, Finishing& finishing)
{
    for (auto record = journal.records.crbegin(); record != journal.records.crend(); ++record) {
        const bool folder = record->kind == kMade || record->kind == kPrune;
        const bool accepted = record->kind == kReplaced ? acceptedKeptFile(baseFolder, record->path, record->aside)
                                                        : acceptedPath(baseFolder, record->path, folder);
        if (!accepted) {
            LogMessage(LogLevelError, QObject::tr("Refused an entry of the unfinished installation's journal %1: %2")
                                          .arg(journalPath, record->path));
            continue;
        }
        const QString path = baseFolder + QLatin1Char('/') + record->path;
        if (folder) {
            if (record->kind == kMade && !journal.committed)
                finishing.madeFolders.append(path);
            else if (record->kind == kPrune && journal.committed)
                finishing.pruned.append(path);
            continue;
        }
        // Never a restore's source: a run that died before putting it in place left it.
        if (isReplacementOf(record->replacement, QFileInfo(path).fileName())
            && removeFile(QFileInfo(path).path() + QLatin1Char('/') + record->replacement)) {
            ++finishing.removedFiles;
            finishing.touched.append(folderOf(path));
        }
        if (record->kind == kNew) {
            if (!journal.committed && removeFile(path)) {
                ++finishing.removedFiles;
                finishing.touched.append(folderOf(path));
            }
            continue;
        }
        const QString kept = keptPathOf(baseFolder, *record);
        finishing.claimed.insert(kept);
        const QFileInfo keptInfo(kept);
        if (!keptInfo.isFile() || keptInfo.isSymLink())
            continue; // never moved aside, or already dealt with
        if (journal.committed) {
            QFile::remove(kept);
            finishing.touched.append(folderOf(kept));
        } else {
            putBack(kept, path, finishing);
        }
    }
}

// The files below "<baseFolder>/Korvane" that runs leave only while they last, found by their hidden
// names: kept files no journal names, by the path they were kept for, kept files whose names were cut
// (the name tells the file only among candidates), and temporary siblings.
struct Stranded
{
    QMap<QString, QStringList> kept;
    QStringList cut;
    QStringList replacements;
};

// Whether a kept file's name is one cut to fit (asideName): the rest of the name and its hash, and a cut
// fills the name to within a character (at most 4 bytes) of the limit. A whole name of that form is
// found among the candidates too (isKeptFileOf).
bool isCutKeptName(const QString& aside)
{
    const QRegularExpressionMatch match = asidePattern().match(aside);
    return match.hasMatch() && cutNamePattern().match(match.captured(1)).hasMatch()
        && aside.toUtf8().size() > kLongestFileName - 4;
}

Stranded strandedFiles(const QString& baseFolder, const QSet<QString>& claimed)
{
    Stranded stranded;
    const QDir base(baseFolder);
    // Symbolic links are not followed: what lies beyond one is not the installation's.
    QDirIterator files(base.filePath(PackEntryRoot()), QDir::Files | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.nextFileInfo());
        if (info.isSymLink())
            continue;
        const QRegularExpressionMatch replacement = replacementPattern().match(info.fileName());
        if (replacement.hasMatch()) {
            const QString relative = base.relativeFilePath(info.path() + QLatin1Char('/') + replacement.captured(1));
            if (acceptedPath(baseFolder, relative, false))
                stranded.replacements.append(info.absoluteFilePath());
            continue;
        }
        const QRegularExpressionMatch match = asidePattern().match(info.fileName());
        if (!match.hasMatch() || claimed.contains(info.absoluteFilePath()))
            continue;
        if (isCutKeptName(info.fileName())) {
            if (acceptedPath(baseFolder, base.relativeFilePath(info.absoluteFilePath()), false))
                stranded.cut.append(info.absoluteFilePath());
            continue;
        }
        const QString relative = base.relativeFilePath(info.path() + QLatin1Char('/') + match.captured(1));
        if (acceptedKeptFile(baseFolder, relative, info.fileName()))
            stranded.kept[relative].append(info.absoluteFilePath());
    }
    return stranded;
}

// The names of the files the lists in journalFolder (the installed-packs store) name, kept aside ones
// too, by their folders relative to baseFolder: a file removed by a run is only named there.
QHash<QString, QStringList> listedNames(const QString& baseFolder, const QString& journalFolder)
{
    QHash<QString, QStringList> names;
    const QDir lists(journalFolder);
    for (const QString& list : lists.entryList({QStringLiteral("*.lst"), QStringLiteral(".*.lst.replaced-*")},
             QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QString& entry : ReadFileList(lists.filePath(list))) {
            const QString relative = QDir::cleanPath(ZipEntryRelativePath(entry));
            if (acceptedPath(baseFolder, relative, false))
                names[QFileInfo(relative).path()].append(QFileInfo(relative).fileName());
        }
    }
    return names;
}

// The path relative to baseFolder of the file a kept file of a cut name was kept for: the one file of
// its folder, or of those the lists name there, whose kept file's name it is; empty when none or more
// than one is.
QString ownerOfCutKeptFile(const QString& baseFolder, const QString& kept, const QHash<QString, QStringList>& listed)
{
    const QDir base(baseFolder);
    const QFileInfo info(kept);
    const QString folder = base.relativeFilePath(info.path());
    const QString stem = cutNamePattern().match(asidePattern().match(info.fileName()).captured(1)).captured(1);
    QStringList names = QDir(info.path()).entryList(QDir::Files | QDir::Hidden | QDir::System) + listed.value(folder);
    names.removeDuplicates();
    QStringList owners;
    for (const QString& name : std::as_const(names)) {
        if (name.startsWith(stem) && isKeptFileOf(info.fileName(), name))
            owners.append(name);
    }
    const QString relative = folder + QLatin1Char('/') + owners.value(0);
    return owners.size() == 1 && acceptedPath(baseFolder, relative, false) ? relative : QString();
}

// Puts back the kept files that no journal names (a record lost or unreadable), found by their hidden
// names, and deletes the temporary siblings; not finished when one could not be put back, it was not
// clear which of several copies is the original, or which file a kept file of a cut name was kept for.
void restoreStranded(const QString& baseFolder, const QString& journalFolder, Stranded stranded, Finishing& finishing)
{
    for (const QString& replacement : std::as_const(stranded.replacements)) {
        if (removeFile(replacement)) {
            ++finishing.removedFiles;
            finishing.touched.append(folderOf(replacement));
        }
    }
    if (!stranded.cut.isEmpty()) {
        const QHash<QString, QStringList> listed = listedNames(baseFolder, journalFolder);
        for (const QString& kept : std::as_const(stranded.cut)) {
            const QString owner = ownerOfCutKeptFile(baseFolder, kept, listed);
            if (!owner.isEmpty()) {
                stranded.kept[owner].append(kept);
                continue;
            }
            LogMessage(LogLevelError, QObject::tr("Could not restore the file kept aside as %1 after an unfinished "
                                                  "installation: which file it was kept for is not known.")
                                          .arg(kept));
            finishing.finished = false;
        }
    }
    for (auto it = stranded.kept.constBegin(); it != stranded.kept.constEnd(); ++it) {
        const QString path = baseFolder + QLatin1Char('/') + it.key();
        if (it->size() > 1) {
            LogMessage(LogLevelError,
                QObject::tr("Could not restore %1 after an unfinished installation: more than one earlier version is kept.")
                    .arg(path));
            finishing.finished = false;
        } else {
            putBack(it->first(), path, finishing);
        }
    }
}

// Whether an earlier version's run holds the lock file beside the journal. Finding out writes nothing.
bool lockFileHeld(const QString& lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return false;
    GflRunLock lock;
    return lock.tryLockFile(lockPath) == GflRunLock::Result::Busy;
}

// Finishes the ended runs of the journals in journalFolder, the run lock of baseFolder held; false
// when one could not be finished (logged, its journal kept).
bool finishEndedRuns(const QString& baseFolder, const QString& journalFolder, int& restored)
{
    const QDir folder(journalFolder);
    const QStringList journals = journalNames(folder);
    // Lock files an earlier version left without their journal.
    for (const QString& lockName : folder.entryList(
             {kJournalPrefix + QLatin1Char('*') + kJournalSuffix + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        if (!journals.contains(lockName.chopped(kLockSuffix.size())) && !lockFileHeld(folder.filePath(lockName)))
            QFile::remove(folder.filePath(lockName));
    }
    if (journals.isEmpty())
        return true;
    Finishing finishing;
    QStringList ended;
    bool earlierVersionLive = false;
    bool unreadable = false;
    for (const QString& name : journals) {
        const QString journalPath = folder.filePath(name);
        if (lockFileHeld(journalPath + kLockSuffix)) {
            // An earlier version's run that is still going: its kept files are its own.
            earlierVersionLive = true;
            QString ignored;
            if (const std::optional<Journal> journal = readJournal(journalPath, ignored)) {
                for (const Record& record : journal->records) {
                    if (record.kind == kReplaced)
                        finishing.claimed.insert(keptPathOf(baseFolder, record));
                }
            }
            continue;
        }
        ended.append(journalPath);
        QString reason;
        const std::optional<Journal> journal = readJournal(journalPath, reason);
        if (!journal) {
            LogMessage(LogLevelError,
                QObject::tr("The unfinished installation's journal %1 could not be read (%2): its kept files are "
                            "looked for by their names.")
                    .arg(journalPath, reason));
            unreadable = true;
            continue;
        }
        const int removedBefore = finishing.removedFiles;
        const int restoredBefore = finishing.restored;
        undoRun(baseFolder, journalPath, *journal, finishing);
        if (finishing.restored > restoredBefore) {
            LogMessage(LogLevelError,
                QObject::tr("Restored the files that an unfinished installation had replaced or removed (%1).")
                    .arg(finishing.restored - restoredBefore));
        }
        if (finishing.removedFiles > removedBefore) {
            LogMessage(LogLevelError, QObject::tr("Removed the files that an unfinished installation had written (%1).")
                                          .arg(finishing.removedFiles - removedBefore));
        }
    }
    if (earlierVersionLive) {
        // Which files its run keeps aside is only known from its journal.
        LogMessage(LogLevelError,
            QObject::tr("An installation of an earlier version is running in %1: kept files no journal names are "
                        "left for a later start.")
                .arg(QDir::toNativeSeparators(baseFolder)));
        if (unreadable)
            finishing.finished = false;
    } else {
        // A record lost to a power cut, or a journal that cannot be read, may leave kept files and
        // temporary siblings that no record names.
        const int removedBefore = finishing.removedFiles;
        const int restoredBefore = finishing.restored;
        restoreStranded(baseFolder, journalFolder, strandedFiles(baseFolder, finishing.claimed), finishing);
        if (finishing.restored > restoredBefore) {
            LogMessage(LogLevelError, QObject::tr("Restored the files kept aside by an unfinished installation that no "
                                                  "journal names (%1).")
                                          .arg(finishing.restored - restoredBefore));
        }
        if (finishing.removedFiles > removedBefore) {
            LogMessage(LogLevelError, QObject::tr("Removed the temporary files of an unfinished installation that no "
                                                  "journal names (%1).")
                                          .arg(finishing.removedFiles - removedBefore));
        }
    }
    restored += finishing.restored;
    if (!finishing.finished) {
        for (const QString& journalPath : std::as_const(ended)) {
            LogMessage(LogLevelError,
                QObject::tr("Kept the unfinished installation's journal %1 for a later start: not every file could be "
                            "put back.")
                    .arg(journalPath));
        }
        return false;
    }
    // The files first, then the folders, and the journals only once both are dealt with, each on the
    // disk before the next: a run killed or cut off meanwhile finds the journal and does it again.
    removeEmptyFolders(deepestFirst(finishing.madeFolders));
    for (const QString& pruned : deepestFirst(finishing.pruned))
        RemoveEmptyFoldersUpTo(pruned, baseFolder);
    QStringList changed = finishing.touched;
    for (const QString& made : std::as_const(finishing.madeFolders))
        changed.append(QFileInfo(made).path());
    for (const QString& pruned : std::as_const(finishing.pruned))
        changed.append(QFileInfo(pruned).path());
    changed.removeDuplicates();
    changed.removeIf([](const QString& path) { return !QFileInfo(path).isDir(); });
    gflFlushToDisk(changed);
    for (const QString& journalPath : std::as_const(ended)) {
        QFile::remove(journalPath);
        QFile::remove(journalPath + kLockSuffix);
    }
    // The folders that held the journals themselves.
    removeEmptyFolders(deepestFirst(finishing.madeFolders));
    for (const QString& pruned : deepestFirst(finishing.pruned))
        RemoveEmptyFoldersUpTo(pruned, baseFolder);
    return true;
}

} // namespace

int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder)
{
    const QString base = QFileInfo(baseFolder).absoluteFilePath();
    const QDir folder(journalFolder);
    GflRunLock lock;
    switch (lock.tryLockFolder(base)) {
    case GflRunLock::Result::Taken:
        break;
    case GflRunLock::Result::Busy:
        if (!journalNames(folder).isEmpty()) {
            LogMessage(LogLevelError,
                QObject::tr("Left the journals in %1 alone: another installation is running there.").arg(journalFolder));
        }
        return 0;
    case GflRunLock::Result::Failed:
        if (!journalNames(folder).isEmpty()) {
            LogMessage(LogLevelError, QObject::tr("Left the journals in %1 alone: %2 cannot be locked (%3).")
                                          .arg(journalFolder, QDir::toNativeSeparators(base), lock.errorString()));
        }
        return 0;
    }
    int restored = 0;
    finishEndedRuns(base, QDir::cleanPath(journalFolder), restored);
    return restored;
}

} // namespace Korvane
