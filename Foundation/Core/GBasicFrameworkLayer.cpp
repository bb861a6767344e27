#include "Foundation/Core/GBasicFrameworkLayer.h"

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GAllocatorIdler.h"
#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Core/GSignal.h"

namespace {
GCriticalSection& frameworkLock()
{
    static GCriticalSection* const lock = new GCriticalSection;
    return *lock;
}

int g_startCount = 0;
GAllocatorIdler* g_allocatorIdler = nullptr;

void startSequence()
{
    GDelayedMessageQueue::create();
    g_allocatorIdler = new GAllocatorIdler;
}

// Also takes down a start sequence that stopped part way.
void stopSequence()
{
    delete g_allocatorIdler;
    g_allocatorIdler = nullptr;
    GDelayedMessageQueue::shutdown();
}
}

bool GBasicFrameworkLayer::Initialize()
{
    GCriticalSectionLock lock(&frameworkLock());
    if (g_startCount++ > 0)
        return true;
    try {
        startSequence();
    } catch (...) {
        g_startCount = 0;
        stopSequence();
        throw;
    }
    return true;
}

void GBasicFrameworkLayer::Terminate()
{
    {
        GCriticalSectionLock lock(&frameworkLock());
        if (--g_startCount == 0)
            stopSequence();
        else if (g_startCount < 0)
            g_startCount = 0;
    }
    GAllocator::instance().purge(GAllocatorCache::PurgeAll);
}

int GBasicFrameworkLayer::startCount()
{
    GCriticalSectionLock lock(&frameworkLock());
    return g_startCount;
}
