/*
 * Serves reads from a GBuffer through one index, m_position, with m_mark at -1 while no mark is
 * set. A clone takes over both values along with a private copy of the bytes, so it neither
 * depends on the caller's buffer nor moves this stream.
 */
#include "Foundation/Streams/GMemoryInStream.h"

#include "Foundation/Core/GBuffer.h"

#include <algorithm>

GMemoryInStream::GMemoryInStream(const GBuffer& source)
    : m_source(&source), m_ownsSource(false), m_position(0), m_mark(-1)
{
}

GMemoryInStream::GMemoryInStream(GBuffer* ownedSource, int position, int mark)
    : m_source(ownedSource), m_ownsSource(true), m_position(position), m_mark(mark)
{
}

GMemoryInStream::~GMemoryInStream()
{
    if (m_ownsSource)
        delete m_source;
}

GInStream* GMemoryInStream::clone()
{
    GBuffer* copy = new GBuffer(*m_source);
    try {
        return new GMemoryInStream(copy, m_position, m_mark);
    } catch (...) {
        // The copy has no owner until the constructor has finished, so it is freed here.
        delete copy;
        throw;
    }
}

int GMemoryInStream::read(GBuffer& out, int count)
{
    out.resize(0);
    // A count of 0 or less also answers -1, even before the end.
    const int n = std::min(count, m_source->length() - m_position);
    if (n <= 0)
        return -1;
    out.assign(m_source->constData() + m_position, n);
    m_position += n;
    return n;
}

std::int64_t GMemoryInStream::skip(std::int64_t count)
{
    if (count <= 0)
        return 0;
    // Clamped in 64 bits: a count beyond 2 GB still stops at the end.
    const int n = static_cast<int>(std::min<std::int64_t>(count, m_source->length() - m_position));
    m_position += n;
    return n;
}

int GMemoryInStream::rewind()
{
    m_position = 0;
    m_mark = -1;
    return 0;
}

int GMemoryInStream::unread(int count)
{
    if (count <= 0)
        return 0;
    // Stops at the start: from position 3, unread(5) moves to 0 and answers 3.
    if (count > m_position) {
        const int moved = m_position;
        m_position = 0;
        return moved;
    }
    m_position -= count;
    return count;
}

int GMemoryInStream::peek(const char*& bytes)
{
    const int n = m_source->length() - m_position;
    bytes = n > 0 ? m_source->constData() + m_position : nullptr;
    return n > 0 ? n : 0;
}

void GMemoryInStream::mark()
{
    m_mark = m_position;
}

int GMemoryInStream::resetToMark()
{
    if (m_mark < 0)
        return -1;
    // Taken before the position changes: a mark at 10 and a position of 25 answer 15.
    const int moved = m_position - m_mark;
    m_position = m_mark;
    m_mark = -1;
    return moved;
}

int GMemoryInStream::size() const
{
    return m_source->length();
}
