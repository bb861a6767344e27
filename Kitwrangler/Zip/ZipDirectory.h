#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

class QFileDevice;

namespace Korvane {

// One record of a zip archive's central directory, its 32-bit fields replaced by the zip64 extra
// field's values where they hold 0xFFFFFFFF (the zip64 record found wherever it stands in the extra
// field: ZipExtraField.h).
struct ZipDirectoryRecord
{
    QByteArray rawName;
    QByteArray extraField;
    quint16 flags = 0;
    quint16 method = 0;
    quint16 modifiedTime = 0; // MS-DOS time: the check byte of an encrypted entry with a data descriptor
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 uncompressedSize = 0;
    quint64 localHeaderOffset = 0; // from the archive's own start (see ZipDirectory::shift)
    quint32 externalAttributes = 0;
};

// A zip archive's central directory, read whole from where its end record (or zip64 end record) says
// it lies: its declared offset and size, not its entry count, say where it ends. Bytes in front of the
// archive shift every offset it declares alike, the zip64 end record's too.
struct ZipDirectory
{
    enum class Status {
        Sound,
        NotAZip,   // no end record, several disks, or a directory outside the file
        Disagrees, // the records do not fill the declared size exactly, or not with the declared count
        TooLarge,  // larger than kLongestZipDirectory: not read
        Overlapping, // the data of two entries overlap (as in a zip bomb); the records are all read
    };
    Status status = Status::NotAZip;
    // The records read; for Disagrees, those up to the first that did not fit.
    std::vector<ZipDirectoryRecord> records;
    // For Overlapping: the indices of the first two records found to overlap, the lower first.
    std::pair<size_t, size_t> overlapping;
    // Bytes in front of the archive (a self-extracting stub): offsets count from after them.
    qint64 shift = 0;
    // Where the directory begins in the file: every entry's data lies before it.
    qint64 start = 0;
};

// The record's uncompressed size as a qint64 (a zip64 size past its range reads as its largest value).
qint64 DeclaredSize(const ZipDirectoryRecord& record);

// Directories are read into memory: one larger than this is not read.
const qint64 kLongestZipDirectory = 64 * 1024 * 1024;

ZipDirectory ReadZipDirectory(QFileDevice& file);

} // namespace Korvane
