/*
 * Decodes bytes to UTF-16 one for one and leaves the rest to other encodings. Conversion into
 * ASCII is handed to the source encoding's toASCII, and glyph names are looked up through the
 * shared Unicode encoding, which must therefore be installed first. Decoding and name lookup share
 * one range check, so they agree on which bytes are defined.
 */
#include "Foundation/Encodings/GASCIIEncoding.h"

#include "Foundation/Encodings/GEncodingNames.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

namespace {

char16_t asciiValue(unsigned char byte)
{
    // Zero marks an undefined byte, which works because 0x00 itself is out of range: 0x41 gives
    // U+0041, while 0x06 and 0x80 give 0.
    return byte >= 0x07 && byte <= 0x7F ? byte : 0;
}

} // namespace

int GASCIIEncoding::convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const
{
    return sourceEncoding->toASCII(source, const_cast<GASCIIEncoding*>(this), output);
}

int GASCIIEncoding::toUnicode(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    const int n = bytes.length();
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    char16_t* out = GUnicodeUnits::resize(output, n);
    int result = Exact;
    for (int i = 0; i < n; ++i) {
        const char16_t value = asciiValue(in[i]);
        if (value == 0) {
            out[i] = static_cast<char16_t>(replacementChar());
            // Assigned, not ORed with Exact, so a single undefined byte makes the whole answer 2;
            // empty input stays Exact.
            result = Replaced;
        } else {
            out[i] = value;
        }
    }
    return result;
}

bool GASCIIEncoding::glyphNameOf(const GCharCode& code, GBuffer& name) const
{
    GBuffer unit;
    // A code that is not exactly one byte long leaves the unit empty, and the lookup then receives
    // an empty buffer.
    if (code.length() == 1)
        GUnicodeUnits::resize(unit, 1)[0] = asciiValue(code.bytes()[0]);
    return GUnicodeEncoding::instance()->unitGlyphName(unit, name);
}

void GASCIIEncoding::charOfGlyphName(const GBuffer& name, GCharCode& code) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    unicode->codeOfGlyphName(name, code, [&](const GBuffer& unit, GBuffer& bytes) {
        return unicode->toASCII(unit, const_cast<GASCIIEncoding*>(this), bytes);
    });
}

const GBuffer& GASCIIEncoding::name() const
{
    return GEncodingNames::ascii;
}
