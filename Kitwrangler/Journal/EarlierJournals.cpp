#include "Kitwrangler/Journal/EarlierJournals.h"

#include "Foundation/QtBridge/GflRunLock.h"
#include "Kitwrangler/Journal/HiddenNames.h"
#include "Kitwrangler/Journal/ListedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Korvane {

namespace {

const QString kCommittedFlag = QStringLiteral("committed");
const QString kReplacedList = QStringLiteral("replaced");

// Held unless its lock is taken: one that cannot be tried (a lock the system refuses, or a file that
// cannot be opened) may be a live run's.
bool lockFileHeld(const QString& lockPath)
{
    if (!QFileInfo::exists(lockPath) && !QFileInfo(lockPath).isSymLink())
        return false;
    GflRunLock lock;
    return lock.tryLockFile(lockPath) != GflRunLock::Result::Taken;
}

} // namespace

std::optional<JournalContents> ReadEarlierJournal(const QByteArray& bytes)
{
    const QJsonDocument whole = QJsonDocument::fromJson(bytes);
    if (!whole.isObject() || !whole.object().value(kReplacedList).isArray())
        return std::nullopt;
    JournalContents journal;
    journal.committed = whole.object().value(kCommittedFlag).toBool();
    for (const QJsonValue& value : whole.object().value(kReplacedList).toArray())
        journal.records.append(RecordOf(JournalRecord::Kind::Replaced, value.toObject()));
    return journal;
}

bool HeldByEarlierVersion(const QString& journalPath)
{
    return lockFileHeld(EarlierLockFileOf(journalPath));
}

void RemoveAbandonedLockFiles(const QDir& folder, const QStringList& journals, const ListedFiles& listed)
{
    for (const QString& lockName : folder.entryList({EarlierLockFileFilter()}, QDir::Files | QDir::Hidden)) {
        const QString lockPath = folder.absoluteFilePath(lockName);
        const bool abandoned = !journals.contains(JournalOfEarlierLockFile(lockName)) && !listed.Names(lockPath);
        if (abandoned && !lockFileHeld(lockPath))
            QFile::remove(lockPath);
    }
}

void RemoveLockFileOf(const QString& journalPath)
{
    QFile::remove(EarlierLockFileOf(journalPath));
}

} // namespace Korvane
