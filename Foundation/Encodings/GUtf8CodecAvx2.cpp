// The UTF-8 codec's wide steps of ASCII, 32 bytes or units at a time, built for AVX2; the SSSE3 unit
// calls them only on processors that have it.
#define TORVEX_UTF8_TARGET "avx2"
#include "Foundation/Encodings/GUtf8CodecTarget.h"
#include "Foundation/Encodings/GUtf8CodecUnits.h"

#include <immintrin.h>

TORVEX_UTF8_UNIT_BEGIN
namespace {

constexpr int Step = 32;

} // namespace

std::ptrdiff_t GUtf8CodecAvx2::widenAscii(const unsigned char* p, std::ptrdiff_t limit, char16_t* o, bool& zeroSeen)
{
    // The smallest byte widened: zero when any was.
    __m256i smallest = _mm256_set1_epi8(1);
    std::ptrdiff_t done = 0;
    for (; done + Step <= limit; done += Step) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + done));
        if (_mm256_movemask_epi8(bytes))
            break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + done), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + done + 16),
                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
        smallest = _mm256_min_epu8(smallest, bytes);
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(smallest, _mm256_setzero_si256())))
        zeroSeen = true;
    return done;
}

int GUtf8CodecAvx2::narrowAscii(const char16_t* in, int limit, unsigned char* o)
{
    const __m256i notAscii = _mm256_set1_epi16(static_cast<short>(0xFF80));
    int done = 0;
    for (; done + Step <= limit; done += Step) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done + 16));
        if (!_mm256_testz_si256(_mm256_or_si256(a, b), notAscii))
            break;
        // The packing interleaves the halves of a and b; the permutation puts them in order.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + done),
                            _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xD8));
    }
    return done;
}
TORVEX_UTF8_UNIT_END
