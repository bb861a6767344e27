#include "Kitwrangler/Zip/ZipEntryReader.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>

namespace Korvane {

namespace {

const quint32 kLocalHeaderSignature = 0x04034b50;
const qint64 kLocalHeaderSize = 30;
const quint16 kStored = 0;
const quint16 kDeflated = 8;
const quint16 kAes = 99;
const quint16 kEncryptedFlag = 0x0001;
const quint16 kDataDescriptorFlag = 0x0008;
const quint16 kStrongEncryptionFlag = 0x0040;
const qint64 kEncryptionHeaderSize = 12;
// Large pieces: few calls per entry, and the pieces of a large file go to the disk as they come.
const qint64 kChunk = 256 * 1024;

// The methods other zip tools write, by their usual names.
const struct
{
    quint16 method;
    const char* name;
} kMethodNames[] = {
    {1, "Shrink"},
    {2, "Reduce"},
    {3, "Reduce"},
    {4, "Reduce"},
    {5, "Reduce"},
    {6, "Implode"},
    {9, "Deflate64"},
    {12, "BZip2"},
    {14, "LZMA"},
    {93, "Zstandard"},
    {95, "XZ"},
    {96, "JPEG"},
    {97, "WavPack"},
    {98, "PPMd"},
};

} // namespace

ZipEntryReader::Storage ZipEntryReader::StorageOf(const ZipDirectoryRecord& record, bool passwordGiven)
{
    if (record.method == kAes)
        return Storage::Aes;
    if (record.flags & kStrongEncryptionFlag)
        return Storage::StrongEncryption;
    if (record.method != kStored && record.method != kDeflated)
        return Storage::OtherMethod;
    if ((record.flags & kEncryptedFlag) && !passwordGiven)
        return Storage::NeedsPassword;
    return Storage::Readable;
}

QString ZipEntryReader::MethodName(quint16 method)
{
    for (const auto& known : kMethodNames) {
        if (known.method == method)
            return QString::fromLatin1(known.name);
    }
    return QString();
}

ZipEntryReader::ZipEntryReader() = default;

ZipEntryReader::~ZipEntryReader()
{
    if (m_streamReady)
        inflateEnd(&m_stream);
}

bool ZipEntryReader::Open(
    QFileDevice& archive, const ZipDirectory& directory, const ZipDirectoryRecord& record, const QByteArray& password)
{
    m_record = nullptr;
    m_archive = &archive;
    if (StorageOf(record, !password.isEmpty()) != Storage::Readable)
        return false;
    // Every entry lies before the directory.
    const qint64 headerRoom = directory.start - directory.shift;
    if (record.localHeaderOffset > quint64(headerRoom) || headerRoom - qint64(record.localHeaderOffset) < kLocalHeaderSize)
        return false;
    const qint64 headerAt = directory.shift + qint64(record.localHeaderOffset);
    char header[kLocalHeaderSize];
    if (!archive.seek(headerAt) || archive.read(header, kLocalHeaderSize) != kLocalHeaderSize
        || qFromLittleEndian<quint32>(header) != kLocalHeaderSignature
        || qFromLittleEndian<quint16>(header + 8) != record.method)
        return false;
    const qint64 dataAt = headerAt + kLocalHeaderSize + qFromLittleEndian<quint16>(header + 26)
        + qFromLittleEndian<quint16>(header + 28);
    if (dataAt > directory.start || record.compressedSize > quint64(directory.start - dataAt) || !archive.seek(dataAt))
        return false;
    m_dataLeft = qint64(record.compressedSize);
    m_encrypted = (record.flags & kEncryptedFlag) != 0;
    if (m_encrypted) {
        if (m_dataLeft < kEncryptionHeaderSize)
            return false;
        m_keys = {305419896u, 591751049u, 878082192u};
        for (const char c : password)
            updateKeys(quint8(c));
        char encryptionHeader[kEncryptionHeaderSize];
        if (archive.read(encryptionHeader, kEncryptionHeaderSize) != kEncryptionHeaderSize)
            return false;
        decrypt(encryptionHeader, kEncryptionHeaderSize);
        // The header's last byte repeats the CRC's high byte (the time's, with a data descriptor).
        const quint8 check = (record.flags & kDataDescriptorFlag) ? quint8(record.modifiedTime >> 8) : quint8(record.crc >> 24);
        if (quint8(encryptionHeader[kEncryptionHeaderSize - 1]) != check)
            return false;
        m_dataLeft -= kEncryptionHeaderSize;
    }
    if (record.method == kDeflated) {
        const int ready = m_streamReady ? inflateReset(&m_stream) : inflateInit2(&m_stream, -MAX_WBITS);
        if (ready != Z_OK)
            return false;
        m_streamReady = true;
    }
    if (!m_input) {
        m_input = std::make_unique<char[]>(size_t(kChunk));
        m_output = std::make_unique<char[]>(size_t(kChunk));
    }
    m_record = &record;
    return true;
}

ZipEntryReader::Result ZipEntryReader::ReadOpened(const Take& take, qint64& inflated)
{
    const ZipDirectoryRecord& record = *m_record;
    m_record = nullptr;
    const qint64 declared = DeclaredSize(record);
    uLong crc = crc32_z(0, nullptr, 0);
    inflated = 0;
    // The directory's size bounds what an entry may give: more is a lie (a zip bomb).
    const auto hand = [&](const char* bytes, qint64 size) {
        if (size > declared - inflated)
            return Result::BeyondDeclared;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), z_size_t(size));
        inflated += size;
        return take(bytes, size) ? Result::Whole : Result::TakeFailed;
    };
    const auto readInput = [this]() {
        const qint64 piece = std::min(m_dataLeft, kChunk);
        if (m_archive->read(m_input.get(), piece) != piece)
            return qint64(-1);
        m_dataLeft -= piece;
        if (m_encrypted)
            decrypt(m_input.get(), piece);
        return piece;
    };

    if (record.method == kStored) {
        while (m_dataLeft > 0) {
            const qint64 piece = readInput();
            if (piece < 0)
                return Result::ReadFailed;
            const Result handed = hand(m_input.get(), piece);
            if (handed != Result::Whole)
                return handed;
        }
    } else {
        m_stream.avail_in = 0;
        for (;;) {
            if (m_stream.avail_in == 0 && m_dataLeft > 0) {
                const qint64 piece = readInput();
                if (piece < 0)
                    return Result::ReadFailed;
                m_stream.next_in = reinterpret_cast<Bytef*>(m_input.get());
                m_stream.avail_in = uInt(piece);
            }
            m_stream.next_out = reinterpret_cast<Bytef*>(m_output.get());
            m_stream.avail_out = uInt(kChunk);
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return Result::Damaged;
            const qint64 produced = kChunk - qint64(m_stream.avail_out);
            if (produced > 0) {
                const Result handed = hand(m_output.get(), produced);
                if (handed != Result::Whole)
                    return handed;
            }
            // A stream that stops before its end block is read as far as it goes, as when it ends.
            if (status == Z_STREAM_END || (produced == 0 && m_stream.avail_in == 0 && m_dataLeft == 0))
                break;
        }
    }
    if (inflated < declared)
        return Result::ShortOfDeclared;
    return crc == record.crc ? Result::Whole : Result::CrcMismatch;
}

void ZipEntryReader::updateKeys(quint8 plain)
{
    const z_crc_t* table = get_crc_table();
    m_keys.k0 = quint32(table[(m_keys.k0 ^ plain) & 0xFF] ^ (m_keys.k0 >> 8));
    m_keys.k1 = (m_keys.k1 + (m_keys.k0 & 0xFF)) * 134775813u + 1u;
    m_keys.k2 = quint32(table[(m_keys.k2 ^ (m_keys.k1 >> 24)) & 0xFF] ^ (m_keys.k2 >> 8));
}

void ZipEntryReader::decrypt(char* bytes, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        const quint32 temp = (m_keys.k2 & 0xFFFF) | 2;
        const quint8 plain = quint8(bytes[i]) ^ quint8((temp * (temp ^ 1)) >> 8);
        bytes[i] = char(plain);
        updateKeys(plain);
    }
}

} // namespace Korvane
