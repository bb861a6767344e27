/*
 * Finds glyph names for code page characters by decoding a code to one UTF-16 unit and asking the
 * Unicode encoding for its name; the reverse lookup encodes a unit into this code page. The shared
 * platform encodings come from the installed factory.
 */
#include "Foundation/Encodings/GPlatformEncoding.h"

#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

bool GPlatformEncoding::glyphNameOf(const GCharCode& code, GBuffer& name) const
{
    name.resize(0);
    if (code.length() == 0)
        return false;
    const std::uint32_t value = code.value();
    int needed = 1;
    // Counts the bytes the value needs: 0x8140 needs 2, and 0 still needs 1. Stopping at 4 keeps
    // the shift at 24 or less, inside the 32-bit value.
    while (needed < 4 && (value >> (8 * needed)) != 0)
        ++needed;
    // The code may stand for itself with or without leading zero bytes: try the widest form first.
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    GBuffer units;
    for (int width = 4; width >= needed; --width) {
        GCharCode form;
        form.setNumber(value, width);
        // A width is accepted only if it decodes exactly to one unit, which rejects forms whose
        // leading zeros decode as characters of their own. For 0x8140 the widths tried are 4, 3
        // and 2.
        if (toUnicode(form.toBuffer(), unicode, units) == Exact && GUnicodeUnits::count(units) == 1)
            break;
    }
    return unicode->unitGlyphName(units, name);
}

void GPlatformEncoding::charOfGlyphName(const GBuffer& name, GCharCode& code) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    unicode->codeOfGlyphName(name, code, [&](const GBuffer& unit, GBuffer& bytes) {
        return unicode->toPlatform(unit, const_cast<GPlatformEncoding*>(this), bytes);
    });
}

GPlatformEncoding* GPlatformEncoding::defaultEncoding()
{
    GPlatformEncodingFactory* factory = GPlatformEncodingFactory::instance();
    // Callers must be ready for null, which is the answer until a factory is installed.
    return factory ? factory->defaultEncoding() : nullptr;
}

GPlatformEncoding* GPlatformEncoding::shiftJISEncoding()
{
    GPlatformEncodingFactory* factory = GPlatformEncodingFactory::instance();
    return factory ? factory->shiftJISEncoding() : nullptr;
}

GPlatformEncodingFactory::~GPlatformEncodingFactory() = default;
