#pragma once

#include "Foundation/Streams/GOutStream.h"

// Appends to a GBuffer that the caller keeps alive.
class GMemoryOutStream : public GOutStream
{
public:
    explicit GMemoryOutStream(GBuffer& target) : m_target(&target) {}

    int write(const GBuffer& bytes) override;

private:
    GBuffer* m_target;
};
