#pragma once

// The loops of the UTF-8 codec (GUtf8Codec), written once for every instruction set. A loop takes a
// block policy that handles 16 bytes or units at a time where it can, and goes one character at a
// time where it cannot. Each translation unit of the codec includes this header and compiles it for
// its own instruction set (GUtf8CodecTarget.h), so everything here has internal linkage: a unit built
// for an extension must never lend its code to one that runs without it.

#include "Foundation/Encodings/GCompositionStability.h"
#include "Foundation/Encodings/GUtf8CodecTarget.h"

#include <QSysInfo>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TORVEX_UTF8_UNIT_BEGIN
namespace {

constexpr int Block = 16;

// What a block step did: bytes or units consumed, units or bytes written, and where (from the
// block's start) another attempt could succeed after one that consumed less than the whole block.
struct BlockStep
{
    int consumed = 0;
    int written = 0;
    int retryAt = Block;
};

// What decoding tells beyond its units.
struct DecodeMarks
{
    bool zeroSeen = false;
    unsigned stableBits = 1; // 0 once a unit that precomposition could change was written
};

inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Four bytes as one number, the first in the lowest byte.
inline std::uint32_t littleEndianWord(const unsigned char* p)
{
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        std::uint32_t word;
        std::memcpy(&word, p, sizeof word);
        return word;
    } else {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    }
}

#if defined(__SSE2__)
// The step of a block whose ASCII run ends at the first set bit of `nonAscii` (one bit per byte
// or unit; none set: the whole block).
inline BlockStep asciiRunStep(unsigned nonAscii)
{
    BlockStep step;
    if (!nonAscii) {
        step.consumed = step.written = Block;
        return step;
    }
    step.consumed = step.written = __builtin_ctz(nonAscii);
    // Before the block's last non-ASCII byte or unit another attempt would stop again.
    step.retryAt = 32 - __builtin_clz(nonAscii);
    return step;
}

// The ASCII run at the start of 16 bytes, all 16 widened into `o`.
inline BlockStep widenAsciiBlock(__m128i bytes, char16_t* o, DecodeMarks& marks)
{
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(bytes, zero));
    // A zero byte beyond the ASCII run is either decoded later or lies after a fault, which
    // outranks it: looking at all 16 is safe.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))
        marks.zeroSeen = true;
    return asciiRunStep(static_cast<unsigned>(_mm_movemask_epi8(bytes)));
}

// ASCII steps wider than a block, for units whose processors have wider registers. `widen` widens
// whole steps of ASCII from `p` into `o` while a step ends at most `limit` bytes after `p`, and
// answers how many bytes it widened; `narrow` does the same with units below 0x80 from `in`. Both
// stop before the first step that holds anything else.
struct NoWideAscii
{
    static std::ptrdiff_t widen(const unsigned char*, std::ptrdiff_t, char16_t*, DecodeMarks&) { return 0; }
    static int narrow(const char16_t*, int, unsigned char*) { return 0; }
};

// Blocks of ASCII one after another from `p` (17 bytes readable before `end`), then the ASCII run
// at the start of the next block.
template <class WideAscii>
BlockStep widenAsciiRun(const unsigned char* p, const unsigned char* end, char16_t* o, DecodeMarks& marks)
{
    const __m128i zero = _mm_setzero_si128();
    // The smallest byte of the blocks widened: zero when any of them was.
    __m128i smallest = _mm_set1_epi8(1);
    // Whole blocks are widened while two more blocks and a byte remain readable.
    const std::ptrdiff_t room = end - p - 2 * Block;
    std::ptrdiff_t done = 0;
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    while (_mm_movemask_epi8(bytes) == 0 && done < room) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + done), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + done + 8), _mm_unpackhi_epi8(bytes, zero));
        smallest = _mm_min_epu8(smallest, bytes);
        done += Block;
        // A run longer than a block goes on in wide steps (a shorter one would only pay for trying
        // them), which leave a block and a byte readable after them.
        if (done == Block)
            done += WideAscii::widen(p + done, end - p - done - Block - 1, o + done, marks);
        bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + done));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(smallest, zero)))
        marks.zeroSeen = true;
    BlockStep step = widenAsciiBlock(bytes, o + done, marks);
    step.consumed += static_cast<int>(done);
    step.written += static_cast<int>(done);
    step.retryAt += static_cast<int>(done);
    return step;
}

// The units below 0x80 at the start of 16 units, all 16 narrowed into `o`.
inline BlockStep narrowAsciiBlock(__m128i a, __m128i b, unsigned char* o)
{
    const __m128i packed = _mm_packus_epi16(a, b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), packed);
    // The packing saturates units from 0x80 to 0x7FFF to bytes with their top bit set, and the
    // signed packing does so for units from 0x8000 up: together their top bits mark every unit that
    // is not ASCII.
    const __m128i marks = _mm_or_si128(packed, _mm_packs_epi16(a, b));
    return asciiRunStep(static_cast<unsigned>(_mm_movemask_epi8(marks)));
}

// Blocks of units below 0x80 one after another from `in` (`available` units, at least 16), then the
// run of them at the start of the next block; `o` has room for three bytes per unit.
template <class WideAscii>
BlockStep narrowAsciiRun(const char16_t* in, int available, unsigned char* o)
{
    int done = 0;
    for (;;) {
        BlockStep step = narrowAsciiBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done)),
                                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 8)), o + done);
        if (step.consumed < Block || available - done < 2 * Block) {
            step.consumed += done;
            step.written += done;
            step.retryAt += done;
            return step;
        }
        done += Block;
        // A run longer than a block goes on in wide steps, which leave a block after them.
        if (done == Block)
            done += WideAscii::narrow(in + done, available - done - Block, o + done);
    }
}

