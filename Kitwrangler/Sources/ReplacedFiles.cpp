#include "Kitwrangler/Sources/ReplacedFiles.h"

#include "Kitwrangler/Sources/LogInterface.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "Kitwrangler/Sources/ZipEntryPath.h"

#include <QDir>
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

// The journal is outside input on the next start: it may only name files below "<base>/Korvane",
// and the kept file must be the hidden sibling this class makes.
bool acceptedEntry(const QString& baseFolder, const QString& relative, const QString& aside)
{
    const QString fileName = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    static const QRegularExpression asidePattern(QStringLiteral("^\\.(.+)\\.replaced-\\d{1,3}$"));
    const QRegularExpressionMatch match = asidePattern.match(aside);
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

int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder)
{
    const QDir folder(journalFolder);
    const QStringList journals = folder.entryList(
        {kJournalPrefix + QLatin1Char('*') + kJournalSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    int restored = 0;
    for (const QString& name : journals) {
        const QString journalPath = folder.filePath(name);
        QLockFile lock(journalPath + kLockSuffix);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // its run is still going
        QFile file(journalPath);
        QJsonObject journal;
        if (QFileInfo(journalPath).size() <= kLongestJournal && file.open(QIODevice::ReadOnly))
            journal = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        const bool committed = journal.value(kCommitted).toBool();
        const QJsonArray replaced = journal.value(kReplaced).toArray();
        bool failed = false;
        for (const QJsonValue& value : replaced) {
            const QString relative = ZipEntryRelativePath(value.toObject().value(kPath).toString());
            const QString aside = value.toObject().value(kAside).toString();
            if (!acceptedEntry(baseFolder, relative, aside)) {
                LogMessage(LogLevelError,
                    QObject::tr("Refused an entry of the unfinished installation's journal %1: %2")
                        .arg(journalPath, relative));
                continue;
            }
            const QString path = baseFolder + QLatin1Char('/') + relative;
            const QString kept = QFileInfo(path).path() + QLatin1Char('/') + aside;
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
            if (committed) {
                QFile::remove(kept);
                continue;
            }
            const QFileInfo current(path);
            if ((current.exists() || current.isSymLink()) && (current.isDir() || !QFile::remove(path))) {
                LogMessage(LogLevelError,
                    QObject::tr("Could not restore %1 after an unfinished installation.").arg(path));
                failed = true;
                continue;
            }
            if (QFile::rename(kept, path)) {
                ++restored;
                LogMessage(LogLevelError, QObject::tr("Restored %1 after an unfinished installation.").arg(path));
            } else {
                LogMessage(LogLevelError,
                    QObject::tr("Could not restore %1 after an unfinished installation.").arg(path));
                failed = true;
            }
        }
        if (!failed)
            QFile::remove(journalPath); // else kept, so a later start tries again
    }
    return restored;
}

} // namespace Korvane
