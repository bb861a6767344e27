// Built with SSSE3 enabled; GUtf8Codec calls it only on processors that have SSSE3.
#include "Foundation/Encodings/GUtf8CodecSsse3.h"

#include "Foundation/Encodings/GUtf8CodecLoops.h"

#include <tmmintrin.h>

#include <array>

namespace {

// A shuffle that gathers the kept bytes of a 16-byte register to its front, and how many there are.
struct Gather
{
    alignas(16) std::array<unsigned char, 16> shuffle;
    int kept;
};

// For every set of 8 units (bit i: unit i), the gather that keeps 16-bit unit i unless its bit is
// set: drops the continuation positions of a decoded block.
const std::array<Gather, 256> DropUnits = [] {
    std::array<Gather, 256> table{};
    for (unsigned dropped = 0; dropped < 256; ++dropped) {
        Gather& gather = table[dropped];
        gather.shuffle.fill(0x80);
        for (int lane = 0; lane < 8; ++lane) {
            if (dropped & (1u << lane))
                continue;
            gather.shuffle[2 * gather.kept] = static_cast<unsigned char>(2 * lane);
            gather.shuffle[2 * gather.kept + 1] = static_cast<unsigned char>(2 * lane + 1);
            ++gather.kept;
        }
    }
    return table;
}();

// For every set of 8 units (bit i: unit i is a two-byte character), the gather that keeps the first
// byte of each unit's pair and the second one too where the bit is set: packs an encoded block.
const std::array<Gather, 256> KeepPairs = [] {
    std::array<Gather, 256> table{};
    for (unsigned pairs = 0; pairs < 256; ++pairs) {
        Gather& gather = table[pairs];
        gather.shuffle.fill(0x80);
        for (int lane = 0; lane < 8; ++lane) {
            gather.shuffle[gather.kept++] = static_cast<unsigned char>(2 * lane);
            if (pairs & (1u << lane))
                gather.shuffle[gather.kept++] = static_cast<unsigned char>(2 * lane + 1);
        }
    }
    return table;
}();

inline __m128i bytesOf(char value)
{
    return _mm_set1_epi8(value);
}

inline void gatherInto(__m128i values, const Gather& gather, void* out)
{
    _mm_storeu_si128(static_cast<__m128i*>(out),
                     _mm_shuffle_epi8(values, _mm_load_si128(reinterpret_cast<const __m128i*>(gather.shuffle.data()))));
}

// Blocks of ASCII, and blocks of ASCII mixed with two-byte characters.
struct LatinBlocks
{
    static constexpr bool Enabled = true;

    // 17 bytes are readable at `p` (a sequence at the block's end may need its next byte) and 16
    // units writable at `o`.
    static BlockStep decode(const unsigned char* p, char16_t* o, DecodeMarks& marks)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned nonAscii = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (!nonAscii)
            return widenAsciiBlock(bytes, o, marks);
        // Leads C2..DF (110xxxxx but not the overlong C0 and C1) and continuation bytes (10xxxxxx).
        const __m128i leads = _mm_andnot_si128(
            _mm_cmpeq_epi8(_mm_and_si128(bytes, bytesOf(char(0xFE))), bytesOf(char(0xC0))),
            _mm_cmpeq_epi8(_mm_and_si128(bytes, bytesOf(char(0xE0))), bytesOf(char(0xC0))));
        const unsigned leadMask = static_cast<unsigned>(_mm_movemask_epi8(leads));
        const unsigned continuationMask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, bytesOf(char(0xC0))), bytesOf(char(0x80)))));
        // Only ASCII and pairs: every continuation follows a lead, and every lead is followed by one
        // (the block's last byte by the byte after the block).
        const unsigned asciiMask = ~nonAscii & 0xFFFFu;
        if ((asciiMask | leadMask | continuationMask) != 0xFFFFu || ((leadMask << 1) & 0xFFFFu) != continuationMask)
            return widenAsciiBlock(bytes, o, marks);
        BlockStep step;
        const bool lastIsLead = (leadMask & 0x8000u) != 0;
        if (lastIsLead && (p[Block] & 0xC0) != 0x80)
            return widenAsciiBlock(bytes, o, marks);
        // A pair at the block's end is taken whole, its continuation being the next block's first byte.
        step.consumed = lastIsLead ? Block + 1 : Block;
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())))
            marks.zeroSeen = true;
        // Of the two-byte characters exactly those below U+0300 (leads below CC) are stable.
        const __m128i highLeads = _mm_and_si128(leads, _mm_cmpeq_epi8(_mm_max_epu8(bytes, bytesOf(char(0xCC))), bytes));
        if (_mm_movemask_epi8(highLeads))
            marks.stableBits = 0;
        // Every position's unit as if a character started there; continuations are dropped after.
        const __m128i zero = _mm_setzero_si128();
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        char16_t* at = o;
        for (int half = 0; half < 2; ++half) {
            const __m128i b = half ? _mm_unpackhi_epi8(bytes, zero) : _mm_unpacklo_epi8(bytes, zero);
            const __m128i n = half ? _mm_unpackhi_epi8(next, zero) : _mm_unpacklo_epi8(next, zero);
            const __m128i isLead = half ? _mm_unpackhi_epi8(leads, leads) : _mm_unpacklo_epi8(leads, leads);
            const __m128i pair = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b, _mm_set1_epi16(0x1F)), 6),
                                              _mm_and_si128(n, _mm_set1_epi16(0x3F)));
            const __m128i unit = _mm_or_si128(_mm_and_si128(isLead, pair), _mm_andnot_si128(isLead, b));
            const Gather& gather = DropUnits[(continuationMask >> (8 * half)) & 0xFFu];
            gatherInto(unit, gather, at);
            at += gather.kept;
        }
        step.written = static_cast<int>(at - o);
        return step;
    }

    // 16 units are readable at `in` and 16 bytes writable at `o`.
    static BlockStep encode(const char16_t* in, unsigned char* o)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
        const BlockStep ascii = narrowAsciiBlock(a, b, o);
        if (ascii.consumed >= 8)
            return ascii;
        // The first 8 units, when all are below U+0800: ASCII as one byte, the others as pairs.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(a, _mm_set1_epi16(0x7FF)), _mm_setzero_si128())) != 0xFFFF)
            return ascii;
        const __m128i pairLanes = _mm_cmpgt_epi16(a, _mm_set1_epi16(0x7F));
        const __m128i first = _mm_or_si128(_mm_srli_epi16(a, 6), _mm_set1_epi16(0xC0));
        const __m128i second = _mm_or_si128(_mm_and_si128(a, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
        const __m128i pair = _mm_or_si128(first, _mm_slli_epi16(second, 8));
        const __m128i units = _mm_or_si128(_mm_and_si128(pairLanes, pair), _mm_andnot_si128(pairLanes, a));
        // One mask bit per unit: pack the 16-bit comparison results to bytes.
        const unsigned pairs = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(pairLanes, pairLanes))) & 0xFFu;
        const Gather& gather = KeepPairs[pairs];
        gatherInto(units, gather, o);
        BlockStep step;
        step.consumed = step.retryAt = 8;
        step.written = gather.kept;
        return step;
    }
};

} // namespace

namespace GUtf8CodecSsse3 {

int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    return decodeWith<LatinBlocks>(in, count, out, written, stable);
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    return encodeWith<LatinBlocks>(in, count, out, replaced);
}

} // namespace GUtf8CodecSsse3