// Blocks of plain ASCII, with SSE2 only.
struct AsciiBlocks
{
    static constexpr bool Enabled = true;

    // 17 bytes are readable at `p` before `end`, and `o` has room for a unit per byte.
    static BlockStep decode(const unsigned char* p, const unsigned char* end, char16_t* o, DecodeMarks& marks)
    {
        return widenAsciiRun<NoWideAscii>(p, end, o, marks);
    }

    // At least 16 of the `available` units at `in`; `o` has room for three bytes per unit.
    static BlockStep encode(const char16_t* in, int available, unsigned char* o)
    {
        return narrowAsciiRun<NoWideAscii>(in, available, o);
    }
};
#endif

// No blocks: every character on its own.
struct NoBlocks
{
    static constexpr bool Enabled = false;

    static BlockStep decode(const unsigned char*, const unsigned char*, char16_t*, DecodeMarks&) { return {}; }
    static BlockStep encode(const char16_t*, int, unsigned char*) { return {}; }
};

// Decodes the sequences that start before `stop`: four bytes are readable at each and none runs
// past `end`. Answers where it stopped: at or after `stop`, or at the first invalid sequence.
template <class Blocks>
const unsigned char* decodeRun(const unsigned char* p, const unsigned char* stop, const unsigned char* end,
                               char16_t*& out, DecodeMarks& marks)
{
    char16_t* __restrict o = out;
    // Blocks are tried where one could succeed: not before the retry point of the last attempt.
    const unsigned char* blockResume = p;
    while (p < stop) {
        const unsigned char lead = *p;
        if (Blocks::Enabled && p >= blockResume && end - p > Block) {
            const BlockStep step = Blocks::decode(p, end, o, marks);
            blockResume = p + step.retryAt;
            p += step.consumed;
            o += step.written;
            if (step.consumed)
                continue;
        }
        if (lead < 0x80) {
            if (lead == 0)
                marks.zeroSeen = true;
            *o++ = lead;
            ++p;
            continue;
        }
        const std::uint32_t word = littleEndianWord(p);
        if ((word & 0xC0E0) == 0x80C0 && (word & 0x1E) != 0) { // 110xxxxx 10xxxxxx, not C0 or C1
            const char16_t unit = static_cast<char16_t>((word & 0x1F) << 6 | (word >> 8 & 0x3F));
            // Of the two-byte characters exactly those below U+0300 are stable.
            marks.stableBits &= unsigned(unit < GCompositionStability::FirstUnstable);
            *o++ = unit;
            p += 2;
        } else if ((word & 0xC0C0F0) == 0x8080E0) { // 1110xxxx 10xxxxxx 10xxxxxx
            const char16_t unit = static_cast<char16_t>((word & 0x0F) << 12 | (word >> 2 & 0xFC0) | (word >> 16 & 0x3F));
            // Below U+0800 the form is overlong; U+D800..U+DFFF are surrogates.
            if (unit < 0x800 || (unit & 0xF800) == 0xD800)
                break;
            marks.stableBits &= GCompositionStability::stableBit(unit);
            *o++ = unit;
            p += 3;
        } else if ((word & 0xC0C0C0F8) == 0x808080F0) { // 11110xxx and three 10xxxxxx
            const std::uint32_t cp = (word & 0x07) << 18 | (word << 4 & 0x3F000) | (word >> 10 & 0xFC0)
                                     | (word >> 24 & 0x3F);
            // Below U+10000 the form is overlong; above U+10FFFF lies no character.
            if (cp < 0x10000 || cp > 0x10FFFF)
                break;
            *o++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            marks.stableBits = 0;
            p += 4;
        } else {
            break;
        }
    }
    out = o;
    return p;
}

template <class Blocks>
int decodeWith(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    const unsigned char* const end = in + (count > 0 ? count : 0);
    char16_t* o = out;
    DecodeMarks marks;
    // Sequences are read as 32-bit words: in place while four bytes remain, then from a copy of the
    // last bytes padded with zeros, which no sequence takes as continuation bytes.
    const unsigned char* const stop = end - in >= 4 ? end - 3 : in;
    const unsigned char* p = decodeRun<Blocks>(in, stop, end, o, marks);
    bool invalid = p < stop;
    if (!invalid && p < end) {
        unsigned char tail[8] = {};
        const std::ptrdiff_t rest = end - p;
        std::memcpy(tail, p, static_cast<std::size_t>(rest));
        invalid = decodeRun<NoBlocks>(tail, tail + rest, tail + rest, o, marks) < tail + rest;
    }
    written = static_cast<int>(o - out);
    stable = marks.stableBits != 0;
    if (invalid)
        return 4;
    return marks.zeroSeen ? 2 : 1;
}

template <class Blocks>
int encodeWith(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    // Byte pointers may alias anything as far as the compiler knows; input and output never overlap.
    const char16_t* __restrict units = in;
    unsigned char* __restrict o = out;
    bool anyReplaced = false;
    int i = 0;
    int blockResume = 0;
    while (i < count) {
        if (Blocks::Enabled && i >= blockResume && count - i >= Block) {
            const BlockStep step = Blocks::encode(units + i, count - i, o);
            blockResume = i + step.retryAt;
            i += step.consumed;
            o += step.written;
            if (step.consumed)
                continue;
        }
        const char16_t u = units[i];
        if (u < 0x80) {
            *o++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            const std::uint32_t cp = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10)
                                     + (static_cast<std::uint32_t>(units[i + 1]) - 0xDC00);
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            *o++ = '@';
            anyReplaced = true;
        } else {
            *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
        ++i;
    }
    if (anyReplaced)
        replaced = true;
    return static_cast<int>(o - out);
}

} // namespace
TORVEX_UTF8_UNIT_END
