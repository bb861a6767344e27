#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GInStream.h"

#include <cstdint>

struct z_stream_s;

// Reads a source compressed in the zlib format (deflate with the 2-byte header and Adler-32 trailer).
// The source is not owned, except by clones. zlib failures throw GSimpleException 2455.
class GFlateEncode : public GInStream
{
public:
    static constexpr std::uint32_t ZlibErrorCode = 2455; // "Problem using the ZLib compression library"
    static constexpr int InputChunk = 102400;

    // The level is clamped to 0..9.
    GFlateEncode(GInStream* source, int level);
    ~GFlateEncode() override;

    // Needs a source that can be cloned; the clone stands at the same output position.
    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    int rewind() override;
    // Starts compressing from the source's current position: 0 when compression started, else the
    // result of the first read (the source is empty).
    virtual int restart(int level);

private:
    enum InputState { MoreInput = 0, LastInput = 1, Complete = 2 };

    void endStream();
    void readInput();

    bool m_ownsSource;
    GInStream* m_source;
    z_stream_s* m_stream;
    GBuffer m_input;
    int m_inputState;
    int m_level;
    std::int32_t m_total;
};
