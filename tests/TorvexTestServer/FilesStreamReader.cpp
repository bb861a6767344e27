#include "tests/TorvexTestServer/FilesStreamReader.h"

#include <QtEndian>

namespace TorvexTestServer {

namespace {

// Cursor over one header; every read checks that the field lies inside the header.
class HeaderCursor
{
public:
    explicit HeaderCursor(const QByteArray &bytes) : m_bytes(bytes) {}

    bool take(qint64 count, const char **out)
    {
        if (count < 0 || count > m_bytes.size() - m_offset)
            return false;
        *out = m_bytes.constData() + m_offset;
        m_offset += count;
        return true;
    }
    bool byte(quint8 *value)
    {
        const char *p = nullptr;
        if (!take(1, &p))
            return false;
        *value = quint8(*p);
        return true;
    }
    bool int64(qint64 *value)
    {
        const char *p = nullptr;
        if (!take(8, &p))
            return false;
        *value = qFromBigEndian<qint64>(p);
        return true;
    }
    // A typed field: an 8-byte length, then a big-endian integer of that many bytes.
    bool typed(qint64 *value)
    {
        qint64 width = 0;
        const char *p = nullptr;
        if (!int64(&width) || !take(width, &p))
            return false;
        switch (width) {
        case 8: *value = qFromBigEndian<qint64>(p); return true;
        case 4: *value = qFromBigEndian<quint32>(p); return true;
        case 2: *value = qFromBigEndian<quint16>(p); return true;
        case 1: *value = quint8(*p); return true;
        default: return false;
        }
    }
    bool atEnd() const { return m_offset == m_bytes.size(); }

private:
    const QByteArray &m_bytes;
    qint64 m_offset = 0;
};

} // namespace

FilesStreamReader::FilesStreamReader(FilesStreamConsumer &consumer) : m_consumer(consumer) {}

void FilesStreamReader::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
}

bool FilesStreamReader::write(const char *bytes, qint64 length)
{
    m_received += length;
    while (length > 0 && !hasError()) {
        if (m_phase == Phase::HeaderLength || m_phase == Phase::Header) {
            const qint64 wanted = (m_phase == Phase::HeaderLength ? 8 : m_headerLength) - m_pending.size();
            const qint64 step = qMin(wanted, length);
            m_pending.append(bytes, int(step));
            bytes += step;
            length -= step;
            if (m_pending.size() < (m_phase == Phase::HeaderLength ? 8 : m_headerLength))
                continue;
            if (m_phase == Phase::HeaderLength) {
                m_headerLength = qFromBigEndian<qint64>(m_pending.constData());
                m_pending.clear();
                if (m_headerLength < 2 || m_headerLength > maxHeaderLength)
                    fail(QStringLiteral("Bad header length %1").arg(m_headerLength));
                else
                    m_phase = Phase::Header;
            } else {
                const QByteArray header = m_pending;
                m_pending.clear();
                if (parseHeader(header))
                    startPayload();
            }
            continue;
        }
        const qint64 step = qMin(m_remaining, length);
        if (m_phase == Phase::Data)
            m_consumer.entryData(bytes, step);
        else
            m_consumer.companionData(bytes, step);
        bytes += step;
        length -= step;
        m_remaining -= step;
        if (m_remaining == 0) {
            if (m_phase == Phase::Data && m_current.companionSize > 0) {
                m_phase = Phase::Companion;
                m_remaining = m_current.companionSize;
            } else {
                m_consumer.endEntry();
                m_phase = Phase::HeaderLength;
            }
        }
    }
    return !hasError();
}

bool FilesStreamReader::parseHeader(const QByteArray &header)
{
    HeaderCursor cursor(header);
    quint8 count = 0;
    quint8 isFile = 0;
    StreamEntryHeader entry;
    if (!cursor.byte(&count) || !cursor.byte(&isFile) || isFile > 1) {
        fail(QStringLiteral("Bad entry kind"));
        return false;
    }
    entry.isFile = isFile == 1;
    entry.fieldCount = count;
    if (entry.isFile && (!cursor.int64(&entry.dataSize) || !cursor.int64(&entry.companionSize))) {
        fail(QStringLiteral("File header too short"));
        return false;
    }
    qint64 nameLength = 0;
    const char *name = nullptr;
    if (!cursor.int64(&nameLength) || !cursor.take(nameLength, &name)) {
        fail(QStringLiteral("Name runs past the header"));
        return false;
    }
    entry.name = QString::fromUtf8(name, int(nameLength));
    // Fields counted so far: the kind flag, then the name, plus the two sizes of a file.
    const int fixedFields = entry.isFile ? 4 : 2;
    for (int field = fixedFields; field < count; ++field) {
        qint64 value = 0;
        if (!cursor.typed(&value)) {
            fail(QStringLiteral("Bad typed field in the header of %1").arg(entry.name));
            return false;
        }
        if (field == fixedFields) {
            if (entry.isFile)
                entry.permissions = quint32(value);
            else
                entry.companionSize = value;
        }
    }
    if (!cursor.atEnd()) {
        fail(QStringLiteral("Header of %1 is longer than its fields").arg(entry.name));
        return false;
    }
    if (entry.dataSize < 0 || entry.companionSize < 0) {
        fail(QStringLiteral("Negative size in the header of %1").arg(entry.name));
        return false;
    }
    m_current = entry;
    return true;
}

void FilesStreamReader::startPayload()
{
    m_consumer.beginEntry(m_current);
    if (m_current.dataSize > 0) {
        m_phase = Phase::Data;
        m_remaining = m_current.dataSize;
    } else if (m_current.companionSize > 0) {
        m_phase = Phase::Companion;
        m_remaining = m_current.companionSize;
    } else {
        m_consumer.endEntry();
        m_phase = Phase::HeaderLength;
    }
}

bool FilesStreamReader::finish()
{
    if (!hasError() && (m_phase != Phase::HeaderLength || !m_pending.isEmpty()))
        fail(QStringLiteral("Stream ends inside an entry"));
    return !hasError();
}

} // namespace TorvexTestServer
