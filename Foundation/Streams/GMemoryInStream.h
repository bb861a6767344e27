#pragma once

#include "Foundation/Streams/GInStream.h"

// Reads a GBuffer that the caller keeps alive; a clone reads its own copy of it.
class GMemoryInStream : public GBufferedInStream
{
public:
    explicit GMemoryInStream(const GBuffer& source);
    ~GMemoryInStream() override;

    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    std::int64_t skip(std::int64_t count) override;
    int rewind() override;
    int unread(int count) override;
    int peek(const char*& bytes) override;
    void mark() override;
    int resetToMark() override;
    virtual int size() const;

private:
    GMemoryInStream(GBuffer* ownedSource, int position, int mark);

    const GBuffer* m_source;
    bool m_ownsSource;
    int m_position;
    int m_mark;
};
