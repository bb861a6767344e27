#pragma once

#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamer.h"
#include "TorvexSupportCommon/FilesStream/GTCoFilesStreamFormat.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// Builds files-stream entries field by field, so tests can write streams the packer never would.
struct StreamEntry
{
    QByteArray name;
    bool isFile = true;
    QByteArray data;
    QByteArray companion;
    quint8 fieldCount = 0; // 0: what the packer writes
    quint32 permissions = 0x6644;
    // Extra typed fields after the regular ones, as (width, value).
    QList<QPair<qint64, qint64>> extraFields;

    QByteArray bytes() const
    {
        using namespace GTCoFilesStreamFormat;
        QByteArray header;
        if (isFile) {
            header.append(char(fieldCount ? fieldCount : FileFieldCount));
            header.append(char(1));
            appendInt64(header, data.size());
            appendInt64(header, companion.size());
            appendInt64(header, name.size());
            header.append(name);
            if (fieldCount == 0 || fieldCount > 4) {
                appendInt64(header, 4);
                appendUInt32(header, permissions);
            }
        } else {
            header.append(char(fieldCount ? fieldCount : FolderFieldCount));
            header.append(char(0));
            appendInt64(header, name.size());
            header.append(name);
            if (fieldCount == 0 || fieldCount > 2) {
                appendInt64(header, 8);
                appendInt64(header, companion.size());
            }
        }
        for (const auto& field : extraFields) {
            appendInt64(header, field.first);
            QByteArray value;
            appendInt64(value, field.second);
            header.append(value.right(int(field.first)));
        }
        QByteArray out;
        appendInt64(out, header.size());
        out.append(header);
        if (isFile)
            out.append(data);
        out.append(companion);
        return out;
    }
};

inline StreamEntry fileEntry(const QByteArray& name, const QByteArray& data, const QByteArray& companion = {})
{
    StreamEntry entry;
    entry.name = name;
    entry.data = data;
    entry.companion = companion;
    return entry;
}

inline StreamEntry folderEntry(const QByteArray& name, const QByteArray& companion = {})
{
    StreamEntry entry;
    entry.name = name;
    entry.isFile = false;
    entry.companion = companion;
    return entry;
}

// The whole stream of a path, pulled in pieces of the given size.
inline QByteArray packAll(GTCoFilesStreamer& packer, int piece = 64 * 1024)
{
    QByteArray stream;
    QByteArray buffer(piece, Qt::Uninitialized);
    for (;;) {
        const qint64 count = packer.read(buffer.data(), piece);
        stream.append(buffer.constData(), count);
        if (count < piece)
            return stream;
    }
}

inline QByteArray packAll(const QString& path, int piece = 64 * 1024)
{
    GTCoFilesStreamer packer(path);
    return packAll(packer, piece);
}

inline void unpackInPieces(GTCoFilesUnstreamer& unpacker, const QByteArray& stream, qint64 piece)
{
    for (qint64 offset = 0; offset < stream.size(); offset += piece)
        unpacker.write(stream.constData() + offset, std::min(piece, qint64(stream.size()) - offset));
    unpacker.finish();
}

// Relative path -> contents ("<dir>" for a folder) of everything under a folder.
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> entries;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isDir()) {
            entries.insert(base.relativeFilePath(path), "<dir>");
        } else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entries.insert(base.relativeFilePath(path), file.readAll());
        }
    }
    return entries;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The entries of a stream the packer wrote (fixed field counts), decoded independently of the unpacker.
struct DecodedEntry
{
    QString name;
    bool isFile = false;
    qint64 dataSize = 0;
    qint64 companionSize = 0;
    qint64 typedValue = 0; // permissions of a file, companion size of a folder
};

inline QList<DecodedEntry> decodeEntries(const QByteArray& stream)
{
    using GTCoFilesStreamFormat::readInt64;
    QList<DecodedEntry> entries;
    qint64 offset = 0;
    while (offset + 8 <= stream.size()) {
        const char* at = stream.constData() + offset;
        DecodedEntry entry;
        const qint64 headerLength = readInt64(at);
        entry.isFile = at[9] != 0;
        const char* fields = at + 10;
        if (entry.isFile) {
            entry.dataSize = readInt64(fields);
            entry.companionSize = readInt64(fields + 8);
            fields += 16;
        }
        const qint64 nameLength = readInt64(fields);
        entry.name = QString::fromUtf8(fields + 8, int(nameLength));
        const char* typed = fields + 8 + nameLength;
        const qint64 width = readInt64(typed);
        quint64 value = 0;
        for (qint64 i = 0; i < width; ++i)
            value = (value << 8) | quint8(typed[8 + i]);
        entry.typedValue = qint64(value);
        if (!entry.isFile)
            entry.companionSize = entry.typedValue;
        offset += 8 + headerLength + entry.dataSize + entry.companionSize;
        entries.append(entry);
    }
    return entries;
}
