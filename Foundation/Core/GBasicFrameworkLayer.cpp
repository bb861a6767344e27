/*
 * Starts and stops the foundation library's services as one unit shared by counted callers. The
 * first Initialize runs startSequence, later ones only raise the count, and the Terminate that
 * brings it back to zero runs stopSequence. A start that returns false or throws is undone by the
 * same stopSequence and leaves the count at zero. frameworkLock guards the count, the observer and
 * both sequences, so an Initialize on a second thread waits until a running start has finished.
 */
#include "Foundation/Core/GBasicFrameworkLayer.h"

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GAllocatorIdler.h"
#include "Foundation/Core/GException.h"
#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Core/GSignal.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/PWin32System.h"
#include "Foundation/Localization/GBuiltInMessages.h"
#include "Foundation/Localization/GDebugLogSettings.h"
#include "Foundation/Localization/GLanguageFileCatalog.h"
#include "Foundation/Localization/GPreferenceSources.h"
#include "Foundation/Localization/GProgressCenter.h"
#include "Foundation/Localization/GStringTableRegistry.h"
#include "Foundation/Platform/GIPCManager.h"
#include "Foundation/Platform/GIPCName.h"
#include "Foundation/Platform/GIdleTimeManager.h"
#include "Foundation/Platform/GPlatformLayer.h"

namespace {
GCriticalSection& frameworkLock()
{
    // Allocated once and never deleted, so the lock still works for calls made while static
    // objects are being destroyed.
    static GCriticalSection* const lock = new GCriticalSection;
    return *lock;
}

int g_startCount = 0;
GAllocatorIdler* g_allocatorIdler = nullptr;
GBasicFrameworkLayer::StepObserver g_observer = nullptr;

void step(const char* name)
{
    // The name is reported before its step runs, so the last start name seen is the step that
    // failed. The observer is called with frameworkLock held.
    if (g_observer)
        g_observer(name);
}

// False when the operating system is too old; exceptions of the services leave.
bool startSequence()
{
    step("system check");
    if (!PWin32System::isNewerThanWindows3())
        return false;
    step("platform layer");
    if (!GPlatformLayer::Initialize())
        return false;
    step("unicode tables");
    GUnicodeEncoding::buildTables();
    step("delayed messages");
    GDelayedMessageQueue::create();
    step("allocator idler");
    g_allocatorIdler = new GAllocatorIdler;
    step("shared encodings");
    GSharedEncodings::create();
    step("progress center");
    GProgressCenter::setInstance(new GDefaultProgressCenter);
    step("debug-log settings");
    GDebugLogSettings::setInstance(new GDebugLogSettings);
    step("string tables");
    GStringTableRegistry::initialize();
    step("language-file catalogue");
    GLanguageFileCatalog::setInstance(new GLanguageFileCatalog);
    step("built-in string tables");
    registerBuiltInStringTables();
    step("file types");
    GFileTypeRegistry::registerBuiltInTypes();
    step("idle-time manager");
    GIdleTimeManager::setInstance(new GIdleTimeManager);
    step("IPC kind names");
    GIPCKinds::registerBuiltInKinds();
    step("IPC manager");
    GIPCManager::start();
    return true;
}

// Also takes down a start sequence that stopped part way: every step tolerates a service that was
// never built.
void stopSequence()
{
    step("stop IPC manager");
    // The IPC manager, started last, stops first, and the platform layer goes down last, after the
    // services started on top of it.
    GIPCManager::stop();
    step("stop IPC kind names");
    GIPCKinds::clearKinds();
    step("stop preference sources");
    try {
        GPreferenceSources::teardown();
    } catch (const GException&) {
        // A source that fails to shut down must not keep the rest of the library up.
    }
    step("stop idle-time manager");
    GIdleTimeManager::setInstance(nullptr);
    step("stop file types");
    GFileTypeRegistry::clear();
    step("stop special folders");
    GFileUtils::clearSpecialFolders();
    step("stop allocator idler");
    // Deleting null does nothing, and clearing the pointer keeps a second stop from deleting the
    // idler twice.
    delete g_allocatorIdler;
    g_allocatorIdler = nullptr;
    step("stop string-file scan");
    GStringTableRegistry::clearScanFlag();
    step("stop delayed messages");
    GDelayedMessageQueue::shutdown();
    step("stop language-file catalogue");
    GLanguageFileCatalog::setInstance(nullptr);
    step("stop string tables");
    GStringTableRegistry::terminate();
    step("stop debug-log settings, progress center and encodings");
    GDebugLogSettings::setInstance(nullptr);
    GProgressCenter::setInstance(nullptr);
    GSharedEncodings::release();
    step("stop platform layer");
    GPlatformLayer::Terminate();
}
}

bool GBasicFrameworkLayer::Initialize()
{
    GCriticalSectionLock lock(&frameworkLock());
    if (g_startCount++ > 0)
        return true;
    bool started = false;
    try {
        started = startSequence();
    } catch (...) {
        // The count was already raised, so without the reset the next Initialize would answer true
        // with nothing started.
        g_startCount = 0;
        stopSequence();
        throw;
    }
    if (!started) {
        g_startCount = 0;
        stopSequence();
    }
    return started;
}

void GBasicFrameworkLayer::Terminate()
{
    {
        GCriticalSectionLock lock(&frameworkLock());
        // With two starts, the first Terminate goes from 2 to 1 and stops nothing, the second
        // reaches 0 and stops. An unmatched call reaches -1 and is put back to 0, so the next
        // Initialize still starts the services.
        if (--g_startCount == 0)
            stopSequence();
        else if (g_startCount < 0)
            g_startCount = 0;
    }
    // Runs after frameworkLock is released, and on every call, even when other starts keep the
    // services up.
    GAllocator::instance().purge(GAllocatorCache::PurgeAll);
}

int GBasicFrameworkLayer::startCount()
{
    GCriticalSectionLock lock(&frameworkLock());
    return g_startCount;
}

void GBasicFrameworkLayer::setStepObserver(StepObserver observer)
{
    GCriticalSectionLock lock(&frameworkLock());
    g_observer = observer;
}
