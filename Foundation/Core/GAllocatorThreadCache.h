#pragma once

#include "Foundation/Core/GAllocatorDepot.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

// The free blocks one thread keeps of each size class up to GAllocatorCache::LargestCached, so that
// most allocations and releases take no lock. Each class has two magazines: the loaded one serves
// and takes blocks, the previous one is kept full or empty, and when both are exhausted a whole
// batch is exchanged with the depot under the allocator's lock. Only its own thread touches a cache.
//
// A cache serves only in the purge generation it was brought into: a purge on any thread starts a
// new generation, and the next time this thread comes to the allocator it first gives everything
// back. Deallocations are counted here and handed to the shared count when the thread takes the lock.
class GAllocatorThreadCache
{
public:
    enum class State : unsigned char { Fresh, Active, Ended };

    // Generations are even; this one never serves.
    static constexpr unsigned Inactive = 1;
    // The most deallocations a thread keeps to itself before it hands them to the shared count.
    static constexpr long DeallocationsPerReport = 65536;

    // Blocks per batch: about 8 KB, at least 8 and at most 32 blocks.
    static constexpr std::uint32_t batchSize(std::size_t classIndex)
    {
        const std::size_t blockBytes = (classIndex + 1) * GAllocatorCache::Granularity;
        return static_cast<std::uint32_t>(std::clamp<std::size_t>(8192 / blockBytes, 8, 32));
    }

    bool serves(unsigned generation) const { return m_generation == generation; }

    // A cached block of the class, or null when both magazines are empty.
    void* take(std::size_t classIndex)
    {
        Magazines& magazines = m_magazines[classIndex];
        if (magazines.loaded.count == 0) {
            if (magazines.previous.count == 0)
                return nullptr;
            std::swap(magazines.loaded, magazines.previous);
        }
        return magazines.loaded.pop();
    }

    // Keeps the block; false when both magazines of the class are full.
    bool put(std::size_t classIndex, void* block)
    {
        Magazines& magazines = m_magazines[classIndex];
        if (magazines.loaded.count == batchSize(classIndex)) {
            if (magazines.previous.count != 0)
                return false;
            std::swap(magazines.loaded, magazines.previous);
        }
        magazines.loaded.push(block);
        return true;
    }

    // Counts one deallocation; true when the count is due to be handed over.
    bool countDeallocation() { return ++m_unreported >= DeallocationsPerReport; }
    long takeUnreported() { return std::exchange(m_unreported, 0); }

    // The rest runs under the allocator's lock.
    State state() const { return m_state; }
    void activate(unsigned generation);
    void setGeneration(unsigned generation) { m_generation = generation; }
    // The thread ended: the cache is given back and never serves again.
    void end(GAllocatorDepot& depot);
    // Both magazines of the class are empty: loads one from the depot.
    void refill(std::size_t classIndex, GAllocatorDepot& depot);
    // Both magazines of the class are full: the previous one goes to the depot.
    void spill(std::size_t classIndex, GAllocatorDepot& depot);
    void releaseAll(GAllocatorDepot& depot);

private:
    struct Magazines
    {
        GAllocatorBatch loaded;
        GAllocatorBatch previous;
    };

    Magazines m_magazines[GAllocatorDepot::ClassCount] = {};
    unsigned m_generation = Inactive;
    long m_unreported = 0;
    State m_state = State::Fresh;
};
