// Built for SSSE3; GUtf8Codec calls it only on processors that have SSSE3 (and AVX2 or AVX-512BW for
// the units with their wide steps). Everything it defines or takes from the codec's headers has
// internal linkage or runs only when called from there.
#define TORVEX_UTF8_TARGET "ssse3"
#include "Foundation/Encodings/GUtf8CodecLoops.h"
#include "Foundation/Encodings/GUtf8CodecUnits.h"

#include <tmmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

TORVEX_UTF8_UNIT_BEGIN
namespace {

// The blocks stay inline in the loops of every unit built here, as they were when there was one: a
// call per block would cost about as much as the block.
#define TORVEX_UTF8_BLOCK inline __attribute__((always_inline))

// A shuffle that gathers the kept bytes of a 16-byte register to its front, and how many there are.
struct Gather
{
    alignas(16) std::array<unsigned char, 16> shuffle;
    int kept;
};

// For every set of 8 lanes of two bytes (bit i: lane i), the gather that keeps lane by lane the first
// `bytesKept(bit set)` bytes of the lane.
template <class BytesKept>
std::array<Gather, 256> gathers(BytesKept bytesKept)
{
    std::array<Gather, 256> table{};
    for (unsigned lanes = 0; lanes < 256; ++lanes) {
        Gather& gather = table[lanes];
        gather.shuffle.fill(0x80);
        for (int lane = 0; lane < 8; ++lane) {
            for (int byte = 0; byte < bytesKept((lanes & (1u << lane)) != 0); ++byte)
                gather.shuffle[gather.kept++] = static_cast<unsigned char>(2 * lane + byte);
        }
    }
    return table;
}

// The tables are made on first use, which comes only on processors with SSSE3: code of this unit
// never runs before the processor was asked, static initialisation included.

// Drops the units of the lanes set (the continuation positions of a decoded block).
TORVEX_UTF8_BLOCK const Gather& dropUnits(unsigned lanes)
{
    static const std::array<Gather, 256> table = gathers([](bool set) { return set ? 0 : 2; });
    return table[lanes];
}

// Keeps the first byte of each lane's pair and the second one too where the lane is set (a
// two-byte character): packs an encoded block.
TORVEX_UTF8_BLOCK const Gather& keepPairs(unsigned lanes)
{
    static const std::array<Gather, 256> table = gathers([](bool set) { return set ? 2 : 1; });
    return table[lanes];
}

inline __m128i bytesOf(char value)
{
    return _mm_set1_epi8(value);
}

TORVEX_UTF8_BLOCK void gatherInto(__m128i values, const Gather& gather, void* out)
{
    _mm_storeu_si128(static_cast<__m128i*>(out),
                     _mm_shuffle_epi8(values, _mm_load_si128(reinterpret_cast<const __m128i*>(gather.shuffle.data()))));
}

inline __m128i shuffleOf(std::array<unsigned char, 16> indexes)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(indexes.data()));
}

// 16 bytes of ASCII and two-byte characters, starting at a character (17 readable at `p`): decoded
// whole (a pair at the block's end with its continuation after it). Answers false, with nothing
// written, for any other block.
TORVEX_UTF8_BLOCK bool decodeLatinBlock(const unsigned char* p, __m128i bytes, char16_t* o, DecodeMarks& marks,
                                        BlockStep& step)
{
    const unsigned nonAscii = static_cast<unsigned>(_mm_movemask_epi8(bytes));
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
        return false;
    const bool lastIsLead = (leadMask & 0x8000u) != 0;
    if (lastIsLead && (p[Block] & 0xC0) != 0x80)
        return false;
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
        const Gather& gather = dropUnits((continuationMask >> (8 * half)) & 0xFFu);
        gatherInto(unit, gather, at);
        at += gather.kept / 2;
    }
    step.written = static_cast<int>(at - o);
    return true;
}

