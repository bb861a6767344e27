/*
 * Tests the allocator on two levels. The cache tests give a GAllocatorCache its own RecordingHeap
 * and read from its request and release counts where blocks came from and when they went back. The
 * other tests use the process-wide GAllocator, whose heap functions are replaced so that
 * allocations can be made to fail on demand. Its caches and reserve carry over from one test to
 * the next, so tests that measure a purge first empty the caches with a purge of their own.
 */
#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GAllocatorCache.h"
#include "Foundation/Core/GSignal.h"
#include "Foundation/Exceptions/GMemoryException.h"

#include <QTest>

#include <climits>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace {
// Serves the cache from malloc and records what it was asked for.
class RecordingHeap : public GAllocatorHeap
{
public:
    void* allocateBlock(std::size_t size) override
    {
        requests.push_back(size);
        return std::malloc(size);
    }
    void releaseBlock(void* block) override
    {
        ++releases;
        std::free(block);
    }

    // Sizes in the order asked for, so a test can tell both how many heap calls were made and how
    // a size was rounded.
    std::vector<std::size_t> requests;
    int releases = 0;
};

// The heap primitive the process allocator uses in these tests: malloc, failing on demand.
int g_failuresLeft = 0;
// Fails as many calls as g_failuresLeft says, then works again: 1 makes a single failure whose
// retry succeeds, and INT_MAX in practice fails until the test resets it.
void* flakyAllocate(std::size_t size)
{
    if (g_failuresLeft > 0) {
        --g_failuresLeft;
        return nullptr;
    }
    return std::malloc(size);
}

int g_releases = 0;
void countedRelease(void* block)
{
    ++g_releases;
    std::free(block);
}

// Leaves one block in the cache of the calling thread. The size must be the same in both calls
// because the allocator finds the size class from it.
void cacheABlock(std::size_t size)
{
    GAllocator& allocator = GAllocator::instance();
    allocator.deallocate(allocator.allocate(size), size);
}

class OutOfMemoryListener : public GReceiver<GEmptyMessage>
{
public:
    // Listening starts with construction, so a test creates the listener before it provokes the
    // failure.
    OutOfMemoryListener() { connect(GSignalIds::OutOfMemory); }
    // The call is counted before the nested allocation, which may throw. That allocation asks for
    // 5000 bytes, too many for a cache, so it really reaches the failing heap.
    void receive(int, const GEmptyMessage&) override
    {
        ++calls;
        if (allocateWhileCalled)
            GAllocator::instance().deallocate(GAllocator::instance().allocate(5000), 5000);
    }
    int calls = 0;
    bool allocateWhileCalled = false;
};

// The virtual destructor matters: deleting through a Small pointer then hands operator delete the
// size of the real object, not that of Small.
struct Small : GFastAllocatable
{
    virtual ~Small() = default;
    char bytes[8];
};
struct Larger : Small
{
    char more[40];
};

// Where a request is expected to be served from: a shared chunk, a list of single blocks, or the
// heap directly.
enum Source { Pool, FreeList, Heap };

// Returns 0 when the allocation did not throw.
std::uint32_t codeOfFailedAllocation(std::size_t size)
{
    try {
        GAllocator::instance().allocate(size);
    } catch (const GMemoryException& e) {
        return e.getCode();
    }
    return 0;
}
}

// Needed for Source to be used as a test data column and fetched again.
Q_DECLARE_METATYPE(Source)

