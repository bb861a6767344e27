#include "Kitwrangler/Sources/ZipDirectory.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace Korvane {

namespace {

const quint32 kEndSignature = 0x06054b50;
const quint32 kZip64LocatorSignature = 0x07064b50;
const quint32 kZip64EndSignature = 0x06064b50;
const quint32 kRecordSignature = 0x02014b50;
const qint64 kEndSize = 22;
const qint64 kLongestComment = 0xFFFF;
const qint64 kZip64LocatorSize = 20;
const qint64 kZip64EndSize = 56;
const qint64 kRecordSize = 46;
const quint16 kZip64Tag = 0x0001;
const quint16 kMax16 = 0xFFFF;
const quint32 kMax32 = 0xFFFFFFFF;

quint16 le16(const char* bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

quint32 le32(const char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

quint64 le64(const char* bytes)
{
    return qFromLittleEndian<quint64>(bytes);
}

// Exactly size bytes at the position, or none.
QByteArray readAt(QFileDevice& file, qint64 at, qint64 size)
{
    if (!file.seek(at))
        return QByteArray();
    QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

// The position of the end record in tail: the last signature whose record and comment end with the
// file; else the last signature (a tool may have appended bytes); -1 when there is none.
qint64 endRecordIn(const QByteArray& tail)
{
    qint64 last = -1;
    for (qint64 at = tail.size() - kEndSize; at >= 0; --at) {
        if (le32(tail.constData() + at) != kEndSignature)
            continue;
        if (at + kEndSize + le16(tail.constData() + at + 20) == tail.size())
            return at;
        if (last < 0)
            last = at;
    }
    return last;
}

// A 16- or 32-bit field of the end record either holds its maximum (see the zip64 record) or the
// zip64 record's value.
bool agrees(quint64 field, quint64 maximum, quint64 zip64Value)
{
    return field == maximum || field == zip64Value;
}

// The values of the zip64 extra field, in its order, for the fields that hold 0xFFFFFFFF. Its records
// have the standard layout, a 16-bit tag and a 16-bit length, both little-endian; a name record
// (ZipEntryName.h), whose layout is its own, is passed over by its own length.
void applyZip64Extra(ZipDirectoryRecord& record)
{
    const QByteArray& extra = record.extraField;
    qint64 at = 0;
    while (extra.size() - at >= 4) {
        if (extra.at(at) == '\xD3' && extra.at(at + 1) == '\xD7' && extra.size() - at >= 6) {
            const qint64 length = qFromBigEndian<qint32>(extra.constData() + at + 2);
            if (length < 0 || length > extra.size() - at - 6)
                return;
            at += 6 + length;
            continue;
        }
        const quint16 tag = le16(extra.constData() + at);
        const qint64 length = le16(extra.constData() + at + 2);
        at += 4;
        if (length > extra.size() - at)
            return;
        if (tag != kZip64Tag) {
            at += length;
            continue;
        }
        const char* value = extra.constData() + at;
        const char* const end = value + length;
        for (quint64* field : {&record.uncompressedSize, &record.compressedSize, &record.localHeaderOffset}) {
            if (*field != kMax32)
                continue;
            if (end - value < 8)
                return;
            *field = le64(value);
            value += 8;
        }
        return;
    }
}

} // namespace

qint64 DeclaredSize(const ZipDirectoryRecord& record)
{
    return qint64(std::min<quint64>(record.uncompressedSize, quint64(std::numeric_limits<qint64>::max())));
}

ZipDirectory ReadZipDirectory(QFileDevice& file)
{
    ZipDirectory directory;
    const qint64 fileSize = file.size();
    const qint64 tailSize = std::min(fileSize, kEndSize + kLongestComment);
    if (tailSize < kEndSize)
        return directory;
    const QByteArray tail = readAt(file, fileSize - tailSize, tailSize);
    const qint64 endInTail = tail.isEmpty() ? -1 : endRecordIn(tail);
    if (endInTail < 0)
        return directory;
    const char* end = tail.constData() + endInTail;
    const qint64 endAt = fileSize - tailSize + endInTail;
    quint64 disk = le16(end + 4);
    quint64 directoryDisk = le16(end + 6);
    quint64 countOnDisk = le16(end + 8);
    quint64 count = le16(end + 10);
    quint64 size = le32(end + 12);
    quint64 offset = le32(end + 16);
    // The directory ends where the record that describes it begins.
    qint64 directoryEnd = endAt;

    const QByteArray locator
        = endAt >= kZip64LocatorSize ? readAt(file, endAt - kZip64LocatorSize, kZip64LocatorSize) : QByteArray();
    if (!locator.isEmpty() && le32(locator.constData()) == kZip64LocatorSignature) {
        if (le32(locator.constData() + 4) != 0 || le32(locator.constData() + 16) > 1)
            return directory; // on another disk
        const quint64 recordAt = le64(locator.constData() + 8);
        const bool before = endAt >= kZip64LocatorSize + kZip64EndSize
            && recordAt <= quint64(endAt - kZip64LocatorSize - kZip64EndSize);
        const QByteArray record = before ? readAt(file, qint64(recordAt), kZip64EndSize) : QByteArray();
        if (record.isEmpty() || le32(record.constData()) != kZip64EndSignature) {
            directory.status = ZipDirectory::Status::Disagrees;
            return directory;
        }
        const char* zip64 = record.constData();
        if (!agrees(disk, kMax16, le32(zip64 + 16)) || !agrees(directoryDisk, kMax16, le32(zip64 + 20))
            || !agrees(countOnDisk, kMax16, le64(zip64 + 24)) || !agrees(count, kMax16, le64(zip64 + 32))
            || !agrees(size, kMax32, le64(zip64 + 40)) || !agrees(offset, kMax32, le64(zip64 + 48))) {
            directory.status = ZipDirectory::Status::Disagrees;
            return directory;
        }
        disk = le32(zip64 + 16);
        directoryDisk = le32(zip64 + 20);
        countOnDisk = le64(zip64 + 24);
        count = le64(zip64 + 32);
        size = le64(zip64 + 40);
        offset = le64(zip64 + 48);
        directoryEnd = qint64(recordAt);
    }
    if (disk != 0 || directoryDisk != 0 || offset > quint64(directoryEnd) || size > quint64(directoryEnd) - offset)
        return directory;
    if (countOnDisk != count) {
        directory.status = ZipDirectory::Status::Disagrees;
        return directory;
    }
    directory.shift = directoryEnd - qint64(offset + size);
    directory.start = qint64(offset) + directory.shift;
    if (size > quint64(kLongestZipDirectory)) {
        directory.status = ZipDirectory::Status::TooLarge;
        return directory;
    }
    const QByteArray bytes = size == 0 ? QByteArray() : readAt(file, directory.start, qint64(size));
    if (bytes.size() != qint64(size))
        return directory;

    directory.records.reserve(size_t(std::min<quint64>(count, size / kRecordSize)));
    qint64 at = 0;
    bool fits = true;
    while (at < bytes.size()) {
        const char* record = bytes.constData() + at;
        if (bytes.size() - at < kRecordSize || le32(record) != kRecordSignature) {
            fits = false;
            break;
        }
        const qint64 nameLength = le16(record + 28);
        const qint64 extraLength = le16(record + 30);
        const qint64 length = kRecordSize + nameLength + extraLength + le16(record + 32);
        if (length > bytes.size() - at) {
            fits = false;
            break;
        }
        ZipDirectoryRecord entry;
        entry.flags = le16(record + 8);
        entry.method = le16(record + 10);
        entry.modifiedTime = le16(record + 12);
        entry.crc = le32(record + 16);
        entry.compressedSize = le32(record + 20);
        entry.uncompressedSize = le32(record + 24);
        entry.externalAttributes = le32(record + 38);
        entry.localHeaderOffset = le32(record + 42);
        entry.rawName = bytes.mid(at + kRecordSize, nameLength);
        entry.extraField = bytes.mid(at + kRecordSize + nameLength, extraLength);
        applyZip64Extra(entry);
        directory.records.push_back(std::move(entry));
        at += length;
    }
    directory.status = fits && directory.records.size() == count ? ZipDirectory::Status::Sound
                                                                 : ZipDirectory::Status::Disagrees;
    return directory;
}

} // namespace Korvane
