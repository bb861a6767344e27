/*
 * Converts texts to the chosen encoding and hands the bytes to the target. setEncoding prepares
 * the line-end bytes, so the constructor runs it before anything else can be written and
 * writeLineEnd only passes ready buffers on; write skips the conversion.
 */
#include "Foundation/Streams/GText2BinStream.h"

#include "Foundation/Core/GString.h"
#include "Foundation/Core/GStringUtils.h"
#include "Foundation/Encodings/GASCIIEncoding.h"
#include "Foundation/Encodings/GEncoding.h"
#include "Foundation/Encodings/GEncodingNames.h"

GText2BinStream::GText2BinStream(GOutStream* target, GEncoding* encoding, Ownership ownership)
    : m_encoding(nullptr), m_target(target), m_ownsTarget(ownership == OwnsTarget), m_writeCarriageReturn(true),
      m_writeLineFeed(true)
{
    try {
        setEncoding(encoding, true);
    } catch (...) {
        // The destructor does not run when a constructor throws, so an owned target is freed here.
        if (m_ownsTarget)
            delete m_target;
        throw;
    }
}

GText2BinStream::~GText2BinStream()
{
    if (m_ownsTarget)
        delete m_target;
}

void GText2BinStream::setEncoding(GEncoding* encoding, bool writeMark)
{
    m_encoding = encoding;
    if (writeMark && encoding->name() == GEncodingNames::unicode) {
        GBuffer mark;
        mark.appendUnit16(0xFEFF);
        m_target->write(mark);
    }
    GEncoding* ascii = GASCIIEncoding::instance();
    // Line ends must match the text around them, so they are converted anew with every change of
    // encoding.
    encoding->convertFrom(GBuffer("\r"), ascii, m_carriageReturn);
    encoding->convertFrom(GBuffer("\n"), ascii, m_lineFeed);
    encoding->convertFrom(GBuffer("\""), ascii, m_quote);
}

void GText2BinStream::writeString(const GString& text)
{
    text.convertTo(m_converted, m_encoding);
    if (!m_converted.isEmpty())
        m_target->write(m_converted);
}

void GText2BinStream::writeQuoted(const GString& text)
{
    // quote changes its argument in place, so it gets a copy of the caller's text.
    GString quoted(text);
    GStringUtils::quote(quoted);
    writeString(quoted);
}

void GText2BinStream::writeLineEnd()
{
    if (m_writeCarriageReturn)
        m_target->write(m_carriageReturn);
    if (m_writeLineFeed)
        m_target->write(m_lineFeed);
}

int GText2BinStream::write(const GBuffer& bytes)
{
    return m_target->write(bytes);
}
