/*
 * Translates between single bytes and UTF-16, and between bytes and glyph names, using two arrays
 * indexed by code and two hash maps for the way back. Both arrays and both maps are filled through
 * setCode, which the bulk loaders call for each table entry; the conversions only read them. A
 * null name or a 0 character in an array marks the code as undefined on that side.
 */
#include "Foundation/Encodings/GSimpleEncoding.h"

#include "Foundation/Encodings/GGlyphData.h"
#include "Foundation/Encodings/GUnicodeUnits.h"

GSimpleEncoding::GSimpleEncoding(const GBuffer& name) : m_name(name) {}

// The arrays hold the latest value given to a code, while emplace leaves an existing key alone. A
// null or empty name, or a character of 0, keeps the earlier entry, so names and characters can be
// loaded in separate passes.
void GSimpleEncoding::setCode(unsigned char code, const char* glyphName, char16_t character)
{
    if (glyphName && *glyphName) {
        m_glyphNames[code] = glyphName;
        // The key is a view of the caller's characters, not a copy, so the name must outlive this
        // object.
        m_codeByGlyphName.emplace(glyphName, code);
    }
    if (character != 0) {
        m_characters[code] = character;
        m_codeByCharacter.emplace(character, code);
    }
}

void GSimpleEncoding::setGlyphNamesFrom(LatinColumn column)
{
    for (const GGlyphData::LatinGlyphRow& row : GGlyphData::latinGlyphTable) {
        unsigned char code = 0;
        switch (column) {
        case LatinColumn::Standard: code = row.standardCode; break;
        case LatinColumn::MacRoman: code = row.macRomanCode; break;
        case LatinColumn::WinAnsi: code = row.winAnsiCode; break;
        case LatinColumn::PDFDoc: code = row.pdfDocCode; break;
        }
        // A 0 in the column means that the glyph has no code there, so code 0 is never named this
        // way.
        if (code != 0)
            setGlyphName(code, row.name);
    }
}

void GSimpleEncoding::setCharactersFrom(const unsigned short* codeTable)
{
    for (int code = 0; code < 256; ++code) {
        if (codeTable[code] != 0)
            setUnicode(static_cast<unsigned char>(code), codeTable[code]);
    }
}

int GSimpleEncoding::toUnicode(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    const int n = bytes.length();
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    char16_t* out = GUnicodeUnits::resize(output, n);
    int result = Exact;
    for (int i = 0; i < n; ++i) {
        const char16_t character = m_characters[in[i]];
        if (character == 0) {
            out[i] = static_cast<char16_t>(replacementChar());
            result = Replaced;
        } else {
            out[i] = character;
        }
    }
    return result;
}

// Looks up unit by unit: a surrogate pair is two lookups and gives two output bytes.
int GSimpleEncoding::fromUnicode(const GBuffer& units, GBuffer& output) const
{
    const int n = GUnicodeUnits::count(units);
    const char16_t* in = GUnicodeUnits::units(units);
    output.resize(n);
    char* out = n ? output.data() : nullptr;
    int result = Exact;
    for (int i = 0; i < n; ++i) {
        const auto found = m_codeByCharacter.find(in[i]);
        if (found == m_codeByCharacter.end()) {
            out[i] = replacementChar();
            result = Replaced;
        } else {
            out[i] = static_cast<char>(found->second);
        }
    }
    return result;
}

bool GSimpleEncoding::glyphNameOf(const GCharCode& code, GBuffer& name) const
{
    // The length is tested first because bytes()[0] is only meaningful for a one-byte code.
    if (code.length() != 1 || !m_glyphNames[code.bytes()[0]]) {
        name.resize(0);
        return false;
    }
    name = m_glyphNames[code.bytes()[0]];
    return true;
}

void GSimpleEncoding::charOfGlyphName(const GBuffer& name, GCharCode& code) const
{
    const auto found = m_codeByGlyphName.find(std::string_view(name.constData() ? name.constData() : "",
                                                               static_cast<size_t>(name.length())));
    if (found == m_codeByGlyphName.end())
        code.clear();
    else
        code.setByte(found->second);
}

const GBuffer& GSimpleEncoding::name() const
{
    return m_name;
}
