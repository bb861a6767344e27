#pragma once

// Helpers of the stream tests: buffers from and to Qt byte arrays, reading a stream to its end.
#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GInStream.h"

#include <QByteArray>

inline GBuffer bufferOf(const QByteArray& bytes)
{
    return GBuffer(bytes.constData(), static_cast<int>(bytes.size()));
}

inline QByteArray bytesOf(const GBuffer& buffer)
{
    return QByteArray(buffer.constData(), buffer.length());
}

// Reads `count` bytes (or to the end) and answers them.
inline QByteArray readBytes(GInStream& stream, int count)
{
    GBuffer out;
    const int got = stream.read(out, count);
    return got > 0 ? bytesOf(out) : QByteArray();
}

// Everything the stream still delivers, read `step` bytes at a time.
inline QByteArray readAll(GInStream& stream, int step = 4096)
{
    QByteArray all;
    GBuffer out;
    while (stream.read(out, step) > 0)
        all += bytesOf(out);
    return all;
}
