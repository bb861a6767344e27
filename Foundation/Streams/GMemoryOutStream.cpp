/*
 * Appends each written buffer whole and answers its full length.
 */
#include "Foundation/Streams/GMemoryOutStream.h"

#include "Foundation/Core/GBuffer.h"

int GMemoryOutStream::write(const GBuffer& bytes)
{
    *m_target += bytes;
    return bytes.length();
}
