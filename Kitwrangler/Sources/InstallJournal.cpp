#include "Kitwrangler/Sources/InstallJournal.h"

#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

const int kNameAttempts = 100;
const QString kJournalPrefix = QStringLiteral(".unfinished-");
const QString kJournalSuffix = QStringLiteral(".journal");
const QString kLockSuffix = QStringLiteral(".lock");
// A record: {"kind": <one of the kinds>, "path": <relative>, "aside": <name>, "replacement": <name>}.
const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");
const QString kAside = QStringLiteral("aside");
const QString kReplacement = QStringLiteral("replacement");
const QString kMade = QStringLiteral("made");         // a folder the run made
const QString kNew = QStringLiteral("new");           // a file the run writes where there was none
const QString kReplaced = QStringLiteral("replaced"); // a file the run keeps aside
const QString kCommitted = QStringLiteral("committed");
// A journal names the changes of one pack's run; anything larger is not one of ours.
const qint64 kLongestJournal = 16 * 1024 * 1024;

QString asideName(const QString& fileName, int attempt)
{
    return QStringLiteral(".") + fileName + QStringLiteral(".replaced-%1").arg(attempt);
}

// The hidden name a kept file has beside the file it was kept for.
const QRegularExpression& asidePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.replaced-\\d{1,3}$"));
    return pattern;
}

// The hidden name of the temporary sibling ZipArchive writes before renaming it into place.
const QRegularExpression& replacementPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.part-[0-9a-f]{8}$"));
    return pattern;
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

// A kept file must be the hidden sibling this class makes for the very file.
bool acceptedKeptFile(const QString& baseFolder, const QString& relative, const QString& aside)
{
    const QString fileName = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    const QRegularExpressionMatch match = asidePattern().match(aside);
    return match.hasMatch() && match.captured(1) == fileName && acceptedPath(baseFolder, relative, false);
}

// Only the temporary sibling ZipArchive writes for this very file is ours to delete (its name cut
// to fit a long one: TemporarySiblingName).
bool isReplacementOf(const QString& replacement, const QString& fileName)
{
    const QRegularExpressionMatch match = replacementPattern().match(replacement);
    return match.hasMatch() && fileName.startsWith(match.captured(1));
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
        *known = announced;
        return true;
    }
    const QFileInfo info(path);
    Entry entry;
    entry.replacement = replacement;
    if (replacing) {
        for (int attempt = 0; attempt < kNameAttempts && entry.aside.isEmpty(); ++attempt) {
            const QString aside = info.path() + QLatin1Char('/') + asideName(info.fileName(), attempt);
            // QFile::rename never replaces an existing file, so a taken name only means: try the next.
            if (!QFileInfo::exists(aside) && !QFileInfo(aside).isSymLink())
                entry.aside = aside;
        }
        if (entry.aside.isEmpty())
            return false;
    }
    if (!append(fileRecord(path, entry)))
        return false;
    m_files.insert(path, entry);
    return true;
}

bool InstallJournal::MoveAside(const QString& path)
{
    const auto known = m_files.find(path);
    if (known == m_files.end())
        return false;
    if (known->aside.isEmpty() || known->moved)
        return QFile::remove(path); // what this run wrote, nothing to keep
    known->moved = QFile::rename(path, known->aside);
    return known->moved;
}

bool InstallJournal::Restore(const QString& path)
{
    const auto kept = m_files.constFind(path);
    if (kept == m_files.constEnd() || !kept->moved)
        return false;
    if (!QFile::rename(kept->aside, path))
        return false;
    m_files.erase(kept);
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
        if (!QDir().mkdir(level) && !QFileInfo(level).isDir())
            return false;
        m_madeFolders.append(level);
    }
    return QFileInfo(folder).isDir();
}

void InstallJournal::RemoveEmptyFoldersMadeSince(int mark)
{
    QDir dir;
    for (qsizetype i = m_madeFolders.size() - 1; i >= mark && i >= 0; --i) {
        const QFileInfo made(m_madeFolders.at(i));
        if (made.isDir() && !made.isSymLink() && dir.rmdir(made.filePath()))
            m_madeFolders.removeAt(i);
    }
}

