#pragma once

#include "Foundation/Encodings/GEncoding.h"

// Base of the encodings that encode UTF-16 themselves (the single-byte glyph encodings and the
// platform code pages). Its conversion falls back to glyph names when Unicode has no exact equivalent.
class GCustomEncoding : public GEncoding
{
public:
    // Decodes through the source's toUnicode and encodes with fromUnicode; when that is not exact,
    // maps character by character through glyph names, which either converts everything (result 1)
    // or changes nothing about the direct attempt's output and result.
    int convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const override;

    // Encodes UTF-16 units into this encoding.
    virtual int fromUnicode(const GBuffer& units, GBuffer& output) const = 0;

protected:
    GCustomEncoding() = default;
};
