/*
 * Converts between UTF-8 and UTF-16 through GUtf8Codec, sizing the output for the longest result
 * and trimming it afterwards. Text in another encoding is decoded to UTF-16 first. Glyph names
 * come from the shared Unicode encoding, which must be installed before they are looked up.
 */
#include "Foundation/Encodings/GUTF8Encoding.h"

#include "Foundation/Encodings/GEncodingNames.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"
#include "Foundation/Encodings/GUtf8Codec.h"

int GUTF8Encoding::encodeUnits(const GBuffer& units, GBuffer& output)
{
    const int n = GUnicodeUnits::count(units);
    // One unit needs at most three bytes, as U+20AC does; a surrogate pair needs four for its two
    // units, within the six reserved.
    output.resize(n * 3);
    bool replaced = false;
    const int written = n ? GUtf8Codec::encode(GUnicodeUnits::units(units), n,
                                               reinterpret_cast<unsigned char*>(output.data()), replaced)
                          : 0;
    output.resize(written);
    return replaced ? Replaced : Exact;
}

int GUTF8Encoding::convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const
{
    // Unicode decodes to itself exactly; encode it without the copy.
    if (sourceEncoding == GUnicodeEncoding::instance())
        return encodeUnits(source, output);
    GBuffer units;
    const int decoded = sourceEncoding->toUnicode(source, GUnicodeEncoding::instance(), units);
    // Rejected input empties the output, so no partly decoded text is passed on.
    if (decoded & Invalid) {
        output.resize(0);
        return decoded;
    }
    const int encoded = encodeUnits(units, output);
    // A loss in decoding takes precedence; the encoding result counts only when decoding was
    // Exact.
    return decoded == Exact ? encoded : decoded;
}

int GUTF8Encoding::decodeUnits(const GBuffer& bytes, GBuffer& output, bool& stable)
{
    const int n = bytes.length();
    stable = true;
    if (n == 0) {
        output.resize(0);
        return Exact;
    }
    // Sized once for the longest result (one unit per byte) and written in place.
    char16_t* out = GUnicodeUnits::resize(output, n);
    int written = 0;
    const int result = GUtf8Codec::decode(reinterpret_cast<const unsigned char*>(bytes.constData()), n, out,
                                          written, stable);
    // Trims to the units written: the two bytes C3 A9 reserve two units but give one, so the
    // length becomes 2 bytes.
    output.resize(written * 2);
    return result;
}

int GUTF8Encoding::toUnicode(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    bool stable;
    return decodeUnits(bytes, output, stable);
}

int GUTF8Encoding::toPrecomposedUnicode(const GBuffer& bytes, GUnicodeEncoding* unicode, GBuffer& output) const
{
    bool stable;
    const int result = decodeUnits(bytes, output, stable);
    if (!stable)
        unicode->precompose(output);
    return result;
}

// Bytes that do not decode exactly are turned into empty text, which unitGlyphName refuses while
// clearing the name. A four-byte form gives two units and so has no name either.
bool GUTF8Encoding::glyphNameOf(const GCharCode& code, GBuffer& name) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    GBuffer units;
    if (toUnicode(code.toBuffer(), unicode, units) != Exact)
        units.resize(0);
    return unicode->unitGlyphName(units, name);
}

void GUTF8Encoding::charOfGlyphName(const GBuffer& name, GCharCode& code) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    // The source encoding is Unicode here, so convertFrom takes its direct path: U+2022 becomes
    // the code E2 80 A2.
    unicode->codeOfGlyphName(name, code, [&](const GBuffer& unit, GBuffer& bytes) {
        return convertFrom(unit, unicode, bytes);
    });
}

const GBuffer& GUTF8Encoding::name() const
{
    return GEncodingNames::utf8;
}
