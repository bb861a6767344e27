#pragma once

#include <cstddef>
#include <vector>

class GAllocatorHeap;

// The caches behind GAllocator: blocks up to 128 bytes come from per-size pools of 32 KB chunks,
// blocks up to 1024 bytes from per-size free lists, larger ones straight from the heap.
// Size classes are multiples of 8 and free blocks are linked through a full pointer, so every
// block is aligned for pointers and doubles on 64-bit hosts. Not thread-safe: GAllocator
// serialises every call. Every deallocation is counted, and after DeallocationsBeforeFullPurge of
// them everything is purged.
class GAllocatorCache
{
public:
    static constexpr std::size_t Granularity = 8;
    static constexpr std::size_t LargestPooled = 128;
    static constexpr std::size_t LargestCached = 1024;
    static constexpr std::size_t ChunkBytes = 32768;
    static constexpr long DeallocationsBeforeFullPurge = 10000000;
    static constexpr long PurgeAll = -1;

    explicit GAllocatorCache(GAllocatorHeap& heap);
    // Gives everything back, also chunks whose blocks are still in use.
    ~GAllocatorCache();

    GAllocatorCache(const GAllocatorCache&) = delete;
    GAllocatorCache& operator=(const GAllocatorCache&) = delete;

    // The smallest multiple of Granularity that is not below size.
    static std::size_t sizeClass(std::size_t size);

    void* allocate(std::size_t size);
    // size must be the one the block was allocated with; a null block is ignored.
    void deallocate(void* block, std::size_t size);

    // For caches in front of this one, which count their deallocations themselves:
    // a block of a cached size (up to LargestCached) that needs no new heap block for itself (pools
    // carve it from a chunk), or null;
    void* reuse(std::size_t size);
    // deallocate without counting;
    void release(void* block, std::size_t size);
    // adds deallocations to the count and answers whether the full purge is due (the caller runs it).
    bool countDeallocations(long count);
    // Returns cached memory to the heap and answers the bytes released. PurgeAll releases every
    // free-list block and every fully free chunk; another limit bounds the free-list blocks
    // released, and the chunks are only visited when the free lists ran empty first.
    std::size_t purge(long limit);

private:
    struct FreeBlock;
    struct Chunk;
    struct Pool
    {
        std::size_t blockSize = 0;
        Chunk* chunks = nullptr;
        Chunk* current = nullptr;
        Chunk* lastFreedTo = nullptr;
        // The chunks in address order, so that a freed block finds its chunk in logarithmic time
        // whatever the order blocks come back in (walking the list made freeing a million blocks
        // quadratic).
        std::vector<Chunk*> byAddress;
        // How many chunks have a free block: none, and a full current chunk needs no search.
        std::size_t chunksWithFree = 0;
    };
    static constexpr std::size_t PoolCount = LargestPooled / Granularity;
    static constexpr std::size_t FreeListCount = LargestCached / Granularity + 1;

    static FreeBlock* linkFree(void* block, FreeBlock* next);
    void* allocatePooled(Pool& pool);
    void deallocatePooled(Pool& pool, void* block);
    Chunk* newChunk(std::size_t blockSize);
    std::size_t releaseFreeChunks(Pool& pool);

    GAllocatorHeap& m_heap;
    Pool m_pools[PoolCount];
    FreeBlock* m_freeLists[FreeListCount];
    long m_deallocations;
};
