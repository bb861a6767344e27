#pragma once

#include "Foundation/Core/GAllocatorCache.h"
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
    // Answers the bytes returned to the heap; GAllocatorCache::PurgeAll releases everything.
    std::size_t purge(long limit);
    void purgeOnIdle();

    // Replaces the heap primitive and answers the one before. The new primitive must release the
    // blocks of the old one, so it can only wrap the same heap: tests use it to make the heap fail.
    static GHeapFunctions setHeapFunctions(GHeapFunctions functions);
    bool holdsEmergencyReserve() const;

private:
    GAllocator();
    ~GAllocator() = delete;

    void* allocateBlock(std::size_t size) override;
    void releaseBlock(void* block) override;

    static void outOfMemoryHandler();
    void handleOutOfMemory();
    void releaseEmergencyReserve();

    mutable GCriticalSection m_lock;
    GHeapFunctions m_heap;
    GAllocatorCache m_cache;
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