void InstallJournal::Commit()
{
    // Marked committed first: a run that dies while discarding must not be undone over the new files.
    // Where the mark cannot be written, the journal goes first: a kept file left then is only a file
    // too many, never an old file over a new one.
    if (m_lock && !append(QJsonObject{{kKind, kCommitted}}))
        removeJournal();
    for (const Entry& entry : std::as_const(m_files)) {
        if (entry.moved)
            QFile::remove(entry.aside);
    }
    m_files.clear();
    m_madeFolders.clear();
    removeJournal();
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

bool InstallJournal::append(const QJsonObject& record)
{
    if (m_journalFolder.isEmpty())
        return true;
    if (m_broken || (!m_journal.isOpen() && !openJournal()))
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
    auto lock = std::make_unique<QLockFile>(path + kLockSuffix);
    lock->setStaleLockTime(0); // only a dead owner makes it stale, however long the run waits
    if (!lock->tryLock(0))
        return false;
    m_journal.setFileName(path);
    // Unbuffered: each record reaches the file before the change it announces is made.
    if (!m_journal.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    m_lock = std::move(lock);
    m_journalSize = 0;
    m_journalFolders = made;
    for (const QString& folder : std::as_const(made)) {
        if (!append(QJsonObject{{kKind, kMade}, {kPath, relative(folder)}}))
            return false;
    }
    return true;
}

void InstallJournal::removeJournal()
{
    if (!m_lock)
        return;
    m_journal.close();
    QFile::remove(m_journal.fileName());
    m_broken = false;
    m_lock.reset(); // unlocks and deletes the lock file
    QDir dir;
    for (auto folder = m_journalFolders.crbegin(); folder != m_journalFolders.crend() && dir.rmdir(*folder); ++folder) {
    }
    m_journalFolders.clear();
}

namespace {

struct Record
{
    QString kind; // kMade, kNew or kReplaced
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
    // A record that does not read as one (a line cut off when the machine went down) leaves the run's
    // changes unknown: the journal as a whole cannot be read.
    int lineNumber = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        ++lineNumber;
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError) {
            reason = QObject::tr("line %1: %2").arg(lineNumber).arg(error.errorString());
            return std::nullopt;
        }
        const QString kind = document.object().value(kKind).toString();
        if (kind == kCommitted) {
            journal.committed = true;
        } else if (kind == kMade || kind == kNew || kind == kReplaced) {
            journal.records.append(recordOf(kind, document.object()));
        } else {
            reason = QObject::tr("line %1 names no change").arg(lineNumber);
            return std::nullopt;
        }
    }
    return journal;
}

// Where the kept file of a journal entry lies.
QString keptPathOf(const QString& baseFolder, const Record& record)
{
    const QString path = baseFolder + QLatin1Char('/') + record.path;
    return QFileInfo(QFileInfo(path).path() + QLatin1Char('/') + record.aside).absoluteFilePath();
}

// Moves the kept file back to path, over what is there now; false, logged, when it cannot.
bool putBack(const QString& kept, const QString& path, int& restored)
{
    const QFileInfo current(path);
    const bool blocked = (current.exists() || current.isSymLink()) && (current.isDir() || !QFile::remove(path));
    if (blocked || !QFile::rename(kept, path)) {
        LogMessage(LogLevelError, QObject::tr("Could not restore %1 after an unfinished installation.").arg(path));
        return false;
    }
    ++restored;
    LogMessage(LogLevelError, QObject::tr("Restored %1 after an unfinished installation.").arg(path));
    return true;
}

// Deletes the file at path when it is one (not a link, not a folder); true when it was deleted.
bool removeFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && QFile::remove(path);
}

// What undoing a run left to do once its journal is gone: the folders it made, the deepest first.
struct Undone
{
    bool finished = true; // false when a kept file could not be put back
    int removedFiles = 0;
    QStringList madeFolders;
};

// Undoes the run of a journal that was read, the latest change first. The kept files its entries name
// are added to claimed.
Undone undoRun(const QString& baseFolder, const QString& journalPath, const Journal& journal, QSet<QString>& claimed,
    int& restored)
{
    Undone undone;
    for (auto record = journal.records.crbegin(); record != journal.records.crend(); ++record) {
        const bool folder = record->kind == kMade;
        const bool accepted = record->kind == kReplaced ? acceptedKeptFile(baseFolder, record->path, record->aside)
                                                        : acceptedPath(baseFolder, record->path, folder);
        if (!accepted) {
            LogMessage(LogLevelError, QObject::tr("Refused an entry of the unfinished installation's journal %1: %2")
                                          .arg(journalPath, record->path));
            continue;
        }
        const QString path = baseFolder + QLatin1Char('/') + record->path;
        if (folder) {
            if (!journal.committed)
                undone.madeFolders.append(path);
            continue;
        }
        // Never a restore's source: a run that died before renaming it to path left it.
        if (isReplacementOf(record->replacement, QFileInfo(path).fileName()))
            removeFile(QFileInfo(path).path() + QLatin1Char('/') + record->replacement);
        if (record->kind == kNew) {
            if (!journal.committed && removeFile(path))
                ++undone.removedFiles;
            continue;
        }
        const QString kept = keptPathOf(baseFolder, *record);
        claimed.insert(kept);
        const QFileInfo keptInfo(kept);
        if (!keptInfo.isFile() || keptInfo.isSymLink())
            continue; // never moved aside, or already dealt with
        if (journal.committed)
            QFile::remove(kept);
        else if (!putBack(kept, path, restored))
            undone.finished = false;
    }
    return undone;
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

// The files below "<baseFolder>/Korvane" that runs leave only while they last, found by their hidden
// names: kept files no journal names, by the path they were kept for, and temporary siblings.
struct Stranded
{
    QMap<QString, QStringList> kept;
    QStringList replacements;
};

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
        const QString relative = base.relativeFilePath(info.path() + QLatin1Char('/') + match.captured(1));
        if (acceptedKeptFile(baseFolder, relative, info.fileName()))
            stranded.kept[relative].append(info.absoluteFilePath());
    }
    return stranded;
}

