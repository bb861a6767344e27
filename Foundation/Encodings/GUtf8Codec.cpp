/*
 * Routes each decode and encode call to the widest build of the codec's loops that the processor
 * can run. The table of builds is made on first use, then searched once from its back, and the
 * chosen entry is kept for later calls.
 */
#include "Foundation/Encodings/GUtf8Codec.h"

#include "Foundation/Encodings/GUtf8CodecLoops.h"

#if defined(TORVEX_UTF8_X86_UNITS)
#include "Foundation/Encodings/GUtf8CodecUnits.h"
#endif

namespace {

#if defined(TORVEX_UTF8_X86_UNITS)
// A unit of the SSSE3 blocks, with whether the processor has the extensions it needs.
GUtf8Codec::Unit withSupport(GUtf8Codec::Unit unit, bool supported)
{
    unit.supported = supported;
    return unit;
}
#endif

// The order of insertion is the order of preference, so a wider unit must come after the narrower
// ones.
std::vector<GUtf8Codec::Unit> buildUnits()
{
    std::vector<GUtf8Codec::Unit> units{{"plain", true, decodeWith<NoBlocks>, encodeWith<NoBlocks>}};
#if defined(__SSE2__)
    units.push_back({"SSE2", true, decodeWith<AsciiBlocks>, encodeWith<AsciiBlocks>});
#endif
#if defined(TORVEX_UTF8_X86_UNITS)
    // Asks the processor, and the system whether it saves the wider registers.
    __builtin_cpu_init();
    const bool ssse3 = __builtin_cpu_supports("ssse3");
    units.push_back(withSupport(GUtf8CodecSsse3::ssse3, ssse3));
    // SSSE3 is needed too: only long ASCII runs use the wider registers, the other blocks are
    // SSSE3 code.
    units.push_back(withSupport(GUtf8CodecSsse3::avx2, ssse3 && __builtin_cpu_supports("avx2")));
    units.push_back(withSupport(GUtf8CodecSsse3::avx512bw, ssse3 && __builtin_cpu_supports("avx512bw")));
#endif
    return units;
}

const GUtf8Codec::Unit& widestSupported()
{
    static const GUtf8Codec::Unit* const widest = [] {
        // The plain loop runs everywhere.
        const GUtf8Codec::Unit* unit = &GUtf8Codec::units().back();
        // The plain entry at the front ends the search; with AVX2 but no AVX-512BW it steps back
        // once.
        while (!unit->supported)
            --unit;
        return unit;
    }();
    return *widest;
}

} // namespace

namespace GUtf8Codec {

const std::vector<Unit>& units()
{
    // Never changed once built, so pointers to its elements stay valid.
    static const std::vector<Unit> all = buildUnits();
    return all;
}

int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    return widestSupported().decode(in, count, out, written, stable);
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    return widestSupported().encode(in, count, out, replaced);
}

} // namespace GUtf8Codec
