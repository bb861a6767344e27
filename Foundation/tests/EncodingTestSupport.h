#pragma once

// Shared set-up and helpers of the encoding and string tests.
#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GCharCode.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Builds what framework start builds for the encodings: the platform encoding factory, the Unicode
// glyph tables and the shared encodings; takes them down again at scope end.
class EncodingsStarted
{
public:
    EncodingsStarted()
    {
        GPlatformEncodingFactory::setInstance(new PWinPlatformEncodingFactory);
        GUnicodeEncoding::buildTables();
        GSharedEncodings::create();
    }
    ~EncodingsStarted()
    {
        GSharedEncodings::release();
        GPlatformEncodingFactory::setInstance(nullptr);
    }
    EncodingsStarted(const EncodingsStarted&) = delete;
    EncodingsStarted& operator=(const EncodingsStarted&) = delete;
};

inline GBuffer bytesOf(std::initializer_list<int> bytes)
{
    GBuffer buffer;
    for (int b : bytes)
        buffer.appendByte(static_cast<char>(b));
    return buffer;
}

inline GBuffer unitsOf(std::initializer_list<int> units)
{
    GBuffer buffer;
    for (int u : units)
        buffer.appendUnit16(static_cast<std::uint16_t>(u));
    return buffer;
}

inline GBuffer unitsOf(const QString& text)
{
    GBuffer buffer;
    for (QChar c : text)
        buffer.appendUnit16(c.unicode());
    return buffer;
}

// Hex text of a buffer's bytes, for readable failure messages.
inline QByteArray hex(const GBuffer& buffer)
{
    return QByteArray(buffer.constData(), buffer.length()).toHex(' ');
}

// Hex text of a UTF-16 buffer's units.
inline QByteArray hexUnits(const GBuffer& buffer)
{
    QByteArray text;
    const auto* units = reinterpret_cast<const char16_t*>(buffer.constData());
    for (int i = 0; i < buffer.length() / 2; ++i)
        text += (i ? " " : "") + QByteArray::number(units[i], 16).rightJustified(4, '0');
    return text;
}

inline GBuffer nameOf(const char* text)
{
    return GBuffer(text, static_cast<int>(qstrlen(text)));
}

inline QByteArray textOf(const GBuffer& buffer)
{
    return QByteArray(buffer.constData(), buffer.length());
}
