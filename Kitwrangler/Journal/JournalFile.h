#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class QDir;
class QJsonObject;

namespace Korvane {

// A run's journal file: ".unfinished-<16 hex digits>.journal" in the journal folder (NewJournalName,
// HiddenNames.h), one JSON record per line, each ending in '\n', appended in the order of the run's
// changes:
//   {"kind": "made", "path": <folder>}                          a folder the run made
//   {"kind": "new", "path": <file>, "aside": "", "replacement": <name>}
//                                                               a file the run writes where there was none
//   {"kind": "replaced", "path": <file>, "aside": <name>, "replacement": <name>}
//                                                               a file the run keeps aside
//   {"kind": "prune", "path": <folder>}                         a folder to remove when empty once committed
//   {"kind": "committed"}                                       the run's changes are all made
// Paths are relative to the run's base folder; "aside" and "replacement" are the names of the kept
// file and of the temporary sibling in the file's folder (HiddenNames.h). A file announced again
// has a later record of its own, and the latest holds.

// One change a journal names.
struct JournalRecord
{
    enum class Kind { Made, New, Replaced, Prune };
    Kind kind = Kind::New;
    QString path; // relative to the base folder
    QString aside;
    QString replacement;
};

struct JournalContents
{
    bool committed = false;
    QVector<JournalRecord> records; // in the order of the run
};

// The journals in folder, by name (JournalNameFilter, HiddenNames.h).
QStringList JournalNames(const QDir& folder);

// The lines a run appends.
QByteArray MadeFolderLine(const QString& relative);
QByteArray PruneLine(const QString& relative);
// A "new" record when asideName is empty, else a "replaced" one.
QByteArray FileLine(const QString& relative, const QString& asideName, const QString& replacementName);
QByteArray CommittedLine();

// The change a record's object names ("path" read as a zip entry's path, ZipEntryRelativePath).
JournalRecord RecordOf(JournalRecord::Kind kind, const QJsonObject& object);

// The journal's records, or nothing with the reason when it cannot be read as a journal: larger than
// any, not readable, or a line that is not a record. A last record cut off by a power cut (or its
// bytes left zeros) is ignored, with a log line: its change was never made, since each record reaches
// the disk before its change. A journal of an earlier version is read too (EarlierJournals.h).
std::optional<JournalContents> ReadJournal(const QString& journalPath, QString& reason);

} // namespace Korvane
