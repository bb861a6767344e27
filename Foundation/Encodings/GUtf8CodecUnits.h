#pragma once

// The UTF-8 codec's loops built for instruction set extensions of x86 (GCC or Clang). Only GUtf8Codec
// uses them, and only on processors that have the extensions.

#include "Foundation/Encodings/GUtf8Codec.h"

#include <cstddef>

// The blocks built for SSSE3, which also take text that mixes ASCII with two-byte characters (Latin
// scripts) and runs of three-byte characters (CJK) a block at a time: with runs of ASCII 16 at a time,
// or in the wide steps below (those units need SSSE3 and AVX2 or AVX-512BW). Their `supported` is
// false: GUtf8Codec asks the processor.
namespace GUtf8CodecSsse3 {
extern const GUtf8Codec::Unit ssse3;
extern const GUtf8Codec::Unit avx2;
extern const GUtf8Codec::Unit avx512bw;
} // namespace GUtf8CodecSsse3

// Wide steps of ASCII, as the SSSE3 blocks take them (NoWideAscii, GUtf8CodecLoops.h), with the
// decoding's zero mark as a flag. Called once per run of ASCII longer than a block.
#define TORVEX_UTF8_WIDE_ASCII \
    std::ptrdiff_t widenAscii(const unsigned char* p, std::ptrdiff_t limit, char16_t* o, bool& zeroSeen); \
    int narrowAscii(const char16_t* in, int limit, unsigned char* o);

// 32 at a time.
namespace GUtf8CodecAvx2 {
TORVEX_UTF8_WIDE_ASCII
} // namespace GUtf8CodecAvx2

// 64 at a time.
namespace GUtf8CodecAvx512 {
TORVEX_UTF8_WIDE_ASCII
} // namespace GUtf8CodecAvx512

#undef TORVEX_UTF8_WIDE_ASCII
