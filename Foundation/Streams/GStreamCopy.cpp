/*
 * Alternates reads and writes through one reused buffer until a read answers 0 or less; the
 * progress scope opened before each read closes before the next.
 */
#include "Foundation/Streams/GStreamCopy.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Localization/GProgressCenter.h"
#include "Foundation/Streams/GInStream.h"
#include "Foundation/Streams/GOutStream.h"

namespace {
constexpr int CopyChunk = 102400;
}

int copyStream(GInStream& input, GOutStream& output)
{
    int written = 0;
    GBuffer chunk;
    for (;;) {
        GProgressScope task(0.0);
        if (input.read(chunk, CopyChunk) <= 0)
            break;
        written += output.write(chunk);
    }
    return written;
}
