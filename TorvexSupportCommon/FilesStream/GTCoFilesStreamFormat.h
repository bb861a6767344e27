#pragma once

#include <QByteArray>
#include <QtGlobal>

// The byte format shared by the packer and the unpacker: entries of big-endian fields, one per file
// or folder, with no stream header and no terminator.
namespace GTCoFilesStreamFormat {

// Both ends keep a window of about this size and reserve a little more so it does not reallocate.
constexpr qint64 WindowStep = 0x500000;
constexpr qint64 WindowReserve = 0x580000;

// Header length = name length + these (count, is-file and the fixed fields of each kind).
constexpr qint64 FolderHeaderBase = 26;
constexpr qint64 FileHeaderBase = 38;
constexpr quint8 FolderFieldCount = 3;
constexpr quint8 FileFieldCount = 5;

// A peer may not make the unpacker buffer without limit: longer headers end the stream as malformed.
constexpr qint64 MaxHeaderLength = 64 * 1024;

// Qt's QFile::Permission bits for group and other write: never granted by a received stream.
constexpr quint32 PeerForbiddenPermissions = 0x0020 | 0x0002;

inline void appendInt64(QByteArray& out, qint64 value)
{
    char bytes[8];
    for (int i = 7; i >= 0; --i) {
        bytes[i] = char(quint64(value) & 0xFF);
        value = qint64(quint64(value) >> 8);
    }
    out.append(bytes, 8);
}

inline void appendUInt32(QByteArray& out, quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

inline qint64 readInt64(const char* data)
{
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | quint8(data[i]);
    return qint64(value);
}

} // namespace GTCoFilesStreamFormat
