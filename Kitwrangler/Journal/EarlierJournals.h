#pragma once

#include "Kitwrangler/Journal/JournalFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QDir;

namespace Korvane {

class ListedFiles;

// What earlier versions of the program leave in the journal folder, which the next start still
// finishes: a journal written as one JSON document, {"committed": <bool>, "replaced": [{"path",
// "aside", "replacement"}, ...]}, naming only the files it kept aside, and a lock file beside each
// journal ("<journal>.lock") that the version's run held while it lasted.

// The journal's contents when bytes are an earlier version's journal document; else nothing.
std::optional<JournalContents> ReadEarlierJournal(const QByteArray& bytes);

// Whether an earlier version's run that is still going holds the lock file beside the journal.
// Finding out writes nothing.
bool HeldByEarlierVersion(const QString& journalPath);

// Deletes the lock files in folder that an earlier version left without their journal (journals
// names those there), unless one is still held, or may be (its lock cannot be tried), or is an
// installed pack's own file (listed).
void RemoveAbandonedLockFiles(const QDir& folder, const QStringList& journals, const ListedFiles& listed);

// Deletes the lock file beside the journal, if any.
void RemoveLockFileOf(const QString& journalPath);

} // namespace Korvane
