#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QFile>
#include <QtEndian>

#include <utility>

#include <zlib.h>

namespace KitwranglerFixtures {

namespace {

const uLong kMadeByUnix = (3u << 8) | 20u;
const uLong kUtf8NameFlag = 1u << 11;
const uLong kEncryptedFlag = 1u;
const quint32 kDosFolder = 0x10;

zip_fileinfo fileInfo(quint32 externalAttributes)
{
    zip_fileinfo info = {};
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    info.external_fa = externalAttributes;
    return info;
}

// The raw deflate stream of data, as a zip entry holds it.
QByteArray rawDeflate(const QByteArray& data)
{
    z_stream stream = {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

// The traditional zip encryption of bytes, its 12-byte header in front (the last byte the CRC's high
// byte), as zip tools write it. (minizip's own writes a header other readers refuse on 64-bit systems.)
QByteArray traditionalEncryption(const QByteArray& bytes, const QByteArray& password, quint32 crc)
{
    const z_crc_t* table = get_crc_table();
    quint32 keys[3] = {305419896u, 591751049u, 878082192u};
    const auto update = [&keys, table](quint8 plain) {
        keys[0] = quint32(table[(keys[0] ^ plain) & 0xFF] ^ (keys[0] >> 8));
        keys[1] = (keys[1] + (keys[0] & 0xFF)) * 134775813u + 1u;
        keys[2] = quint32(table[(keys[2] ^ (keys[1] >> 24)) & 0xFF] ^ (keys[2] >> 8));
    };
    for (const char c : password)
        update(quint8(c));
    QByteArray plain(10, 'h');
    plain.append(char(crc >> 16)).append(char(crc >> 24)).append(bytes);
    QByteArray encrypted(plain.size(), '\0');
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint32 temp = (keys[2] & 0xFFFF) | 2;
        encrypted[i] = char(quint8(plain.at(i)) ^ quint8((temp * (temp ^ 1)) >> 8));
        update(quint8(plain.at(i)));
    }
    return encrypted;
}

} // namespace

ZipEntryBlueprint ZipEntryBlueprint::file(const QByteArray& name, const QByteArray& data)
{
    ZipEntryBlueprint entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

ZipEntryBlueprint ZipEntryBlueprint::folder(const QByteArray& name)
{
    ZipEntryBlueprint entry;
    entry.name = name;
    entry.deflate = false;
    entry.externalAttributes = (040755u << 16) | kDosFolder;
    return entry;
}

ZipEntryBlueprint ZipEntryBlueprint::symlink(const QByteArray& name, const QByteArray& linkTarget)
{
    ZipEntryBlueprint entry;
    entry.name = name;
    entry.data = linkTarget;
    entry.deflate = false;
    entry.externalAttributes = 0120777u << 16;
    return entry;
}

ZipEntryBlueprint& ZipEntryBlueprint::withUnixMode(quint32 mode)
{
    externalAttributes = (mode << 16) | (externalAttributes & 0xFFFFu);
    return *this;
}

QByteArray NameRecord(const QByteArray& data)
{
    return NameRecordDeclaring(qint32(data.size()), data);
}

QByteArray NameRecordDeclaring(qint32 declaredLength, const QByteArray& data)
{
    QByteArray record("\xD3\xD7", 2);
    char lengthBytes[4];
    qToBigEndian<qint32>(declaredLength, lengthBytes);
    record.append(lengthBytes, 4);
    record.append(data);
    return record;
}

QByteArray Utf8NameRecord(const QString& name)
{
    return NameRecord(QByteArray("\xEF\xBB\xBF") + name.toUtf8());
}

ZipWriter::~ZipWriter()
{
    close();
}

bool ZipWriter::open(const QString& path)
{
    close();
    m_zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    return m_zip != nullptr;
}

bool ZipWriter::add(const ZipEntryBlueprint& entry)
{
    using Damage = ZipEntryBlueprint::Damage;
    if (!m_zip)
        return false;
    const zip_fileinfo info = fileInfo(entry.externalAttributes);
    // A damaged or encrypted entry is written raw: its bytes, sizes and CRC as given here.
    const bool encrypted = !entry.password.isEmpty();
    const bool raw = entry.damage != Damage::None || encrypted;
    const bool deflated = entry.damage == Damage::None ? entry.deflate : entry.damage != Damage::Crc;
    const uLong flags = (entry.utf8Flag ? kUtf8NameFlag : 0) | (encrypted ? kEncryptedFlag : 0);
    if (zipOpenNewFileInZip4_64(m_zip, entry.name.constData(), &info, nullptr, 0,
            entry.extraField.isEmpty() ? nullptr : entry.extraField.constData(), uInt(entry.extraField.size()),
            nullptr, deflated ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
            Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, flags, 0)
        != ZIP_OK)
        return false;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size()));
    const QByteArray half = entry.data.left(entry.data.size() / 2);
    QByteArray stored = entry.data;
    if (entry.damage == Damage::EndsEarly)
        stored = rawDeflate(half);
    else if (entry.damage == Damage::Longer || (encrypted && deflated))
        stored = rawDeflate(entry.data);
    if (encrypted)
        stored = traditionalEncryption(stored, entry.password, quint32(crc));
    if (!stored.isEmpty() && zipWriteInFileInZip(m_zip, stored.constData(), unsigned(stored.size())) != ZIP_OK)
        return false;
    if (!raw)
        return zipCloseFileInZip(m_zip) == ZIP_OK;
    if (entry.damage == Damage::Crc)
        crc ^= 0xFFFFFFFFu;
    const qsizetype declared = entry.damage == Damage::Longer ? half.size() : entry.data.size();
    return zipCloseFileInZipRaw64(m_zip, ZPOS64_T(declared), crc) == ZIP_OK;
}

bool ZipWriter::beginFile(const QByteArray& name, quint32 unixMode)
{
    if (!m_zip)
        return false;
    const zip_fileinfo info = fileInfo(unixMode << 16);
    return zipOpenNewFileInZip4_64(m_zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
               Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0, 0)
        == ZIP_OK;
}

bool ZipWriter::write(const char* data, qint64 size)
{
    return m_zip && zipWriteInFileInZip(m_zip, data, unsigned(size)) == ZIP_OK;
}

bool ZipWriter::endFile()
{
    return m_zip && zipCloseFileInZip(m_zip) == ZIP_OK;
}

bool ZipWriter::close()
{
    if (!m_zip)
        return true;
    const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
    m_zip = nullptr;
    return closed;
}

bool WriteZip(const QString& path, const QVector<ZipEntryBlueprint>& entries)
{
    ZipWriter writer;
    if (!writer.open(path))
        return false;
    for (const ZipEntryBlueprint& entry : entries) {
        if (!writer.add(entry))
            return false;
    }
    return writer.close();
}

namespace {

const int kEndRecordSize = 22;
const quint32 kEndSignature = 0x06054b50;
const quint32 kDirectorySignature = 0x02014b50;

void putLe16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    putLe16(bytes, 0, value);
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    putLe32(bytes, 0, value);
    return bytes;
}

QByteArray le64(quint64 value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

quint16 le16At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

QByteArray DeclaringEntryCount(const QByteArray& zip, quint64 count, bool zip64)
{
    const qsizetype end = zip.size() - kEndRecordSize;
    if (end < 0 || le32At(zip, end) != kEndSignature)
        return QByteArray();
    QByteArray result = zip;
    if (!zip64) {
        putLe16(result, end + 8, quint16(count));
        putLe16(result, end + 10, quint16(count));
        return result;
    }
    const quint32 directorySize = le32At(zip, end + 12);
    const quint32 directoryOffset = le32At(zip, end + 16);
    QByteArray record = le32(0x06064b50) + le64(44) + le16(45) + le16(45) + le32(0) + le32(0) + le64(count)
        + le64(count) + le64(directorySize) + le64(directoryOffset);
    const QByteArray locator = le32(0x07064b50) + le32(0) + le64(quint64(end)) + le32(1);
    QByteArray endRecord = zip.mid(end);
    putLe16(endRecord, 8, 0xffff);
    putLe16(endRecord, 10, 0xffff);
    result.truncate(end);
    return result + record + locator + endRecord;
}

QByteArray DeclaringDirectorySize(const QByteArray& zip, quint32 size)
{
    const qsizetype end = zip.size() - kEndRecordSize;
    if (end < 0 || le32At(zip, end) != kEndSignature)
        return QByteArray();
    QByteArray result = zip;
    putLe32(result, end + 12, size);
    return result;
}

QByteArray DeclaringEntrySize(const QByteArray& zip, const QByteArray& name, quint32 size)
{
    const qsizetype end = zip.size() - kEndRecordSize;
    if (end < 0 || le32At(zip, end) != kEndSignature)
        return QByteArray();
    QByteArray result = zip;
    qsizetype at = le32At(zip, end + 16);
    for (int i = 0; i < le16At(zip, end + 10) && at + 46 <= end; ++i) {
        if (le32At(zip, at) != kDirectorySignature)
            return QByteArray();
        const quint16 nameLength = le16At(zip, at + 28);
        const qsizetype next = at + 46 + nameLength + le16At(zip, at + 30) + le16At(zip, at + 32);
        if (zip.mid(at + 46, nameLength) == name) {
            putLe32(result, at + 24, size);
            putLe32(result, le32At(zip, at + 42) + 22, size);
            return result;
        }
        at = next;
    }
    return QByteArray();
}

bool WriteZip64(const QString& path, const QVector<ZipEntryBlueprint>& entries, Zip64Form form)
{
    const quint32 unknown = 0xFFFFFFFFu;
    const quint16 version = 45; // zip64
    const quint16 dosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
    const bool descriptors = form == Zip64Form::DataDescriptors;
    QByteArray archive;
    QByteArray directory;
    for (const ZipEntryBlueprint& entry : entries) {
        const QByteArray data = entry.deflate ? rawDeflate(entry.data) : entry.data;
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        const quint64 offset = quint64(archive.size());
        const quint16 flags = quint16((entry.utf8Flag ? kUtf8NameFlag : 0) | (descriptors ? 0x0008 : 0));
        const quint16 method = entry.deflate ? Z_DEFLATED : 0;
        const QByteArray common = le16(flags) + le16(method) + le16(0) + le16(dosDate);

        QByteArray localExtra;
        QByteArray local = le32(0x04034b50) + le16(version) + common;
        if (form == Zip64Form::Directory) {
            local += le32(crc) + le32(quint32(data.size())) + le32(quint32(entry.data.size()));
        } else {
            local += le32(descriptors ? 0 : crc) + le32(unknown) + le32(unknown);
            localExtra = le16(0x0001) + le16(16) + (descriptors ? le64(0) + le64(0)
                                                                : le64(quint64(entry.data.size())) + le64(quint64(data.size())));
        }
        archive += local + le16(quint16(entry.name.size())) + le16(quint16(localExtra.size())) + entry.name + localExtra
            + data;
        if (descriptors)
            archive += le32(0x08074b50) + le32(crc) + le64(quint64(data.size())) + le64(quint64(entry.data.size()));

        // The zip64 extra field holds, in this order, the values whose fields are 0xFFFFFFFF.
        QByteArray zip64;
        quint32 compressedField = quint32(data.size());
        quint32 uncompressedField = quint32(entry.data.size());
        quint32 offsetField = quint32(offset);
        if (form != Zip64Form::LocalHeaders) {
            uncompressedField = unknown;
            zip64 += le64(quint64(entry.data.size()));
            if (descriptors) {
                compressedField = unknown;
                zip64 += le64(quint64(data.size()));
            }
            offsetField = unknown;
            zip64 += le64(offset);
        }
        const QByteArray zip64Record
            = zip64.isEmpty() ? QByteArray() : le16(0x0001) + le16(quint16(zip64.size())) + zip64;
        const QByteArray extra
            = entry.extraFieldAfterZip64 ? zip64Record + entry.extraField : entry.extraField + zip64Record;
        directory += le32(0x02014b50) + le16(quint16(kMadeByUnix)) + le16(version) + common + le32(crc)
            + le32(compressedField) + le32(uncompressedField) + le16(quint16(entry.name.size()))
            + le16(quint16(extra.size())) + le16(0) + le16(0) + le16(0) + le32(entry.externalAttributes)
            + le32(offsetField) + entry.name + extra;
    }
    const quint64 directoryOffset = quint64(archive.size());
    const quint64 count = quint64(entries.size());
    archive += directory;
    if (form == Zip64Form::LocalHeaders) {
        archive += le32(kEndSignature) + le16(0) + le16(0) + le16(quint16(count)) + le16(quint16(count))
            + le32(quint32(directory.size())) + le32(quint32(directoryOffset)) + le16(0);
    } else {
        const quint64 recordOffset = quint64(archive.size());
        archive += le32(0x06064b50) + le64(44) + le16(quint16(kMadeByUnix)) + le16(version) + le32(0) + le32(0)
            + le64(count) + le64(count) + le64(quint64(directory.size())) + le64(directoryOffset);
        archive += le32(0x07064b50) + le32(0) + le64(recordOffset) + le32(1);
        archive += le32(kEndSignature) + le16(0) + le16(0) + le16(0xFFFF) + le16(0xFFFF) + le32(unknown) + le32(unknown)
            + le16(0);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(archive) == archive.size();
}


RawZipEntry RawEntryOf(const ZipEntryBlueprint& entry)
{
    RawZipEntry raw;
    raw.name = entry.name;
    raw.size = quint64(entry.data.size());
    raw.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
    raw.method = entry.deflate ? Z_DEFLATED : 0;
    raw.versionNeeded = entry.deflate ? 20 : 10;
    raw.data = entry.deflate ? rawDeflate(entry.data) : entry.data;
    if (!entry.password.isEmpty()) {
        raw.data = traditionalEncryption(raw.data, entry.password, raw.crc);
        raw.flags |= quint16(kEncryptedFlag);
    }
    if (entry.utf8Flag)
        raw.flags |= quint16(kUtf8NameFlag);
    raw.externalAttributes = entry.externalAttributes;
    raw.localExtra = entry.extraField;
    raw.centralExtra = entry.extraField;
    return raw;
}

QVector<RawZipEntry> RawEntriesOf(const QVector<ZipEntryBlueprint>& entries)
{
    QVector<RawZipEntry> raw;
    for (const ZipEntryBlueprint& entry : entries)
        raw.append(RawEntryOf(entry));
    return raw;
}

namespace {

const quint16 kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

// The fields a local header and a directory record share, from the version needed to the name's length.
QByteArray sharedFields(const RawZipEntry& entry, bool local)
{
    const bool streamed = local && entry.dataDescriptor;
    return le16(entry.versionNeeded) + le16(entry.flags) + le16(entry.method) + le16(0) + le16(kDosDate)
        + le32(streamed ? 0 : entry.crc) + le32(streamed ? 0 : quint32(entry.data.size())) + le32(quint32(entry.size))
        + le16(quint16(entry.name.size()));
}

QByteArray localHeader(const RawZipEntry& entry)
{
    return le32(0x04034b50) + sharedFields(entry, true) + le16(quint16(entry.localExtra.size())) + entry.name
        + entry.localExtra;
}

QByteArray directoryRecord(const RawZipEntry& entry, quint32 offset)
{
    return le32(kDirectorySignature) + le16(entry.madeBy) + sharedFields(entry, false)
        + le16(quint16(entry.centralExtra.size())) + le16(0) + le16(0) + le16(0) + le32(entry.externalAttributes)
        + le32(offset) + entry.name + entry.centralExtra;
}

QByteArray endRecord(quint64 count, qint64 directorySize, qint64 directoryOffset)
{
    return le32(kEndSignature) + le16(0) + le16(0) + le16(quint16(count)) + le16(quint16(count))
        + le32(quint32(directorySize)) + le32(quint32(directoryOffset)) + le16(0);
}

} // namespace

QByteArray RawZipBytes(const QVector<RawZipEntry>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const RawZipEntry& entry : entries) {
        const quint32 offset = quint32(archive.size());
        archive += localHeader(entry) + entry.data;
        if (entry.dataDescriptor)
            archive += le32(0x08074b50) + le32(entry.crc) + le32(quint32(entry.data.size()))
                + le32(quint32(entry.size));
        directory += directoryRecord(entry, offset);
    }
    return archive + directory + endRecord(quint64(entries.size()), directory.size(), archive.size());
}

bool WriteRawZip(const QString& path, const QVector<RawZipEntry>& entries)
{
    const QByteArray bytes = RawZipBytes(entries);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray TimesRecord()
{
    return le16(0x5455) + le16(5) + QByteArray(1, '\x03') + le32(1600000000);
}

QByteArray OwnerRecord()
{
    return le16(0x7875) + le16(11) + QByteArray("\x01\x04", 2) + le32(1000) + QByteArray(1, '\x04') + le32(1000);
}

QByteArray UnicodePathRecord(const QByteArray& rawName, const QByteArray& utf8)
{
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(rawName.constData()), uInt(rawName.size())));
    return le16(0x7075) + le16(quint16(5 + utf8.size())) + QByteArray(1, '\x01') + le32(crc) + utf8;
}

QVector<RawZipEntry> AsBsdtarWritesThem(const QVector<ZipEntryBlueprint>& entries)
{
    // Its records: times (modification, access, change) and owner, alike in both headers.
    const QByteArray extra = le16(0x5455) + le16(13) + QByteArray(1, '\x07') + le32(1600000000) + le32(1600000000)
        + le32(1600000000) + OwnerRecord();
    QVector<RawZipEntry> raw;
    for (const ZipEntryBlueprint& entry : entries) {
        RawZipEntry written = RawEntryOf(entry);
        written.name = "./" + entry.name;
        written.versionNeeded = 20;
        written.madeBy = (3 << 8) | 20;
        written.externalAttributes &= ~kDosFolder;
        written.localExtra = extra;
        written.centralExtra = extra;
        written.dataDescriptor = written.method == Z_DEFLATED;
        if (written.dataDescriptor)
            written.flags |= 0x0008;
        raw.append(written);
    }
    return raw;
}

QVector<RawZipEntry> AsInfoZipWritesThem(const QVector<ZipEntryBlueprint>& entries)
{
    // Its records: times (local: modification and access; directory: modification) and owner.
    const QByteArray localTimes = le16(0x5455) + le16(9) + QByteArray(1, '\x03') + le32(1600000000) + le32(1600000000);
    QVector<RawZipEntry> raw;
    for (const ZipEntryBlueprint& entry : entries) {
        RawZipEntry written = RawEntryOf(entry);
        written.madeBy = (3 << 8) | 30;
        written.localExtra = localTimes + OwnerRecord() + entry.extraField;
        written.centralExtra = TimesRecord() + OwnerRecord() + entry.extraField;
        raw.append(written);
    }
    return raw;
}

RawZipEntry Bzip2Entry(const QByteArray& name)
{
    // Info-ZIP's `zip -Z bzip2` of "hello bzip2 " 50 times.
    RawZipEntry entry = AsInfoZipWritesThem({ZipEntryBlueprint::file(name, QByteArray())}).first();
    entry.method = 12;
    entry.versionNeeded = 46;
    entry.data = QByteArray::fromHex("425a6836314159265359bd5c876d0000959980400010001264c01020004052a8d193d4"
                                     "20061c45da2f916916d1748b11711611622c45f8bb9229c28485eae43b68");
    entry.size = 600;
    entry.crc = 0x648c4135;
    return entry;
}

RawZipEntry AesEntry(const QByteArray& name, const QByteArray& plain)
{
    // As 7-Zip writes AES-256 (AE-2: no CRC): method 99, its record 0x9901 naming the real method
    // (deflate); the data a salt, a password check, the encrypted bytes and an authentication code.
    RawZipEntry entry;
    entry.name = name;
    entry.method = 99;
    entry.versionNeeded = 51;
    entry.flags = 0x0001;
    entry.madeBy = 63;
    entry.size = quint64(plain.size());
    entry.crc = 0;
    const QByteArray aes = le16(0x9901) + le16(7) + le16(2) + QByteArray("AE", 2) + QByteArray(1, '\x03') + le16(8);
    entry.localExtra = aes;
    entry.centralExtra = aes;
    QByteArray encrypted = rawDeflate(plain);
    for (qsizetype i = 0; i < encrypted.size(); ++i)
        encrypted[i] = char(encrypted.at(i) ^ char(0x5A + i));
    entry.data = QByteArray(16, '\x11') + QByteArray(2, '\x22') + encrypted + QByteArray(10, '\x33');
    entry.externalAttributes = 0x20; // the MS-DOS archive attribute
    return entry;
}

QByteArray OverlappingEntries(const QVector<RawZipEntry>& before, const QByteArray& namePrefix, int count,
    const QByteArray& kernel)
{
    // Entry i's deflated data opens with a stored block that quotes entry i+1's local header, then
    // runs on through i+1's data: every entry ends in the one deflated kernel.
    QVector<RawZipEntry> entries(count);
    QByteArray tail = rawDeflate(kernel); // entry i's data, from entry count-1 down
    QByteArray plain = kernel;            // what it inflates to
    for (int i = count - 1; i >= 0; --i) {
        RawZipEntry& entry = entries[i];
        entry.name = namePrefix + QByteArray::number(i);
        entry.method = Z_DEFLATED;
        entry.externalAttributes = 0100644u << 16;
        entry.data = tail;
        entry.size = quint64(plain.size());
        entry.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(plain.constData()), uInt(plain.size())));
        if (i > 0) {
            const QByteArray header = localHeader(entry);
            const QByteArray quote = QByteArray(1, '\0') + le16(quint16(header.size())) + le16(quint16(~header.size()));
            tail = quote + header + tail;
            plain = header + plain;
        }
    }
    QByteArray archive;
    QByteArray directory;
    for (const RawZipEntry& entry : before) {
        directory += directoryRecord(entry, quint32(archive.size()));
        archive += localHeader(entry) + entry.data;
    }
    // The entries' data all lie in entry 0's.
    qint64 offset = archive.size();
    archive += localHeader(entries.first()) + entries.first().data;
    for (const RawZipEntry& entry : std::as_const(entries)) {
        directory += directoryRecord(entry, quint32(offset));
        offset += localHeader(entry).size() + 5;
    }
    return archive + directory + endRecord(quint64(before.size() + count), directory.size(), archive.size());
}

} // namespace KitwranglerFixtures