class tst_GAllocator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Done once before the first test, so the failures set later reach every heap call the
        // process allocator makes.
        GAllocator::setHeapFunctions({&flakyAllocate, &std::free});
    }
    // A test may end with INT_MAX failures still pending, also by a failed check; without this
    // reset the next one would start with a dead heap.
    void init() { g_failuresLeft = 0; }

    void startsWithAnEmergencyReserve()
    {
        // Stands ahead of the tests that make the allocator give its reserve up.
        QVERIFY(GAllocator::instance().holdsEmergencyReserve());
    }

    void sizeClasses_data()
    {
        // The rows sit on both sides of each border. Up to 1024 bytes a size is rounded up to a
        // multiple of 8, so 9 becomes 16 and 129 becomes 136; beyond that the heap gets the exact
        // size.
        QTest::addColumn<int>("size");
        QTest::addColumn<Source>("source");
        QTest::addColumn<int>("classSize");
        QTest::newRow("1 byte: smallest pool") << 1 << Pool << 8;
        QTest::newRow("8 bytes: smallest pool") << 8 << Pool << 8;
        QTest::newRow("9 bytes: next pool") << 9 << Pool << 16;
        QTest::newRow("128 bytes: last pool") << 128 << Pool << 128;
        QTest::newRow("129 bytes: 136-byte list") << 129 << FreeList << 136;
        QTest::newRow("1024 bytes: last list") << 1024 << FreeList << 1024;
        QTest::newRow("1025 bytes: heap") << 1025 << Heap << 1025;
    }
    void sizeClasses()
    {
        QFETCH(int, size);
        QFETCH(Source, source);
        QFETCH(int, classSize);
        RecordingHeap heap;
        GAllocatorCache cache(heap);
        char* first = static_cast<char*>(cache.allocate(size));
        char* second = static_cast<char*>(cache.allocate(size));
        if (source == Pool) {
            // Both blocks come out of one chunk, so the heap was asked only once.
            QCOMPARE(heap.requests.size(), std::size_t(1));
            // The request is larger than ChunkBytes, the figure that purge reports for a chunk.
            QVERIFY(heap.requests[0] > GAllocatorCache::ChunkBytes);
            QCOMPARE(second - first, classSize); // neighbours in one chunk
            QCOMPARE(reinterpret_cast<std::uintptr_t>(first) % 16, std::uintptr_t(0));
        } else {
            // List and heap blocks cost one request each, already rounded: two blocks of 129 bytes
            // show up as 136 and 136.
            QCOMPARE(heap.requests, (std::vector<std::size_t>{std::size_t(classSize), std::size_t(classSize)}));
        }
        cache.deallocate(second, size);
        // Checked while first is still out: a pool or list keeps the returned block, a heap block
        // is released at once.
        QCOMPARE(heap.releases, source == Heap ? 1 : 0);
        cache.deallocate(first, size);
    }

    void freedBlockServesItsWholeSizeClass_data()
    {
        // A block of 200 bytes belongs to the class for 193 to 200. 201 rounds up to 208 and 192
        // is a class of its own, so neither may get it.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("reused");
        QTest::newRow("193") << 193 << true;
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << false;
        QTest::newRow("192") << 192 << false;
    }
    void freedBlockServesItsWholeSizeClass()
    {
        QFETCH(int, size);
        QFETCH(bool, reused);
        RecordingHeap heap;
        GAllocatorCache cache(heap);
        void* block = cache.allocate(200);
        cache.deallocate(block, 200);
        void* next = cache.allocate(size);
        QCOMPARE(next == block, reused);
        cache.deallocate(next, size);
    }

    void boundedPurgeReleasesListBlocksBeforeChunks_data()
    {
        // The bound counts releases. With 1500 cached blocks it is used up after 1000 of them and
        // the chunk stays; with 10 there is room left, so the chunk goes too, making 11 releases.
        QTest::addColumn<int>("cached");
        QTest::addColumn<int>("releasedBlocks");
        QTest::addColumn<bool>("chunkReleased");
        QTest::newRow("1500 cached") << 1500 << 1000 << false;
        QTest::newRow("10 cached") << 10 << 10 << true;
    }
    void boundedPurgeReleasesListBlocksBeforeChunks()
    {
        QFETCH(int, cached);
        QFETCH(int, releasedBlocks);
        QFETCH(bool, chunkReleased);
        RecordingHeap heap;
        GAllocatorCache cache(heap);
        cache.deallocate(cache.allocate(16), 16); // leaves one fully free chunk
        // All blocks are taken before any is given back; otherwise the same block would be reused
        // and only one would end up cached.
        std::vector<void*> blocks;
        for (int i = 0; i < cached; ++i)
            blocks.push_back(cache.allocate(200));
        for (void* block : blocks)
            cache.deallocate(block, 200);

        const std::size_t released = cache.purge(1000);
        // For the first row this is 1000 * 200 = 200000 bytes, for the second 2000 plus
        // ChunkBytes.
        QCOMPARE(released, std::size_t(releasedBlocks) * 200 + (chunkReleased ? GAllocatorCache::ChunkBytes : 0));
        QCOMPARE(heap.releases, releasedBlocks + (chunkReleased ? 1 : 0));
    }

    void chunkWithABlockInUseStays()
    {
        RecordingHeap heap;
        GAllocatorCache cache(heap);
        void* kept = cache.allocate(24);
        // The second block is free again, but kept lies in the same chunk and holds it, so a full
        // purge finds nothing to release.
        cache.deallocate(cache.allocate(24), 24);
        QCOMPARE(cache.purge(GAllocatorCache::PurgeAll), std::size_t(0));
        QCOMPARE(heap.releases, 0);
        cache.deallocate(kept, 24);
        QCOMPARE(cache.purge(GAllocatorCache::PurgeAll), GAllocatorCache::ChunkBytes);
    }

    // Blocks of many chunks, given back in an order unlike the one they were handed out in, each
    // find their own chunk: every chunk is whole again and goes, and is then served afresh.
    void blocksOfManyChunksFindTheirChunkInAnyOrder()
    {
        RecordingHeap heap;
        GAllocatorCache cache(heap);
        constexpr std::size_t size = 48;
        // Whole blocks per chunk, rounded down. The request count below depends on this number
        // filling each chunk before the next is asked for.
        constexpr int perChunk = int(GAllocatorCache::ChunkBytes / size);
        constexpr int chunks = 40;
        // The second round shows that purged chunks are really gone: the heap is asked for 40 new
        // ones, 80 in all.
        for (int round = 0; round < 2; ++round) {
            std::vector<void*> blocks;
            for (int i = 0; i < perChunk * chunks; ++i)
                blocks.push_back(cache.allocate(size));
            QCOMPARE(heap.requests.size(), std::size_t(chunks * (round + 1)));
            // Every seventh block first, then the others backwards.
            for (std::size_t i = 0; i < blocks.size(); i += 7)
                cache.deallocate(std::exchange(blocks[i], nullptr), size);
            // Walks over every slot, including those the first loop set to null, so deallocate has
            // to accept a null block and do nothing.
            for (std::size_t i = blocks.size(); i-- > 0;)
                cache.deallocate(blocks[i], size);
            QCOMPARE(cache.purge(GAllocatorCache::PurgeAll), chunks * GAllocatorCache::ChunkBytes);
            QCOMPARE(heap.releases, chunks * (round + 1));
        }
    }

    void periodicFullPurgeAfterTenMillionDeallocations()
    {
        RecordingHeap heap;
        GAllocatorCache cache(heap);
        void* block = cache.allocate(200);
        // Makes exactly as many deallocations as are allowed before the purge. Each is followed by
        // an allocation that takes the cached block back, so the heap sees no traffic.
        for (long i = 0; i < GAllocatorCache::DeallocationsBeforeFullPurge; ++i) {
            cache.deallocate(block, 200);
            block = cache.allocate(200);
        }
        QCOMPARE(heap.releases, 0);
        // One more exceeds the limit, and the purge it sets off also releases the block just
        // handed in.
        cache.deallocate(block, 200); // the 10,000,001st
        QCOMPARE(heap.releases, 1);
        // The count starts again.
        block = cache.allocate(200);
        // A single deallocation after the restart stays cached, so the release count does not
        // move.
        cache.deallocate(block, 200);
        QCOMPARE(heap.releases, 1);
    }

    void fastAllocatableGivesBackTheDynamicSize()
    {
        if (GAllocator::PassesThrough)
            QSKIP("sanitizer builds hand blocks to the heap");
        // Held and deleted through the base type. If the size of Small were used on delete, the
        // block would land in a smaller class and the next Larger would get another address.
        Small* object = new Larger;
        void* where = object;
        delete object;
        Small* again = new Larger;
        QCOMPARE(static_cast<void*>(again), where);
        delete again;
    }

    void heapFailureRelievedByThePurgeIsRetried()
    {
        if (GAllocator::PassesThrough)
            QSKIP("sanitizer builds cache nothing a purge could release");
        GAllocator& allocator = GAllocator::instance();
        OutOfMemoryListener listener;
        // Gives the purge something to release; that is what makes a retry worthwhile.
        allocator.deallocate(allocator.allocate(200), 200);
        g_failuresLeft = 1;
        // The one failure hits the first attempt. The listener is told, the cached block is
        // released and the second attempt succeeds, with the reserve in place afterwards.
        void* block = allocator.allocate(5000);
        QVERIFY(block);
        QCOMPARE(listener.calls, 1);
        QVERIFY(allocator.holdsEmergencyReserve());
        allocator.deallocate(block, 5000);
    }

    void heapFailureThePurgeCannotRelieveThrows()
    {
        GAllocator& allocator = GAllocator::instance();
        OutOfMemoryListener listener;
        // Empties the caches, so the failure cannot be relieved by releasing blocks and the
        // reserve has to go.
        allocator.purge(GAllocatorCache::PurgeAll);
        g_failuresLeft = INT_MAX;
        QCOMPARE(codeOfFailedAllocation(5000), GMemoryException::Code);
        QCOMPARE(listener.calls, 1);
        QVERIFY(!allocator.holdsEmergencyReserve());
        // The next failure has no reserve to give up and ends the same way.
        QCOMPARE(codeOfFailedAllocation(5000), GMemoryException::Code);
        QCOMPARE(listener.calls, 2);
        QVERIFY(!allocator.holdsEmergencyReserve());
    }

    void failureInsideTheHandlerThrowsAtOnce()
    {
        GAllocator& allocator = GAllocator::instance();
        OutOfMemoryListener listener;
        // The listener's own allocation fails while the first failure is still being handled. It
        // has to throw straight away; calling the handler again would go round without end, and
        // calls would exceed 1.
        listener.allocateWhileCalled = true;
        allocator.purge(GAllocatorCache::PurgeAll);
        g_failuresLeft = INT_MAX;
        QCOMPARE(codeOfFailedAllocation(5000), GMemoryException::Code);
        QCOMPARE(listener.calls, 1);
        // The handler is armed again afterwards.
        QCOMPARE(codeOfFailedAllocation(5000), GMemoryException::Code);
        QCOMPARE(listener.calls, 2);
        // With the heap working again, the request that failed before is served.
        g_failuresLeft = 0;
        allocator.deallocate(allocator.allocate(5000), 5000);
    }

    // A thread's cached blocks go back to the shared caches when the thread ends.
    void threadCacheGoesBackWhenTheThreadEnds()
    {
        if (GAllocator::PassesThrough)
            QSKIP("sanitizer builds cache nothing");
        GAllocator& allocator = GAllocator::instance();
        // Clears what earlier tests left, so the purge below counts only the thread's block.
        allocator.purge(GAllocatorCache::PurgeAll);
        // The join comes before the purge because the blocks are handed over as the thread ends;
        // 200 bytes is exactly its one block.
        std::thread([] { cacheABlock(200); }).join();
        QCOMPARE(allocator.purge(GAllocatorCache::PurgeAll), std::size_t(200));
    }

    // A purge cannot reach into a running thread's cache; the thread gives its blocks back the next
    // time it comes to the allocator.
    void purgeReachesAnotherThreadsCacheOnItsNextCall()
    {
        if (GAllocator::PassesThrough)
            QSKIP("sanitizer builds cache nothing");
        GAllocator& allocator = GAllocator::instance();
        allocator.purge(GAllocatorCache::PurgeAll);
        // These put the two threads in step: the worker has cached its block, the main thread has
        // purged, the worker has called the allocator again.
        std::promise<void> cached, purged, called;
        std::thread worker([&] {
            cacheABlock(200);
            cached.set_value();
            purged.get_future().wait();
            cacheABlock(16);
            called.set_value();
        });
        cached.get_future().wait();
        // Nothing to release, since the block still sits in the cache of the waiting worker.
        QCOMPARE(allocator.purge(GAllocatorCache::PurgeAll), std::size_t(0));
        purged.set_value();
        called.get_future().wait();
        QCOMPARE(allocator.purge(GAllocatorCache::PurgeAll), std::size_t(200));
        worker.join();
        // Removes what the worker leaves behind when it ends.
        allocator.purge(GAllocatorCache::PurgeAll);
    }

    // Deallocations served by a thread's cache count towards the periodic full purge.
    void deallocationsOnAThreadCountTowardsTheFullPurge()
    {
        if (GAllocator::PassesThrough)
            QSKIP("sanitizer builds cache nothing");
        GAllocator& allocator = GAllocator::instance();
        allocator.purge(GAllocatorCache::PurgeAll); // restarts the count
        std::thread([] { cacheABlock(300); }).join(); // one 304-byte block in the shared caches
        // Counts releases from here on, after the block of the first thread has already been put
        // in place.
        GAllocator::setHeapFunctions({&flakyAllocate, &countedRelease});
        g_releases = 0;
        std::thread([] {
            // Runs 65536 rounds past the limit, so the test does not depend on the exact round in
            // which the purge comes.
            for (long i = 0; i <= GAllocatorCache::DeallocationsBeforeFullPurge + 65536; ++i)
                cacheABlock(200);
        }).join();
        // Put back before the checks, because a failing one leaves the function at once.
        GAllocator::setHeapFunctions({&flakyAllocate, &std::free});
        QVERIFY(g_releases > 0);
        // The full purge took the 304-byte block; what is left is the last thread's cached block.
        QCOMPARE(allocator.purge(GAllocatorCache::PurgeAll), std::size_t(200));
    }

    void memoryExceptionIsABadAlloc()
    {
        try {
            // Thrown as its own type and caught as std::bad_alloc, so code that handles only the
            // standard exception sees it too.
            throw GMemoryException();
        } catch (const std::bad_alloc& e) {
            QCOMPARE(e.what(), "bad allocation");
        }
    }
};

QTEST_GUILESS_MAIN(tst_GAllocator)
#include "tst_GAllocator.moc"
