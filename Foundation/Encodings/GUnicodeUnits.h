#pragma once

#include "Foundation/Core/GBuffer.h"

#include <cstring>

// UTF-16 text held in a GBuffer: units in host byte order, two bytes each. Owned buffers come from
// the pooled allocator, whose blocks are aligned for 16-bit access.
namespace GUnicodeUnits {

inline int count(const GBuffer& buffer)
{
    return buffer.length() / 2;
}

inline const char16_t* units(const GBuffer& buffer)
{
    return reinterpret_cast<const char16_t*>(buffer.constData());
}

// Makes the buffer `n` units long and answers where they are to be written.
inline char16_t* resize(GBuffer& buffer, int n)
{
    buffer.resize(n * 2);
    return reinterpret_cast<char16_t*>(buffer.data());
}

inline void assign(GBuffer& buffer, const char16_t* source, int n)
{
    buffer.assign(reinterpret_cast<const char*>(source), n * 2);
}

} // namespace GUnicodeUnits
