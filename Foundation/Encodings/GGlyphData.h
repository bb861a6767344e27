#pragma once

// Constant glyph and code tables of the encodings, generated into GGlyphData.cpp by
// tools/encodings/generate_glyph_tables.py.

namespace GGlyphData {

// A glyph name and its 16-bit Unicode value.
struct GlyphPair {
    unsigned short value;
    const char* name;
};

// A character and its single-character compatibility equivalent.
struct CompatibilityPair {
    unsigned short character;
    unsigned short equivalent;
};

// A glyph of the Latin character set with its code in each encoding; 0 = the encoding lacks it.
struct LatinGlyphRow {
    const char* name;
    unsigned char standardCode;
    unsigned char macRomanCode;
    unsigned char winAnsiCode;
    unsigned char pdfDocCode;
};

// A glyph of the expert set with its MacExpertEncoding code.
struct ExpertGlyphRow {
    unsigned char code;
    const char* name;
};

// The Adobe Glyph List's single-code entries in alphabetical order, then each named dingbat under its
// Unicode character name followed by its dingbat name.
extern const GlyphPair glyphList[4574];
// Single-character compatibility decompositions of the Basic Multilingual Plane, then U+00AD and U+00A0.
extern const CompatibilityPair compatibilityPairs[365];
// The Latin character set in name order; the last two rows hold the second codes of hyphen and space.
extern const LatinGlyphRow latinGlyphTable[231];
extern const ExpertGlyphRow expertGlyphTable[165];
// Code to Unicode value (0 = undefined).
extern const unsigned short winAnsiCodeTable[256];
extern const unsigned short macRomanCodeTable[256];
extern const unsigned short pdfDocCodeTable[256];

} // namespace GGlyphData
