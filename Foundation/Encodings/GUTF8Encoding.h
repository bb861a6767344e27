#pragma once

#include "Foundation/Encodings/GEncoding.h"

// UTF-8, the form in which text crosses to Qt and to servers. Four-byte forms decode to surrogate
// pairs and pairs encode as four-byte forms; ill-formed input (overlong forms, bad continuation
// bytes, encoded surrogates) is rejected with result 4, and a surrogate without its partner encodes
// as '@' with result 2.
class GUTF8Encoding : public GEncoding
{
public:
    GUTF8Encoding() = default;

    int convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const override;
    int toUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& output) const override;
    int toPrecomposedUnicode(const GBuffer& bytes, GUnicodeEncoding* unicode, GBuffer& output) const override;
    bool glyphNameOf(const GCharCode& code, GBuffer& name) const override;
    void charOfGlyphName(const GBuffer& name, GCharCode& code) const override;
    const GBuffer& name() const override;

    // UTF-16 units to UTF-8 bytes; answers 1, or 2 when a lone surrogate was replaced.
    static int encodeUnits(const GBuffer& units, GBuffer& output);

    static GUTF8Encoding* instance();
    static void setInstance(GUTF8Encoding* encoding);

private:
    // toUnicode, telling in `stable` whether precomposition would leave the units as they are.
    static int decodeUnits(const GBuffer& bytes, GBuffer& output, bool& stable);
};