// Four three-byte characters in the first 12 of 16 readable bytes: decoded. Answers false, with
// nothing written, for anything else (a shorter run goes faster one by one).
TORVEX_UTF8_BLOCK bool decodeThreeByteBlock(__m128i bytes, char16_t* o, DecodeMarks& marks, BlockStep& step)
{
    // Each character in a 32-bit lane, its first byte lowest.
    const __m128i words = _mm_shuffle_epi8(bytes, shuffleOf({0, 1, 2, 0x80, 3, 4, 5, 0x80, 6, 7, 8, 0x80, 9, 10, 11, 0x80}));
    const __m128i formed = _mm_cmpeq_epi32(_mm_and_si128(words, _mm_set1_epi32(0x00C0C0F0)), _mm_set1_epi32(0x008080E0));
    const __m128i units = _mm_or_si128(
        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(words, _mm_set1_epi32(0x0F)), 12),
                     _mm_and_si128(_mm_srli_epi32(words, 2), _mm_set1_epi32(0xFC0))),
        _mm_and_si128(_mm_srli_epi32(words, 16), _mm_set1_epi32(0x3F)));
    // Below U+0800 the form is overlong; U+D800..U+DFFF are surrogates.
    const __m128i valid = _mm_andnot_si128(
        _mm_cmpeq_epi32(_mm_and_si128(units, _mm_set1_epi32(0xF800)), _mm_set1_epi32(0xD800)),
        _mm_and_si128(formed, _mm_cmpgt_epi32(units, _mm_set1_epi32(0x7FF))));
    if (_mm_movemask_epi8(valid) != 0xFFFF)
        return false;
    const __m128i packed = _mm_shuffle_epi8(units, shuffleOf({0, 1, 4, 5, 8, 9, 12, 13, 0x80, 0x80, 0x80, 0x80, 0x80,
                                                               0x80, 0x80, 0x80}));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), packed);
    std::uint64_t four;
    std::memcpy(&four, o, sizeof four);
    for (int i = 0; i < 4; ++i)
        marks.stableBits &= GCompositionStability::stableBit(static_cast<char16_t>(four >> (16 * i)));
    step.consumed = step.retryAt = 12;
    step.written = 4;
    return true;
}

// Eight units below U+0800 at `in`: ASCII as one byte, the others as pairs, into `o` (16 writable).
// Answers false, with nothing written, when one is U+0800 or above.
TORVEX_UTF8_BLOCK bool encodeLatinBlock(__m128i units, unsigned char* o, BlockStep& step)
{
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7FF)), _mm_setzero_si128())) != 0xFFFF)
        return false;
    const __m128i pairLanes = _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F));
    const __m128i first = _mm_or_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0xC0));
    const __m128i second = _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i pair = _mm_or_si128(first, _mm_slli_epi16(second, 8));
    const __m128i bytes = _mm_or_si128(_mm_and_si128(pairLanes, pair), _mm_andnot_si128(pairLanes, units));
    // One mask bit per unit: pack the 16-bit comparison results to bytes.
    const unsigned pairs = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(pairLanes, pairLanes))) & 0xFFu;
    const Gather& gather = keepPairs(pairs);
    gatherInto(bytes, gather, o);
    step.consumed = step.retryAt = 8;
    step.written = gather.kept;
    return true;
}

// The run of units from U+0800 up that are no surrogates among the first eight: three bytes each
// into `o` (24 writable). Answers false, with nothing written, when the first unit is none of them.
TORVEX_UTF8_BLOCK bool encodeThreeByteBlock(__m128i units, unsigned char* o, BlockStep& step)
{
    const __m128i below = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x7FF)), _mm_setzero_si128());
    const __m128i surrogates =
        _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(short(0xF800))), _mm_set1_epi16(short(0xD800)));
    const unsigned others = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(below, surrogates)));
    const int run = others ? __builtin_ctz(others) / 2 : 8;
    if (run == 0)
        return false;
    // First and second bytes of each unit in a 16-bit lane, the third bytes in the low half.
    const __m128i first = _mm_or_si128(_mm_srli_epi16(units, 12), _mm_set1_epi16(0xE0));
    const __m128i second = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(units, 6), _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i leading = _mm_or_si128(first, _mm_slli_epi16(second, 8));
    const __m128i third = _mm_or_si128(_mm_and_si128(units, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
    const __m128i thirds = _mm_packus_epi16(third, third);
    // Output byte k belongs to unit k / 3: its leading pair for k % 3 < 2, else its third byte.
    const __m128i low = _mm_or_si128(
        _mm_shuffle_epi8(leading, shuffleOf({0, 1, 0x80, 2, 3, 0x80, 4, 5, 0x80, 6, 7, 0x80, 8, 9, 0x80, 10})),
        _mm_shuffle_epi8(thirds, shuffleOf({0x80, 0x80, 0, 0x80, 0x80, 1, 0x80, 0x80, 2, 0x80, 0x80, 3, 0x80, 0x80, 4, 0x80})));
    const __m128i high = _mm_or_si128(
        _mm_shuffle_epi8(leading, shuffleOf({11, 0x80, 12, 13, 0x80, 14, 15, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80})),
        _mm_shuffle_epi8(thirds, shuffleOf({0x80, 5, 0x80, 0x80, 6, 0x80, 0x80, 7, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80})));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), low);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 16), high);
    step.consumed = step.retryAt = run;
    step.written = 3 * run;
    return true;
}

