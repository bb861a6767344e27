/*
 * Cuts words, lines and quoted strings out of a byte source, in units of one or two bytes.
 * setEncoding settles the encoding, unit width, byte order and delimiter sets, so the constructor
 * runs it before any text is read. The text methods then pull chunks through readUnits into one
 * read buffer, search them with findUnit and hand unused bytes back to the source with unread.
 * 8-bit text whose end the source already holds takes a shorter path through collectInSource. The
 * next readUnits call overwrites the read buffer, so text found there must be taken first.
 */
#include "Foundation/Streams/GBin2TextStream.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GString.h"
#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"

#include <QSysInfo>

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Chunk sizes count units, not bytes: 256 units are 512 bytes of 16-bit text. Whatever lies behind
// the end found is put back, so the source must be able to step back over that much.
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

// Never null as long as the WinAnsi instance exists: that encoding stands in when the platform
// names none.
GEncoding* defaultEncoding()
{
    if (GEncoding* platform = GPlatformEncoding::defaultEncoding())
        return platform;
    return GWinAnsiEncoding::instance();
}

// The first of two bytes (the line ends, the blanks) in one pass.
int findEitherByte(const char* bytes, int length, char first, char second)
{
    // With SSE2, 16 bytes are compared at once and the mask gets one bit per byte, lowest bit
    // first: hits at bytes 3 and 5 give binary 101000, whose 3 trailing zeros are the offset of
    // the first hit. The loop stops when fewer than 16 bytes remain, so no load reads past the
    // end; the plain loop below finishes the tail.
    int i = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi8(first);
    const __m128i b = _mm_set1_epi8(second);
    for (; length - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, a), _mm_cmpeq_epi8(chunk, b)));
        if (hits)
            return i + __builtin_ctz(static_cast<unsigned>(hits));
    }
#endif
    for (; i < length; ++i) {
        if (bytes[i] == first || bytes[i] == second)
            return i;
    }
    return -1;
}

// The platform line end (a setting of the byte-string utilities) as ASCII bytes.
GBuffer platformLineEnd()
{
    GBuffer lineEnd("\n");
    GStringUtils::normalizeLineEnds(lineEnd);
    return lineEnd;
}

} // namespace

// The zeroed membership table matches the empty m_byteSet, so findByte's cache is consistent from
// the start. Construction may already read from the source, as setEncoding can look for a
// byte-order mark.
GBin2TextStream::GBin2TextStream(GBufferedInStream* source, GEncoding* encoding)
    : m_inByteSet(), m_source(source), m_encoding(nullptr), m_checksText(false), m_swap(false), m_wide(false),
      m_unitSize(1)
{
    setEncoding(encoding);
}

// A mark is consumed and replaces even a 16-bit encoding that was asked for; without one the bytes
// go back. Units are swapped only when the mark's byte order differs from the host's: FE FF on a
// little-endian host sets m_swap, FF FE does not.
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
        // The width is measured by converting one letter: two bytes mean 16-bit units, anything
        // else is read byte by byte. A given 8-bit encoding is taken as it is, with no search for
        // a mark.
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
    // These two steps follow takeByteOrderMark because it may have changed m_encoding; delimiters
    // built earlier could have the wrong width.
    m_checksText = GStringUtils::checksDecodability(m_encoding);
    buildDelimiters();
}

void GBin2TextStream::changeEncoding(GEncoding* encoding)
{
    // Setting the same encoding again would clear m_swap and look for a mark in the middle of the
    // text, so it is left alone.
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
    // The answer stays the source's byte count even when an odd last byte is cut off. Callers
    // compute what to unread from it: 7 bytes of 16-bit text leave 3 units in the buffer, and
    // after using 2 of them 7 - 4 = 3 bytes go back, the odd one included.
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
    // memcpy reads the unit without requiring the buffer to be aligned for 16-bit access.
    // readUnits has already swapped it where needed, so it compares directly with character
    // constants.
    std::uint16_t unit;
    std::memcpy(&unit, m_readBuffer.constData() + 2 * index, 2);
    return unit;
}

