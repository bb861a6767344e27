#pragma once

#include "Foundation/Encodings/GCustomEncoding.h"

#include <string_view>
#include <unordered_map>

// A single-byte encoding defined by the glyph name and the Unicode character of each of its 256
// codes. Subclasses only fill the tables in their constructors.
class GSimpleEncoding : public GCustomEncoding
{
public:
    int toUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& output) const override;
    int fromUnicode(const GBuffer& units, GBuffer& output) const override;
    bool glyphNameOf(const GCharCode& code, GBuffer& name) const override;
    void charOfGlyphName(const GBuffer& name, GCharCode& code) const override;
    const GBuffer& name() const override;

protected:
    explicit GSimpleEncoding(const GBuffer& name);

    // Gives a code a glyph name (null: none) and a character (0: none). When several codes share a
    // name or a character, the code registered first is the one that the name or character leads to.
    void setCode(unsigned char code, const char* glyphName, char16_t character);
    void setGlyphName(unsigned char code, const char* glyphName) { setCode(code, glyphName, 0); }
    void setUnicode(unsigned char code, char16_t character) { setCode(code, nullptr, character); }
    void setGlyphNameAndUnicode(unsigned char code, const char* glyphName, char16_t character)
    {
        setCode(code, glyphName, character);
    }
    bool hasGlyphName(unsigned char code) const { return m_glyphNames[code] != nullptr; }

    // Names the codes of one column of the Latin glyph table, in the table's order.
    enum class LatinColumn { Standard, MacRoman, WinAnsi, PDFDoc };
    void setGlyphNamesFrom(LatinColumn column);
    // Gives every code its character from a code table (0: none).
    void setCharactersFrom(const unsigned short* codeTable);
    bool hasCharacter(unsigned char code) const { return m_characters[code] != 0; }

private:
    GBuffer m_name;
    // Glyph names point into the constant glyph tables.
    const char* m_glyphNames[256] = {};
    char16_t m_characters[256] = {};
    std::unordered_map<std::string_view, unsigned char> m_codeByGlyphName;
    std::unordered_map<char16_t, unsigned char> m_codeByCharacter;
};
