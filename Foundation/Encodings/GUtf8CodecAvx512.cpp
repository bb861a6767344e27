// The UTF-8 codec's loops built for AVX-512BW; GUtf8Codec calls them only on processors that have it.
#define TORVEX_UTF8_TARGET "avx512bw"
#include "Foundation/Encodings/GUtf8CodecTextBlocks.h"
#include "Foundation/Encodings/GUtf8CodecUnits.h"

#include <immintrin.h>

TORVEX_UTF8_UNIT_BEGIN
namespace {

// ASCII 64 bytes or units at a time.
struct Avx512Ascii
{
    static constexpr int Step = 64;

    static std::ptrdiff_t widen(const unsigned char* p, std::ptrdiff_t limit, char16_t* o, DecodeMarks& marks)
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
            marks.zeroSeen = true;
        return done;
    }

    static int narrow(const char16_t* in, int limit, unsigned char* o)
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
};

} // namespace

namespace GUtf8CodecAvx512 {

int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    return decodeWith<TextBlocks<Avx512Ascii>>(in, count, out, written, stable);
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    return encodeWith<TextBlocks<Avx512Ascii>>(in, count, out, replaced);
}

} // namespace GUtf8CodecAvx512
TORVEX_UTF8_UNIT_END
