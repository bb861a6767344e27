/*
 * Turns pairs of hex digits into bytes, reading the source only as far as the request needs. Since
 * no digit or text is carried from one read to the next, m_ended is the only decoding state that
 * clone copies and rewind clears.
 */
#include "Foundation/Streams/GHexDecode.h"

#include "Foundation/Core/GByteStringUtils.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"

namespace {

bool isSkipped(char c)
{
    return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0B || c == 0x0D || c == 0x20;
}

} // namespace

GHexDecode::GHexDecode(GInStream* source) : m_source(source), m_ownsSource(false), m_ended(false) {}

GHexDecode::~GHexDecode()
{
    if (m_ownsSource)
        delete m_source;
}

GInStream* GHexDecode::clone()
{
    GInStream* source = m_source->clone();
    if (!source)
        return nullptr;
    GHexDecode* copy;
    try {
        copy = new GHexDecode(source);
    } catch (...) {
        delete source;
        throw;
    }
    copy->m_ownsSource = true;
    copy->m_ended = m_ended;
    return copy;
}

int GHexDecode::read(GBuffer& out, int count)
{
    out.resize(0);
    if (count <= 0)
        return m_ended ? -1 : 0;
    int high = -1;
    while (!m_ended && out.length() < count) {
        // Two characters per missing byte, less one when a high digit waits. For count 3 the first
        // read asks for 6; if one of them is a blank, 5 digits give 2 bytes and a waiting digit,
        // so the next asks for 1.
        const int needed = 2 * (count - out.length()) - (high >= 0 ? 1 : 0);
        const int got = m_source->read(m_text, needed);
        if (got < 1) {
            m_ended = true;
            break;
        }
        const char* text = m_text.constData();
        for (int i = 0; i < got; ++i) {
            const char c = text[i];
            if (isSkipped(c))
                continue;
            if (c == '>') {
                // A lone last digit counts as the high half: 'A' before the marker gives 0xA0.
                if (high >= 0)
                    out.appendByte(static_cast<char>(high << 4));
                high = -1;
                m_ended = true;
                break;
            }
            const int value = GStringUtils::hexDigitValue(c);
            if (value < 0)
                throw GSimpleException(InvalidDataCode);
            if (high < 0) {
                high = value;
            } else {
                out.appendByte(static_cast<char>((high << 4) | value));
                high = -1;
            }
        }
    }
    if (out.length() == 0)
        return m_ended ? -1 : 0;
    return out.length();
}

int GHexDecode::rewind()
{
    m_source->rewind();
    m_ended = false;
    return 0;
}
