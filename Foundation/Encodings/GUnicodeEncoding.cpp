/*
 * Encodes UTF-16 text into ASCII, the three byte sets and the platform code pages, and answers
 * glyph-name queries from the process-wide tables. The byte sets share one loop that treats each
 * unit by itself and writes a replacement where no code is found. The tables are fetched on each
 * call and may be null, in which case the lookups report nothing found. Precomposition is left to
 * the default platform encoding.
 */
#include "Foundation/Encodings/GUnicodeEncoding.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GCustomEncoding.h"
#include "Foundation/Encodings/GEncodingNames.h"
#include "Foundation/Encodings/GGlyphData.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GUnicodeGlyphTables.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

#include <string_view>

namespace {

// The ASCII code table read by Unicode value: U+0007 to U+007F are defined.
bool isAsciiDefined(char16_t unit)
{
    return unit >= 0x07 && unit <= 0x7F;
}

enum class ByteSet { WinAnsi, MacRoman, PDFDoc };

const unsigned short* codeTableOf(ByteSet set)
{
    switch (set) {
    case ByteSet::WinAnsi: return GGlyphData::winAnsiCodeTable;
    case ByteSet::MacRoman: return GGlyphData::macRomanCodeTable;
    case ByteSet::PDFDoc: return GGlyphData::pdfDocCodeTable;
    }
    return GGlyphData::winAnsiCodeTable;
}

// Answers 0 when the set has no code for the unit. Units below 0x100 take one read of a reverse
// table, so U+0041 costs no search; higher ones, such as U+2022 in MacRoman, are searched for in
// the code table.
unsigned char encodeUnit(ByteSet set, char16_t unit, const GUnicodeGlyphTables& tables)
{
    if (unit < 0x100) {
        switch (set) {
        case ByteSet::WinAnsi: return tables.winAnsiReverse()[unit];
        case ByteSet::MacRoman: return tables.macRomanReverse()[unit];
        case ByteSet::PDFDoc: return tables.pdfDocReverse()[unit];
        }
    }
    // Several WinAnsi codes show a bullet; the real one is 0x95.
    if (set == ByteSet::WinAnsi && unit == 0x2022)
        return 0x95;
    const unsigned short* table = codeTableOf(set);
    // The unit is at least 0x100 here, so the 0 entries of undefined codes cannot match it. The
    // lowest matching code wins.
    for (int code = 0; code < 256; ++code) {
        if (table[code] == unit)
            return static_cast<unsigned char>(code);
    }
    return 0;
}

// Writes one byte per unit. An odd last byte is ignored: 5 bytes count as 2 units. Without the
// glyph tables each unit is replaced, even one that the code table alone could have answered.
int encodeIntoByteSet(ByteSet set, const GBuffer& bytes, GBuffer& output)
{
    const GUnicodeGlyphTables* tables = GUnicodeGlyphTables::current();
    const int n = GUnicodeUnits::count(bytes);
    const char16_t* units = GUnicodeUnits::units(bytes);
    output.resize(n);
    char* out = n ? output.data() : nullptr;
    // Starts at 0 and not at Exact, which is 1: adding Replaced, 2, to it would give 3, a mixed
    // result.
    int result = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char code = tables ? encodeUnit(set, units[i], *tables) : 0;
        if (code == 0) {
            out[i] = GEncoding::replacementChar();
            result |= GEncoding::Replaced;
        } else {
            out[i] = static_cast<char>(code);
        }
    }
    return result ? result : GEncoding::Exact;
}

} // namespace

int GUnicodeEncoding::convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const
{
    // The cast is needed because toUnicode takes a non-const encoding and this method is const.
    return sourceEncoding->toUnicode(source, const_cast<GUnicodeEncoding*>(this), output);
}

int GUnicodeEncoding::toUnicode(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    // The bytes are copied unexamined, so even a lone surrogate passes through as Exact.
    output.assign(bytes.constData(), bytes.length());
    return Exact;
}

int GUnicodeEncoding::toASCII(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    const int n = GUnicodeUnits::count(bytes);
    const char16_t* units = GUnicodeUnits::units(bytes);
    output.resize(n);
    char* out = n ? output.data() : nullptr;
    int result = 0;
    for (int i = 0; i < n; ++i) {
        // Tab and line feed pass, while units 0 to 6 and those above 0x7F are replaced. No base
        // letter is tried for an accented one.
        if (isAsciiDefined(units[i])) {
            out[i] = static_cast<char>(units[i]);
        } else {
            out[i] = replacementChar();
            result |= Replaced;
        }
    }
    return result ? result : Exact;
}

