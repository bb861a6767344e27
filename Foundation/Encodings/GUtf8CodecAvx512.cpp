// The UTF-8 codec's wide steps of ASCII, 64 bytes or units at a time, built for AVX-512BW; the SSSE3 unit
// calls them only on processors that have it.
#define TORVEX_UTF8_TARGET "avx512bw"
#include "Foundation/Encodings/GUtf8CodecTarget.h"
#include "Foundation/Encodings/GUtf8CodecUnits.h"

#include <immintrin.h>

TORVEX_UTF8_UNIT_BEGIN
namespace {

constexpr int Step = 64;

} // namespace

std::ptrdiff_t GUtf8CodecAvx512::widenAscii(const unsigned char* p, std::ptrdiff_t limit, char16_t* o, bool& zeroSeen)
{
    // The smallest byte widened: zero when any was.
    __m256i smallest = _mm256_set1_epi8(1);
    std::ptrdiff_t done = 0;
    for (; done + Step <= limit; done += Step) {
        // Read as two halves, each widened whole.
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done + 32));
        if (_mm256_movemask_epi8(_mm256_or_si256(low, high)))
            break;
        _mm512_storeu_si512(o + done, _mm512_cvtepu8_epi16(low));
        _mm512_storeu_si512(o + done + 32, _mm512_cvtepu8_epi16(high));
        smallest = _mm256_min_epu8(smallest, _mm256_min_epu8(low, high));
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(smallest, _mm256_setzero_si256())))
        zeroSeen = true;
    return done;
}

int GUtf8CodecAvx512::narrowAscii(const char16_t* in, int limit, unsigned char* o)
{
    const __m512i notAscii = _mm512_set1_epi16(static_cast<short>(0xFF80));
    // The packing interleaves the quarters of a and b; the permutation puts them in order.
    const __m512i order = _mm512_set_epi64(7, 5, 3, 1, 6, 4, 2, 0);
    int done = 0;
    for (; done + Step <= limit; done += Step) {
        const __m512i a = _mm512_loadu_si512(in + done);
        const __m512i b = _mm512_loadu_si512(in + done + 32);
        if (_mm512_test_epi16_mask(_mm512_or_si512(a, b), notAscii))
            break;
        // All lanes kept: the zeroing form only spares GCC 12 a false warning about the other one.
        _mm512_storeu_si512(o + done, _mm512_maskz_permutexvar_epi64(0xFF, order, _mm512_packus_epi16(a, b)));
    }
    return done;
}
TORVEX_UTF8_UNIT_END
