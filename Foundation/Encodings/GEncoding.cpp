/*
 * Supplies the default conversions, which decode to UTF-16 and let the shared Unicode encoding
 * encode the result for the target. A subclass thus needs only its own toUnicode to reach the
 * other character sets. The shared Unicode encoding must be installed before these run, since it
 * is used without a null check.
 */
#include "Foundation/Encodings/GEncoding.h"

#include "Foundation/Encodings/GUnicodeEncoding.h"

#include <cstring>

GEncoding::~GEncoding() = default;

int GEncoding::toPrecomposedUnicode(const GBuffer& bytes, GUnicodeEncoding* unicode, GBuffer& output) const
{
    const int result = toUnicode(bytes, unicode, output);
    // Precomposition runs whatever the decoding answered, and the returned result describes the
    // decoding alone.
    unicode->precompose(output);
    return result;
}

int GEncoding::throughUnicode(const GBuffer& bytes, UnicodeTarget target, GEncoding* targetEncoding,
                              GBuffer& output) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    GBuffer decoded;
    const int first = toUnicode(bytes, unicode, decoded);
    // Tested as a bit because results can be combined. Returning here leaves the output untouched,
    // as decoding wrote only to the local buffer.
    if (first & Invalid)
        return first;
    int second = Exact;
    // The Unicode encoding has to override these four conversions: with the defaults, each call
    // would come straight back here without end.
    switch (target) {
    case UnicodeTarget::ASCII: second = unicode->toASCII(decoded, targetEncoding, output); break;
    case UnicodeTarget::WinAnsi: second = unicode->toWinAnsi(decoded, targetEncoding, output); break;
    case UnicodeTarget::MacRoman: second = unicode->toMacRoman(decoded, targetEncoding, output); break;
    case UnicodeTarget::PDFDoc: second = unicode->toPDFDoc(decoded, targetEncoding, output); break;
    }
    // A replacement in either step shows in the answer: Replaced from decoding and Exact from
    // encoding give 2 | 1 = 3. Callers asking for a perfect conversion must compare with Exact,
    // not test its bit.
    return first | second;
}

// Follows the same two steps as throughUnicode, but separately because the target is a
// GPlatformEncoding pointer.
int GEncoding::throughUnicodeToPlatform(const GBuffer& bytes, GPlatformEncoding* target, GBuffer& output) const
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    GBuffer decoded;
    const int first = toUnicode(bytes, unicode, decoded);
    if (first & Invalid)
        return first;
    return first | unicode->toPlatform(decoded, target, output);
}

int GEncoding::toPDFDoc(const GBuffer& bytes, GEncoding* target, GBuffer& output) const
{
    return throughUnicode(bytes, UnicodeTarget::PDFDoc, target, output);
}

int GEncoding::toPlatform(const GBuffer& bytes, GPlatformEncoding* target, GBuffer& output) const
{
    return throughUnicodeToPlatform(bytes, target, output);
}

int GEncoding::toWinAnsi(const GBuffer& bytes, GEncoding* target, GBuffer& output) const
{
    return throughUnicode(bytes, UnicodeTarget::WinAnsi, target, output);
}

int GEncoding::toASCII(const GBuffer& bytes, GEncoding* target, GBuffer& output) const
{
    return throughUnicode(bytes, UnicodeTarget::ASCII, target, output);
}

int GEncoding::toMacRoman(const GBuffer& bytes, GEncoding* target, GBuffer& output) const
{
    return throughUnicode(bytes, UnicodeTarget::MacRoman, target, output);
}

bool GEncoding::isNamed(const GBuffer& other) const
{
    return name() == other;
}

void GEncoding::normalize(GBuffer&) const {}

int GEncoding::cStringLength(const char* text) const
{
    // Null counts as empty text. Encodings whose characters may contain a zero byte, such as
    // UTF-16, need their own version, since this stops at the first one.
    return text ? static_cast<int>(std::strlen(text)) : 0;
}
