#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Streams/GInStream.h"

// Reads hexadecimal text from a source as bytes; blanks are skipped and '>' ends the data. Any other
// character throws GSimpleException 2452. The source is not owned, except by clones.
class GHexDecode : public GInStream
{
public:
    static constexpr std::uint32_t InvalidDataCode = 2452; // "Invalid data to decode"

    explicit GHexDecode(GInStream* source);
    ~GHexDecode() override;

    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    int rewind() override;

private:
    GInStream* m_source;
    bool m_ownsSource;
    bool m_ended;
    GBuffer m_text;
};
