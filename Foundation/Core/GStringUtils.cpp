/*
 * Helpers over text values: comparing, joining, splitting and escaping, and finding an encoding
 * that fits given bytes or text. Splitting, escaping and caseless comparison work on Unicode
 * forms, so their inputs may differ in encoding. decode and encode share one scheme: they take the
 * caller's candidates, or the defaults when that table is empty, and stop at the first exact
 * conversion, which makes the table's order the priority. decode looks for a UTF-16 byte-order
 * mark before any candidate.
 */
#include "Foundation/Core/GStringUtils.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GEncodingNames.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

namespace {

using GStringUtils::removeLanguageEscape;
using GStringUtils::swapUnicodeUnits;
using GStringUtils::trimTrailingZeros;

// The candidates tried when the caller names none; null entries (encodings not set up) are skipped.
void defaultCandidates(bool withByteEncodings, GTable<GEncoding*>& candidates)
{
    if (withByteEncodings) {
        // Order decides the label: plain text fits several of these encodings, and ASCII, being
        // first, wins. Unicode is appended last.
        GEncoding* const byteEncodings[] = {GASCIIEncoding::instance(),     GWinAnsiEncoding::instance(),
                                            GMacRomanEncoding::instance(),  GPlatformEncoding::defaultEncoding(),
                                            GPDFDocEncoding::instance(),    GPlatformEncoding::shiftJISEncoding()};
        for (GEncoding* encoding : byteEncodings) {
            if (encoding)
                candidates.Append(encoding);
        }
    }
    if (GEncoding* unicode = GUnicodeEncoding::instance())
        candidates.Append(unicode);
}

bool isHostOrderMark(unsigned char first, unsigned char second)
{
    // Comparing with the mark's own bytes in memory settles the host's byte order without asking
    // for it: a little-endian host stores FF FE.
    const char16_t mark = 0xFEFF;
    const auto* host = reinterpret_cast<const unsigned char*>(&mark);
    return first == host[0] && second == host[1];
}

bool decodeMarkedUnicode(const GBuffer& bytes, GString& result)
{
    // Reads two bytes at once, so the caller must have checked that the length is at least 2.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const bool bigEndianMark = data[0] == 0xFE && data[1] == 0xFF;
    const bool littleEndianMark = data[0] == 0xFF && data[1] == 0xFE;
    if (!bigEndianMark && !littleEndianMark)
        return false;
    // Drops the mark and an odd last byte: of 9 bytes, 7 follow the mark and 6 are kept, which is
    // three units.
    GBuffer units = bytes.mid(2, (bytes.length() - 2) & ~1);
    // Swapping comes before the clean-up steps, so that they and the Unicode encoding see units in
    // host order.
    if (!isHostOrderMark(data[0], data[1]))
        swapUnicodeUnits(units);
    removeLanguageEscape(units);
    trimTrailingZeros(units, true);
    result.assign(units, GUnicodeEncoding::instance());
    return true;
}

} // namespace

