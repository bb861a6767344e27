#pragma once

#include <vector>

// UTF-8 <-> UTF-16 on raw memory, the core of the UTF-8 encoding. UTF-16 is in host byte order.
namespace GUtf8Codec {

// Decodes `count` bytes into `out`, which has room for `count` units; `written` receives the number
// of units produced, and `stable` whether precomposition leaves all of them as they are
// (GCompositionStability). Answers the conversion result: 1 exact; 2 when a 0 byte was decoded; 4
// at the first byte that does not start a well-formed sequence (overlong forms, encoded surrogates,
// values above U+10FFFF, bad or missing continuation bytes), with the units decoded before it in
// `out`. Four-byte forms become surrogate pairs.
int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable);

// Encodes `count` units into `out`, which has room for 3 * `count` bytes, and answers the number of
// bytes written. A surrogate pair becomes one four-byte form; a surrogate without its partner becomes
// '@' and sets `replaced`.
int encode(const char16_t* in, int count, unsigned char* out, bool& replaced);

// The codec's loops built for one instruction set: decode and encode as above.
struct Unit
{
    const char* name;
    bool supported; // whether this processor runs them
    int (*decode)(const unsigned char* in, int count, char16_t* out, int& written, bool& stable);
    int (*encode)(const char16_t* in, int count, unsigned char* out, bool& replaced);
};

// Every build of the loops in this program, narrowest first: the plain loop (a character at a time,
// on every processor), then those for wider registers (SSE2, SSSE3, AVX2, AVX-512BW on x86). decode
// and encode use the last one the processor supports; they all give the same results.
const std::vector<Unit>& units();

} // namespace GUtf8Codec
