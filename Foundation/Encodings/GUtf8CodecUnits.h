#pragma once

// The UTF-8 codec's loops built for instruction set extensions of x86 (GCC or Clang): each with the
// blocks of GUtf8CodecTextBlocks.h, and runs of ASCII in the widest steps the extension has. Only
// GUtf8Codec calls them, and only on processors that have the extension.

#define TORVEX_UTF8_UNIT_FUNCTIONS \
    int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable); \
    int encode(const char16_t* in, int count, unsigned char* out, bool& replaced);

// 16 bytes or units at a time.
namespace GUtf8CodecSsse3 {
TORVEX_UTF8_UNIT_FUNCTIONS
} // namespace GUtf8CodecSsse3

// Runs of ASCII 32 at a time.
namespace GUtf8CodecAvx2 {
TORVEX_UTF8_UNIT_FUNCTIONS
} // namespace GUtf8CodecAvx2

// Runs of ASCII 64 at a time.
namespace GUtf8CodecAvx512 {
TORVEX_UTF8_UNIT_FUNCTIONS
} // namespace GUtf8CodecAvx512

#undef TORVEX_UTF8_UNIT_FUNCTIONS
