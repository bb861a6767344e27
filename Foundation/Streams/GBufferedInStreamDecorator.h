#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GInStream.h"

// Reads another stream in chunks and can step back into the chunk before the current one. The
// source is not owned. Three buffers are swapped round instead of allocating per chunk.
class GBufferedInStreamDecorator : public GBufferedInStream
{
public:
    GBufferedInStreamDecorator(GInStream* source, int chunkSize);

    // Decorators cannot be cloned: null.
    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    // Moves through the chunks without copying them.
    std::int64_t skip(std::int64_t count) override;
    int rewind() override;
    int unread(int count) override;
    // The rest of the current chunk (the next chunk once the current one is used up).
    int peek(const char*& bytes) override;
    void mark() override;
    int resetToMark() override;

private:
    bool nextChunk();
    void countRead(std::int64_t count);

    int m_chunkSize;
    GInStream* m_source;
    GBuffer m_current;
    GBuffer m_previous;
    GBuffer m_spare;
    bool m_steppedBack;
    int m_cursor;
    // Bytes read since the mark; -1 without a mark.
    int m_marked;
};
