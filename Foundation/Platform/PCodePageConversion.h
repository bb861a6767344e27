#pragma once

#include <string>

// The operating system's code-page conversions, the one place where 8-bit platform text meets
// UTF-16. UTF-16 is in host byte order throughout.
namespace PCodePageConversion {

// The system ANSI code page: the environment variable TORVEX_ANSI_CODEPAGE when it holds a code
// page number, else 1252.
unsigned systemAnsiCodePage();

enum class Decode { Strict, Lenient };

// Decodes code-page bytes into UTF-16 units. Strict decoding fails (answers false, output empty) at
// the first byte sequence that is not valid in the code page; lenient decoding puts U+FFFD in its
// place and goes on. Both fail for a code page the system does not know.
bool toUtf16(unsigned codePage, const char* bytes, int count, Decode mode, std::u16string& units);

// Encodes UTF-16 units into the code page; a character the code page lacks (or a lone surrogate)
// becomes the byte `replacement` and sets `replaced`. The bytes of a stateful encoding (ISO-2022-JP,
// the mixed EBCDIC pages) end, and a replacement byte stands, in the encoding's initial state, after
// its shift back. Answers false (output empty) for a code page the system does not know.
bool fromUtf16(unsigned codePage, const char16_t* units, int count, char replacement, std::string& bytes,
               bool& replaced);

} // namespace PCodePageConversion
