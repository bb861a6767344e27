#pragma once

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

} // namespace Client09
