#include "Foundation/Encodings/GUtf8Codec.h"

#include "Foundation/Encodings/GUtf8CodecLoops.h"

#if defined(TORVEX_UTF8_X86_UNITS)
#include "Foundation/Encodings/GUtf8CodecUnits.h"
#endif

namespace {

int plainDecode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    return decodeWith<NoBlocks>(in, count, out, written, stable);
}

int plainEncode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    return encodeWith<NoBlocks>(in, count, out, replaced);
}

#if defined(__SSE2__)
int sse2Decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    return decodeWith<AsciiBlocks>(in, count, out, written, stable);
}

int sse2Encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    return encodeWith<AsciiBlocks>(in, count, out, replaced);
}
#endif

std::vector<GUtf8Codec::Unit> buildUnits()
{
    std::vector<GUtf8Codec::Unit> units{{"plain", true, plainDecode, plainEncode}};
#if defined(__SSE2__)
    units.push_back({"SSE2", true, sse2Decode, sse2Encode});
#endif
#if defined(TORVEX_UTF8_X86_UNITS)
    // Asks the processor, and the system whether it saves the wider registers.
    __builtin_cpu_init();
    units.push_back({"SSSE3", __builtin_cpu_supports("ssse3") != 0, GUtf8CodecSsse3::decode, GUtf8CodecSsse3::encode});
    units.push_back({"AVX2", __builtin_cpu_supports("avx2") != 0, GUtf8CodecAvx2::decode, GUtf8CodecAvx2::encode});
    units.push_back(
        {"AVX-512BW", __builtin_cpu_supports("avx512bw") != 0, GUtf8CodecAvx512::decode, GUtf8CodecAvx512::encode});
#endif
    return units;
}

const GUtf8Codec::Unit& widestSupported()
{
    static const GUtf8Codec::Unit* const widest = [] {
        // The plain loop runs everywhere.
        const GUtf8Codec::Unit* unit = &GUtf8Codec::units().back();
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
