/*
 * Fills the tables of the five single-byte encodings, each in its constructor. PDFDoc, MacRoman
 * and WinAnsi load names and characters from separate constant tables, whereas Standard and
 * MacExpert load names and derive each character from its name.
 */
#include "Foundation/Encodings/GSingleByteEncodings.h"

#include "Foundation/Encodings/GEncodingNames.h"
#include "Foundation/Encodings/GGlyphData.h"
#include "Foundation/Encodings/GUnicodeGlyphTables.h"

namespace {

// Without built tables this answers 0, so the code keeps its name but has no character and decodes
// to the replacement.
char16_t unicodeOfGlyphName(const char* name)
{
    const GUnicodeGlyphTables* tables = GUnicodeGlyphTables::current();
    return tables ? tables->valueOfName(name) : 0;
}

} // namespace

GPDFDocEncoding::GPDFDocEncoding() : GSimpleEncoding(GEncodingNames::pdfDoc)
{
    setGlyphNamesFrom(LatinColumn::PDFDoc);
    setCharactersFrom(GGlyphData::pdfDocCodeTable);
}

GMacRomanEncoding::GMacRomanEncoding() : GSimpleEncoding(GEncodingNames::macRoman)
{
    setGlyphNamesFrom(LatinColumn::MacRoman);
    setCharactersFrom(GGlyphData::macRomanCodeTable);
}

GWinAnsiEncoding::GWinAnsiEncoding() : GSimpleEncoding(GEncodingNames::winAnsi)
{
    // Registered first, so "bullet" and U+2022 lead back to 0x95 and not to the other bullet codes.
    setGlyphNameAndUnicode(0x95, "bullet", 0x2022);
    setGlyphNamesFrom(LatinColumn::WinAnsi);
    // Must run before the character table is loaded: hasCharacter would otherwise skip codes that
    // have a character but no name. Starting at 0x21 leaves the control codes and the space out of
    // the bullet filling.
    for (int code = 0x21; code <= 0xFF; ++code) {
        const auto c = static_cast<unsigned char>(code);
        if (!hasGlyphName(c) && !hasCharacter(c))
            setGlyphName(c, "bullet");
    }
    setCharactersFrom(GGlyphData::winAnsiCodeTable);
}

GStandardEncoding::GStandardEncoding() : GSimpleEncoding(GEncodingNames::standard)
{
    for (const GGlyphData::LatinGlyphRow& row : GGlyphData::latinGlyphTable) {
        if (row.standardCode != 0)
            setGlyphNameAndUnicode(row.standardCode, row.name, unicodeOfGlyphName(row.name));
    }
}

GMacExpertEncoding::GMacExpertEncoding() : GSimpleEncoding(GEncodingNames::macExpert)
{
    for (const GGlyphData::ExpertGlyphRow& row : GGlyphData::expertGlyphTable)
        setGlyphNameAndUnicode(row.code, row.name, unicodeOfGlyphName(row.name));
}
