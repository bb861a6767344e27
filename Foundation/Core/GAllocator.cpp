#include "Foundation/Core/GAllocator.h"

#include "Foundation/Core/GAllocatorThreadCache.h"
#include "Foundation/Core/GSignal.h"
#include "Foundation/Exceptions/GMemoryException.h"

#include <cstdlib>

namespace {
// Constant-initialised with a trivial destructor, so reaching it costs no guard; ThreadEnd gives it
// back when the thread ends.
thread_local GAllocatorThreadCache t_cache;
}

// Gives the thread's cache back when the thread ends; armed when the thread first takes the lock.
class GAllocator::ThreadEnd
{
public:
    static void arm()
    {
        thread_local ThreadEnd end;
        end.m_armed = true;
    }
    ~ThreadEnd()
    {
        if (m_armed)
            instance().endThreadCache();
    }

private:
    bool m_armed = false;
};

GAllocator& GAllocator::instance()
{
    static GAllocator* const allocator = new GAllocator();
    return *allocator;
}

GAllocator::GAllocator()
    : m_heap{&std::malloc, &std::free},
      m_cache(*this),
      m_depot(m_cache),
      m_purgeGeneration(0),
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
    if (!PassesThrough && size <= GAllocatorCache::LargestCached
        && t_cache.serves(m_purgeGeneration.load(std::memory_order_relaxed))) {
        if (void* block = t_cache.take(GAllocatorDepot::classOf(size)))
            return block;
    }
    return allocateSlowly(size);
}

void GAllocator::deallocate(void* block, std::size_t size)
{
    if (!block)
        return;
    if (!PassesThrough && size <= GAllocatorCache::LargestCached
        && t_cache.serves(m_purgeGeneration.load(std::memory_order_relaxed))
        && t_cache.put(GAllocatorDepot::classOf(size), block)) {
        if (t_cache.countDeallocation())
            reportDeallocations();
        return;
    }
    deallocateSlowly(block, size);
}

void* GAllocator::allocateSlowly(std::size_t size)
{
    GCriticalSectionLock lock(&m_lock);
    if (PassesThrough)
        return allocateBlock(size == 0 ? 1 : size);
    if (size > GAllocatorCache::LargestCached || !prepareThreadCache())
        return m_cache.allocate(size);
    const std::size_t classIndex = GAllocatorDepot::classOf(size);
    if (void* block = t_cache.take(classIndex))
        return block;
    t_cache.refill(classIndex, m_depot);
    void* block = t_cache.take(classIndex);
    // A purge while the batch was filled (the out-of-memory handler) may have taken it back.
    return block ? block : m_cache.allocate(size);
}

void GAllocator::deallocateSlowly(void* block, std::size_t size)
{
    GCriticalSectionLock lock(&m_lock);
    if (PassesThrough) {
        releaseBlock(block);
        return;
    }
    if (size > GAllocatorCache::LargestCached || !prepareThreadCache()) {
        m_cache.release(block, size);
        countDeallocations(1);
        return;
    }
    const std::size_t classIndex = GAllocatorDepot::classOf(size);
    if (!t_cache.put(classIndex, block)) {
        t_cache.spill(classIndex, m_depot);
        t_cache.put(classIndex, block);
    }
    t_cache.countDeallocation();
    countDeallocations(t_cache.takeUnreported());
}

bool GAllocator::prepareThreadCache()
{
    const unsigned generation = m_purgeGeneration.load(std::memory_order_relaxed);
    switch (t_cache.state()) {
    case GAllocatorThreadCache::State::Ended:
        return false;
    case GAllocatorThreadCache::State::Fresh:
        ThreadEnd::arm();
        t_cache.activate(generation);
        return true;
    case GAllocatorThreadCache::State::Active:
        break;
    }
    if (!t_cache.serves(generation)) {
        t_cache.releaseAll(m_depot);
        t_cache.setGeneration(generation);
    }
    countDeallocations(t_cache.takeUnreported());
    return true;
}

void GAllocator::reportDeallocations()
{
    GCriticalSectionLock lock(&m_lock);
    prepareThreadCache();
}

void GAllocator::endThreadCache()
{
    GCriticalSectionLock lock(&m_lock);
    const long unreported = t_cache.takeUnreported();
    t_cache.end(m_depot);
    countDeallocations(unreported);
}

void GAllocator::countDeallocations(long count)
{
    if (m_cache.countDeallocations(count))
        purgeLocked(GAllocatorCache::PurgeAll);
}

std::size_t GAllocator::purge(long limit)
{
    GCriticalSectionLock lock(&m_lock);
    return purgeLocked(limit);
}

std::size_t GAllocator::purgeLocked(long limit)
{
    if (!PassesThrough) {
        const unsigned generation = m_purgeGeneration.load(std::memory_order_relaxed) + 2;
        m_purgeGeneration.store(generation, std::memory_order_relaxed);
        if (t_cache.state() == GAllocatorThreadCache::State::Active) {
            t_cache.releaseAll(m_depot);
            t_cache.setGeneration(generation);
        }
        m_depot.releaseAll();
    }
    return m_cache.purge(limit);
}

void GAllocator::purgeOnIdle()
{
    GCriticalSectionLock lock(&m_lock);
    purgeLocked(IdlePurgeLimit);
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
        if (purgeLocked(GAllocatorCache::PurgeAll) > 0)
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
