#pragma once

#include <cstdint>

class GBuffer;

// A source of bytes. Every read empties its output first; -1 means nothing could be read (the end).
class GInStream
{
public:
    virtual ~GInStream();

    // A new stream of the same kind at the same position, owned by the caller; null when the stream
    // cannot be cloned.
    virtual GInStream* clone() = 0;
    virtual int read(GBuffer& out, int count) = 0;
    // Reads and discards at most 1 MB at a time; stops at the end. Answers the count skipped.
    virtual std::int64_t skip(std::int64_t count);
    virtual int rewind() = 0;

    // Bytes a skip takes per read.
    static constexpr int SkipChunk = 0x100000;

protected:
    GInStream() = default;
    GInStream(const GInStream&) = default;
    GInStream& operator=(const GInStream&) = delete;
};

// An input stream that can step back over what it has read.
class GBufferedInStream : public GInStream
{
public:
    // Moves back by up to count bytes; answers how far it moved.
    virtual int unread(int count) = 0;
    // The bytes right after the position that the stream holds in memory anyway, without copying
    // them and without moving: `bytes` points at them, valid until the next call on the stream.
    // Answers how many there are; 0 at the end, and always 0 from streams that hold none (the
    // default). Readers that use them move on with skip.
    virtual int peek(const char*& bytes);
    virtual void mark() = 0;
    // Back to the mark, which is then cleared; -1 without a mark.
    virtual int resetToMark() = 0;

protected:
    GBufferedInStream() = default;
    GBufferedInStream(const GBufferedInStream&) = default;
};
