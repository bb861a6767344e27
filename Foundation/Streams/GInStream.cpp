/*
 * Supplies fallbacks: skip works through the virtual read, so a stream without a cheaper way to
 * move needs no code of its own, and peek reports no bytes in memory.
 */
#include "Foundation/Streams/GInStream.h"

#include "Foundation/Core/GBuffer.h"

#include <algorithm>

GInStream::~GInStream() = default;

std::int64_t GInStream::skip(std::int64_t count)
{
    std::int64_t skipped = 0;
    GBuffer discarded;
    while (skipped < count) {
        const int wanted = static_cast<int>(std::min<std::int64_t>(count - skipped, SkipChunk));
        const int got = read(discarded, wanted);
        if (got <= 0)
            break;
        skipped += got;
    }
    return skipped;
}

int GBufferedInStream::peek(const char*& bytes)
{
    bytes = nullptr;
    return 0;
}
