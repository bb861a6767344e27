#pragma once

#include <cstddef>

// Where the allocator's caches get their memory from and give it back to.
class GAllocatorHeap
{
public:
    // Answers a block of exactly size bytes, aligned for any fundamental type; never null: a heap
    // that cannot serve the request throws.
    virtual void* allocateBlock(std::size_t size) = 0;
    virtual void releaseBlock(void* block) = 0;

protected:
    ~GAllocatorHeap() = default;
};
