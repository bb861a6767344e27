// The UTF-8 codec's loops built for SSSE3; GUtf8Codec calls them only on processors that have it.
#define TORVEX_UTF8_TARGET "ssse3"
#include "Foundation/Encodings/GUtf8CodecTextBlocks.h"
#include "Foundation/Encodings/GUtf8CodecUnits.h"

TORVEX_UTF8_UNIT_BEGIN
namespace GUtf8CodecSsse3 {

int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
    return decodeWith<TextBlocks<NoWideAscii>>(in, count, out, written, stable);
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    return encodeWith<TextBlocks<NoWideAscii>>(in, count, out, replaced);
}

} // namespace GUtf8CodecSsse3
TORVEX_UTF8_UNIT_END
