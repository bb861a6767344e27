#include "Foundation/Streams/GHexEncode.h"

GHexEncode::GHexEncode(GInStream* source, bool endMarker)
    : m_source(source), m_ownsSource(false), m_pendingDigit(0), m_ended(false), m_endMarker(endMarker)
{
}

GHexEncode::~GHexEncode()
{
    if (m_ownsSource)
        delete m_source;
}

GInStream* GHexEncode::clone()
{
    GInStream* source = m_source->clone();
    if (!source)
        return nullptr;
    GHexEncode* copy;
    try {
        copy = new GHexEncode(source, m_endMarker);
    } catch (...) {
        delete source;
        throw;
    }
    copy->m_ownsSource = true;
    copy->m_ended = m_ended;
    // The clone stands at the same output position, so it delivers the held-back digit too.
    copy->m_pendingDigit = m_pendingDigit;
    return copy;
}

int GHexEncode::read(GBuffer& out, int count)
{
    out.resize(0);
    if (m_ended)
        return -1;
    static const char digits[] = "0123456789abcdef";
    if (m_pendingDigit && count > 0) {
        out.appendByte(m_pendingDigit);
        m_pendingDigit = 0;
        --count;
    }
    // Only as many bytes as fit: a held-back digit already takes one place, so no byte is read that
    // would be cut away whole.
    const int wanted = count > 0 ? (count + 1) / 2 : 0;
    int got = 0;
    if (wanted > 0) {
        got = m_source->read(m_bytes, wanted);
        if (got < 0)
            got = 0;
        out.reserve(out.length() + 2 * got + 1);
        for (int i = 0; i < got; ++i) {
            const unsigned char byte = static_cast<unsigned char>(m_bytes.constData()[i]);
            out.appendByte(digits[byte >> 4]);
            if (2 * i + 1 < count)
                out.appendByte(digits[byte & 0xF]);
            else
                m_pendingDigit = digits[byte & 0xF];
        }
        if (got != wanted) {
            if (m_endMarker)
                out.appendByte('>');
            m_ended = true;
        }
    }
    if (out.length() == 0)
        return m_ended ? -1 : 0;
    return out.length();
}

int GHexEncode::rewind()
{
    m_source->rewind();
    m_ended = false;
    m_pendingDigit = 0;
    return 0;
}
