#pragma once

#include "Foundation/Encodings/GEncoding.h"

template <class T> class GTable;

// UTF-16 in host byte order, the hub of all conversions: every other encoding decodes to it, and it
// encodes into the single-byte sets and the platform code pages. It owns the process-wide glyph tables
// (buildTables at framework start, freeTables at stop), and its strings are kept precomposed.
class GUnicodeEncoding : public GEncoding
{
public:
    GUnicodeEncoding() = default;

    int convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const override;
    int toPDFDoc(const GBuffer& bytes, GEncoding* target, GBuffer& output) const override;
    int toPlatform(const GBuffer& bytes, GPlatformEncoding* target, GBuffer& output) const override;
    int toWinAnsi(const GBuffer& bytes, GEncoding* target, GBuffer& output) const override;
    int toASCII(const GBuffer& bytes, GEncoding* target, GBuffer& output) const override;
    int toMacRoman(const GBuffer& bytes, GEncoding* target, GBuffer& output) const override;
    int toUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& output) const override;
    bool glyphNameOf(const GCharCode& code, GBuffer& name) const override;
    void charOfGlyphName(const GBuffer& name, GCharCode& code) const override;
    const GBuffer& name() const override;
    void normalize(GBuffer& bytes) const override;
    int cStringLength(const char* text) const override;

    // All glyph names of a 1- or 2-byte code, preferred first; the table is emptied first.
    virtual void glyphNamesOf(const GCharCode& code, GTable<GBuffer>& names) const;
    // The single-character compatibility equivalent of a 1- or 2-byte code; false (output untouched)
    // when there is none.
    virtual bool compatibilityChar(const GCharCode& code, GCharCode& equivalent) const;
    // Precomposes UTF-16 text in place through the default platform encoding.
    virtual void precompose(GBuffer& bytes) const;

    static void buildTables();
    static void freeTables();

    static GUnicodeEncoding* instance();
    static void setInstance(GUnicodeEncoding* encoding);
};
