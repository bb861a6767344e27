/*
 * Trims, splits, joins, byte-swaps and decodes raw byte strings and UTF-16 units held in GBuffer.
 * The functions that modify a buffer work through its public methods, so borrowed memory is
 * handled by GBuffer's own rules. Line ends are written through putLineEnd, which reads two
 * process-wide flags; setLineEndStyle therefore affects both normalizing functions and
 * decodeHexText. Normalizing builds its result in a second buffer and swaps it in at the end,
 * since the text can grow.
 */
#include "Foundation/Core/GByteStringUtils.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace {

constexpr char16_t kEscapeUnit = 0x1B;

// This system always writes CR LF (the platform layer would set exactly that), so texts registered
// before the platform layer starts keep their line ends too.
std::atomic<bool> g_emitCarriageReturn{true};
std::atomic<bool> g_emitLineFeed{true};

// The sink is a parameter so that byte output and 16-bit output share the same rule. With both
// flags off nothing is written, and line ends vanish from the text.
template <class Put>
void putLineEnd(Put put)
{
    if (g_emitCarriageReturn.load(std::memory_order_relaxed))
        put('\r');
    if (g_emitLineFeed.load(std::memory_order_relaxed))
        put('\n');
}

// A non-digit counts as all bits set.
int hexDigit(char c)
{
    // Mapping -1 to 0xF means decoding cannot fail: "4G" decodes to 0x4F.
    const int value = GStringUtils::hexDigitValue(c);
    return value < 0 ? 0xF : value;
}

// Takes an unsigned char because a signed char holding 0x80 or 0xA5 would be negative and equal
// neither constant.
bool isEscapeByte(unsigned char byte)
{
    return byte == 0x5C || byte == 0x80 || byte == 0xA5;
}

} // namespace

