/*
 * Serves reads from a chunk in memory and keeps the chunk before it, so that unread can cross one
 * chunk boundary. read, skip and peek move on through nextChunk, which fetches from the source or
 * returns to the newer chunk after a step back. Every forward move is reported to countRead and
 * every step back lowers the same counter, which is how resetToMark knows how far to go.
 */
#include "Foundation/Streams/GBufferedInStreamDecorator.h"

#include <algorithm>
#include <climits>

// A chunk size below 1 is raised to 1, as a request for no bytes could look like the end of the
// source.
GBufferedInStreamDecorator::GBufferedInStreamDecorator(GInStream* source, int chunkSize)
    : m_chunkSize(std::max(chunkSize, 1)), m_source(source), m_steppedBack(false), m_cursor(0), m_marked(-1)
{
}

GInStream* GBufferedInStreamDecorator::clone()
{
    return nullptr;
}

int GBufferedInStreamDecorator::read(GBuffer& out, int count)
{
    out.resize(0);
    if (count <= 0)
        return -1;
    int copied = 0;
    for (;;) {
        const int take = std::min(m_current.length() - m_cursor, count - copied);
        if (take > 0) {
            out.append(m_current.constData() + m_cursor, take);
            m_cursor += take;
            copied += take;
        }
        if (copied >= count || !nextChunk())
            break;
    }
    countRead(copied);
    return copied > 0 ? copied : -1;
}

std::int64_t GBufferedInStreamDecorator::skip(std::int64_t count)
{
    std::int64_t skipped = 0;
    while (skipped < count) {
        if (m_cursor >= m_current.length() && !nextChunk())
            break;
        const int take = static_cast<int>(std::min<std::int64_t>(m_current.length() - m_cursor, count - skipped));
        m_cursor += take;
        skipped += take;
    }
    countRead(skipped);
    return skipped;
}

int GBufferedInStreamDecorator::peek(const char*& bytes)
{
    if (m_cursor >= m_current.length() && !nextChunk()) {
        bytes = nullptr;
        return 0;
    }
    bytes = m_current.constData() + m_cursor;
    return m_current.length() - m_cursor;
}

void GBufferedInStreamDecorator::countRead(std::int64_t count)
{
    if (m_marked >= 0)
        m_marked = static_cast<int>(std::min<std::int64_t>(std::int64_t(m_marked) + count, INT_MAX));
}

bool GBufferedInStreamDecorator::nextChunk()
{
    // After a step back m_previous holds the newer chunk, so swapping returns to it without
    // reading the source. Its cursor restarts at 0 because unread only leaves a chunk once its
    // cursor has reached 0.
    if (m_steppedBack) {
        m_steppedBack = false;
        m_current.swap(m_previous);
        m_cursor = 0;
        return true;
    }
    // Reading into the spare buffer first keeps both chunks intact when the source is at its end,
    // so unread still works there.
    if (m_source->read(m_spare, m_chunkSize) < 1)
        return false;
    // previous <- current <- spare <- previous (emptied).
    m_previous.swap(m_current);
    m_current.swap(m_spare);
    m_spare.resize(0);
    m_cursor = 0;
    return true;
}

int GBufferedInStreamDecorator::rewind()
{
    m_source->rewind();
    // Both chunks are dropped, or unread could step back into bytes from before the rewind.
    m_current.resize(0);
    m_previous.resize(0);
    m_steppedBack = false;
    m_cursor = 0;
    m_marked = -1;
    return 0;
}

int GBufferedInStreamDecorator::unread(int count)
{
    if (count <= 0)
        return 0;
    // With the cursor at 3 and a previous chunk of 8 bytes, unread(5) moves 3 here and 2 in the
    // previous chunk, leaving the cursor at 6. The answer may be less than count: nothing older
    // than the previous chunk can be reached.
    int moved = std::min(count, m_cursor);
    m_cursor -= moved;
    const int rest = count - moved;
    if (rest > 0 && !m_steppedBack && m_previous.length() > 0) {
        m_current.swap(m_previous);
        m_steppedBack = true;
        const int back = std::min(rest, m_current.length());
        m_cursor = m_current.length() - back;
        moved += back;
    }
    if (m_marked >= 0) {
        // Stepping back past the mark drops it.
        m_marked -= moved;
        if (m_marked < 0)
            m_marked = -1;
    }
    return moved;
}

void GBufferedInStreamDecorator::mark()
{
    m_marked = 0;
}

int GBufferedInStreamDecorator::resetToMark()
{
    if (m_marked < 0)
        return -1;
    // A mark serves once. If more was read since than the chunks still hold, the answer is smaller
    // than the distance to the mark.
    const int moved = m_marked > 0 ? unread(m_marked) : 0;
    m_marked = -1;
    return moved;
}
