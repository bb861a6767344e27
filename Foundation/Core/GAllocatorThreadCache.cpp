/*
 * Exchanges a thread's magazines with the depot when take finds both empty or put finds both full,
 * and empties them all when the cache is given back.
 */
#include "Foundation/Core/GAllocatorThreadCache.h"

void GAllocatorThreadCache::activate(unsigned generation)
{
    m_state = State::Active;
    m_generation = generation;
}

void GAllocatorThreadCache::end(GAllocatorDepot& depot)
{
    releaseAll(depot);
    m_state = State::Ended;
    m_generation = Inactive;
}

void GAllocatorThreadCache::refill(std::size_t classIndex, GAllocatorDepot& depot)
{
    depot.refill(classIndex, batchSize(classIndex), m_magazines[classIndex].loaded);
}

void GAllocatorThreadCache::spill(std::size_t classIndex, GAllocatorDepot& depot)
{
    Magazines& magazines = m_magazines[classIndex];
    // store leaves previous empty, so after the swap loaded is the empty one and put can succeed
    // at once.
    depot.store(classIndex, magazines.previous);
    std::swap(magazines.loaded, magazines.previous);
}

void GAllocatorThreadCache::releaseAll(GAllocatorDepot& depot)
{
    for (std::size_t classIndex = 0; classIndex < GAllocatorDepot::ClassCount; ++classIndex) {
        depot.release(classIndex, m_magazines[classIndex].loaded);
        depot.release(classIndex, m_magazines[classIndex].previous);
    }
}
