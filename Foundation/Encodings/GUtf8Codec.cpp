#include "Foundation/Encodings/GUtf8Codec.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline int countTrailingZeros(unsigned mask)
{
    return __builtin_ctz(mask);
}

// Widens the plain ASCII bytes (0x01..0x7F) at the start of `p` into `o`; at least 16 bytes are
// readable at `p` and 16 units writable at `o`. Answers how many leading bytes were plain ASCII; the
// units written beyond them are overwritten by the caller.
inline int widenAscii16(const unsigned char* p, char16_t* o)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(chunk, zero));
    const unsigned stop =
        static_cast<unsigned>(_mm_movemask_epi8(chunk) | _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, zero)));
    return stop ? countTrailingZeros(stop) : 16;
#else
    int n = 0;
    while (n < 16 && p[n] != 0 && p[n] < 0x80) {
        o[n] = p[n];
        ++n;
    }
    return n;
#endif
}

// Narrows the units below 0x80 at the start of `in` into `o`; 16 units are readable at `in` and 16
// bytes writable at `o`. Answers how many leading units were below 0x80.
inline int narrowAscii16(const char16_t* in, unsigned char* o)
{
#if defined(__SSE2__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i asciiA = _mm_cmpeq_epi16(_mm_and_si128(a, nonAscii), zero);
    const __m128i asciiB = _mm_cmpeq_epi16(_mm_and_si128(b, nonAscii), zero);
    // One mask bit per unit: pack the 16-bit comparison results to bytes.
    const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(asciiA, asciiB)));
    return ascii == 0xFFFF ? 16 : countTrailingZeros(~ascii);
#else
    int n = 0;
    while (n < 16 && in[n] < 0x80) {
        o[n] = static_cast<unsigned char>(in[n]);
        ++n;
    }
    return n;
#endif
}

inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

namespace GUtf8Codec {

int decode(const unsigned char* in, int count, char16_t* out, int& written)
{
    int result = 1;
    // Byte pointers may alias anything as far as the compiler knows; input and output never overlap.
    const unsigned char* __restrict p = in;
    const unsigned char* const end = in + (count > 0 ? count : 0);
    char16_t* __restrict o = out;
    // After a short ASCII run the next bytes go one by one for a while: in text that mixes ASCII with
    // other characters, a block attempt per short run costs more than it saves.
    const unsigned char* blockResume = p;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            if (lead != 0 && end - p >= 16 && p >= blockResume) {
                const int run = widenAscii16(p, o);
                p += run;
                o += run;
                if (run < 16)
                    blockResume = p + 16;
                continue;
            }
            if (lead == 0)
                result = 2;
            *o++ = lead;
            ++p;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            if (end - p < 2 || !isContinuation(p[1])) {
                result = 4;
                break;
            }
            *o++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        // The second byte's range rules out overlong forms, encoded surrogates and values above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        int length;
        if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            result = 4;
            break;
        }
        if (end - p < length || p[1] < low || p[1] > high || !isContinuation(p[2])
            || (length > 3 && !isContinuation(p[3]))) {
            result = 4;
            break;
        }
        if (length == 3) {
            *o++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        } else {
            const std::uint32_t cp = ((lead & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6)
                                     | (p[3] & 0x3Fu);
            *o++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        p += length;
    }
    written = static_cast<int>(o - out);
    return result;
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    // Byte pointers may alias anything as far as the compiler knows; input and output never overlap.
    const char16_t* __restrict units = in;
    unsigned char* __restrict o = out;
    bool anyReplaced = false;
    int i = 0;
    // As in decode: after a short ASCII run, the next units go one by one for a while.
    int blockResume = 0;
    while (i < count) {
        const char16_t u = units[i];
        if (u < 0x80) {
            if (count - i >= 16 && i >= blockResume) {
                const int run = narrowAscii16(units + i, o);
                i += run;
                o += run;
                if (run < 16)
                    blockResume = i + 16;
                continue;
            }
            *o++ = static_cast<unsigned char>(u);
            ++i;
            continue;
        }
        if (u < 0x800) {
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

} // namespace GUtf8Codec
