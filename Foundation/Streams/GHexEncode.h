#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GInStream.h"

// Reads a source as lowercase hexadecimal text, two digits per byte, optionally ending with '>'.
// The source is not owned, except by clones (which own the clone of the source).
class GHexEncode : public GInStream
{
public:
    GHexEncode(GInStream* source, bool endMarker);
    ~GHexEncode() override;

    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    // Starts over: a digit held back from the last read is dropped.
    int rewind() override;

private:
    GInStream* m_source;
    bool m_ownsSource;
    // The low digit of a byte that did not fit into the last read; 0 when none.
    char m_pendingDigit;
    bool m_ended;
    bool m_endMarker;
    GBuffer m_bytes;
};
