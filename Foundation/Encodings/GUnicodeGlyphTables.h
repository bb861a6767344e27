#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

// The process-wide glyph tables of the Unicode encoding: glyph name to Unicode value, Unicode value
// to its names (preferred first), the compatibility map and the reverse code tables that encode UTF-16
// into WinAnsi, MacRoman and PDFDoc. Built at framework start, read freely afterwards, freed at stop.
class GUnicodeGlyphTables
{
public:
    static void build();
    static void free();
    // The built tables; null outside framework start and stop.
    static const GUnicodeGlyphTables* current();

    // 0 when the name is not in the glyph list.
    unsigned short valueOfName(std::string_view name) const;
    // The value's names, preferred first; empty when it has none.
    std::vector<const char*> namesOf(unsigned short value) const;
    // The compatibility equivalent; 0 when the character has none.
    unsigned short compatibilityCharOf(unsigned short character) const;

    // Unicode value below 256 to code; 0 = none.
    const unsigned char* winAnsiReverse() const { return m_winAnsiReverse; }
    const unsigned char* macRomanReverse() const { return m_macRomanReverse; }
    const unsigned char* pdfDocReverse() const { return m_pdfDocReverse; }

private:
    GUnicodeGlyphTables();

    void addName(const char* name, unsigned short value);

    std::unordered_map<std::string_view, unsigned short> m_nameMap;
    std::unordered_map<unsigned short, const char*> m_singleNames;
    std::unordered_map<unsigned short, std::vector<const char*>> m_multiNames;
    std::unordered_map<unsigned short, unsigned short> m_compatibility;
    unsigned char m_winAnsiReverse[256];
    unsigned char m_macRomanReverse[256];
    unsigned char m_pdfDocReverse[256];
};

// True when `name` is preferred to `existing` as a value's first name: a name that is not
// dingbat-style ("a" followed by a plain decimal number, as in "a12") beats one that is; otherwise the
// shorter name wins.
bool gIsPreferredGlyphName(std::string_view name, std::string_view existing);
