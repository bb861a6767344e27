#pragma once

#include "Foundation/Streams/GInStream.h"

class GPathName;

// Reads a file. Clones share the open file and each reads at its own position; every transfer runs
// under the file object's lock, so clones may be read on different threads.
class GFileInStream : public GInStream
{
public:
    // Opens the file for reading; it must exist.
    explicit GFileInStream(const GPathName& path);
    ~GFileInStream() override;

    GInStream* clone() override;
    int read(GBuffer& out, int count) override;
    // Moves the position without reading.
    std::int64_t skip(std::int64_t count) override;
    int rewind() override;
    virtual std::int64_t size();

private:
    struct SharedFile;
    GFileInStream(SharedFile* shared, std::int64_t position);

    SharedFile* m_shared;
    std::int64_t m_position;
};
