#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace KitwranglerFixtures {

namespace {

const uLong kMadeByUnix = (3u << 8) | 20u;
const uLong kUtf8NameFlag = 1u << 11;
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
    // A damaged entry is written raw: its bytes, sizes and CRC as given here.
    const bool raw = entry.damage != Damage::None;
    const int method = entry.damage == Damage::Crc || (!raw && !entry.deflate) ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip4_64(m_zip, entry.name.constData(), &info, nullptr, 0,
            entry.extraField.isEmpty() ? nullptr : entry.extraField.constData(), uInt(entry.extraField.size()),
            nullptr, method, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
            nullptr, 0, kMadeByUnix, entry.utf8Flag ? kUtf8NameFlag : 0, 0)
        != ZIP_OK)
        return false;
    const QByteArray half = entry.data.left(entry.data.size() / 2);
    QByteArray stored = entry.data;
    if (entry.damage == Damage::EndsEarly)
        stored = rawDeflate(half);
    else if (entry.damage == Damage::Longer)
        stored = rawDeflate(entry.data);
    if (!stored.isEmpty() && zipWriteInFileInZip(m_zip, stored.constData(), unsigned(stored.size())) != ZIP_OK)
        return false;
    if (!raw)
        return zipCloseFileInZip(m_zip) == ZIP_OK;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size()));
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

} // namespace KitwranglerFixtures
