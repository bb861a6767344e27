/*
 * Rounds each request to a size class, which picks a pool, a free list or the heap. allocate and
 * release round the same way, so a block goes back where it came from only when the caller passes
 * its original size. Free blocks carry the list links in their own memory. purge empties the free
 * lists first and then drops the chunks with no block in use. Each pool keeps its chunks both in a
 * list and in an address-sorted index, and the two must hold the same set.
 */
#include "Foundation/Core/GAllocatorCache.h"

#include "Foundation/Core/GAllocatorHeap.h"

#include <algorithm>
#include <functional>
#include <new>

// Overlaid on the first bytes of a free block, so no block may be smaller than a pointer; the
// 8-byte granularity ensures that on 64-bit hosts.
struct GAllocatorCache::FreeBlock
{
    FreeBlock* next;
};

// One heap block: this header, then ChunkBytes of memory cut into blocks of one size. The header
// keeps the memory 16-byte aligned.
struct alignas(16) GAllocatorCache::Chunk
{
    FreeBlock* freeHead;
    Chunk* next;
    int blockSize;
    int freeBlocks;
    int totalBlocks;

    char* memory() { return reinterpret_cast<char*>(this + 1); }
    bool contains(const void* block)
    {
        const char* p = static_cast<const char*>(block);
        return p >= memory() && p < memory() + ChunkBytes;
    }
};

GAllocatorCache::GAllocatorCache(GAllocatorHeap& heap)
    : m_heap(heap), m_freeLists(), m_deallocations(0)
{
    for (std::size_t i = 0; i < PoolCount; ++i)
        m_pools[i].blockSize = (i + 1) * Granularity;
}

GAllocatorCache::~GAllocatorCache()
{
    purge(PurgeAll);
    for (Pool& pool : m_pools) {
        while (Chunk* chunk = pool.chunks) {
            pool.chunks = chunk->next;
            chunk->~Chunk();
            m_heap.releaseBlock(chunk);
        }
        pool.byAddress.clear();
        pool.chunksWithFree = 0;
    }
}

std::size_t GAllocatorCache::sizeClass(std::size_t size)
{
    return (size + Granularity - 1) / Granularity * Granularity;
}

void* GAllocatorCache::allocate(std::size_t size)
{
    // Size 0 is raised to 1 and so gets a real 8-byte block. A request for 20 bytes becomes class
    // 24 and uses pool 24 / 8 - 1 = 2.
    const std::size_t cls = sizeClass(size == 0 ? 1 : size);
    if (cls <= LargestPooled)
        return allocatePooled(m_pools[cls / Granularity - 1]);
    if (cls <= LargestCached) {
        FreeBlock*& head = m_freeLists[cls / Granularity];
        if (FreeBlock* block = head) {
            head = block->next;
            block->~FreeBlock();
            return block;
        }
        // The whole class size is requested, not size, because the block may later serve any
        // request of its class: one taken for 130 bytes has 136 and can be reused for 136.
        return m_heap.allocateBlock(cls);
    }
    return m_heap.allocateBlock(size);
}

void* GAllocatorCache::reuse(std::size_t size)
{
    const std::size_t cls = sizeClass(size == 0 ? 1 : size);
    if (cls <= LargestPooled)
        return allocatePooled(m_pools[cls / Granularity - 1]);
    if (cls > LargestCached || !m_freeLists[cls / Granularity])
        return nullptr;
    return allocate(size);
}

void GAllocatorCache::deallocate(void* block, std::size_t size)
{
    if (!block)
        return;
    release(block, size);
    if (countDeallocations(1))
        purge(PurgeAll);
}

bool GAllocatorCache::countDeallocations(long count)
{
    m_deallocations += count;
    return m_deallocations > DeallocationsBeforeFullPurge;
}

void GAllocatorCache::release(void* block, std::size_t size)
{
    const std::size_t cls = sizeClass(size == 0 ? 1 : size);
    if (cls <= LargestPooled) {
        deallocatePooled(m_pools[cls / Granularity - 1], block);
    } else if (cls <= LargestCached) {
        FreeBlock*& head = m_freeLists[cls / Granularity];
        head = linkFree(block, head);
    } else {
        m_heap.releaseBlock(block);
    }
}

std::size_t GAllocatorCache::purge(long limit)
{
    std::size_t released = 0;
    // Index i holds blocks of i * 8 bytes, so the largest go first. With limit 2 and three free
    // 1024-byte blocks, two are released, 2048 is answered and the pools stay untouched.
    for (std::size_t i = FreeListCount; i-- > 0;) {
        while (FreeBlock* block = m_freeLists[i]) {
            m_freeLists[i] = block->next;
            block->~FreeBlock();
            m_heap.releaseBlock(block);
            released += i * Granularity;
            if (limit != PurgeAll && --limit == 0)
                return released;
        }
    }
    for (Pool& pool : m_pools)
        released += releaseFreeChunks(pool);
    if (limit == PurgeAll)
        m_deallocations = 0;
    return released;
}

