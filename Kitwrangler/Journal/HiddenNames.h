#pragma once

#include <QString>

namespace Korvane {

// Every name the installer gives its own files below the common folder, how each is made and how it
// is known again by the name alone (after a journal was lost or could not be read):
// - a run's journal: ".unfinished-<16 hex digits>.journal" in the journal folder (JournalFile.h);
// - the lock file an earlier version held beside each journal: "<journal>.lock" (EarlierJournals.h);
// - the run lock file runs on one folder take turns by: ".kitwrangler-run.lock" in that folder
//   (RunLock.h);
// - a kept file: ".<name>.replaced-<attempt>" (attempt 0 to 999) beside the file it was kept for.
//   Where that would be too long the name is cut and carries a hash of the whole (HiddenSiblingName),
//   so that which file it was kept for is told only among candidates;
// - a temporary sibling: ".<name>.part-<8 hex digits>" beside the file it is written for, the name
//   cut, without a hash, where the whole would be too long.
// No pack may name a file or folder so (IsInstallersOwnName): the next start would take it for the
// installer's own and act on it.

// A hidden name beside a file, ".<file name><suffix>", that stays within kLongestFileName: where the
// whole would not fit, the file name is cut at a character (a surrogate pair stays whole), and with
// tellsFile "~<16 hex digits>", a hash of the whole name, follows the cut, so that the name still
// tells its file from another that begins alike (HiddenSiblingName(file, suffix, true) == sibling).
QString HiddenSiblingName(const QString& fileName, const QString& suffix, bool tellsFile);

// The name of a file kept aside for the file fileName, at the given attempt.
QString KeptFileName(const QString& fileName, int attempt);

// The file name a kept file's name holds (for a cut one, the cut name and its hash); empty when name
// is no kept file's.
QString KeptFileNameHolds(const QString& name);

// Whether keptName is the name of a file kept for the file fileName: the whole name's form (which
// journals of earlier versions name for every file), or the cut one made for this very name.
bool IsKeptFileOf(const QString& keptName, const QString& fileName);

// Whether a kept file's name is one cut to fit: the rest of the name and its hash, and a cut fills
// the name to within a character (at most 4 bytes) of the limit. A whole name of that form is found
// among the candidates too (IsKeptFileOf).
bool IsCutKeptFileName(const QString& keptName);

// What is left of the file name in a cut kept file's name (IsCutKeptFileName), before its hash.
QString CutKeptFileStem(const QString& keptName);

// The hidden temporary sibling a file is written under before it is renamed into place, its random
// part as 8 hex digits (its random part keeps it apart from another's, and it is only ever deleted: a
// cleanup knows a sibling by its form and the start of the name).
QString TemporarySiblingName(const QString& fileName, quint32 random);

// The file name, or its start when cut, that a temporary sibling's name holds; empty when name is no
// temporary sibling's.
QString TemporarySiblingNameHolds(const QString& name);

// Whether name is the temporary sibling written for this very file.
bool IsTemporarySiblingOf(const QString& name, const QString& fileName);

// The name of a new journal, random its 16 hex digits.
QString NewJournalName(quint64 random);
// The file-name pattern of every journal (as QDir's name filters read it, case ignored).
QString JournalNameFilter();
// The lock file an earlier version held beside the journal at journalPath, and the pattern of them all.
QString EarlierLockFileOf(const QString& journalPath);
QString EarlierLockFileFilter();
// The journal an earlier version's lock file name was beside.
QString JournalOfEarlierLockFile(const QString& lockName);

// The run lock file of the folder.
QString RunLockFileOf(const QString& folder);

// Whether name (one file or folder name) is one the installer makes or knows again as its own, as
// Windows, for which packs are made, resolves it (ResolvedName: case ignored, a stream taken for its
// file, the dots and blanks that end it dropped), on every system: Windows writes such a name onto
// the installer's own file.
bool IsInstallersOwnName(const QString& name);

} // namespace Korvane
