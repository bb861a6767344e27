#include "Foundation/Encodings/PWinPlatformEncoding.h"

#include "Foundation/Encodings/GUnicodeUnits.h"
#include "Foundation/Platform/PCodePageConversion.h"

#include <QString>

#include <algorithm>
#include <array>
#include <string>

namespace {

// Characters that composition never changes: they are in composed form, combine with nothing before
// them and are no combining mark, so text made only of them is already precomposed.
constexpr std::array<bool, 256> kStableBlocks = [] {
    std::array<bool, 256> blocks{};
    for (int high : {0x00, 0x01, 0x02})
        blocks[high] = true;
    for (int high = 0x34; high <= 0x4C; ++high)
        blocks[high] = true;
    for (int high = 0x4E; high <= 0x9F; ++high)
        blocks[high] = true;
    for (int high = 0xAC; high <= 0xD6; ++high)
        blocks[high] = true;
    return blocks;
}();

bool isCompositionStable(char16_t unit)
{
    if (kStableBlocks[unit >> 8])
        return true;
    return (unit >= 0x2010 && unit <= 0x2027) || (unit >= 0x2030 && unit <= 0x205E)
           || (unit >= 0x3000 && unit <= 0x3029) || (unit >= 0x3030 && unit <= 0x3098)
           || (unit >= 0x309B && unit <= 0x30FF) || (unit >= 0x4D00 && unit <= 0x4DBF)
           || (unit >= 0xD700 && unit <= 0xD7A3) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

bool isCompositionStable(const char16_t* units, int n)
{
    constexpr int kBlock = 32;
    int i = 0;
    while (i < n) {
        // Whole blocks below U+0300, the common case, in a loop the compiler vectorises.
        if (n - i >= kBlock) {
            char16_t highest = 0;
            for (int k = 0; k < kBlock; ++k)
                highest = std::max(highest, units[i + k]);
            if (highest < 0x300) {
                i += kBlock;
                continue;
            }
        }
        const int blockEnd = std::min(n, i + kBlock);
        for (; i < blockEnd; ++i) {
            if (!isCompositionStable(units[i]))
                return false;
        }
    }
    return true;
}

} // namespace

PWinPlatformEncoding::PWinPlatformEncoding(std::uint32_t codePage)
    : m_codePage(codePage), m_name(("WinPlatformEncoding_CodePage" + std::to_string(codePage)).c_str())
{
}

int PWinPlatformEncoding::toUnicode(const GBuffer& bytes, GEncoding*, GBuffer& output) const
{
    output.resize(0);
    if (bytes.isEmpty())
        return Exact;
    std::u16string units;
    if (PCodePageConversion::toUtf16(m_codePage, bytes.constData(), bytes.length(),
                                     PCodePageConversion::Decode::Strict, units)) {
        GUnicodeUnits::assign(output, units.data(), static_cast<int>(units.size()));
        return Exact;
    }
    if (PCodePageConversion::toUtf16(m_codePage, bytes.constData(), bytes.length(),
                                     PCodePageConversion::Decode::Lenient, units))
        GUnicodeUnits::assign(output, units.data(), static_cast<int>(units.size()));
    return Invalid;
}

int PWinPlatformEncoding::fromUnicode(const GBuffer& units, GBuffer& output) const
{
    output.resize(0);
    if (units.isEmpty())
        return Exact;
    std::string bytes;
    bool replaced = false;
    if (!PCodePageConversion::fromUtf16(m_codePage, GUnicodeUnits::units(units), GUnicodeUnits::count(units),
                                        replacementChar(), bytes, replaced))
        return Invalid;
    output.assign(bytes.data(), static_cast<int>(bytes.size()));
    return replaced ? Replaced : Exact;
}

GBuffer& PWinPlatformEncoding::precompose(GBuffer& units) const
{
    const int n = GUnicodeUnits::count(units);
    const char16_t* begin = GUnicodeUnits::units(units);
    if (isCompositionStable(begin, n))
        return units;
    const QString text = QString::fromUtf16(begin, n);
    const QString composed = text.normalized(QString::NormalizationForm_C);
    if (composed != text)
        GUnicodeUnits::assign(units, reinterpret_cast<const char16_t*>(composed.utf16()),
                              static_cast<int>(composed.size()));
    return units;
}

const GBuffer& PWinPlatformEncoding::name() const
{
    return m_name;
}
