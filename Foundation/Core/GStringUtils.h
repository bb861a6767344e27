#pragma once

#include "Foundation/Core/GString.h"

class GBuffer;
class GEncoding;
template <class T> class GTable;

// Free string utilities of the foundation library.
namespace GStringUtils {

// True for the bytes 8, 9, 10, 11, 13 and 32 (not form feed).
bool isSpace(char byte);
// Compares lower-cased copies.
bool equalsIgnoreCase(const GString& a, const GString& b);
// The pieces joined by the separator with GString::append (mixed encodings end up Unicode).
void join(const GTable<GString>& pieces, const GString& separator, GString& result);
// Cuts the string at every occurrence of the (non-empty) separator; empty pieces are kept only when
// asked for. The pieces are Unicode.
void split(const GString& text, const GString& separator, GTable<GString>& pieces, bool keepEmpty);
// Backslash escapes for tab, line ends (CR, LF, CR LF and LF CR all become \n), '"' and '\'; the result
// is Unicode.
void escape(GString& text);
// escape, then a double quote before and after.
void quote(GString& text);
// Carriage return and line feed, in ASCII: the line end the library writes.
GString lineEnd();
bool isTrue(const GString& text);

// Whether the bytes convert exactly into Unicode from `encoding`; true at once for encodings other
// than the built-in ones.
bool isDecodable(const GBuffer& bytes, GEncoding* encoding);
// Whether isDecodable looks at the bytes at all for `encoding` (a built-in encoding).
bool checksDecodability(GEncoding* encoding);
// Finds the encoding of unlabelled bytes: a UTF-16 byte-order mark decides at once; otherwise the
// first candidate (or default candidate) that decodes them exactly. False when none does.
bool decode(const GBuffer& bytes, GString& result, const GTable<GEncoding*>& candidates);
// Encodes the string in the first candidate (or default candidate) that holds it exactly.
bool encode(const GString& text, GBuffer& result, const GTable<GEncoding*>& candidates);

} // namespace GStringUtils
