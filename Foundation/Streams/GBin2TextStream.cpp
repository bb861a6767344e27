#include "Foundation/Streams/GBin2TextStream.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"

#include <QSysInfo>

#include <cstring>

namespace {

constexpr int SkipChunkUnits = 20;
constexpr int TextChunkUnits = 256;
constexpr bool HostIsLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// ASCII text converted into the encoding.
GBuffer inEncoding(const char* ascii, GEncoding* encoding)
{
    GBuffer converted;
    encoding->convertFrom(GBuffer(ascii), GASCIIEncoding::instance(), converted);
    return converted;
}

GEncoding* defaultEncoding()
{
    if (GEncoding* platform = GPlatformEncoding::defaultEncoding())
        return platform;
    return GWinAnsiEncoding::instance();
}

// The platform line end (Part of the byte-string utilities' settings) as ASCII bytes.
GBuffer platformLineEnd()
{
    GBuffer lineEnd("\n");
    GStringUtils::normalizeLineEnds(lineEnd);
    return lineEnd;
}

} // namespace

GBin2TextStream::GBin2TextStream(GBufferedInStream* source, GEncoding* encoding)
    : m_source(source), m_encoding(nullptr), m_swap(false), m_wide(false), m_unitSize(1)
{
    setEncoding(encoding);
}

void GBin2TextStream::takeByteOrderMark()
{
    GBuffer mark;
    const int got = m_source->read(mark, 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(mark.constData());
    if (got == 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        m_encoding = GUnicodeEncoding::instance();
        m_swap = !HostIsLittleEndian;
        m_wide = true;
        m_unitSize = 2;
    } else if (got == 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        m_encoding = GUnicodeEncoding::instance();
        m_swap = HostIsLittleEndian;
        m_wide = true;
        m_unitSize = 2;
    } else if (got > 0) {
        m_source->unread(got);
    }
}

void GBin2TextStream::setEncoding(GEncoding* encoding)
{
    m_swap = false;
    if (encoding) {
        m_encoding = encoding;
        m_unitSize = inEncoding("A", encoding).length() == 2 ? 2 : 1;
        m_wide = m_unitSize == 2;
        if (m_wide)
            takeByteOrderMark();
    } else {
        m_encoding = defaultEncoding();
        m_unitSize = 1;
        m_wide = false;
        takeByteOrderMark();
    }
    buildDelimiters();
}

void GBin2TextStream::changeEncoding(GEncoding* encoding)
{
    if (encoding != m_encoding)
        setEncoding(encoding);
}

void GBin2TextStream::buildDelimiters()
{
    m_whitespace = inEncoding(" \t\n\r", m_encoding);
    m_blanks = inEncoding(" \t", m_encoding);
    m_lineEnds = inEncoding("\n\r", m_encoding);
    m_quote = inEncoding("\"", m_encoding);
    m_carriageReturn = inEncoding("\r", m_encoding);
    m_lineFeed = inEncoding("\n", m_encoding);
}

int GBin2TextStream::readUnits(int units)
{
    const int got = m_source->read(m_readBuffer, units * m_unitSize);
    if (got < 1) {
        m_readBuffer.resize(0);
        return got;
    }
    if (m_wide) {
        if (got % 2)
            m_readBuffer.resize(got - 1);
        if (m_swap)
            GStringUtils::swapUnicodeUnits(m_readBuffer);
    }
    return got;
}

unsigned GBin2TextStream::unitAt(int index) const
{
    if (!m_wide)
        return static_cast<unsigned char>(m_readBuffer.constData()[index]);
    std::uint16_t unit;
    std::memcpy(&unit, m_readBuffer.constData() + 2 * index, 2);
    return unit;
}

int GBin2TextStream::findUnit(const GBuffer& set, int from, bool inSet) const
{
    if (m_wide) {
        const int setCount = set.length() / 2;
        std::uint16_t units[8];
        const int n = setCount < 8 ? setCount : 8;
        std::memcpy(units, set.constData(), static_cast<std::size_t>(n) * 2);
        return inSet ? m_readBuffer.indexOfAnyUnit(units, n, from) : m_readBuffer.indexOfNotAnyUnit(units, n, from);
    }
    bool member[256] = {};
    for (int i = 0; i < set.length(); ++i)
        member[static_cast<unsigned char>(set.constData()[i])] = true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_readBuffer.constData());
    for (int i = from; i < m_readBuffer.length(); ++i) {
        if (member[bytes[i]] == inSet)
            return i;
    }
    return -1;
}

