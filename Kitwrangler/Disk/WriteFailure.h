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

// What keeps the file or folder at path from being deleted or moved, as the disk tells before it is
// tried, as a clause that follows "as": its folder cannot be written, the folder or the entry is
// marked immutable or append-only (Linux), the file is read-only (Windows); empty when nothing does.
QString DeletionBlock(const QString& path);
// Why deleting or moving the entry at path failed: the system's own words (systemText), and what
// keeps it there when the disk tells (DeletionBlock), as a clause that follows a colon.
QString DeletionFailureReason(const QString& path, const QString& systemText);

} // namespace Korvane
