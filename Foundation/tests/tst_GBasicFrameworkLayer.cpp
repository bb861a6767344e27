/*
 * Starts and stops the basic framework layer and checks what each call sets up, leaves alone or
 * tears down. Starts are counted: only the first runs the start steps and only the stop that
 * brings the count to zero runs the stop steps, while a stop purges the allocator caches in either
 * case. The layer and its services are process-wide, so each test has to bring the count back to
 * zero before it ends. What happened is read from outside: which services answer, whether a queued
 * message was destroyed, which steps were reported and how many bytes a purge still finds.
 */
#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GSignal.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Exceptions/GMemoryException.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/Localization/GDebugLogSettings.h"
#include "Foundation/Localization/GLanguageFileCatalog.h"
#include "Foundation/Localization/GProgressCenter.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Platform/GIPCManager.h"
#include "Foundation/Platform/GIPCName.h"
#include "Foundation/Platform/GIdleTimeManager.h"
#include "Foundation/Platform/GPlatformLayer.h"
#include "Foundation/Platform/GSystemInfo.h"

#include <QTest>

#include <cstdlib>

namespace {
// A switch rather than a counter: while it is set every heap request fails, so no retry can
// succeed.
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

// Global because the step observer is a plain function pointer and can carry no state of its own.
QStringList g_steps;
void recordStep(const char* step)
{
    g_steps.append(QString::fromLatin1(step));
}

// Which of the process-wide services exist, by name.
QStringList servicesInPlace()
{
    // Entries are added in a fixed order that AllServices repeats; the lists are compared element
    // by element, so a new service goes into the same place in both.
    QStringList present;
    if (GPlatformLayer::startCount() > 0 && GSystemInfo::instance())
        present << "platform";
    if (GUnicodeEncoding::instance())
        present << "encodings";
    if (GProgressCenter::instance())
        present << "progress";
    if (GDebugLogSettings::instance())
        present << "debug-log";
    if (GLanguageFileCatalog::instance())
        present << "catalogue";
    // Finding the enUS table stands for the string tables as a whole.
    if (GStringTableRegistry::findTable(GString("enUS")))
        present << "string tables";
    if (GFileTypeRegistry::extensionCount() > 0)
        present << "file types";
    if (GIdleTimeManager::instance())
        present << "idle";
    // A kind has a name only while the names are registered, so an empty answer means the service
    // is not there.
    if (!GIPCKinds::kindName(GIPCKinds::Process).isEmpty())
        present << "IPC kinds";
    if (GIPCManager::instance())
        present << "IPC manager";
    return present;
}

const QStringList AllServices = {"platform", "encodings", "progress", "debug-log", "catalogue", "string tables",
                                 "file types", "idle", "IPC kinds", "IPC manager"};

// Leaves a cached block in the allocator; answers whether a full purge still found it.
void cacheABlock()
{
    // The size is 200 in both calls, and the same number comes back from a purge that finds the
    // block.
    GAllocator::instance().deallocate(GAllocator::instance().allocate(200), 200);
}
}

