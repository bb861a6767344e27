#pragma once

#include <cstdint>

class GBuffer;

// A sink of bytes.
class GOutStream
{
public:
    virtual ~GOutStream();

    // Answers the count written.
    virtual int write(const GBuffer& bytes) = 0;
    // Answers the distance moved; streams that cannot seek move 0.
    virtual std::int64_t seekBy(std::int64_t offset);
    virtual void rewind();
    virtual void flush();

protected:
    GOutStream() = default;
    GOutStream(const GOutStream&) = delete;
    GOutStream& operator=(const GOutStream&) = delete;
};
