#include "Kitwrangler/Zip/ZipExtraField.h"

#include <QtEndian>

namespace Korvane {

namespace {

const qsizetype kStandardHeader = 4;
const qsizetype kNameRecordHeader = 6;

} // namespace

void WalkZipExtraField(const QByteArray& extraField, const std::function<bool(const ZipExtraRecord&)>& visit)
{
    const char* const bytes = extraField.constData();
    const qsizetype total = extraField.size();
    qsizetype at = 0;
    while (total - at >= kStandardHeader) {
        ZipExtraRecord record;
        qint64 length = 0;
        qsizetype header = kStandardHeader;
        if (bytes[at] == '\xD3' && bytes[at + 1] == '\xD7') {
            if (total - at < kNameRecordHeader)
                return;
            record.nameRecordLayout = true;
            header = kNameRecordHeader;
            length = qFromBigEndian<qint32>(bytes + at + 2);
        } else {
            record.tag = qFromLittleEndian<quint16>(bytes + at);
            length = qFromLittleEndian<quint16>(bytes + at + 2);
        }
        at += header;
        if (length < 0 || length > total - at)
            return;
        record.data = QByteArrayView(bytes + at, qsizetype(length));
        at += qsizetype(length);
        if (!visit(record))
            return;
    }
}

QByteArrayView FindZipExtraRecord(const QByteArray& extraField, quint16 tag)
{
    QByteArrayView found;
    WalkZipExtraField(extraField, [&found, tag](const ZipExtraRecord& record) {
        if (record.nameRecordLayout || record.tag != tag)
            return true;
        found = record.data;
        return false;
    });
    return found;
}

} // namespace Korvane
