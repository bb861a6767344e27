#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GOutStream.h"

class GEncoding;
class GString;

// Writes texts into a byte stream in one encoding; a Unicode text starts with the byte-order mark in
// host order. Line ends are CR LF.
class GText2BinStream : public GOutStream
{
public:
    enum Ownership { BorrowsTarget, OwnsTarget };

    GText2BinStream(GOutStream* target, GEncoding* encoding, Ownership ownership = BorrowsTarget);
    ~GText2BinStream() override;

    void setEncoding(GEncoding* encoding, bool writeMark);
    GEncoding* encoding() const { return m_encoding; }

    void writeString(const GString& text);
    // The text escaped and between double quotes.
    void writeQuoted(const GString& text);
    void writeLineEnd();

    // The bytes unchanged.
    int write(const GBuffer& bytes) override;

private:
    GEncoding* m_encoding;
    GOutStream* m_target;
    bool m_ownsTarget;
    bool m_writeCarriageReturn;
    bool m_writeLineFeed;
    GBuffer m_carriageReturn;
    GBuffer m_lineFeed;
    GBuffer m_quote;
    GBuffer m_converted;
};
