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
    if (!m_zip)
        return false;
    const zip_fileinfo info = fileInfo(entry.externalAttributes);
    const bool raw = entry.spoilCrc;
    const int method = entry.deflate && !raw ? Z_DEFLATED : 0;
    if (zipOpenNewFileInZip4_64(m_zip, entry.name.constData(), &info, nullptr, 0,
            entry.extraField.isEmpty() ? nullptr : entry.extraField.constData(), uInt(entry.extraField.size()),
            nullptr, method, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
            nullptr, 0, kMadeByUnix, entry.utf8Flag ? kUtf8NameFlag : 0, 0)
        != ZIP_OK)
        return false;
    if (!entry.data.isEmpty() && zipWriteInFileInZip(m_zip, entry.data.constData(), unsigned(entry.data.size())) != ZIP_OK)
        return false;
    if (!raw)
        return zipCloseFileInZip(m_zip) == ZIP_OK;
    const uLong goodCrc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size()));
    return zipCloseFileInZipRaw64(m_zip, ZPOS64_T(entry.data.size()), goodCrc ^ 0xFFFFFFFFu) == ZIP_OK;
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

} // namespace KitwranglerFixtures
