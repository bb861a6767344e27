#include "Foundation/Encodings/GUtf8Codec.h"

#include "Foundation/Encodings/GUtf8CodecLoops.h"

#if defined(TORVEX_UTF8_SSSE3)
#include "Foundation/Encodings/GUtf8CodecSsse3.h"
#endif

namespace {

#if defined(__SSE2__)
using BaseBlocks = AsciiBlocks;
#else
using BaseBlocks = NoBlocks;
#endif

#if defined(TORVEX_UTF8_SSSE3)
bool hasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

} // namespace

namespace GUtf8Codec {

int decode(const unsigned char* in, int count, char16_t* out, int& written, bool& stable)
{
#if defined(TORVEX_UTF8_SSSE3)
    if (hasSsse3())
        return GUtf8CodecSsse3::decode(in, count, out, written, stable);
#endif
    return decodeWith<BaseBlocks>(in, count, out, written, stable);
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
#if defined(TORVEX_UTF8_SSSE3)
    if (hasSsse3())
        return GUtf8CodecSsse3::encode(in, count, out, replaced);
#endif
    return encodeWith<BaseBlocks>(in, count, out, replaced);
}

} // namespace GUtf8Codec
