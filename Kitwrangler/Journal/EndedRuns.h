#pragma once

#include <QString>

namespace Korvane {

// Finishing ended runs: the journalled runs (InstallJournal) whose journals lie in a journal folder
// and whose processes are gone (killed, crashed, the power cut). Each is undone, or finished when it
// had committed, as its journal says (JournalFile.h):
// - undone: the files it kept aside are put back, the files it wrote anew and their temporary
//   siblings deleted, the folders it made removed when empty, the latest change first;
// - committed: its kept files are deleted and the folders it emptied removed.
// Every complete record is replayed; a last record cut off (a power cut) is ignored. Whenever ended
// runs are finished, the stranded files that no journal names are put back or deleted too
// (StrandedFiles.h). A journal goes once its files and then its folders are dealt with and that
// reached the disk; one that cannot be read, whose files could not all be put back or deleted, or
// whose changes could not be flushed, stays for a later start, and the log says why and what is left
// (one log line each for what was put back and what was deleted, one for the files of one folder
// left for one reason, with their count: the journal names them). A file left, or a flush that
// failed, stops later runs as a kept file not put back does (FinishEndedRuns is false); an unreadable
// journal does not, as nothing will act on it. Journal entries that do not lie below "<baseFolder>/Korvane", or that pass through a
// symbolic link, are refused (AcceptedPath). A file an installed pack's list names is that pack's own,
// never taken for a journal, a kept file or a temporary sibling, whatever its name (ListedFiles.h).
// The journals of a run of an earlier version that is still going are left to it, with every file
// they name (EarlierJournals.h). Writes nothing but what it puts back, so a full disk does not stop
// it.

// Finishes, at the program's start, the ended runs of the journals in journalFolder, as the next run
// would (InstallJournal::TryStart), taking baseFolder's run lock for it; when another run holds it,
// or it cannot be taken, every journal is left to a later start, and the log says so. Then
// journalFolder goes when it is empty, and its parents as they become empty (below baseFolder), as a
// removal that empties it removes them. Returns how many kept files were put back.
int RestoreUnfinishedRuns(const QString& baseFolder, const QString& journalFolder);

// Finishes the ended runs of the journals in journalFolder, baseFolder's run lock held by the caller;
// false when one could not be finished (logged, its journal kept). restored grows by the kept files
// put back.
bool FinishEndedRuns(const QString& baseFolder, const QString& journalFolder, int& restored);

} // namespace Korvane