namespace GStringUtils {

bool isSpace(char byte)
{
    switch (byte) {
    case 8: case 9: case 10: case 11: case 13: case 32: return true;
    default: return false;
    }
}

bool equalsIgnoreCase(const GString& a, const GString& b)
{
    GString left(a);
    GString right(b);
    left.toLower();
    right.toLower();
    return left == right;
}

void join(const GTable<GString>& pieces, const GString& separator, GString& result)
{
    // The result is emptied first, so neither the separator nor a piece may be the same object as
    // the result.
    result.clear();
    for (int i = 0; i < pieces.count(); ++i) {
        if (i > 0)
            result.append(separator);
        result.append(pieces[i]);
    }
}

void split(const GString& text, const GString& separator, GTable<GString>& pieces, bool keepEmpty)
{
    pieces.RemoveAll();
    // Empty text gives no pieces here, but one empty piece when empty pieces are kept and the
    // separator is not empty.
    if (!keepEmpty && text.isEmpty())
        return;
    GString whole(text);
    // Both strings are converted once up front, so start, found and cutUnits all count UTF-16
    // units.
    whole.makeUnicode();
    GString cut(separator);
    cut.makeUnicode();
    const int cutUnits = cut.bytes().length() / 2;
    // An empty separator would be found at 0 each time and the loop would never end; no pieces are
    // produced instead.
    if (cutUnits == 0)
        return;
    int start = 0;
    while (true) {
        const int found = whole.indexOf(cut, start);
        // With empty pieces kept, "a,b," cut at "," finds 1, then 3, then nothing, and yields "a",
        // "b" and an empty last piece.
        const GString piece = whole.mid(start, found < 0 ? -1 : found - start);
        if (keepEmpty || !piece.isEmpty())
            pieces.Append(piece);
        if (found < 0)
            break;
        start = found + cutUnits;
    }
}

void escape(GString& text)
{
    text.makeUnicode();
    const int n = text.bytes().length() / 2;
    // Points into the text's own buffer, so the escaped form is built separately and the text is
    // replaced only after the loop.
    const char16_t* units = GUnicodeUnits::units(text.bytes());
    GBuffer escaped;
    auto put = [&escaped](char16_t unit) { escaped.appendUnit16(unit); };
    for (int i = 0; i < n; ++i) {
        const char16_t unit = units[i];
        // Only two different line-end units pair up: LF LF gives two \n, and CR CR LF also gives
        // two, one for the first CR and one for the CR LF.
        if (unit == u'\r' || unit == u'\n') {
            put(u'\\');
            put(u'n');
            // A CR LF or LF CR pair is one line end.
            if (i + 1 < n && (units[i + 1] == u'\r' || units[i + 1] == u'\n') && units[i + 1] != unit)
                ++i;
        } else if (unit == u'\t') {
            put(u'\\');
            put(u't');
        } else if (unit == u'"' || unit == u'\\') {
            put(u'\\');
            put(unit);
        } else {
            put(unit);
        }
    }
    text.assign(escaped, GUnicodeEncoding::instance());
}

void quote(GString& text)
{
    // Must run before the quotes are added, or they would be escaped too.
    escape(text);
    text.insertChar(0, u'"');
    // The length is read again after the first insertion: for "ab" it is now 3, which puts the
    // closing quote at the end.
    text.insertChar(text.bytes().length() / 2, u'"');
}

GString lineEnd()
{
    // Built on each call: a string kept from an earlier framework start would hold that start's
    // encoding (or none, before the first start).
    return GString("\r\n");
}

bool isTrue(const GString& text)
{
    // Case counts, so "TRUE" is not true; the encoding does not, because the comparison falls back
    // to Unicode forms.
    return text == GString("true");
}

bool checksDecodability(GEncoding* encoding)
{
    const GBuffer* const checked[] = {&GEncodingNames::ascii,   &GEncodingNames::macRoman, &GEncodingNames::pdfDoc,
                                      &GEncodingNames::unicode, &GEncodingNames::winAnsi,  &GEncodingNames::utf8};
    bool isChecked = false;
    // Encodings are matched by name, not by instance.
    for (const GBuffer* name : checked)
        isChecked = isChecked || encoding->name() == *name;
    return isChecked;
}

bool isDecodable(const GBuffer& bytes, GEncoding* encoding)
{
    if (!checksDecodability(encoding))
        return true;
    // The converted units are discarded; only the exactness of the conversion matters.
    GBuffer units;
    return encoding->toUnicode(bytes, GUnicodeEncoding::instance(), units) == GEncoding::Exact;
}

bool decode(const GBuffer& bytes, GString& result, const GTable<GEncoding*>& candidates)
{
    if (bytes.length() >= 2 && decodeMarkedUnicode(bytes, result))
        return true;
    GTable<GEncoding*> defaults;
    // A zero byte rules out the byte encodings as defaults, so bytes such as 48 00 69 00 are tried
    // as Unicode alone.
    if (candidates.count() == 0)
        defaultCandidates(bytes.indexOf('\0', 0) < 0, defaults);
    const GTable<GEncoding*>& tried = candidates.count() ? candidates : defaults;
    GEncoding* unicode = GUnicodeEncoding::instance();
    for (int i = 0; i < tried.count(); ++i) {
        GEncoding* candidate = tried[i];
        // Each candidate starts again from the full bytes, because trimming depends on whether the
        // candidate is the Unicode encoding.
        GBuffer trimmed(bytes);
        trimTrailingZeros(trimmed, candidate == unicode);
        GBuffer units;
        if (candidate->toUnicode(trimmed, unicode, units) == GEncoding::Exact) {
            result.assign(trimmed, candidate);
            return true;
        }
    }
    result.clear();
    return false;
}

bool encode(const GString& text, GBuffer& result, const GTable<GEncoding*>& candidates)
{
    GTable<GEncoding*> defaults;
    if (candidates.count() == 0)
        defaultCandidates(true, defaults);
    const GTable<GEncoding*>& tried = candidates.count() ? candidates : defaults;
    for (int i = 0; i < tried.count(); ++i) {
        // Text without an encoding converts exactly to nothing, so the first candidate accepts it
        // with an empty result.
        if (text.convertTo(result, tried[i]) == GEncoding::Exact)
            return true;
    }
    // Removes what the last failed conversion left behind.
    result.resize(0);
    return false;
}

} // namespace GStringUtils
