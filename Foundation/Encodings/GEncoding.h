#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Core/GCharCode.h"
#include "Foundation/Core/GThreadSafeRefCount.h"

class GPlatformEncoding;
class GUnicodeEncoding;

// One character set: how its bytes decode to UTF-16 (host byte order), how UTF-16 encodes back,
// how long a terminated text in it is and which glyph names its characters carry. Encodings do not
// change after construction, so any thread may convert with them.
//
// Conversions never throw; they answer a bit set of `Result`s (a two-step conversion ORs the
// results of its steps, so 3 occurs) and empty their output before writing to it.
class GEncoding : public GThreadSafeRefCount
{
public:
    enum Result {
        Exact = 1,    // every character converted
        Replaced = 2, // at least one character had no equivalent and became the replacement
        Invalid = 4,  // the input is not valid in the source encoding
    };

    ~GEncoding() override;

    // Converts `source`, which is in `sourceEncoding`, into this encoding.
    virtual int convertFrom(const GBuffer& source, GEncoding* sourceEncoding, GBuffer& output) const = 0;

    // Conversions of this encoding's bytes into the named encoding; by default through Unicode:
    // decoded with toUnicode, then encoded by the shared Unicode encoding. A decoding result of 4 ends
    // the conversion and leaves the output as it was.
    virtual int toPDFDoc(const GBuffer& bytes, GEncoding* target, GBuffer& output) const;
    virtual int toPlatform(const GBuffer& bytes, GPlatformEncoding* target, GBuffer& output) const;
    virtual int toWinAnsi(const GBuffer& bytes, GEncoding* target, GBuffer& output) const;
    virtual int toASCII(const GBuffer& bytes, GEncoding* target, GBuffer& output) const;
    virtual int toMacRoman(const GBuffer& bytes, GEncoding* target, GBuffer& output) const;
    virtual int toUnicode(const GBuffer& bytes, GEncoding* unicode, GBuffer& output) const = 0;
    // The form a string takes when it becomes Unicode: toUnicode, then the Unicode encoding's
    // precomposition. Encodings that can tell while decoding that precomposition has nothing to do
    // leave it out.
    virtual int toPrecomposedUnicode(const GBuffer& bytes, GUnicodeEncoding* unicode, GBuffer& output) const;

    // The glyph name of one character code; false (and an empty name) when it has none.
    virtual bool glyphNameOf(const GCharCode& code, GBuffer& name) const = 0;
    // The character code of a glyph name; an empty code when the name is unknown.
    virtual void charOfGlyphName(const GBuffer& name, GCharCode& code) const = 0;

    virtual const GBuffer& name() const = 0;
    // Byte-wise equality of name() with `name`.
    virtual bool isNamed(const GBuffer& name) const;
    // Puts bytes in this encoding into their normal form, in place; nothing by default.
    virtual void normalize(GBuffer& bytes) const;
    // Length in bytes of a terminated text in this encoding; by default the bytes before the first 0.
    virtual int cStringLength(const char* text) const;

    // The character that stands in for one without an equivalent: '@'.
    static char replacementChar() { return '@'; }

protected:
    GEncoding() = default;

    enum class UnicodeTarget { ASCII, WinAnsi, MacRoman, PDFDoc };
    // The through-Unicode form of the to... conversions.
    int throughUnicode(const GBuffer& bytes, UnicodeTarget target, GEncoding* targetEncoding,
                       GBuffer& output) const;
    int throughUnicodeToPlatform(const GBuffer& bytes, GPlatformEncoding* target, GBuffer& output) const;

private:
    GEncoding(const GEncoding&) = delete;
    GEncoding& operator=(const GEncoding&) = delete;
};

// A process-wide shared encoding: the slot holds one reference to the object it stores.
template <class T>
class GSharedEncoding
{
public:
    GSharedEncoding() = default;
    ~GSharedEncoding() { set(nullptr); }
    GSharedEncoding(const GSharedEncoding&) = delete;
    GSharedEncoding& operator=(const GSharedEncoding&) = delete;

    T* get() const { return m_encoding; }

    // Takes a reference to the new object before it releases the old one.
    void set(T* encoding)
    {
        if (encoding)
            encoding->addRef();
        T* old = m_encoding;
        m_encoding = encoding;
        if (old)
            old->release();
    }

private:
    T* m_encoding = nullptr;
};
