#pragma once

#include "Foundation/Core/GBuffer.h"

class GEncoding;
template <class T> class GTable;

// String utilities that work on raw bytes (or UTF-16 units) rather than on encoded text.
namespace GStringUtils {

// Remove leading / trailing whitespace bytes (8, 9, 10, 11, 13, 32).
void trimLeft(GBuffer& bytes);
void trimRight(GBuffer& bytes);
// Removes trailing zero bytes, or trailing zero 16-bit units when utf16 is set.
void trimTrailingZeros(GBuffer& bytes, bool utf16);
// Cuts at every byte of the separator set; empty pieces are kept only when asked for.
void splitBytes(const GBuffer& bytes, const GTable<char>& separators, GTable<GBuffer>& pieces, bool keepEmpty);
void joinBytes(const GTable<GBuffer>& pieces, const GBuffer& separator, GBuffer& joined);
// Exchanges the bytes of every pair; an odd last byte becomes 0 (it is exchanged with the zero that
// follows the content). Answers the buffer's data.
char* swapBytePairs(GBuffer& bytes);
// Exchanges the two bytes of every 16-bit unit.
void swapUnicodeUnits(GBuffer& units);
// Removes the first language escape of UTF-16 text: the units from one ESC (U+001B) to the next,
// both included. Text without two ESC units is left alone.
void removeLanguageEscape(GBuffer& units);
// The UTF-16 units of a terminated text in the given encoding.
void unicodeFromCString(GBuffer& units, const char* text, GEncoding* encoding);
// The C format for fixed point with `decimals` (0 to 99) decimals: "%1.<decimals>f".
void makeFixedFormat(int decimals, GBuffer& format);

// The value of a hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'); -1 for any other byte.
int hexDigitValue(char c);

// Which characters the platform line end is made of; carriage return and line feed by default.
void setLineEndStyle(bool emitCarriageReturn, bool emitLineFeed);
// Every CR, LF and CR LF becomes the platform line end.
void normalizeLineEnds(GBuffer& bytes);
void normalizeLineEndsUnicode(GBuffer& units);
// Two hexadecimal digits per byte (a non-digit counts as all bits set in its half); a decoded 'n'
// or 't' right after an escape byte (0x5C, 0x80, 0xA5) turns that byte into the platform line end
// or a tab.
void decodeHexText(const char* text, int length, GBuffer& bytes);

} // namespace GStringUtils