int GBin2TextStream::skipWhileIn(const GBuffer& set)
{
    int skipped = 0;
    for (;;) {
        const int got = readUnits(SkipChunkUnits);
        if (got < 1)
            return skipped;
        const int found = findUnit(set, 0, false);
        if (found >= 0) {
            m_source->unread(got - found * m_unitSize);
            return skipped + found;
        }
        skipped += m_readBuffer.length() / m_unitSize;
    }
}

int GBin2TextStream::skipBlanks(bool includeLineEnds)
{
    return skipWhileIn(includeLineEnds ? m_whitespace : m_blanks);
}

bool GBin2TextStream::readUntilAnyOf(const GBuffer& set, GString& out)
{
    GBuffer collected;
    bool anything = false;
    for (;;) {
        const int got = readUnits(TextChunkUnits);
        if (got < 1)
            break;
        anything = true;
        const int found = findUnit(set, 0, true);
        if (found >= 0) {
            collected.append(m_readBuffer.constData(), found * m_unitSize);
            m_source->unread(got - found * m_unitSize);
            break;
        }
        collected += m_readBuffer;
    }
    if (GStringUtils::isDecodable(collected, m_encoding))
        out.assign(collected, m_encoding);
    else
        out.clear();
    return anything;
}

bool GBin2TextStream::readWord(GString& out)
{
    skipBlanks(true);
    return readUntilAnyOf(m_whitespace, out);
}

bool GBin2TextStream::readLine(GString& out)
{
    const bool anything = readUntilAnyOf(m_lineEnds, out);
    const int got = readUnits(1);
    if (got < 1)
        return anything;
    const unsigned first = m_readBuffer.isEmpty() ? 0 : unitAt(0);
    if (first == '\n')
        return true;
    if (first == '\r') {
        const int next = readUnits(1);
        if (next >= 1 && (m_readBuffer.isEmpty() || unitAt(0) != '\n'))
            m_source->unread(next);
        return true;
    }
    // Not a line end: the text was cut at an odd last byte.
    m_source->unread(got);
    return anything;
}

void GBin2TextStream::skipLine()
{
    GString rest;
    readLine(rest);
}

bool GBin2TextStream::readQuoted(GString& out)
{
    out.clear();
    const int first = readUnits(1);
    if (first < 1)
        return false;
    if (m_readBuffer.isEmpty() || unitAt(0) != '"') {
        m_source->unread(first);
        return false;
    }
    m_quoted.resize(0);
    auto put = [this](unsigned unit) {
        if (m_wide)
            m_quoted.appendUnit16(static_cast<std::uint16_t>(unit));
        else
            m_quoted.appendByte(static_cast<char>(unit));
    };
    bool escaped = false;
    bool closed = false;
    for (;;) {
        const int got = readUnits(TextChunkUnits);
        if (got < 1)
            break;
        const int units = m_readBuffer.length() / m_unitSize;
        int i = 0;
        for (; i < units && !closed; ++i) {
            const unsigned unit = unitAt(i);
            if (escaped) {
                escaped = false;
                if (unit == '"' || unit == '\'' || unit == '\\') {
                    put(unit);
                } else if (unit == 'n') {
                    const GBuffer lineEnd = platformLineEnd();
                    for (int k = 0; k < lineEnd.length(); ++k)
                        put(static_cast<unsigned char>(lineEnd.constData()[k]));
                } else if (unit == 't') {
                    put('\t');
                } else {
                    put('\\');
                    put(unit);
                }
            } else if (unit == '\\') {
                escaped = true;
            } else if (unit == '"') {
                closed = true;
            } else {
                put(unit);
            }
        }
        if (closed) {
            m_source->unread(got - i * m_unitSize);
            break;
        }
    }
    if (escaped)
        put('\\');
    out.assign(m_quoted, m_encoding);
    return closed;
}

GInStream* GBin2TextStream::clone()
{
    return nullptr;
}

int GBin2TextStream::read(GBuffer& out, int count)
{
    return m_source->read(out, count);
}

int GBin2TextStream::rewind()
{
    return 0;
}

int GBin2TextStream::unread(int count)
{
    return m_source->unread(count);
}

void GBin2TextStream::mark()
{
    m_source->mark();
}

int GBin2TextStream::resetToMark()
{
    return m_source->resetToMark();
}
