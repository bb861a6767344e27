/*
 * Wraps one arbitrary input in a GBuffer and runs three groups of property checks on it: UTF-8
 * decoding with a round trip, UTF-16 encoding with a round trip, and a pass through six more
 * decoders plus the guessing decode. The groups share only the input and the encoding singletons,
 * which must be started before the first check. Arbitrary bytes have no expected text, so a
 * conversion is judged by its result code, its length and what converting back gives.
 */
#include "EncodingDecodersFuzz.h"
#include "FuzzSupport.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GPlatformEncoding.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GSingleByteEncodings.h"
#include "Foundation/Encodings/GUTF8Encoding.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Encodings/PWinPlatformEncodingFactory.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool isResult(int result)
{
    return result == GEncoding::Exact || result == GEncoding::Replaced || result == GEncoding::Invalid;
}

void checkUtf8(const GBuffer& bytes)
{
    GUnicodeEncoding* unicode = GUnicodeEncoding::instance();
    GBuffer units;
    const int decoded = GUTF8Encoding::instance()->toUnicode(bytes, unicode, units);
    FUZZ_CHECK(isResult(decoded));
    // ASCII grows the most, one byte to one two-byte unit: "abc" gives 6 bytes, while a four-byte
    // sequence gives a surrogate pair of only 4.
    FUZZ_CHECK(units.length() <= 2 * bytes.length());
    // Well-formed UTF-8 comes back byte for byte; decoded text always encodes exactly.
    GBuffer again;
    const int encoded = GUTF8Encoding::instance()->convertFrom(units, unicode, again);
    FUZZ_CHECK(encoded == GEncoding::Exact);
    if (decoded != GEncoding::Invalid)
        FUZZ_CHECK(again == bytes);
}

void checkUnicodeUnits(const GBuffer& bytes)
{
    // Any even-length input is UTF-16: it encodes into UTF-8 (lone surrogates as '@') and back.
    GBuffer units = bytes.mid(0, bytes.length() & ~1);
    GBuffer utf8;
    const int encoded = GUTF8Encoding::instance()->convertFrom(units, GUnicodeEncoding::instance(), utf8);
    FUZZ_CHECK(encoded == GEncoding::Exact || encoded == GEncoding::Replaced);
    GBuffer back;
    FUZZ_CHECK(GUTF8Encoding::instance()->toUnicode(utf8, GUnicodeEncoding::instance(), back) != GEncoding::Invalid);
    // A replaced surrogate comes back as '@', so only an exact encoding can promise the same
    // units.
    if (encoded == GEncoding::Exact)
        FUZZ_CHECK(back == units);
}

void checkDecoders(const GBuffer& bytes)
{
    GEncoding* const decoders[] = {GASCIIEncoding::instance(),  GWinAnsiEncoding::instance(),
                                   GMacRomanEncoding::instance(), GPDFDocEncoding::instance(),
                                   GPlatformEncoding::defaultEncoding(), GPlatformEncoding::shiftJISEncoding()};
    for (GEncoding* encoding : decoders) {
        GBuffer units;
        const int result = encoding->toUnicode(bytes, GUnicodeEncoding::instance(), units);
        FUZZ_CHECK(isResult(result));
        FUZZ_CHECK(units.length() % 2 == 0);
        GString text(bytes, encoding);
        GBuffer utf8;
        FUZZ_CHECK(isResult(text.convertTo(utf8, GUTF8Encoding::instance())));
        // A copied string must hash like its source, whatever bytes it holds.
        FUZZ_CHECK(text.hash() == GString(text).hash());
    }
    GString guessed;
    // Nothing is compared here: with no candidate encodings in the table, the guess only has to
    // end without a crash.
    GStringUtils::decode(bytes, guessed, GTable<GEncoding*>());
}

} // namespace

void fuzzEncodingDecoders(const std::uint8_t* data, std::size_t size)
{
    startEncodingsOnce();
    const GBuffer bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    checkUtf8(bytes);
    checkUnicodeUnits(bytes);
    checkDecoders(bytes);
}
