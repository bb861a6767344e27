#pragma once

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Platform/PInterProcess.h"

// A view on a named shared-memory block that another process created. The block starts with a
// little-endian 32-bit word giving its total size; the data area follows it. The size word is
// written by another process and so never trusted beyond the bytes really mapped.
class GSharedMemoryView
{
public:
    // Opens the existing block named by the scope prefix, "ZelShD" and the name.
    GSharedMemoryView(const GBuffer& scopePrefix, const GBuffer& name);
    // Closing failures cannot leave a destructor; the mapping is gone either way.
    virtual ~GSharedMemoryView();

    GSharedMemoryView(const GSharedMemoryView&) = delete;
    GSharedMemoryView& operator=(const GSharedMemoryView&) = delete;

    // The size word less 4, limited to the mapped data area; never negative.
    int size() const;
    // Copy bytes at a data offset; callers keep within size().
    void read(int offset, void* destination, int count) const;
    void write(int offset, const void* source, int count);

protected:
    // A view on memory of the process itself (a block that only this process sees).
    GSharedMemoryView(char* address, std::size_t length);

private:
    PInterProcess::SharedMemory m_block;
    bool m_mapped;
};
