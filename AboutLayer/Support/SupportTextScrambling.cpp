/*
 * Encodes a text byte by byte as hexadecimal numbers of varying width.
 */
#include "AboutLayer/Support/SupportTextScrambling.h"

#include <cstdint>
#include <cstdio>

namespace {

// Support's reader undoes exactly these; never change them.
constexpr std::int8_t kKeyByte = 0x5A;
constexpr int kOffset = 7;

} // namespace

std::string scrambleSupportText(const std::string& text)
{
    std::string scrambled;
    scrambled.reserve(text.size() * 2);
    for (const char byte : text) {
        // 'A' (0x41) becomes 0x1b, plus 7 is "22". Byte 0xC3 is -61 and ends at -96, written
        // "ffffffa0": eight digits, hence the buffer of nine.
        const int value = (static_cast<std::int8_t>(byte) ^ kKeyByte) + kOffset;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(value));
        scrambled += digits;
    }
    return scrambled;
}
