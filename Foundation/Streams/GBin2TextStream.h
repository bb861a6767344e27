#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GInStream.h"

class GEncoding;
class GString;

// Reads text out of a buffered byte stream (not owned): words, lines and quoted strings. The encoding
// is given or settled by a byte-order mark; delimiters are recognised as 8-bit or 16-bit units of it.
class GBin2TextStream : public GBufferedInStream
{
public:
    // Null: the byte-order mark decides, else the default platform encoding.
    GBin2TextStream(GBufferedInStream* source, GEncoding* encoding);

    void setEncoding(GEncoding* encoding);
    void changeEncoding(GEncoding* encoding);
    GEncoding* encoding() const { return m_encoding; }

    // Skips characters of the set (in the stream's encoding); answers how many.
    int skipWhileIn(const GBuffer& set);
    int skipBlanks(bool includeLineEnds);
    // The text before the next character of the set (which stays unread); empty when it is not valid
    // in the encoding. True when anything at all was read.
    bool readUntilAnyOf(const GBuffer& set, GString& out);
    bool readWord(GString& out);
    // Consumes the line end (LF, CR LF or a lone CR).
    bool readLine(GString& out);
    // A double-quoted string with backslash escapes; false when none starts here (nothing consumed)
    // or when it is not closed.
    bool readQuoted(GString& out);
    // Reads and drops the rest of the current line with its line end.
    void skipLine();

    const GBuffer& whitespace() const { return m_whitespace; }
    const GBuffer& blanks() const { return m_blanks; }
    const GBuffer& lineEnds() const { return m_lineEnds; }

    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    int rewind() override;
    int unread(int count) override;
    void mark() override;
    int resetToMark() override;

private:
    // Reads up to `units` characters into the read buffer, dropping an odd last byte of 16-bit text
    // and swapping units when needed; answers the bytes the source gave (to unread by).
    int readUnits(int units);
    // The first unit of the read buffer from `from` on that is (or with `inSet` false, is not) in
    // the set; -1 when none.
    int findUnit(const GBuffer& set, int from, bool inSet);
    // findUnit on bytes.
    int findByte(const GBuffer& set, const char* bytes, int length, bool inSet);
    // readUntilAnyOf; with takeLineEnd the line end found is consumed as readLine does. Answers
    // whether anything was read, and in `ended` whether a character of the set was found.
    bool collectUntil(const GBuffer& set, GString& out, bool takeLineEnd, bool& ended);
    // collectUntil for the common case of 8-bit text whose end lies in the bytes the source holds
    // already: the text is taken from there in one copy. False, with nothing consumed, otherwise.
    bool collectInSource(const GBuffer& set, GString& out, bool takeLineEnd, bool& ended);
    // The text in the stream's encoding when it is valid there (the check of GStringUtils), else empty.
    void takeText(const char* bytes, int length, GString& out) const;
    unsigned unitAt(int index) const;
    void takeByteOrderMark();
    void buildDelimiters();

    GBuffer m_whitespace;
    GBuffer m_blanks;
    GBuffer m_lineEnds;
    GBuffer m_quote;
    GBuffer m_carriageReturn;
    GBuffer m_lineFeed;
    GBuffer m_readBuffer;
    GBuffer m_collected;
    GBuffer m_quoted;
    // Membership of the bytes in the 8-bit set last searched for.
    GBuffer m_byteSet;
    bool m_inByteSet[256];
    GBufferedInStream* m_source;
    GEncoding* m_encoding;
    // Text read in the encoding is checked to be valid in it (GStringUtils::checksDecodability).
    bool m_checksText;
    bool m_swap;
    bool m_wide;
    int m_unitSize;
};