// Puts back the kept files that unreadable journals may have named, found by their hidden names, and
// deletes the temporary siblings; false when a kept file could not be put back or it was not clear
// which of several copies is the original.
bool restoreStranded(const QString& baseFolder, const Stranded& stranded, int& restored)
{
    for (const QString& replacement : stranded.replacements)
        removeFile(replacement);
    bool finished = true;
    for (auto it = stranded.kept.constBegin(); it != stranded.kept.constEnd(); ++it) {
        const QString path = baseFolder + QLatin1Char('/') + it.key();
        if (it->size() > 1) {
            LogMessage(LogLevelError,
                QObject::tr("Could not restore %1 after an unfinished installation: more than one earlier version is kept.")
                    .arg(path));
            finished = false;
        } else if (!putBack(it->first(), path, restored)) {
            finished = false;
        }
    }
    return finished;
}

} // namespace

int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder)
{
    const QDir folder(journalFolder);
    const QStringList journals = journalNames(folder);
    int restored = 0;
    bool anotherRunLive = false;
    QSet<QString> claimed;
    // Journals that cannot be read, locked until their kept files were looked for.
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> unreadable;
    for (const QString& name : journals) {
        const QString journalPath = folder.filePath(name);
        auto lock = std::make_unique<QLockFile>(journalPath + kLockSuffix);
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            anotherRunLive = true;
            // Its kept files are its own, though it is not finished here.
            QString ignored;
            if (const std::optional<Journal> journal = readJournal(journalPath, ignored)) {
                for (const Record& record : journal->records) {
                    if (record.kind == kReplaced)
                        claimed.insert(keptPathOf(baseFolder, record));
                }
            }
            continue;
        }
        QString reason;
        const std::optional<Journal> journal = readJournal(journalPath, reason);
        if (!journal) {
            LogMessage(LogLevelError,
                QObject::tr("The unfinished installation's journal %1 could not be read (%2): its kept files are "
                            "looked for by their names.")
                    .arg(journalPath, reason));
            unreadable.emplace_back(journalPath, std::move(lock));
            continue;
        }
        const Undone undone = undoRun(baseFolder, journalPath, *journal, claimed, restored);
        if (undone.removedFiles > 0) {
            LogMessage(LogLevelError,
                QObject::tr("Removed the files that an unfinished installation had written (%1).").arg(undone.removedFiles));
        }
        if (!undone.finished)
            continue; // the journal stays, so a later start tries again
        QFile::remove(journalPath);
        lock.reset();
        // Once the journal is gone, its own folders may be empty too.
        removeEmptyFolders(undone.madeFolders);
    }
    if (unreadable.empty())
        return restored;
    // Which files a running installation keeps aside is only known from its journal: with one
    // running, or one that started meanwhile (it journals each file before moving it aside), the
    // unreadable journals wait for a later start.
    const auto waitForLaterStart = [] {
        LogMessage(LogLevelError,
            QObject::tr("Another installation is running: the unreadable journals are kept for a later start."));
    };
    if (anotherRunLive) {
        waitForLaterStart();
        return restored;
    }
    const Stranded stranded = strandedFiles(baseFolder, claimed);
    for (const QString& name : journalNames(folder)) {
        if (!journals.contains(name)) {
            waitForLaterStart();
            return restored;
        }
    }
    if (restoreStranded(baseFolder, stranded, restored)) {
        for (const auto& [journalPath, lock] : unreadable)
            QFile::remove(journalPath);
    }
    return restored;
}

} // namespace Korvane