class tst_GBasicFrameworkLayer : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: no pooled block of the idler's size exists yet, so its start must ask the heap.
    void failedStartLeavesTheCountAtZero()
    {
        // The previous functions are kept and restored below, so later tests run with the normal
        // heap.
        const GHeapFunctions heap = GAllocator::setHeapFunctions({&failingAllocate, &std::free});
        // Drops cached blocks that could otherwise serve the start without asking the heap.
        GAllocator::instance().purge(GAllocatorCache::PurgeAll);
        g_heapFails = true;
        bool threw = false;
        try {
            GBasicFrameworkLayer::Initialize();
        } catch (const GMemoryException&) {
            threw = true;
        }
        // Heap and flag are put right before the first check, since a failing check returns at
        // once and would leave later tests without memory.
        g_heapFails = false;
        GAllocator::setHeapFunctions(heap);
        QVERIFY(threw);
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);
        // A start that fails part way must undo what it had already set up.
        QCOMPARE(servicesInPlace(), QStringList());

        // The failed attempt does not stand in the way of a later one, which counts from 1 as
        // usual.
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
        // Goes from 2 to 1, so the message queue must survive.
        QVERIFY(!queueIsTornDownBy(&GBasicFrameworkLayer::Terminate));
        QCOMPARE(GBasicFrameworkLayer::startCount(), 1);
        // Even this stop purged the caches: the block cached above is gone and a further purge
        // finds 0 bytes.
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(0));
        QVERIFY(queueIsTornDownBy(&GBasicFrameworkLayer::Terminate));
        QCOMPARE(GBasicFrameworkLayer::startCount(), 0);
    }

    void servicesStayUntilTheLastStop()
    {
        QCOMPARE(servicesInPlace(), QStringList());
        QVERIFY(GBasicFrameworkLayer::Initialize());
        QVERIFY(GBasicFrameworkLayer::Initialize());
        QCOMPARE(servicesInPlace(), AllServices);
        GBasicFrameworkLayer::Terminate();
        QCOMPARE(servicesInPlace(), AllServices);
        GBasicFrameworkLayer::Terminate();
        QCOMPARE(servicesInPlace(), QStringList());
    }

    void stepsRunInOrderOnlyForTheFirstStartAndLastStop()
    {
        g_steps.clear();
        GBasicFrameworkLayer::setStepObserver(&recordStep);
        QVERIFY(GBasicFrameworkLayer::Initialize());
        // A copy taken after the first start; the second start and the first stop must add nothing
        // to it.
        const QStringList start = g_steps;
        QVERIFY(GBasicFrameworkLayer::Initialize());
        GBasicFrameworkLayer::Terminate();
        QCOMPARE(g_steps, start);
        GBasicFrameworkLayer::Terminate();
        // Cuts off the start steps, leaving those of the last stop.
        const QStringList stop = g_steps.mid(start.size());
        // One stop too many. It must report no step, which the size comparison below confirms.
        GBasicFrameworkLayer::Terminate();
        GBasicFrameworkLayer::setStepObserver(nullptr);
        QCOMPARE(g_steps.size(), start.size() + stop.size());

        QCOMPARE(start, QStringList({"system check", "platform layer", "unicode tables", "delayed messages",
                                     "allocator idler", "shared encodings", "progress center", "debug-log settings",
                                     "string tables", "language-file catalogue", "built-in string tables",
                                     "file types", "idle-time manager", "IPC kind names", "IPC manager"}));
        // Not the start order in reverse: the allocator idler and the delayed messages go before
        // the string tables, although they started earlier. Some steps, such as the special
        // folders, have no counterpart among the start steps, and debug-log settings, progress
        // center and encodings stop together.
        QCOMPARE(stop, QStringList({"stop IPC manager", "stop IPC kind names", "stop preference sources",
                                    "stop idle-time manager", "stop file types", "stop special folders",
                                    "stop allocator idler", "stop string-file scan", "stop delayed messages",
                                    "stop language-file catalogue", "stop string tables",
                                    "stop debug-log settings, progress center and encodings",
                                    "stop platform layer"}));
    }

    void stopWithoutStartOnlyPurges()
    {
        cacheABlock();
        // The count stays at 0 instead of going negative; otherwise the next start would not be
        // taken for the first.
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
        // The idle signal is sent by hand. The idler answers it by trimming the caches, so the
        // purge that follows finds nothing left.
        GSignal<GEmptyMessage>::get(GSignalIds::Idle)->emitMessage(GEmptyMessage());
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(0));
        GBasicFrameworkLayer::Terminate();

        // The same again after the stop: nobody trims on the signal now, so the 200 bytes are
        // still there.
        cacheABlock();
        GSignal<GEmptyMessage>::get(GSignalIds::Idle)->emitMessage(GEmptyMessage());
        QCOMPARE(GAllocator::instance().purge(GAllocatorCache::PurgeAll), std::size_t(200));
    }
};

QTEST_GUILESS_MAIN(tst_GBasicFrameworkLayer)
#include "tst_GBasicFrameworkLayer.moc"
