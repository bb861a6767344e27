#include "TestSupport.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <QtEndian>

namespace TestSupport {

namespace {

constexpr char kEnvelopeUri[] = "http://schemas.xmlsoap.org/soap/envelope/";

// DIME header: version 1 in the top five bits of the first byte, then the flags.
constexpr quint8 kDimeVersion = 0x08;
constexpr quint8 kMessageBegin = 0x04;
constexpr quint8 kMessageEnd = 0x02;
constexpr quint8 kChunked = 0x01;
constexpr quint8 kTypeMedia = 0x10;
constexpr quint8 kTypeUri = 0x20;

QByteArray padded(const QByteArray& bytes)
{
    QByteArray out = bytes;
    while (out.size() % 4)
        out.append('\0');
    return out;
}

qsizetype paddedSize(qsizetype size) { return (size + 3) / 4 * 4; }

} // namespace

QByteArray fixture(const QString& relativePath)
{
    QFile file(QStringLiteral(FIXTURE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relativePath));
    return file.readAll().trimmed();
}

QByteArray requestEnvelope(const QByteArray& bodyContent)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<SOAP-ENV:Envelope"
                      " xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
                      " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\""
                      " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                      " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                      " xmlns:sarvolt=\"http://tempuri.org/sarvolt.xsd\">"
                      "<SOAP-ENV:Body>")
        + bodyContent + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QString canonicalXml(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    QStringList lines;
    QString text;
    auto flushText = [&] {
        if (!text.isEmpty())
            lines << QStringLiteral("text ") + text;
        text.clear();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            flushText();
            QMap<QString, QString> attributes;
            for (const QXmlStreamAttribute& a : reader.attributes())
                attributes.insert(a.qualifiedName().toString(), a.value().toString());
            QString line = QStringLiteral("<") + reader.qualifiedName().toString();
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
                line += QStringLiteral(" %1=\"%2\"").arg(it.key(), it.value());
            lines << line;
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            flushText();
            lines << QStringLiteral("</") + reader.qualifiedName().toString();
        }
    }
    if (reader.hasError())
        lines << QStringLiteral("error ") + reader.errorString();
    return lines.join(QLatin1Char('\n'));
}

QByteArray dimeOption(quint16 type, const QByteArray& content)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint16>(type, out.data());
    qToBigEndian<quint16>(static_cast<quint16>(content.size()), out.data() + 2);
    return out + content;
}

QByteArray dimeMessage(const QList<DimeRecord>& records)
{
    QByteArray out;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const DimeRecord& r = records[i];
        QByteArray header(12, '\0');
        quint8 flags = kDimeVersion;
        if (i == 0)
            flags |= kMessageBegin;
        if (i == records.size() - 1)
            flags |= kMessageEnd;
        header[0] = static_cast<char>(flags);
        header[1] = static_cast<char>(r.type == kEnvelopeUri ? kTypeUri : kTypeMedia);
        qToBigEndian<quint16>(static_cast<quint16>(r.options.size()), header.data() + 2);
        qToBigEndian<quint16>(static_cast<quint16>(r.id.size()), header.data() + 4);
        qToBigEndian<quint16>(static_cast<quint16>(r.type.size()), header.data() + 6);
        qToBigEndian<quint32>(static_cast<quint32>(r.data.size()), header.data() + 8);
        out += header + padded(r.options) + padded(r.id) + padded(r.type) + padded(r.data);
    }
    return out;
}

QList<DimeRecord> dimeRecords(const QByteArray& message)
{
    QList<DimeRecord> records;
    bool continuing = false;
    qsizetype pos = 0;
    while (pos + 12 <= message.size()) {
        const char* h = message.constData() + pos;
        const quint8 flags = static_cast<quint8>(h[0]);
        const qsizetype optionsSize = qFromBigEndian<quint16>(h + 2);
        const qsizetype idSize = qFromBigEndian<quint16>(h + 4);
        const qsizetype typeSize = qFromBigEndian<quint16>(h + 6);
        const qsizetype dataSize = qFromBigEndian<quint32>(h + 8);
        qsizetype at = pos + 12;
        auto take = [&](qsizetype size) {
            const QByteArray bytes = message.mid(at, size);
            at += paddedSize(size);
            return bytes;
        };
        DimeRecord part;
        part.options = take(optionsSize);
        part.id = take(idSize);
        part.type = take(typeSize);
        part.data = take(dataSize);
        if (at > message.size())
            return {};
        if (continuing)
            records.last().data += part.data;
        else
            records << part;
        continuing = flags & kChunked;
        pos = at;
        if (flags & kMessageEnd)
            break;
    }
    return records;
}

} // namespace TestSupport
