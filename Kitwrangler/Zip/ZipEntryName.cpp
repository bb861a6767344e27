#include "Kitwrangler/Zip/ZipEntryName.h"

#include "Kitwrangler/Zip/Cp437.h"
#include "Kitwrangler/Zip/TextChecks.h"
#include "Kitwrangler/Zip/ZipExtraField.h"

#include <QtEndian>

#include <zlib.h>

namespace Korvane {

namespace {

const qsizetype kBomSize = 3;
const quint8 kUnicodePathVersion = 1;
const qsizetype kUnicodePathHeader = 5; // the version and the raw name's CRC

} // namespace

ZipNameRecord ParseZipNameRecord(const QByteArray& extraField)
{
    ZipNameRecord found;
    WalkZipExtraField(extraField, [&found](const ZipExtraRecord& record) {
        if (!record.nameRecordLayout || !HasUtf8Bom(record.data.toByteArray()))
            return true;
        found = {true, QString::fromUtf8(record.data.sliced(kBomSize))};
        return false;
    });
    return found;
}

QString ParseZipUnicodePath(const QByteArray& rawName, const QByteArray& extraField)
{
    const QByteArrayView data = FindZipExtraRecord(extraField, kUnicodePathExtraTag);
    if (data.size() <= kUnicodePathHeader || quint8(data.at(0)) != kUnicodePathVersion)
        return QString();
    const quint32 crc
        = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(rawName.constData()), z_size_t(rawName.size())));
    const QByteArray name = data.sliced(kUnicodePathHeader).toByteArray();
    if (qFromLittleEndian<quint32>(data.data() + 1) != crc || !IsValidUtf8(name))
        return QString();
    return QString::fromUtf8(name);
}

QString DecodeZipEntryName(const QByteArray& rawName, const QByteArray& extraField)
{
    const ZipNameRecord record = ParseZipNameRecord(extraField);
    QString name;
    if (record.found && !record.text.isEmpty())
        name = record.text;
    else if (record.found)
        name = QString::fromUtf8(rawName);
    else if (const QString unicodePath = ParseZipUnicodePath(rawName, extraField); !unicodePath.isNull())
        name = unicodePath;
    else if (IsValidUtf8(rawName))
        name = QString::fromUtf8(rawName);
    else
        name = DecodeCp437(rawName);
    return SanitizeFileName(name);
}

} // namespace Korvane
