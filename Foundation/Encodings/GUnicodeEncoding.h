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

    // The glyph names of the encodings whose characters are Unicode characters (ASCII, UTF-8, the
    // platform code pages) are this encoding's, by way of the one UTF-16 unit a code stands for:
    // - unitGlyphName: the glyph name of UTF-16 text that is exactly one unit; false and an empty
    //   name for any other text, or a unit without a name;
    // - codeOfGlyphName: the name's unit as the other encoding writes it, converted by `encode`
    //   (the unit as UTF-16 text, the output; it answers a result): its bytes when the result is
    //   Exact, else an empty code, as for a name that is not in the glyph list.
    bool unitGlyphName(const GBuffer& units, GBuffer& name) const;
    template <typename Encode>
    void codeOfGlyphName(const GBuffer& name, GCharCode& code, Encode encode) const
    {
        GCharCode unit;
        charOfGlyphName(name, unit);
        code.clear();
        if (unit.length() != 2)
            return;
        GBuffer bytes;
        if (encode(unit.toUnicodeBuffer(), bytes) == Exact)
            code.fromBuffer(bytes);
    }

    static void buildTables();
    static void freeTables();

    static GUnicodeEncoding* instance();
    static void setInstance(GUnicodeEncoding* encoding);
};
