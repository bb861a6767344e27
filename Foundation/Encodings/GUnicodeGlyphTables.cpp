/*
 * Builds the lookup maps from the constant glyph, compatibility and code tables and holds them in
 * one process-wide object. The maps keep pointers into those tables, not copies of the names. A
 * pointer from current() is valid only until the next build or free, and nothing here locks, so
 * neither may overlap with a reader.
 */
#include "Foundation/Encodings/GUnicodeGlyphTables.h"

#include "Foundation/Encodings/GGlyphData.h"

#include <cstring>
#include <memory>

namespace {

std::unique_ptr<GUnicodeGlyphTables> g_tables;

// Accepts "a12" and "a0"; refuses "a", "a012" and "acute".
bool isDingbatStyle(std::string_view name)
{
    // "a" followed by digits that are the decimal form of their own value: no leading zero.
    if (name.size() < 2 || name[0] != 'a' || (name[1] == '0' && name.size() > 2))
        return false;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return true;
}

} // namespace

bool gIsPreferredGlyphName(std::string_view name, std::string_view existing)
{
    const bool nameIsDingbat = isDingbatStyle(name);
    const bool existingIsDingbat = isDingbatStyle(existing);
    // When just one name is dingbat-style the other wins whatever its length, so "a1" does not
    // displace "bullet". On equal length the answer is false and the existing name stays first.
    if (nameIsDingbat != existingIsDingbat)
        return existingIsDingbat;
    return name.size() < existing.size();
}

GUnicodeGlyphTables::GUnicodeGlyphTables()
{
    std::memset(m_winAnsiReverse, 0, sizeof m_winAnsiReverse);
    std::memset(m_macRomanReverse, 0, sizeof m_macRomanReverse);
    std::memset(m_pdfDocReverse, 0, sizeof m_pdfDocReverse);
    // Code by code across the three tables, so the lowest code holding a value wins.
    for (int code = 0; code < 256; ++code) {
        const unsigned short one[3] = {GGlyphData::winAnsiCodeTable[code], GGlyphData::macRomanCodeTable[code],
                                       GGlyphData::pdfDocCodeTable[code]};
        unsigned char* reverse[3] = {m_winAnsiReverse, m_macRomanReverse, m_pdfDocReverse};
        for (int t = 0; t < 3; ++t) {
            // Only values below 256 have a slot, and a slot still at 0 is free. If codes 0x20 and
            // 0xA0 both held U+0020, the slot would keep 0x20.
            if (one[t] != 0 && one[t] < 256 && reverse[t][one[t]] == 0)
                reverse[t][one[t]] = static_cast<unsigned char>(code);
        }
    }
    for (const auto& pair : GGlyphData::compatibilityPairs)
        m_compatibility.emplace(pair.character, pair.equivalent);
    for (const auto& pair : GGlyphData::glyphList)
        addName(pair.name, pair.value);
}

// A value is in m_singleNames or in m_multiNames, never in both; its second name moves it across.
// Adding "abc", "ab" and "abcd" for one value gives "ab", "abc", "abcd". Only the front is kept in
// order of preference; the rest depends on the order of arrival. A name given twice keeps its
// first value in m_nameMap.
void GUnicodeGlyphTables::addName(const char* name, unsigned short value)
{
    m_nameMap.emplace(name, value);
    auto single = m_singleNames.find(value);
    if (single != m_singleNames.end()) {
        std::vector<const char*> names{single->second};
        names.insert(gIsPreferredGlyphName(name, single->second) ? names.begin() : names.end(), name);
        m_multiNames.emplace(value, std::move(names));
        // Erased last, because the old name is read through this iterator above.
        m_singleNames.erase(single);
        return;
    }
    auto multi = m_multiNames.find(value);
    if (multi != m_multiNames.end()) {
        std::vector<const char*>& names = multi->second;
        names.insert(gIsPreferredGlyphName(name, names.front()) ? names.begin() : names.end(), name);
        return;
    }
    m_singleNames.emplace(value, name);
}

void GUnicodeGlyphTables::build()
{
    // The constructor is private, so make_unique could not call it. The new tables are complete
    // before reset destroys the old ones.
    g_tables.reset(new GUnicodeGlyphTables);
}

void GUnicodeGlyphTables::free()
{
    g_tables.reset();
}

const GUnicodeGlyphTables* GUnicodeGlyphTables::current()
{
    return g_tables.get();
}

unsigned short GUnicodeGlyphTables::valueOfName(std::string_view name) const
{
    auto it = m_nameMap.find(name);
    return it == m_nameMap.end() ? 0 : it->second;
}

// The list is a copy, but its pointers lead to the constant glyph list, so the names stay valid
// after the tables are freed.
std::vector<const char*> GUnicodeGlyphTables::namesOf(unsigned short value) const
{
    auto single = m_singleNames.find(value);
    if (single != m_singleNames.end())
        return {single->second};
    auto multi = m_multiNames.find(value);
    if (multi != m_multiNames.end())
        return multi->second;
    return {};
}

unsigned short GUnicodeGlyphTables::compatibilityCharOf(unsigned short character) const
{
    auto it = m_compatibility.find(character);
    return it == m_compatibility.end() ? 0 : it->second;
}
