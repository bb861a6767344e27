#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GBasicFrameworkLayer.h"
#include "Foundation/Core/GMemoryException.h"
#include "Foundation/Core/GSignal.h"

#include <QtTest>

#include <cstdlib>

namespace {
bool g_heapFails = false;
void* failingAllocate(std::size_t size)
{
    return g_heapFails ? nullptr : std::malloc(size);
}

// A queued message tells whether the delayed-message queue is still there: the full stop
// discards it.
class Probe : public GDelayedMessageBase
{
public:
    explicit Probe(bool* deleted) : deleted(deleted) {}
    ~Probe() override { *deleted = true; }
    void deliver() override {}
    bool* deleted;
};

bool queueIsTornDownBy(void (*step)())
{
    bool deleted = false;
    GDelayedMessageQueue::post(new Probe(&deleted));
    step();
    return deleted;
}

// Leaves a cached block in the allocator; answers whether a full purge still found it.
void cacheABlock()
{
    GAllocator::instance().deallocate(GAllocator::instance().allocate(200), 200);
}
}

class TestGBasicFrameworkLayer : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: no pooled block of the idler's size exists yet, so its start must ask the heap.
    void failedStartLeavesTheCountAtZero()
    {
        const GHeapFunctions heap = GAllocator::setHeapFunctions({&failingAllocate, &std::free});
        GAllocator::instance().purge(GAllocatorCache::PurgeAll);
        g_heapFails = true;
        bool threw = false;
        try {
            GBasicFrameworkLayer::Initialize();
        } catch (const GMemoryException&) {
            threw = true;
        }
        g_heapFails = false;
        GAllocator::setHeapFunctions(heap);
        QVERIFY(threw);
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);

        QVERIFY(GBasicFrameworkLayer::Initialize());
        QCOMPARE(GBasicFrameworkLayer::startCount(), 1);
        GBasicFrameworkLayer::Terminate();
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);
    }

    void lastStopTearsDown()
    {
        QVERIFY(GBasicFrameworkLayer::Initialize());
        QVERIFY(GBasicFrameworkLayer::Initialize());
        QCOMPARE(GBasicFrameworkLayer::startCount(), 2);
        cacheABlock();
        QVERIFY(!queueIsTornDownBy(&GBasicFrameworkLayer::Terminate));
        QCOMPARE(GBasicFrameworkLayer::startCount(), 1);
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(0));
        QVERIFY(queueIsTornDownBy(&GBasicFrameworkLayer::Terminate));
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);
    }

    void stopWithoutStartOnlyPurges()
    {
        cacheABlock();
        GBasicFrameworkLayer::Terminate();
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(0));
        // The next start runs the whole sequence again.
        QVERIFY(GBasicFrameworkLayer::Initialize());
        QVERIFY(queueIsTornDownBy(&GBasicFrameworkLayer::Terminate));
    }

    void idlerTrimsTheCachesWhileStarted()
    {
        if (GAllocator::PassesThrough)
            QSKIP("sanitizer builds cache nothing");
        QVERIFY(GBasicFrameworkLayer::Initialize());
        cacheABlock();
        GSignal<GEmptyMessage>::get(GSignalIds::Idle)->emitMessage(GEmptyMessage());
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(0));
        GBasicFrameworkLayer::Terminate();

        cacheABlock();
        GSignal<GEmptyMessage>::get(GSignalIds::Idle)->emitMessage(GEmptyMessage());
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(200));
    }
};

QTEST_GUILESS_MAIN(TestGBasicFrameworkLayer)
#include "tst_GBasicFrameworkLayer.moc"