namespace GStringUtils {

void trimLeft(GBuffer& bytes)
{
    int n = 0;
    while (n < bytes.length() && isSpace(bytes.constData()[n]))
        ++n;
    // The blanks are counted first and removed in one call, so the rest of the content moves just
    // once.
    if (n > 0)
        bytes.remove(0, n);
}

void trimRight(GBuffer& bytes)
{
    int n = bytes.length();
    while (n > 0 && isSpace(bytes.constData()[n - 1]))
        --n;
    bytes.resize(n);
}

void trimTrailingZeros(GBuffer& bytes, bool utf16)
{
    // Zero bytes must be judged in pairs: on a little-endian host the unit 0x0041 is stored as 41
    // 00, and trimming by bytes would cut off its upper half.
    if (utf16) {
        int n = GUnicodeUnits::count(bytes);
        while (n > 0 && GUnicodeUnits::units(bytes)[n - 1] == 0)
            --n;
        bytes.resize(n * 2);
        return;
    }
    int n = bytes.length();
    while (n > 0 && bytes.constData()[n - 1] == 0)
        --n;
    bytes.resize(n);
}

// Collects bytes until a separator closes the piece. "a,,b" cut at ',' gives "a", "" and "b" with
// keepEmpty, and "a" and "b" without. The last piece has no separator after it and is added behind
// the loop, so with keepEmpty an empty input yields one empty piece.
void splitBytes(const GBuffer& bytes, const GTable<char>& separators, GTable<GBuffer>& pieces, bool keepEmpty)
{
    pieces.RemoveAll();
    auto isSeparator = [&separators](char byte) {
        if (separators.count() == 1)
            return byte == separators[0];
        return separators.Find(byte) >= 0;
    };
    GBuffer piece;
    for (int i = 0; i < bytes.length(); ++i) {
        const char byte = bytes.constData()[i];
        if (!isSeparator(byte)) {
            piece.appendByte(byte);
            continue;
        }
        if (keepEmpty || !piece.isEmpty())
            pieces.Append(piece);
        piece.resize(0);
    }
    if (keepEmpty || !piece.isEmpty())
        pieces.Append(piece);
}

void joinBytes(const GTable<GBuffer>& pieces, const GBuffer& separator, GBuffer& joined)
{
    // The target is emptied before the sources are read, so it must be neither the separator nor
    // one of the pieces.
    joined.resize(0);
    for (int i = 0; i < pieces.count(); ++i) {
        if (i > 0)
            joined += separator;
        joined += pieces[i];
    }
}

// The bytes 1 2 3 become 2 1 0. data() first moves borrowed content into owned storage, so the
// lender's bytes stay as they were; a buffer without storage answers null.
char* swapBytePairs(GBuffer& bytes)
{
    char* p = bytes.data();
    const int n = bytes.length();
    for (int i = 0; i + 1 < n; i += 2)
        std::swap(p[i], p[i + 1]);
    // The zero that follows the content takes the odd last byte's place; nothing is written
    // beyond the content.
    if (n % 2 != 0)
        p[n - 1] = 0;
    return p;
}

void swapUnicodeUnits(GBuffer& units)
{
    char* p = units.data();
    // An odd last byte keeps its value here, unlike in swapBytePairs.
    for (int i = 0; i + 1 < units.length(); i += 2)
        std::swap(p[i], p[i + 1]);
}

void removeLanguageEscape(GBuffer& units)
{
    const int first = units.indexOfUnit(kEscapeUnit, 0);
    if (first < 0)
        return;
    const int second = units.indexOfUnit(kEscapeUnit, first + 1);
    if (second < 0)
        return;
    // indexOfUnit answers unit positions while remove takes bytes, hence the factor 2. Escapes at
    // units 2 and 5 remove 8 bytes from byte 4 on.
    units.remove(first * 2, (second - first + 1) * 2);
}

void unicodeFromCString(GBuffer& units, const char* text, GEncoding* encoding)
{
    const GString string(text, encoding);
    string.convertTo(units, GUnicodeEncoding::instance());
}

void makeFixedFormat(int decimals, GBuffer& format)
{
    // The longest result for the permitted range, "%1.99f", takes 7 bytes with its terminating
    // zero. The format has a single floating-point conversion, as GBuffer::assignNumber requires.
    char text[8];
    std::snprintf(text, sizeof text, "%%1.%df", decimals);
    format = text;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void setLineEndStyle(bool emitCarriageReturn, bool emitLineFeed)
{
    g_emitCarriageReturn = emitCarriageReturn;
    g_emitLineFeed = emitLineFeed;
}

// A CR takes a directly following LF with it, so the pair counts as one line end. With the default
// style "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n". The order LF CR counts as two line ends.
void normalizeLineEnds(GBuffer& bytes)
{
    GBuffer output;
    output.reserve(bytes.length());
    auto put = [&output](char c) { output.appendByte(c); };
    // This pointer stays good through the loop because just the separate output buffer changes
    // until the swap.
    const char* p = bytes.constData();
    for (int i = 0; i < bytes.length(); ++i) {
        if (p[i] == '\r') {
            putLineEnd(put);
            if (i + 1 < bytes.length() && p[i + 1] == '\n')
                ++i;
        } else if (p[i] == '\n') {
            putLineEnd(put);
        } else {
            put(p[i]);
        }
    }
    bytes.swap(output);
}

void normalizeLineEndsUnicode(GBuffer& units)
{
    GBuffer output;
    // reserve takes bytes, whereas the loop below counts units.
    output.reserve(units.length());
    auto put = [&output](char16_t c) { output.appendUnit16(c); };
    const char16_t* p = GUnicodeUnits::units(units);
    const int n = GUnicodeUnits::count(units);
    for (int i = 0; i < n; ++i) {
        if (p[i] == u'\r') {
            putLineEnd(put);
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
        } else if (p[i] == u'\n') {
            putLineEnd(put);
        } else {
            put(p[i]);
        }
    }
    units.swap(output);
}

void decodeHexText(const char* text, int length, GBuffer& bytes)
{
    bytes.resize(0);
    bool afterEscape = false;
    // Stepping while i + 1 < length leaves out a single digit at the end.
    for (int i = 0; i + 1 < length; i += 2) {
        const char byte = static_cast<char>((hexDigit(text[i]) << 4) | hexDigit(text[i + 1]));
        if (afterEscape && byte == 'n') {
            // The escape byte was appended in the previous round, so the buffer is not empty here.
            // It has to go first, because a line end may be zero to two bytes long. "5C6E" thus
            // decodes to just a line end.
            bytes.resize(bytes.length() - 1);
            putLineEnd([&bytes](char c) { bytes.appendByte(c); });
        } else if (afterEscape && byte == 't') {
            bytes.data()[bytes.length() - 1] = '\t';
        } else {
            bytes.appendByte(byte);
        }
        // Looks at the byte just decoded, so an escape acts only on the byte directly after it.
        afterEscape = isEscapeByte(static_cast<unsigned char>(byte));
    }
}

} // namespace GStringUtils
