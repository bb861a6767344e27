#pragma once

#include "Foundation/Encodings/GEncoding.h"

// 7-bit ASCII, the encoding of every literal the program builds. Codes 0x07 to 0x7F are defined.
class GASCIIEncoding : public GEncoding
{
public:
    GASCIIEncoding() = default;

    int convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const override;
    int toUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& output) const override;
    bool glyphNameOf(const GCharCode& code, GBuffer& name) const override;
    void charOfGlyphName(const GBuffer& name, GCharCode& code) const override;
    const GBuffer& name() const override;

    static GASCIIEncoding* instance();
    static void setInstance(GASCIIEncoding* encoding);
};
