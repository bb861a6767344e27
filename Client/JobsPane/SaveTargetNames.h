#pragma once

#include "Mantlelib/Files/WriteFailure.h"

#include <QString>

namespace Client09 {

// Names under which downloaded jobs are saved. Job names come from the server, so each is cut to one
// file name before it is joined to a folder the user chose: nothing a server sends can leave it.

// The last component of `jobName` (after '/' or '\'), without control characters; "job" when that
// leaves "", "." or "..".
QString safeJobFileName(const QString& jobName);

// The name proposed for a job's report: the safe job name up to its first dot, "_report." and the
// report file's suffix (after its last dot; none when it has no dot).
QString proposedReportName(const QString& jobName, const QString& reportFileName);

// `folder` joined with `name` when nothing has that name there yet, else with the first free
// "base (n).suffix" (n from 2). Empty when the result would not lie directly inside `folder`.
QString freeTargetInFolder(const QString& folder, const QString& name);

// Why a save to the place the user chose could not be written, as far as that is known before
// anything is downloaded (no reason when it can): a folder that is missing or not writable, or, for
// `target` named in the save dialog, a name already taken by what the save would not replace (a job
// folder replaces nothing; a file replaces a file, never a folder). With `inFolder` the target is
// the folder that takes several jobs, each under a free name.
QVCore::WriteFailure saveTargetFailure(const QString& target, bool inFolder, bool jobIsFolder);

} // namespace Client09
