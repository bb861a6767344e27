#pragma once

#include "Foundation/Encodings/GCustomEncoding.h"

// An encoding of one of the operating system's code pages. Glyph names come from the Unicode
// encoding by way of the character a code decodes to.
class GPlatformEncoding : public GCustomEncoding
{
public:
    bool glyphNameOf(const GCharCode& code, GBuffer& name) const override;
    void charOfGlyphName(const GBuffer& name, GCharCode& code) const override;

    // Precomposes UTF-16 text in place (canonical composition, NFC) and answers the same buffer.
    virtual GBuffer& precompose(GBuffer& units) const = 0;

    // The system ANSI code page's encoding and the Japanese code page 932's, from the installed
    // factory; null while no factory is installed.
    static GPlatformEncoding* defaultEncoding();
    static GPlatformEncoding* shiftJISEncoding();

protected:
    GPlatformEncoding() = default;
};

// Makes and keeps the platform encodings; installed by the platform layer's start.
class GPlatformEncodingFactory
{
public:
    virtual GPlatformEncoding* defaultEncoding() = 0;
    virtual GPlatformEncoding* shiftJISEncoding() = 0;
    virtual ~GPlatformEncodingFactory();

    // Deletes the installed factory and installs `factory` (null empties the slot).
    static void setInstance(GPlatformEncodingFactory* factory);
    static GPlatformEncodingFactory* instance();

protected:
    GPlatformEncodingFactory() = default;
};
