#include "Kitwrangler/Sources/ReplacedFiles.h"

#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <optional>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

const int kNameAttempts = 100;
const QString kJournalPrefix = QStringLiteral(".unfinished-");
const QString kJournalSuffix = QStringLiteral(".journal");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kCommitted = QStringLiteral("committed");
const QString kReplaced = QStringLiteral("replaced");
const QString kPath = QStringLiteral("path");
const QString kAside = QStringLiteral("aside");
const QString kReplacement = QStringLiteral("replacement");
// A journal names the files of one pack's run; anything larger is not one of ours.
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

// The journal is outside input on the next start: it may only name files below "<base>/Korvane",
// and the kept file must be the hidden sibling this class makes.
bool acceptedEntry(const QString& baseFolder, const QString& relative, const QString& aside)
{
    const QString fileName = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    const QRegularExpressionMatch match = asidePattern().match(aside);
    return !relative.isEmpty() && IsContainedRelativePath(relative)
        && relative.startsWith(PackEntryRoot(), Qt::CaseInsensitive) && !relative.endsWith(QLatin1Char('/'))
        && match.hasMatch() && match.captured(1) == fileName && FirstLinkBelow(baseFolder, relative).isEmpty();
}

// Only the temporary sibling ZipArchive writes for this very file is ours to delete.
bool isReplacementOf(const QString& replacement, const QString& fileName)
{
    static const QRegularExpression replacementPattern(QStringLiteral("^\\.(.+)\\.part-[0-9a-f]{8}$"));
    const QRegularExpressionMatch match = replacementPattern.match(replacement);
    return match.hasMatch() && match.captured(1) == fileName;
}

} // namespace

ReplacedFiles::ReplacedFiles() = default;

ReplacedFiles::ReplacedFiles(const QString& baseFolder, const QString& journalFolder)
    : m_baseFolder(QFileInfo(baseFolder).absoluteFilePath())
    , m_journalFolder(QDir::cleanPath(journalFolder))
{
}

ReplacedFiles::~ReplacedFiles()
{
    DiscardAll();
}

bool ReplacedFiles::Announce(const QString& path, const QString& replacement)
{
    auto known = m_kept.find(path);
    // A file replaced twice in one run keeps its first, original version (and its name aside).
    if (known != m_kept.end()) {
        known->replacement = replacement;
        return writeJournal(false);
    }
    const QFileInfo info(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString aside = info.path() + QLatin1Char('/') + asideName(info.fileName(), attempt);
        // QFile::rename never replaces an existing file, so a taken name only means: try the next.
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        m_kept.insert(path, {aside, replacement, false});
        if (!writeJournal(false)) {
            m_kept.remove(path);
            return false;
        }
        return true;
    }
    return false;
}

bool ReplacedFiles::MoveAside(const QString& path)
{
    const auto known = m_kept.find(path);
    if (known == m_kept.end())
        return false;
    if (known->moved)
        return QFile::remove(path);
    known->moved = QFile::rename(path, known->aside);
    return known->moved;
}

bool ReplacedFiles::Restore(const QString& path)
{
    const auto kept = m_kept.constFind(path);
    if (kept == m_kept.constEnd() || !kept->moved)
        return false;
    if (!QFile::rename(kept->aside, path))
        return false;
    m_kept.erase(kept);
    return true;
}

void ReplacedFiles::DiscardAll()
{
    // Marked finished first: a run that dies while discarding must not be restored over the new files.
    if (!m_kept.isEmpty() && !m_journalPath.isEmpty())
        writeJournal(true);
    for (const KeptFile& kept : std::as_const(m_kept)) {
        if (kept.moved)
            QFile::remove(kept.aside);
    }
    m_kept.clear();
    removeJournal();
}

bool ReplacedFiles::writeJournal(bool committed)
{
    if (m_journalFolder.isEmpty())
        return true;
    if (m_journalPath.isEmpty()) {
        // The folders made for the journal go with it.
        m_madeFolder.clear();
        for (QString missing = QFileInfo(m_journalFolder).absoluteFilePath(); !QFileInfo::exists(missing);
             missing = QFileInfo(missing).path())
            m_madeFolder = missing;
        if (!QDir().mkpath(m_journalFolder))
            return false;
        const QString path = m_journalFolder + QLatin1Char('/') + kJournalPrefix
            + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
            + kJournalSuffix;
        auto lock = std::make_unique<QLockFile>(path + kLockSuffix);
        lock->setStaleLockTime(0); // only a dead owner makes it stale, however long the run waits
        if (!lock->tryLock(0))
            return false;
        m_lock = std::move(lock);
        m_journalPath = path;
    }
    const QDir base(m_baseFolder);
    QJsonArray replaced;
    for (auto it = m_kept.constBegin(); it != m_kept.constEnd(); ++it) {
        replaced.append(QJsonObject{{kPath, base.relativeFilePath(QFileInfo(it.key()).absoluteFilePath())},
            {kAside, QFileInfo(it->aside).fileName()}, {kReplacement, QFileInfo(it->replacement).fileName()}});
    }
    QSaveFile journal(m_journalPath);
    const QByteArray bytes = QJsonDocument(QJsonObject{{kCommitted, committed}, {kReplaced, replaced}}).toJson();
    return journal.open(QIODevice::WriteOnly) && journal.write(bytes) == bytes.size() && journal.commit();
}

