/*
 * Converts text into an encoding that can encode UTF-16 itself, in two attempts. The direct one
 * goes through Unicode; if it is not exact, a second goes character by character through glyph
 * names. The second counts only if it maps the whole text, otherwise the direct attempt's output
 * and result stand.
 */
#include "Foundation/Encodings/GCustomEncoding.h"

#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

namespace {

// Maps every character of `source` by its glyph name into `target`; false at the first character
// that has no name in the source or no code in the target.
bool mapByGlyphNames(const GBuffer& source, const GEncoding* sourceEncoding, const GEncoding* target,
                     GBuffer& output)
{
    const bool sourceIsUnicode = sourceEncoding == GUnicodeEncoding::instance();
    // Unicode text is walked by 16-bit unit, any other source by single byte.
    const int n = sourceIsUnicode ? GUnicodeUnits::count(source) : source.length();
    GBuffer name;
    GCharCode character;
    GCharCode code;
    for (int i = 0; i < n; ++i) {
        if (sourceIsUnicode)
            character.setUnit16(GUnicodeUnits::units(source)[i]);
        else
            character.setByte(static_cast<unsigned char>(source.constData()[i]));
        if (!sourceEncoding->glyphNameOf(character, name) || name.isEmpty())
            return false;
        target->charOfGlyphName(name, code);
        if (code.length() == 0)
            return false;
        // Characters mapped before a failure stay in the output, so the caller has to discard it
        // when the answer is false.
        output.appendCode(code);
    }
    return true;
}

} // namespace

int GCustomEncoding::convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const
{
    // Emptied up front because a decoding that is not exact skips fromUnicode, and the output must
    // not keep old content.
    output.resize(0);
    GBuffer units;
    int result = sourceEncoding->toUnicode(source, GUnicodeEncoding::instance(), units);
    if (result == Exact) {
        result = fromUnicode(units, output);
        if (result == Exact)
            return Exact;
    }
    GBuffer direct;
    // Sets the direct attempt aside without copying, so the glyph-name pass can build its own text
    // in the output.
    direct.swap(output);
    output.resize(0);
    if (mapByGlyphNames(source, sourceEncoding, this, output))
        return Exact;
    // Brings the direct text back; the partial glyph-name text leaves with the local buffer.
    output.swap(direct);
    return result;
}