int GUnicodeEncoding::toWinAnsi(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    return encodeIntoByteSet(ByteSet::WinAnsi, bytes, output);
}

int GUnicodeEncoding::toMacRoman(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    return encodeIntoByteSet(ByteSet::MacRoman, bytes, output);
}

int GUnicodeEncoding::toPDFDoc(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    return encodeIntoByteSet(ByteSet::PDFDoc, bytes, output);
}

// The direction is turned round: the platform encoding does the work, since the code page is its
// own.
int GUnicodeEncoding::toPlatform(const GBuffer& bytes, GPlatformEncoding* target, GBuffer& output) const
{
    return target->fromUnicode(bytes, output);
}

void GUnicodeEncoding::glyphNamesOf(const GCharCode& code, GTable<GBuffer>& names) const
{
    names.RemoveAll();
    const GUnicodeGlyphTables* tables = GUnicodeGlyphTables::current();
    if (!tables || code.length() < 1 || code.length() > 2)
        return;
    // Inserting at the current count appends, which keeps the preferred name first.
    for (const char* name : tables->namesOf(static_cast<unsigned short>(code.value())))
        names.InsertAt(names.count(), GBuffer(name));
}

bool GUnicodeEncoding::glyphNameOf(const GCharCode& code, GBuffer& name) const
{
    name.resize(0);
    const GUnicodeGlyphTables* tables = GUnicodeGlyphTables::current();
    if (!tables || code.length() < 1 || code.length() > 2)
        return false;
    // The list is ordered with the preferred name first, so its front is the answer.
    const std::vector<const char*> names = tables->namesOf(static_cast<unsigned short>(code.value()));
    if (names.empty())
        return false;
    name = names.front();
    return true;
}

bool GUnicodeEncoding::unitGlyphName(const GBuffer& units, GBuffer& name) const
{
    // A surrogate pair counts as two units, so characters beyond U+FFFF get no name here.
    if (GUnicodeUnits::count(units) != 1) {
        name.resize(0);
        return false;
    }
    GCharCode unit;
    unit.setUnit16(GUnicodeUnits::units(units)[0]);
    return glyphNameOf(unit, name);
}

void GUnicodeEncoding::charOfGlyphName(const GBuffer& name, GCharCode& code) const
{
    const GUnicodeGlyphTables* tables = GUnicodeGlyphTables::current();
    const unsigned short value =
        tables ? tables->valueOfName(std::string_view(name.constData() ? name.constData() : "", name.length())) : 0;
    // The value 0 doubles as "not found", so no name can lead to U+0000.
    if (value == 0)
        code.clear();
    else
        code.setUnit16(value);
}

bool GUnicodeEncoding::compatibilityChar(const GCharCode& code, GCharCode& equivalent) const
{
    const GUnicodeGlyphTables* tables = GUnicodeGlyphTables::current();
    if (!tables || code.length() < 1 || code.length() > 2)
        return false;
    const unsigned short found = tables->compatibilityCharOf(static_cast<unsigned short>(code.value()));
    if (found == 0)
        return false;
    equivalent.setUnit16(found);
    return true;
}

void GUnicodeEncoding::precompose(GBuffer& bytes) const
{
    // Without a default platform encoding the text stays as it is.
    if (GPlatformEncoding* platform = GPlatformEncoding::defaultEncoding())
        platform->precompose(bytes);
}

void GUnicodeEncoding::normalize(GBuffer& bytes) const
{
    precompose(bytes);
}

const GBuffer& GUnicodeEncoding::name() const
{
    return GEncodingNames::unicode;
}

// Gives the length in bytes, without the terminator: two letters answer 4. The scan stops at a
// zero unit and not at a zero byte, because "A" already contains one. The text must end in a zero
// unit and be aligned for 16-bit reads.
int GUnicodeEncoding::cStringLength(const char* text) const
{
    if (!text)
        return 0;
    const char16_t* units = reinterpret_cast<const char16_t*>(text);
    int n = 0;
    while (units[n] != 0)
        ++n;
    return n * 2;
}

void GUnicodeEncoding::buildTables()
{
    GUnicodeGlyphTables::build();
}

void GUnicodeEncoding::freeTables()
{
    GUnicodeGlyphTables::free();
}
