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
    while (needed < 4 && (value >> (8 * needed)) != 0)
        ++needed;
    // The code may stand for itself with or without leading zero bytes: try the widest form first.
    GBuffer units;
    bool haveUnit = false;
    for (int width = 4; width >= needed; --width) {
        GCharCode form;
        form.setNumber(value, width);
        const int result = toUnicode(form.toBuffer(), GUnicodeEncoding::instance(), units);
        haveUnit = GUnicodeUnits::count(units) == 1;
        if (result == Exact && haveUnit)
            break;
    }
    if (!haveUnit)
        return false;
    GCharCode unit;
    unit.setUnit16(GUnicodeUnits::units(units)[0]);
    return GUnicodeEncoding::instance()->glyphNameOf(unit, name);
}

void GPlatformEncoding::charOfGlyphName(const GBuffer& name, GCharCode& code) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    GCharCode unit;
    unicode->charOfGlyphName(name, unit);
    code.clear();
    if (unit.length() != 2)
        return;
    GBuffer bytes;
    if (unicode->toPlatform(unit.toUnicodeBuffer(), const_cast<GPlatformEncoding*>(this), bytes) == Exact)
        code.fromBuffer(bytes);
}

GPlatformEncoding* GPlatformEncoding::defaultEncoding()
{
    GPlatformEncodingFactory* factory = GPlatformEncodingFactory::instance();
    return factory ? factory->defaultEncoding() : nullptr;
}

GPlatformEncoding* GPlatformEncoding::shiftJISEncoding()
{
    GPlatformEncodingFactory* factory = GPlatformEncodingFactory::instance();
    return factory ? factory->shiftJISEncoding() : nullptr;
}

GPlatformEncodingFactory::~GPlatformEncodingFactory() = default;
