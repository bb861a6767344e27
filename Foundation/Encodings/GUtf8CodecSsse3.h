#pragma once

// The UTF-8 codec's loops built for SSSE3 (GUtf8CodecSsse3.cpp, compiled with SSSE3 enabled), which
// also take text that mixes ASCII with two-byte characters (Latin scripts) a block at a time. Only
// GUtf8Codec calls them, and only on processors that have SSSE3.
namespace GUtf8CodecSsse3 {

int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable);
int encode(const char16_t* in, int count, unsigned char* out, bool& replaced);

} // namespace GUtf8CodecSsse3
