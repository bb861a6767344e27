/*
 * Passes batches on by copying head and count, so handing over a full batch costs the same however
 * many blocks it links. Each such copy is followed by emptying the source, since two batches
 * holding one list would hand its blocks out twice. refill and store fall back to moving single
 * blocks through the cache when no batch is stored or no slot is free.
 */
#include "Foundation/Core/GAllocatorDepot.h"

#include <cstring>

void GAllocatorBatch::push(void* block)
{
    std::memcpy(block, &head, sizeof head);
    head = block;
    ++count;
}

// The batch must not be empty: the next pointer is read from the block at head.
void* GAllocatorBatch::pop()
{
    void* block = head;
    std::memcpy(&head, block, sizeof head);
    --count;
    return block;
}

GAllocatorDepot::GAllocatorDepot(GAllocatorCache& cache) : m_cache(cache), m_batches(), m_stored() {}

void GAllocatorDepot::refill(std::size_t classIndex, std::uint32_t size, GAllocatorBatch& batch)
{
    std::uint32_t& stored = m_stored[classIndex];
    if (stored > 0) {
        GAllocatorBatch& full = m_batches[classIndex][--stored];
        batch = full;
        full = GAllocatorBatch();
        return;
    }
    const std::size_t bytes = blockSize(classIndex);
    while (batch.count < size) {
        void* block = m_cache.reuse(bytes);
        if (!block)
            break;
        batch.push(block);
    }
    if (batch.count == 0)
        batch.push(m_cache.allocate(bytes));
}

void GAllocatorDepot::store(std::size_t classIndex, GAllocatorBatch& batch)
{
    std::uint32_t& stored = m_stored[classIndex];
    if (stored == BatchesPerClass) {
        release(classIndex, batch);
        return;
    }
    m_batches[classIndex][stored++] = batch;
    batch = GAllocatorBatch();
}

void GAllocatorDepot::release(std::size_t classIndex, GAllocatorBatch& batch)
{
    const std::size_t bytes = blockSize(classIndex);
    while (batch.count > 0)
        m_cache.release(batch.pop(), bytes);
}

void GAllocatorDepot::releaseAll()
{
    for (std::size_t classIndex = 0; classIndex < ClassCount; ++classIndex) {
        while (m_stored[classIndex] > 0)
            release(classIndex, m_batches[classIndex][--m_stored[classIndex]]);
    }
}
