#pragma once

#include <array>
#include <cstdint>

// Characters that canonical composition (NFC) never changes: they are in composed form, combine
// with nothing before them and are no combining mark, so text made only of them is already
// precomposed. A quick check that lets precomposition skip most text, and lets decoders tell that
// what they produced needs none.
namespace GCompositionStability {

// Whole blocks of 256 characters, by high byte.
inline constexpr std::array<bool, 256> StableBlocks = [] {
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

// Every character below U+0300 is stable.
inline constexpr char16_t FirstUnstable = 0x300;

constexpr bool isStableByRanges(char16_t unit)
{
    if (StableBlocks[unit >> 8])
        return true;
    return (unit >= 0x2010 && unit <= 0x2027) || (unit >= 0x2030 && unit <= 0x205E)
           || (unit >= 0x3000 && unit <= 0x3029) || (unit >= 0x3030 && unit <= 0x3098)
           || (unit >= 0x309B && unit <= 0x30FF) || (unit >= 0x4D00 && unit <= 0x4DBF)
           || (unit >= 0xD700 && unit <= 0xD7A3) || (unit >= 0xFF00 && unit <= 0xFFEF);
}

// One bit per UTF-16 unit, so decoders can ask without a branch.
inline constexpr std::array<std::uint64_t, 1024> StableUnits = [] {
    std::array<std::uint64_t, 1024> bits{};
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        if (isStableByRanges(static_cast<char16_t>(unit)))
            bits[unit >> 6] |= std::uint64_t(1) << (unit & 63);
    }
    return bits;
}();

// The UTF-8 codec includes this in translation units built for different instruction sets: the
// functions it calls at run time have internal linkage, so no unit takes another's copy.
namespace {

// 1 when the unit is stable, else 0.
inline unsigned stableBit(char16_t unit)
{
    return static_cast<unsigned>(StableUnits[unit >> 6] >> (unit & 63)) & 1u;
}

inline bool isStable(char16_t unit)
{
    return stableBit(unit) != 0;
}

} // namespace

// Whether every one of the units is stable.
bool isStable(const char16_t* units, int count);

} // namespace GCompositionStability
