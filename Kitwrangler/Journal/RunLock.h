#pragma once

#include "Kitwrangler/Journal/InstallJournal.h"

#include <QString>

#include <functional>

namespace Korvane {

// Runs on one base folder take turns by its run lock: a lock on the run lock file in that folder
// (RunLockFileOf, HiddenNames.h), which network file systems grant too (Foundation's GflRunLock::
// tryLockRunFile: no data is written to take it, the file goes when the lock is given up, and the
// system gives it up when the process ends, killed too). A journalled run takes it when it starts
// (InstallJournal::TryStart) and gives it up when it commits; the finishing of ended runs at the
// program's start takes it too (RestoreUnfinishedRuns). A run that finds it taken waits here; one
// that cannot take it at all is refused, saying why.

// Why the run lock file at lockFile could not be taken at all (not because another run holds it), as
// a clause: what is in its place when that is no file (a folder, a symbolic link, a FIFO, a socket or
// a device), else what the system answered as the file was opened and locked (systemText).
QString RunLockFailure(const QString& lockFile, const QString& systemText);

// How long a run waits for another on the same folder before it gives up: 10 minutes.
const int kLongestRunWaitMs = 10 * 60 * 1000;

// Starts journal (InstallJournal::TryStart) as soon as no other run holds the lock, trying again for
// waitMs at most: waiting(message) is called once, when the first try finds the lock taken, with a
// text for the user that says the run waits, and pause(ms) waits between tries, answering false to
// stop waiting (the run is cancelled: then Busy). When the time is up: Failed, and the journal's
// StartError says so.
InstallJournal::Start StartWhenFree(InstallJournal& journal, int waitMs,
    const std::function<void(const QString&)>& waiting, const std::function<bool(int)>& pause);

} // namespace Korvane
