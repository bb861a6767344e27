#include "Kitwrangler/Sources/ZipEntryName.h"

#include "Kitwrangler/Sources/Cp437.h"
#include "Kitwrangler/Sources/TextChecks.h"

#include <QtEndian>

namespace Korvane {

namespace {

const int kTagSize = 2;
const int kLengthSize = 4;

} // namespace

ZipNameRecord ParseZipNameRecord(const QByteArray& extraField)
{
    const qint64 total = extraField.size();
    const auto* bytes = reinterpret_cast<const uchar*>(extraField.constData());
    qint64 position = 0;
    while (total - position >= kTagSize + kLengthSize) {
        const bool nameTag = bytes[position] == 0xD3 && bytes[position + 1] == 0xD7;
        const qint64 length = qFromBigEndian<qint32>(bytes + position + kTagSize);
        position += kTagSize + kLengthSize;
        if (length < 0 || length > total - kTagSize || total - position < length)
            break;
        const QByteArray data = extraField.mid(position, length);
        position += length;
        if (nameTag && HasUtf8Bom(data))
            return {true, QString::fromUtf8(data.constData() + 3, data.size() - 3)};
    }
    return {};
}

QString DecodeZipEntryName(const QByteArray& rawName, const QByteArray& extraField)
{
    const ZipNameRecord record = ParseZipNameRecord(extraField);
    QString name;
    if (record.found && !record.text.isEmpty())
        name = record.text;
    else if (record.found || IsValidUtf8(rawName))
        name = QString::fromUtf8(rawName);
    else
        name = DecodeCp437(rawName);
    return SanitizeFileName(name);
}

} // namespace Korvane