// Blocks of ASCII, of ASCII mixed with two-byte characters, and of three-byte characters; long runs
// of ASCII go on in the wide steps of `WideAscii`.
template <class WideAscii>
struct TextBlocks
{
    static constexpr bool Enabled = true;

    // 17 bytes are readable at `p` before `end`, and `o` has room for a unit per byte.
    static BlockStep decode(const unsigned char* p, const unsigned char* end, char16_t* o, DecodeMarks& marks)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        BlockStep step;
        if (_mm_movemask_epi8(bytes) == 0)
            return widenAsciiRun<WideAscii>(p, end, o, marks);
        const bool threeByteLead = (p[0] & 0xF0) == 0xE0;
        if (threeByteLead ? decodeThreeByteBlock(bytes, o, marks, step) : decodeLatinBlock(p, bytes, o, marks, step))
            return step;
        step = widenAsciiBlock(bytes, o, marks);
        // Three-byte characters after the ASCII run are tried as a block right there.
        if (step.consumed > 0 && (p[step.consumed] & 0xF0) == 0xE0)
            step.retryAt = step.consumed;
        return step;
    }

    // At least 16 of the `available` units at `in`; `o` has room for three bytes per unit.
    static BlockStep encode(const char16_t* in, int available, unsigned char* o)
    {
        BlockStep step = narrowAsciiRun<WideAscii>(in, available, o);
        if (step.consumed >= 8) {
            // Other characters after the ASCII run are tried as a block right there.
            if (step.consumed % Block != 0)
                step.retryAt = step.consumed;
            return step;
        }
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        BlockStep other;
        if (encodeLatinBlock(a, o, other) || (step.consumed == 0 && encodeThreeByteBlock(a, o, other)))
            return other;
        // Other characters after the ASCII run are tried as a block right there.
        if (step.consumed > 0)
            step.retryAt = step.consumed;
        return step;
    }
};

// Wide ASCII steps built for a wider extension (GUtf8CodecUnits.h): called, not inlined, once per run
// of ASCII longer than a block, so that the blocks above keep this unit's code.
template <std::ptrdiff_t (*Widen)(const unsigned char*, std::ptrdiff_t, char16_t*, bool&),
          int (*Narrow)(const char16_t*, int, unsigned char*)>
struct WideAsciiOf
{
    static std::ptrdiff_t widen(const unsigned char* p, std::ptrdiff_t limit, char16_t* o, DecodeMarks& marks)
    {
        return Widen(p, limit, o, marks.zeroSeen);
    }
    static int narrow(const char16_t* in, int limit, unsigned char* o) { return Narrow(in, limit, o); }
};

template <class WideAscii>
constexpr GUtf8Codec::Unit unitWith(const char* name)
{
    return {name, false, decodeWith<TextBlocks<WideAscii>>, encodeWith<TextBlocks<WideAscii>>};
}

#undef TORVEX_UTF8_BLOCK

} // namespace

const GUtf8Codec::Unit GUtf8CodecSsse3::ssse3 = unitWith<NoWideAscii>("SSSE3");
const GUtf8Codec::Unit GUtf8CodecSsse3::avx2 =
    unitWith<WideAsciiOf<GUtf8CodecAvx2::widenAscii, GUtf8CodecAvx2::narrowAscii>>("AVX2");
const GUtf8Codec::Unit GUtf8CodecSsse3::avx512bw =
    unitWith<WideAsciiOf<GUtf8CodecAvx512::widenAscii, GUtf8CodecAvx512::narrowAscii>>("AVX-512BW");
TORVEX_UTF8_UNIT_END