void ReplacedFiles::removeJournal()
{
    if (m_journalPath.isEmpty())
        return;
    QFile::remove(m_journalPath);
    m_journalPath.clear();
    m_lock.reset(); // unlocks and deletes the lock file
    if (m_madeFolder.isEmpty())
        return;
    QDir dir;
    for (QString folder = QFileInfo(m_journalFolder).absoluteFilePath();
         folder.size() >= m_madeFolder.size() && dir.rmdir(folder); folder = QFileInfo(folder).path()) {
    }
    m_madeFolder.clear();
}

namespace {

QStringList journalNames(const QDir& folder)
{
    return folder.entryList({kJournalPrefix + QLatin1Char('*') + kJournalSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
}

// The journal's contents, or nothing with the reason when it cannot be read as one of ours.
std::optional<QJsonObject> readJournal(const QString& journalPath, QString& reason)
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
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        reason = error.errorString();
        return std::nullopt;
    }
    if (!document.isObject() || !document.object().value(kReplaced).isArray()) {
        reason = QObject::tr("it lists no replaced files");
        return std::nullopt;
    }
    return document.object();
}

// Where the kept file of a journal entry lies.
QString keptPathOf(const QString& baseFolder, const QJsonObject& entry)
{
    const QString path = baseFolder + QLatin1Char('/') + ZipEntryRelativePath(entry.value(kPath).toString());
    return QFileInfo(QFileInfo(path).path() + QLatin1Char('/') + entry.value(kAside).toString()).absoluteFilePath();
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

// Finishes the run of a journal that was read; false when a kept file could not be put back. The
// kept files its entries name are added to claimed.
bool finishRun(const QString& baseFolder, const QString& journalPath, const QJsonObject& journal,
    QSet<QString>& claimed, int& restored)
{
    const bool committed = journal.value(kCommitted).toBool();
    bool finished = true;
    for (const QJsonValue& value : journal.value(kReplaced).toArray()) {
        const QString relative = ZipEntryRelativePath(value.toObject().value(kPath).toString());
        const QString aside = value.toObject().value(kAside).toString();
        if (!acceptedEntry(baseFolder, relative, aside)) {
            LogMessage(LogLevelError,
                QObject::tr("Refused an entry of the unfinished installation's journal %1: %2").arg(journalPath, relative));
            continue;
        }
        const QString path = baseFolder + QLatin1Char('/') + relative;
        const QString kept = keptPathOf(baseFolder, value.toObject());
        claimed.insert(kept);
        const QString replacement = value.toObject().value(kReplacement).toString();
        if (isReplacementOf(replacement, QFileInfo(path).fileName())) {
            // Never the restore's source: a run that died before renaming it to path left it.
            const QFileInfo replacementInfo(QFileInfo(path).path() + QLatin1Char('/') + replacement);
            if (replacementInfo.isFile() && !replacementInfo.isSymLink())
                QFile::remove(replacementInfo.filePath());
        }
        const QFileInfo keptInfo(kept);
        if (!keptInfo.isFile() || keptInfo.isSymLink())
            continue; // never moved aside, or already dealt with
        if (committed)
            QFile::remove(kept);
        else if (!putBack(kept, path, restored))
            finished = false;
    }
    return finished;
}

// The kept files below "<baseFolder>/Korvane" that no journal names, by the path they were kept for.
QMap<QString, QStringList> unclaimedKeptFiles(const QString& baseFolder, const QSet<QString>& claimed)
{
    QMap<QString, QStringList> kept;
    const QDir base(baseFolder);
    // Symbolic links are not followed: what lies beyond one is not the installation's.
    QDirIterator files(base.filePath(PackEntryRoot()), QDir::Files | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.nextFileInfo());
        const QRegularExpressionMatch match = asidePattern().match(info.fileName());
        if (!match.hasMatch() || info.isSymLink() || claimed.contains(info.absoluteFilePath()))
            continue;
        const QString relative = base.relativeFilePath(info.path() + QLatin1Char('/') + match.captured(1));
        if (acceptedEntry(baseFolder, relative, info.fileName()))
            kept[relative].append(info.absoluteFilePath());
    }
    return kept;
}

// Puts back the kept files that unreadable journals may have named, found by their hidden names;
// false when one could not be put back or it was not clear which of several copies is the original.
bool restoreUnclaimed(const QString& baseFolder, const QMap<QString, QStringList>& kept, int& restored)
{
    bool finished = true;
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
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
            if (const std::optional<QJsonObject> journal = readJournal(journalPath, ignored)) {
                for (const QJsonValue& value : journal->value(kReplaced).toArray())
                    claimed.insert(keptPathOf(baseFolder, value.toObject()));
            }
            continue;
        }
        QString reason;
        const std::optional<QJsonObject> journal = readJournal(journalPath, reason);
        if (!journal) {
            LogMessage(LogLevelError,
                QObject::tr("The unfinished installation's journal %1 could not be read (%2): its kept files are "
                            "looked for by their names.")
                    .arg(journalPath, reason));
            unreadable.emplace_back(journalPath, std::move(lock));
            continue;
        }
        if (finishRun(baseFolder, journalPath, *journal, claimed, restored))
            QFile::remove(journalPath); // else kept, so a later start tries again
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
    const QMap<QString, QStringList> kept = unclaimedKeptFiles(baseFolder, claimed);
    for (const QString& name : journalNames(folder)) {
        if (!journals.contains(name)) {
            waitForLaterStart();
            return restored;
        }
    }
    if (restoreUnclaimed(baseFolder, kept, restored)) {
        for (const auto& [journalPath, lock] : unreadable)
            QFile::remove(journalPath);
    }
    return restored;
}

} // namespace Korvane