int GBin2TextStream::findUnit(const GBuffer& set, int from, bool inSet)
{
    if (m_wide) {
        // At most eight units of a 16-bit set take part in the search; the sets built by
        // buildDelimiters hold four at most.
        const int setCount = set.length() / 2;
        std::uint16_t units[8];
        const int n = setCount < 8 ? setCount : 8;
        if (n > 0) // an empty set may have no storage, which memcpy must not see
            std::memcpy(units, set.constData(), static_cast<std::size_t>(n) * 2);
        return inSet ? m_readBuffer.indexOfAnyUnit(units, n, from) : m_readBuffer.indexOfNotAnyUnit(units, n, from);
    }
    const int found = findByte(set, m_readBuffer.constData() + from, m_readBuffer.length() - from, inSet);
    return found < 0 ? -1 : from + found;
}

int GBin2TextStream::findByte(const GBuffer& set, const char* bytes, int length, bool inSet)
{
    if (inSet && set.length() == 2)
        return findEitherByte(bytes, length, set.constData()[0], set.constData()[1]);
    if (inSet && set.length() <= 4) {
        // A few delimiters: one vectorised scan each, each bounded by the earliest hit so far.
        int limit = length;
        // For " \t\n\r" over "ab\ncd ef" the blank is found at 5, the tab is then sought in the
        // first 5 bytes only, and the line feed at 2 lowers the limit again, so the answer is 2.
        // An empty set finds nothing.
        for (int i = 0; i < set.length() && limit > 0; ++i) {
            const void* hit = std::memchr(bytes, set.constData()[i], static_cast<std::size_t>(limit));
            if (hit)
                limit = static_cast<int>(static_cast<const char*>(hit) - bytes);
        }
        return limit < length ? limit : -1;
    }
    // The table is rebuilt only when the set changes, so repeated skips over the same set go
    // straight to the scan. Set bytes and text bytes are both indexed as unsigned, since a char
    // above 127 could be negative.
    if (set != m_byteSet) {
        std::fill(std::begin(m_inByteSet), std::end(m_inByteSet), false);
        for (int i = 0; i < set.length(); ++i)
            m_inByteSet[static_cast<unsigned char>(set.constData()[i])] = true;
        m_byteSet = set;
    }
    const auto* units = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < length; ++i) {
        if (m_inByteSet[units[i]] == inSet)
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
            // Puts back everything from the first unit outside the set: of 20 bytes with 3 blanks
            // in front, 17 return to the source and 3 count as skipped.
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

bool GBin2TextStream::collectInSource(const GBuffer& set, GString& out, bool takeLineEnd, bool& ended)
{
    const char* bytes = nullptr;
    // 16-bit text always goes the long way, since peeked bytes are neither swapped nor cut to
    // whole units.
    const int available = m_wide ? 0 : m_source->peek(bytes);
    if (available <= 0)
        return false;
    const int found = findByte(set, bytes, available, true);
    if (found < 0)
        return false;
    int consumed = found;
    if (takeLineEnd) {
        consumed = found + 1;
        if (bytes[found] == '\r') {
            // Whether a line feed follows is known only from the next bytes.
            if (consumed == available)
                return false;
            if (bytes[consumed] == '\n')
                ++consumed;
        }
    }
    // The text is taken before the skip because bytes points into the source's own buffer. For
    // "ab\r\ncd" the text is 2 bytes long and 4 are skipped.
    takeText(bytes, found, out);
    m_source->skip(consumed);
    ended = true;
    return true;
}

void GBin2TextStream::takeText(const char* bytes, int length, GString& out) const
{
    if (m_checksText) {
        GBuffer text;
        text.borrow(bytes, length, length);
        if (!GStringUtils::isDecodable(text, m_encoding)) {
            out.clear();
            return;
        }
    }
    out.assign(bytes, length, m_encoding);
}

bool GBin2TextStream::collectUntil(const GBuffer& set, GString& out, bool takeLineEnd, bool& ended)
{
    ended = false;
    if (collectInSource(set, out, takeLineEnd, ended))
        return true;
    m_collected.resize(0);
    bool anything = false;
    bool pendingCarriageReturn = false;
    // Length in bytes of a text that lies wholly in the read buffer; -1 means the text is in
    // m_collected. Zero is a valid length, the empty text before a delimiter.
    int collectedInChunk = -1;
    for (;;) {
        const int got = readUnits(TextChunkUnits);
        if (got < 1)
            break;
        anything = true;
        const int found = findUnit(set, 0, true);
        if (found < 0) {
            m_collected += m_readBuffer;
            continue;
        }
        ended = true;
        int consumed = found;
        if (takeLineEnd) {
            // The line end is taken from the chunk already read: LF, CR LF or a lone CR.
            const int units = m_readBuffer.length() / m_unitSize;
            const unsigned first = unitAt(found);
            consumed = found + 1;
            if (first == '\r') {
                if (consumed < units) {
                    if (unitAt(consumed) == '\n')
                        ++consumed;
                } else {
                    // The chunk ends with the carriage return. The next unit cannot be read here,
                    // as that would overwrite the text still in the read buffer; it is looked at
                    // after takeText.
                    pendingCarriageReturn = true;
                }
            }
        }
        if (m_collected.isEmpty()) {
            // The whole text lies in this chunk: taken from it without a further copy.
            collectedInChunk = found * m_unitSize;
        } else {
            m_collected.append(m_readBuffer.constData(), found * m_unitSize);
        }
        m_source->unread(got - consumed * m_unitSize);
        break;
    }
    if (collectedInChunk >= 0)
        takeText(m_readBuffer.constData(), collectedInChunk, out);
    else
        takeText(m_collected.constData(), m_collected.length(), out);
    if (pendingCarriageReturn) {
        const int next = readUnits(1);
        // Only a line feed belongs to the line end; any other unit goes back. An empty buffer here
        // means a single odd byte of 16-bit text was read, which goes back too.
        if (next >= 1 && (m_readBuffer.isEmpty() || unitAt(0) != '\n'))
            m_source->unread(next);
    }
    // Text that ends without a delimiter still counts, so a last line with no line end is
    // delivered; only a source already at its end gives false.
    return anything;
}

bool GBin2TextStream::readUntilAnyOf(const GBuffer& set, GString& out)
{
    bool ended;
    return collectUntil(set, out, false, ended);
}

bool GBin2TextStream::readWord(GString& out)
{
    skipBlanks(true);
    return readUntilAnyOf(m_whitespace, out);
}

bool GBin2TextStream::readLine(GString& out)
{
    bool ended;
    const bool anything = collectUntil(m_lineEnds, out, true, ended);
    return ended || anything;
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
    // The string is built apart from the read buffer, which each chunk replaces. Both escaped and
    // closed live outside the chunk loop, so a backslash at the end of one chunk still applies to
    // the first unit of the next.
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
                    // \n becomes the platform line end, put unit by unit so that each of its bytes
                    // gets the full width in 16-bit text.
                    const GBuffer lineEnd = platformLineEnd();
                    for (int k = 0; k < lineEnd.length(); ++k)
                        put(static_cast<unsigned char>(lineEnd.constData()[k]));
                } else if (unit == 't') {
                    put('\t');
                } else {
                    // An unknown escape keeps its backslash: \q stays \q.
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
            // i has already moved past the closing quote: for ab" it is 3, so the quote is
            // consumed and what follows it is put back.
            m_source->unread(got - i * m_unitSize);
            break;
        }
    }
    // The source ended right after a backslash, which is kept as text. The unclosed string is
    // still handed out, with false as the answer.
    if (escaped)
        put('\\');
    out.assign(m_quoted, m_encoding);
    return closed;
}

GInStream* GBin2TextStream::clone()
{
    return nullptr;
}

// Raw access: bytes come as the source holds them, unswapped, and counts here and in unread are
// bytes, not characters.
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
