#include "tests/TorvexTestServer/FilesStreamSource.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace TorvexTestServer {

void GeneratedFile::fill(qint64 offset, char *bytes, qint64 length) const
{
    for (qint64 i = 0; i < length; ++i) {
        const quint64 position = quint64(offset + i);
        bytes[i] = char((position * 2654435761u + seed + (position >> 12)) >> 3);
    }
}

QByteArray GeneratedFile::sha256() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 offset = 0; offset < size; offset += piece.size()) {
        const qint64 length = qMin<qint64>(piece.size(), size - offset);
        fill(offset, piece.data(), length);
        hash.addData(QByteArrayView(piece.constData(), length));
    }
    return hash.result().toHex();
}

FilesStreamSource::FilesStreamSource(const QString &path)
{
    const QFileInfo info(QDir::cleanPath(path));
    if (!info.exists())
        return;
    collect(info.absoluteFilePath(), info.fileName(), true);
    m_valid = true;
    for (const Item &item : std::as_const(m_items))
        m_total += 8 + header(item).size() + item.size + item.companionSize;
}

FilesStreamSource::FilesStreamSource(const GeneratedFile &file) : m_generated(file)
{
    Item item;
    item.name = file.name;
    item.isFile = true;
    item.size = file.size;
    item.permissions = 0x6644;
    m_items << item;
    m_valid = true;
    m_total = 8 + header(item).size() + item.size;
}

void FilesStreamSource::collect(const QString &path, const QString &name, bool top)
{
    const QFileInfo info(path);
    const QString companion = info.dir().filePath(QStringLiteral("._") + info.fileName());
    if (!top && info.fileName().startsWith(QLatin1String("._"))
        && info.dir().exists(info.fileName().mid(2)))
        return;
    Item item;
    item.name = name;
    item.path = path;
    item.isFile = info.isFile();
    item.size = item.isFile ? info.size() : 0;
    item.permissions = quint32(info.permissions());
    if (QFileInfo(companion).isFile()) {
        item.companionPath = companion;
        item.companionSize = QFileInfo(companion).size();
    }
    m_items << item;
    if (item.isFile)
        return;
    const QStringList children = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                          | QDir::NoDotAndDotDot,
                                                      QDir::Name);
    for (const QString &child : children)
        collect(QDir(path).filePath(child), name + QLatin1Char('/') + child, false);
}

QByteArray FilesStreamSource::header(const Item &item)
{
    QByteArray fields;
    QDataStream out(&fields, QIODevice::WriteOnly);
    const QByteArray name = item.name.toUtf8();
    out << quint8(item.isFile ? 5 : 3) << quint8(item.isFile ? 1 : 0);
    if (item.isFile)
        out << qint64(item.size) << qint64(item.companionSize);
    out << qint64(name.size());
    out.writeRawData(name.constData(), name.size());
    if (item.isFile)
        out << qint64(4) << quint32(item.permissions);
    else
        out << qint64(8) << qint64(item.companionSize);
    return fields;
}

bool FilesStreamSource::nextPiece()
{
    m_file.close();
    m_offset = 0;
    if (m_phase == Phase::Header && m_items[m_index].isFile && m_items[m_index].size > 0) {
        m_phase = Phase::Data;
    } else if ((m_phase == Phase::Header || m_phase == Phase::Data) && m_items[m_index].companionSize > 0) {
        m_phase = Phase::Companion;
    } else if (m_index + 1 < m_items.size()) {
        ++m_index;
        m_phase = Phase::Header;
        const QByteArray fields = header(m_items[m_index]);
        QDataStream out(&m_header, QIODevice::WriteOnly);
        m_header.clear();
        out << qint64(fields.size());
        m_header.append(fields);
        return true;
    } else {
        m_phase = Phase::Done;
        return true;
    }
    const Item &item = m_items[m_index];
    const QString path = m_phase == Phase::Data ? item.path : item.companionPath;
    if (path.isEmpty())
        return true; // the generated file
    m_file.setFileName(path);
    return m_file.open(QIODevice::ReadOnly);
}

qint64 FilesStreamSource::read(char *bytes, qint64 length)
{
    if (!m_valid)
        return -1;
    if (m_index < 0 && !nextPiece())
        return -1;
    qint64 copied = 0;
    while (copied < length && m_phase != Phase::Done) {
        const Item &item = m_items[m_index];
        const qint64 pieceSize = m_phase == Phase::Header ? m_header.size()
                                 : m_phase == Phase::Data ? item.size
                                                          : item.companionSize;
        const qint64 step = qMin(length - copied, pieceSize - m_offset);
        if (m_phase == Phase::Header) {
            std::memcpy(bytes + copied, m_header.constData() + m_offset, size_t(step));
        } else if (m_file.isOpen()) {
            if (m_file.read(bytes + copied, step) != step)
                return -1;
        } else {
            m_generated.fill(m_offset, bytes + copied, step);
        }
        copied += step;
        m_offset += step;
        if (m_offset == pieceSize && !nextPiece())
            return -1;
    }
    return copied;
}

} // namespace TorvexTestServer
