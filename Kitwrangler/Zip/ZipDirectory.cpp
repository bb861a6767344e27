#include "Kitwrangler/Zip/ZipDirectory.h"

#include "Kitwrangler/Zip/ZipExtraField.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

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
const qint64 kLocalHeaderFixedPart = 30;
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

// The values of the zip64 extra field, in its order, for the fields that hold 0xFFFFFFFF.
void applyZip64Extra(ZipDirectoryRecord& record)
{
    const QByteArrayView zip64 = FindZipExtraRecord(record.extraField, kZip64ExtraTag);
    const char* value = zip64.data();
    const char* const end = value + zip64.size();
    for (quint64* field : {&record.uncompressedSize, &record.compressedSize, &record.localHeaderOffset}) {
        if (*field != kMax32)
            continue;
        if (end - value < 8)
            return;
        *field = le64(value);
        value += 8;
    }
}

// The first two records (by index) whose data overlap, or none: an entry's local header and data take
// at least the header's fixed part and the compressed size from its offset, so an entry that starts
// within that room of another shares bytes with it (as the entries of a zip bomb share one
// compressed kernel).
std::optional<std::pair<size_t, size_t>> firstOverlap(const std::vector<ZipDirectoryRecord>& records)
{
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&records](size_t a, size_t b) {
        return records[a].localHeaderOffset < records[b].localHeaderOffset
            || (records[a].localHeaderOffset == records[b].localHeaderOffset && a < b);
    });
    for (size_t i = 1; i < order.size(); ++i) {
        const ZipDirectoryRecord& before = records[order[i - 1]];
        const quint64 room = records[order[i]].localHeaderOffset - before.localHeaderOffset;
        if (room < quint64(kLocalHeaderFixedPart) || room - quint64(kLocalHeaderFixedPart) < before.compressedSize)
            return std::make_pair(std::min(order[i - 1], order[i]), std::max(order[i - 1], order[i]));
    }
    return std::nullopt;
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
    qint64 zip64Shift = -1; // the zip64 record's shift, when there is one

    const QByteArray locator
        = endAt >= kZip64LocatorSize ? readAt(file, endAt - kZip64LocatorSize, kZip64LocatorSize) : QByteArray();
    if (!locator.isEmpty() && le32(locator.constData()) == kZip64LocatorSignature) {
        if (le32(locator.constData() + 4) != 0 || le32(locator.constData() + 16) > 1)
            return directory; // on another disk
        if (endAt < kZip64LocatorSize + kZip64EndSize) {
            directory.status = ZipDirectory::Status::Disagrees;
            return directory;
        }
        // The locator's offset counts from the archive's own start: bytes in front of it (a
        // self-extracting stub) shift it as they shift every other offset. The record then lies right
        // before the locator, and the shift is the one the directory must show too.
        const qint64 latestRecordAt = endAt - kZip64LocatorSize - kZip64EndSize;
        const quint64 declaredAt = le64(locator.constData() + 8);
        QByteArray record;
        qint64 recordAt = -1;
        for (const quint64 candidate : {declaredAt, quint64(latestRecordAt)}) {
            if (candidate > quint64(latestRecordAt) || candidate < declaredAt)
                continue;
            record = readAt(file, qint64(candidate), kZip64EndSize);
            if (!record.isEmpty() && le32(record.constData()) == kZip64EndSignature) {
                recordAt = qint64(candidate);
                break;
            }
        }
        if (recordAt < 0) {
            directory.status = ZipDirectory::Status::Disagrees;
            return directory;
        }
        zip64Shift = recordAt - qint64(declaredAt);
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
        directoryEnd = recordAt;
    }
    if (disk != 0 || directoryDisk != 0 || offset > quint64(directoryEnd) || size > quint64(directoryEnd) - offset)
        return directory;
    if (countOnDisk != count) {
        directory.status = ZipDirectory::Status::Disagrees;
        return directory;
    }
    directory.shift = directoryEnd - qint64(offset + size);
    if (zip64Shift >= 0 && zip64Shift != directory.shift) {
        directory.status = ZipDirectory::Status::Disagrees;
        return directory;
    }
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
    if (!fits || directory.records.size() != count) {
        directory.status = ZipDirectory::Status::Disagrees;
        return directory;
    }
    directory.status = ZipDirectory::Status::Sound;
    if (const auto overlap = firstOverlap(directory.records)) {
        directory.status = ZipDirectory::Status::Overlapping;
        directory.overlapping = *overlap;
    }
    return directory;
}

} // namespace Korvane
