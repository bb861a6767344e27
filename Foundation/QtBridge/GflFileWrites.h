#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

// Writes every byte to the file, going on after a short write until the file takes no more, and
// answers the count written. A short count leaves the file's error() and errorString() saying why
// (a full disk, a file too large): Qt sets them only for a write that took nothing at all.
qint64 gflWriteAll(QFileDevice& file, const char* data, qint64 length);

// Makes what was written to the open file reach the disk, so that it survives a power cut; false,
// with the system's words in error when given, when the system refused.
bool gflFlushFile(QFileDevice& file, QString* error = nullptr);
// Makes the files and folders at paths reach the disk as they are now: a file's bytes, a folder's
// names (what was made, renamed or removed in it). Flushing many at once costs one wait for the disk
// where the system allows (Linux: once per file system), so writers flush a batch, not each file.
// false, with the system's words in error when given, when one could not be flushed.
bool gflFlushToDisk(const QStringList& paths, QString* error = nullptr);

// Renames source to destination (both absolute) without replacing an entry there and without copying
// (so a file that may not be moved stays where it is, as it was); false, with the system's words in
// error when given, when the system refused.
bool gflRename(const QString& source, const QString& destination, QString* error = nullptr);

// What marks the entry at path (a link is not followed) as one that no one may delete or rename until
// the mark is taken off, whatever the folder allows: Linux's immutable and append-only attributes (of
// a file or a folder), Windows' read-only attribute of a file. None where nothing says so.
enum class GflProtection { None, Immutable, AppendOnly, ReadOnly };
GflProtection gflProtection(const QString& path);

// Why a write at a path (a file, or a folder to be made) failed, judged from the disk as it is right
// after the failure, before anything that failed is deleted. Each program tells it in its own words.
struct GflWriteFailureCause
{
    enum Kind {
        NotAFolder,        // the nearest existing entry on the path's way is a file
        FolderNotWritable, // the nearest existing folder on its way cannot be written
        NoSpace,           // that folder's disk has less room than the bytes still wanted (one at least)
        FolderMissing,     // the path's own folder does not exist (and nothing above says why)
        Unknown,           // nothing on the disk says why: the system's own words do
    };
    Kind kind = Unknown;
    // The nearest existing entry for NotAFolder, FolderNotWritable and NoSpace; the path's own folder
    // otherwise. Absolute, '/' separated.
    QString folder;
};
GflWriteFailureCause gflWriteFailureCause(const QString& path, qint64 bytesWanted);
