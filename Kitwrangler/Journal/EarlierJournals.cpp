#include "Kitwrangler/Journal/EarlierJournals.h"

#include "Foundation/QtBridge/GflRunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Korvane {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
const QString kCommittedFlag = QStringLiteral("committed");
const QString kReplacedList = QStringLiteral("replaced");

bool lockFileHeld(const QString& lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return false;
    GflRunLock lock;
    return lock.tryLockFile(lockPath) == GflRunLock::Result::Busy;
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
    return lockFileHeld(journalPath + kLockSuffix);
}

void RemoveAbandonedLockFiles(const QDir& folder, const QStringList& journals)
{
    for (const QString& lockName : folder.entryList({JournalNameFilter() + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        if (!journals.contains(lockName.chopped(kLockSuffix.size())) && !lockFileHeld(folder.filePath(lockName)))
            QFile::remove(folder.filePath(lockName));
    }
}

void RemoveLockFileOf(const QString& journalPath)
{
    QFile::remove(journalPath + kLockSuffix);
}

} // namespace Korvane
