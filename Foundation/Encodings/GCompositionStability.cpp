/*
 * Tells whether a run of UTF-16 units is free of anything composition could change. It clears
 * groups of 16 low units with one test and looks up single units in the bit table only where that
 * test fails or fewer than 16 remain. The first unstable unit ends the scan, and an empty run
 * counts as stable.
 */
#include "Foundation/Encodings/GCompositionStability.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace GCompositionStability {

namespace {

constexpr int GroupUnits = 16;

// Whether all 16 units at `units` lie below U+0300, the common case.
inline bool groupBelowFirstUnstable(const char16_t* units)
{
#if defined(__SSE2__)
    // Saturating subtraction leaves 0 exactly for the units up to U+02FF.
    const __m128i last = _mm_set1_epi16(static_cast<short>(FirstUnstable - 1));
    // U+02FF minus the limit saturates to 0, while U+0300 leaves 1. The unaligned load matters
    // because the text may start at any unit.
    const __m128i a = _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)), last);
    const __m128i b = _mm_subs_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 8)), last);
    // A lane of the OR is zero only when both its units passed, so a full mask covers all 16.
    return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(a, b), _mm_setzero_si128())) == 0xFFFF;
#else
    char16_t highest = 0;
    for (int k = 0; k < GroupUnits; ++k)
        highest = units[k] > highest ? units[k] : highest;
    return highest < FirstUnstable;
#endif
}

} // namespace

bool isStable(const char16_t* units, int count)
{
    int i = 0;
    while (i < count) {
        if (count - i >= GroupUnits && groupBelowFirstUnstable(units + i)) {
            i += GroupUnits;
            continue;
        }
        // Caps the slow pass at one group so the fast test resumes after it. With 20 units, the
        // last 4 come here, which keeps the vector loads inside the text.
        const int groupEnd = count - i < GroupUnits ? count : i + GroupUnits;
        for (; i < groupEnd; ++i) {
            if (!isStable(units[i]))
                return false;
        }
    }
    return true;
}

} // namespace GCompositionStability