void* GAllocatorCache::allocatePooled(Pool& pool)
{
    Chunk* chunk = pool.current;
    if (!chunk || !chunk->freeHead) {
        chunk = pool.chunksWithFree == 0 ? nullptr : pool.chunks;
        while (chunk && !chunk->freeHead)
            chunk = chunk->next;
        if (!chunk) {
            // Room in the index first, so that a failure leaves the pool as it was.
            if (pool.byAddress.size() == pool.byAddress.capacity())
                pool.byAddress.reserve(std::max<std::size_t>(16, pool.byAddress.capacity() * 2));
            chunk = newChunk(pool.blockSize);
            // pool.chunks is read only after newChunk returns: a heap call that runs out of memory
            // can purge this cache and change the list.
            chunk->next = pool.chunks;
            pool.chunks = chunk;
            pool.byAddress.insert(std::upper_bound(pool.byAddress.begin(), pool.byAddress.end(), chunk, std::less<>()),
                                  chunk);
            ++pool.chunksWithFree;
        }
        pool.current = chunk;
    }
    FreeBlock* block = chunk->freeHead;
    chunk->freeHead = block->next;
    block->~FreeBlock();
    if (--chunk->freeBlocks == 0)
        --pool.chunksWithFree;
    return block;
}

void GAllocatorCache::deallocatePooled(Pool& pool, void* block)
{
    Chunk* chunk = pool.lastFreedTo;
    if (!chunk || !chunk->contains(block)) {
        // The last chunk that begins before the block.
        const auto after = std::upper_bound(pool.byAddress.begin(), pool.byAddress.end(), block, std::less<>());
        chunk = after == pool.byAddress.begin() ? nullptr : *(after - 1);
        if (!chunk || !chunk->contains(block))
            return; // not a block of this pool: the caller passed the wrong size
        pool.lastFreedTo = chunk;
    }
    chunk->freeHead = linkFree(block, chunk->freeHead);
    // A chunk that was full can serve allocatePooled again, so it is counted once, on its first
    // freed block.
    if (chunk->freeBlocks++ == 0)
        ++pool.chunksWithFree;
}

GAllocatorCache::Chunk* GAllocatorCache::newChunk(std::size_t blockSize)
{
    void* memory = m_heap.allocateBlock(sizeof(Chunk) + ChunkBytes);
    Chunk* chunk = new (memory) Chunk{nullptr, nullptr, static_cast<int>(blockSize), 0, 0};
    // The division drops a remainder: 24-byte blocks give 1365 per chunk and leave 8 bytes unused.
    chunk->totalBlocks = static_cast<int>(ChunkBytes / blockSize);
    chunk->freeBlocks = chunk->totalBlocks;
    // Link the blocks in address order: the lowest is handed out first.
    FreeBlock* next = nullptr;
    for (int i = chunk->totalBlocks; i-- > 0;)
        next = linkFree(chunk->memory() + static_cast<std::size_t>(i) * blockSize, next);
    chunk->freeHead = next;
    return chunk;
}

std::size_t GAllocatorCache::releaseFreeChunks(Pool& pool)
{
    std::size_t released = 0;
    // link points at the pointer that leads to the current chunk, the pool's head or a
    // predecessor's next, so unlinking needs no special case for the first chunk.
    Chunk** link = &pool.chunks;
    while (Chunk* chunk = *link) {
        if (chunk->freeBlocks == chunk->totalBlocks) {
            *link = chunk->next;
            --pool.chunksWithFree;
            chunk->~Chunk();
            m_heap.releaseBlock(chunk);
            released += ChunkBytes;
        } else {
            link = &chunk->next;
        }
    }
    if (released) {
        // Both shortcuts may point to a released chunk; null makes the next call search again.
        pool.current = nullptr;
        pool.lastFreedTo = nullptr;
        // Rebuilt once rather than erased from per chunk, which would be quadratic in a large purge.
        pool.byAddress.clear();
        // clear keeps the capacity and fewer chunks remain than before, so push_back allocates
        // nothing here, which matters when the purge runs because memory ran out.
        for (Chunk* chunk = pool.chunks; chunk; chunk = chunk->next)
            pool.byAddress.push_back(chunk);
        std::sort(pool.byAddress.begin(), pool.byAddress.end(), std::less<>());
    }
    return released;
}

GAllocatorCache::FreeBlock* GAllocatorCache::linkFree(void* block, FreeBlock* next)
{
    return new (block) FreeBlock{next};
}
