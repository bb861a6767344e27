#pragma once

#include "Foundation/Core/GAllocatorCache.h"
#include "Foundation/Core/GAllocatorDepot.h"
#include "Foundation/Core/GAllocatorHeap.h"
#include "Foundation/Core/GScopeGuards.h"

#include <atomic>
#include <cstddef>
#include <new>

// The primitive the allocator takes heap memory from. allocate answers null when the heap is
// exhausted; blocks must be aligned for any fundamental type (16 bytes on 64-bit hosts).
struct GHeapFunctions
{
    void* (*allocate)(std::size_t size);
    void (*release)(void* block);
};

// The process-wide pooled allocator of the foundation library's value types, and the owner of the
// process's out-of-memory policy: it installs the new-handler, keeps a 1 MB emergency reserve,
// emits the out-of-memory signal, purges its caches and then lets the failed request be retried
// or throws GMemoryException.
//
// Each thread keeps free blocks of the cached sizes in a cache of its own (GAllocatorThreadCache),
// so most allocations and releases take no lock; batches of blocks move between the threads' caches
// and the shared caches under the lock. A thread's cache goes back to the shared caches when the
// thread ends, and when a purge runs: at once on the purging thread, on any other thread the next
// time it allocates or releases. Deallocations are counted per thread and added to the shared count
// whenever the thread takes the lock, at the latest every 65,536 deallocations, so the periodic full
// purge comes within that many deallocations per thread of the ten-millionth.
//
// Builds with TORVEX_ALLOCATOR_PASS_THROUGH (sanitizer builds) hand every block straight to the
// heap primitive, so the sanitizers see each one.
class GAllocator : private GAllocatorHeap
{
public:
    static constexpr std::size_t EmergencyReserveBytes = 1048576;
    static constexpr long IdlePurgeLimit = 1000;
    static constexpr bool PassesThrough =
#ifdef TORVEX_ALLOCATOR_PASS_THROUGH
        true;
#else
        false;
#endif

    // Created on first use and never destroyed.
    static GAllocator& instance();

    // Never null; a request the heap cannot serve ends in GMemoryException.
    void* allocate(std::size_t size);
    // size must be the one the block was allocated with; a null block is ignored.
    void deallocate(void* block, std::size_t size);
    // Gives the calling thread's cache back, asks the other threads to give theirs back, and answers
    // the bytes returned to the heap; GAllocatorCache::PurgeAll releases everything.
    std::size_t purge(long limit);
    void purgeOnIdle();

    // Replaces the heap primitive and answers the one before. The new primitive must release the
    // blocks of the old one, so it can only wrap the same heap: tests use it to make the heap fail.
    static GHeapFunctions setHeapFunctions(GHeapFunctions functions);
    bool holdsEmergencyReserve() const;

private:
    class ThreadEnd;

    GAllocator();
    ~GAllocator() = delete;

    void* allocateBlock(std::size_t size) override;
    void releaseBlock(void* block) override;

    // The locked paths behind allocate and deallocate.
    void* allocateSlowly(std::size_t size);
    void deallocateSlowly(void* block, std::size_t size);
    // Brings the calling thread's cache into the current purge generation and adds its count of
    // deallocations; false when the thread's cache has ended.
    bool prepareThreadCache();
    void reportDeallocations();
    void endThreadCache();
    void countDeallocations(long count);
    std::size_t purgeLocked(long limit);

    static void outOfMemoryHandler();
    void handleOutOfMemory();
    void releaseEmergencyReserve();

    mutable GCriticalSection m_lock;
    GHeapFunctions m_heap;
    GAllocatorCache m_cache;
    GAllocatorDepot m_depot;
    // Even; every purge moves it on, which tells every thread cache to give its blocks back.
    std::atomic<unsigned> m_purgeGeneration;
    bool m_freed;
    void* m_emergencyReserve;
    std::new_handler m_previousHandler;
    std::atomic<int> m_reentryGuard;
};

// Base of small fixed-size objects that take their storage from GAllocator.
class GFastAllocatable
{
public:
    static void* operator new(std::size_t size) { return GAllocator::instance().allocate(size); }
    static void operator delete(void* block, std::size_t size)
    {
        GAllocator::instance().deallocate(block, size);
    }

protected:
    GFastAllocatable() = default;
    ~GFastAllocatable() = default;
};
