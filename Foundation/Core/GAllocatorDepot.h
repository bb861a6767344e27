#pragma once

#include "Foundation/Core/GAllocatorCache.h"

#include <cstddef>
#include <cstdint>

// Free blocks of one size class, linked through their first word.
struct GAllocatorBatch
{
    void* head = nullptr;
    std::uint32_t count = 0;

    void push(void* block);
    void* pop();
};

// The shared side of the per-thread caches (GAllocatorThreadCache): full batches that one thread
// gave up and another can take whole, in front of the allocator's caches (GAllocatorCache), which
// serve and take single blocks. Not thread-safe: GAllocator serialises every call.
class GAllocatorDepot
{
public:
    // The sizes cached per thread: class i holds blocks of (i + 1) * Granularity bytes, up to
    // GAllocatorCache::LargestCached.
    static constexpr std::size_t ClassCount = GAllocatorCache::LargestCached / GAllocatorCache::Granularity;
    static constexpr std::size_t BatchesPerClass = 8;

    static std::size_t classOf(std::size_t size)
    {
        return size == 0 ? 0 : (size - 1) / GAllocatorCache::Granularity;
    }

    explicit GAllocatorDepot(GAllocatorCache& cache);

    GAllocatorDepot(const GAllocatorDepot&) = delete;
    GAllocatorDepot& operator=(const GAllocatorDepot&) = delete;

    // Fills the empty `batch` up to `size` blocks: a stored full batch when there is one, else the
    // blocks the caches hold (pools carve them from chunks); when the caches hold no block of a
    // free-list size, one new block from the heap. `batch` is filled in place, block by block, so a
    // purge that runs meanwhile (the out-of-memory handler) finds it consistent.
    void refill(std::size_t classIndex, std::uint32_t size, GAllocatorBatch& batch);
    // Takes a full batch whole while there is room, else gives its blocks back to the caches.
    void store(std::size_t classIndex, GAllocatorBatch& batch);
    // Gives the blocks of `batch` back to the caches; the batch is left empty.
    void release(std::size_t classIndex, GAllocatorBatch& batch);
    // Gives every stored batch back to the caches.
    void releaseAll();

private:
    static std::size_t blockSize(std::size_t classIndex) { return (classIndex + 1) * GAllocatorCache::Granularity; }

    GAllocatorCache& m_cache;
    GAllocatorBatch m_batches[ClassCount][BatchesPerClass];
    std::uint32_t m_stored[ClassCount];
};
