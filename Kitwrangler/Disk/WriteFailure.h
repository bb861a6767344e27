#pragma once

#include <QString>

namespace Korvane {

// Why path (a file or a folder to be made) could not be written, in the user's words, as a clause
// that follows a colon: the cause gflWriteFailureCause finds (a file where a folder should be, a
// folder that cannot be written, no space left on the disk for the bytesWanted still to come, a
// folder that does not exist), or else the system's own words (systemText). Asked right after the
// failure, before anything that failed is deleted.
QString WriteFailureReason(const QString& path, qint64 bytesWanted, const QString& systemText);
// "Can't write <path>: <WriteFailureReason>."
QString WriteFailureMessage(const QString& path, qint64 bytesWanted, const QString& systemText);

} // namespace Korvane
