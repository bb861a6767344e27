#include "Foundation/Core/GAllocator.h"

#include "Foundation/Core/GSignal.h"
#include "Foundation/Exceptions/GMemoryException.h"

#include <cstdlib>

GAllocator& GAllocator::instance()
{
    static GAllocator* const allocator = new GAllocator();
    return *allocator;
}

GAllocator::GAllocator()
    : m_heap{&std::malloc, &std::free},
      m_cache(*this),
      m_freed(false),
      m_emergencyReserve(nullptr),
      m_previousHandler(nullptr),
      m_reentryGuard(1)
{
    m_emergencyReserve = allocateBlock(EmergencyReserveBytes);
    m_previousHandler = std::set_new_handler(&GAllocator::outOfMemoryHandler);
}

void* GAllocator::allocate(std::size_t size)
{
    GCriticalSectionLock lock(&m_lock);
    if (PassesThrough)
        return allocateBlock(size == 0 ? 1 : size);
    return m_cache.allocate(size);
}

void GAllocator::deallocate(void* block, std::size_t size)
{
    if (!block)
        return;
    GCriticalSectionLock lock(&m_lock);
    if (PassesThrough)
        releaseBlock(block);
    else
        m_cache.deallocate(block, size);
}

std::size_t GAllocator::purge(long limit)
{
    GCriticalSectionLock lock(&m_lock);
    return m_cache.purge(limit);
}

void GAllocator::purgeOnIdle()
{
    GCriticalSectionLock lock(&m_lock);
    purge(IdlePurgeLimit);
}

GHeapFunctions GAllocator::setHeapFunctions(GHeapFunctions functions)
{
    GAllocator& allocator = instance();
    GCriticalSectionLock lock(&allocator.m_lock);
    const GHeapFunctions previous = allocator.m_heap;
    allocator.m_heap = functions;
    return previous;
}

bool GAllocator::holdsEmergencyReserve() const
{
    GCriticalSectionLock lock(&m_lock);
    return m_emergencyReserve != nullptr;
}

// Behaves like operator new: on failure the installed new-handler runs and the request is
// retried; without a handler the failure is final.
void* GAllocator::allocateBlock(std::size_t size)
{
    for (;;) {
        GHeapFunctions heap;
        {
            GCriticalSectionLock lock(&m_lock);
            heap = m_heap;
        }
        if (void* block = heap.allocate(size))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw GMemoryException();
        handler();
    }
}

void GAllocator::releaseBlock(void* block)
{
    GCriticalSectionLock lock(&m_lock);
    m_heap.release(block);
}

void GAllocator::outOfMemoryHandler()
{
    instance().handleOutOfMemory();
}

void GAllocator::handleOutOfMemory()
{
    // Counted down on entry and up again on every way out: below zero, the handler itself ran
    // out of memory (a receiver allocating, or taking the new reserve) and must not recurse.
    struct ReentryGuard
    {
        std::atomic<int>& guard;
        ~ReentryGuard() { ++guard; }
    } reentry{m_reentryGuard};
    if (--m_reentryGuard < 0)
        throw GMemoryException();

    releaseEmergencyReserve();
    {
        GCriticalSectionLock lock(&m_lock);
        m_freed = false;
    }
    GSignal<GEmptyMessage>::get(GSignalIds::OutOfMemory)->emitMessage(GEmptyMessage());
    {
        GCriticalSectionLock lock(&m_lock);
        if (m_cache.purge(GAllocatorCache::PurgeAll) > 0)
            m_freed = true;
    }
    if (m_previousHandler)
        m_previousHandler();

    bool freed;
    {
        GCriticalSectionLock lock(&m_lock);
        freed = m_freed;
    }
    if (!freed)
        throw GMemoryException();
    void* reserve = allocateBlock(EmergencyReserveBytes);
    GCriticalSectionLock lock(&m_lock);
    m_emergencyReserve = reserve;
}

void GAllocator::releaseEmergencyReserve()
{
    GCriticalSectionLock lock(&m_lock);
    if (m_emergencyReserve) {
        m_heap.release(m_emergencyReserve);
        m_emergencyReserve = nullptr;
    }
}
