#include "Foundation/Encodings/GUtf8Codec.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;

// Eight bytes that are all in 0x01..0x7F: plain ASCII without a 0 byte.
inline bool isPlainAscii8(const unsigned char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    const bool hasZero = ((v - kLowBits) & ~v & kHighBits) != 0;
    return (v & kHighBits) == 0 && !hasZero;
}

inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

inline bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

namespace GUtf8Codec {

int decode(const unsigned char* in, int count, char16_t* out, int& written)
{
    int result = 1;
    const unsigned char* p = in;
    const unsigned char* const end = in + (count > 0 ? count : 0);
    char16_t* o = out;
    while (p < end) {
        if (end - p >= 8 && isPlainAscii8(p)) {
            for (int i = 0; i < 8; ++i)
                o[i] = p[i];
            o += 8;
            p += 8;
            continue;
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            if (lead == 0)
                result = 2;
            *o++ = lead;
            ++p;
            continue;
        }
        // The second byte's range rules out overlong forms, encoded surrogates and values above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        int length;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            result = 4;
            break;
        }
        if (end - p < length || p[1] < low || p[1] > high
            || (length > 2 && !isContinuation(p[2])) || (length > 3 && !isContinuation(p[3]))) {
            result = 4;
            break;
        }
        if (length == 2) {
            *o++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        } else if (length == 3) {
            *o++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        } else {
            const std::uint32_t cp = ((lead & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6)
                                     | (p[3] & 0x3Fu);
            *o++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        p += length;
    }
    written = static_cast<int>(o - out);
    return result;
}

int encode(const char16_t* in, int count, unsigned char* out, bool& replaced)
{
    unsigned char* o = out;
    for (int i = 0; i < count; ++i) {
        const char16_t u = in[i];
        if (u < 0x80) {
            *o++ = static_cast<unsigned char>(u);
        } else if (u < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        } else if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(in[i + 1])) {
            const std::uint32_t cp = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10)
                                      + (static_cast<std::uint32_t>(in[i + 1]) - 0xDC00);
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            *o++ = '@';
            replaced = true;
        } else {
            *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
        }
    }
    return static_cast<int>(o - out);
}

} // namespace GUtf8Codec
