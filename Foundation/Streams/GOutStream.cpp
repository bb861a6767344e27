/*
 * Gives sinks that cannot seek or buffer do-nothing defaults.
 */
#include "Foundation/Streams/GOutStream.h"

GOutStream::~GOutStream() = default;

std::int64_t GOutStream::seekBy(std::int64_t)
{
    return 0;
}

void GOutStream::rewind() {}

void GOutStream::flush() {}
