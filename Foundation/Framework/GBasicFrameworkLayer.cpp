/*
 * Starts and stops the library's process-wide services under one lock and one count. The first
 * Initialize runs startSequence, which records each step in g_begun before doing its work; the
 * last Terminate, or a failed start, runs stopSequence, which uses that record to choose what to
 * undo. The stop order is written out by hand and is not the exact reverse of the start. Calls of
 * Initialize that succeed need to be paired with calls of Terminate.
 */
#include "Foundation/Framework/GBasicFrameworkLayer.h"

#include "Foundation/Core/GAllocator.h"
#include "Foundation/Core/GAllocatorIdler.h"
#include "Foundation/Core/GScopeGuards.h"
#include "Foundation/Core/GSignal.h"
#include "Foundation/Encodings/GSharedEncodings.h"
#include "Foundation/Encodings/GUnicodeEncoding.h"
#include "Foundation/Exceptions/GException.h"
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
    // Allocated once and never deleted, so the lock can still be taken while static objects are
    // being destroyed at exit. The initialisation of the local static is itself thread-safe.
    static GCriticalSection* const lock = new GCriticalSection;
    return *lock;
}

// The start steps in their order.
enum Step {
    // The order of the values matters, because stopStep compares them with "<". A new step belongs
    // at the place where startSequence runs it.
    NoStep,
    SystemCheck,
    PlatformLayer,
    UnicodeTables,
    DelayedMessages,
    AllocatorIdler,
    SharedEncodings,
    ProgressCenter,
    DebugLogSettings,
    StringTables,
    LanguageFileCatalog,
    BuiltInStringTables,
    FileTypes,
    IdleTimeManager,
    IPCKindNames,
    IPCManager,
};

// Guarded by frameworkLock, as are the other variables below.
int g_startCount = 0;
// The last start step begun: the stop undoes only what a start reached, so taking down a start that
// failed (perhaps for want of memory) touches no service that was never built.
Step g_begun = NoStep;
GAllocatorIdler* g_allocatorIdler = nullptr;
GBasicFrameworkLayer::StepObserver g_observer = nullptr;

// Runs with frameworkLock held, so an observer delays every other thread that starts or stops the
// library.
void step(const char* name)
{
    if (g_observer)
        g_observer(name);
}

// The step is recorded before its work begins, so a step that throws half way is still undone.
void startStep(Step which, const char* name)
{
    g_begun = which;
    step(name);
}

// Whether the stop step that undoes `which` runs; tells the observer when it does.
bool stopStep(Step which, const char* name)
{
    // If the start ended in SharedEncodings, the IPC, file type and string table steps are skipped
    // here, while the allocator idler, the delayed messages and the platform layer are taken down.
    if (g_begun < which)
        return false;
    step(name);
    return true;
}

// False when the operating system is too old; exceptions of the services leave.
bool startSequence()
{
    startStep(SystemCheck, "system check");
    if (!PWin32System::isNewerThanWindows3())
        return false;
    startStep(PlatformLayer, "platform layer");
    if (!GPlatformLayer::Initialize())
        return false;
    startStep(UnicodeTables, "unicode tables");
    GUnicodeEncoding::buildTables();
    startStep(DelayedMessages, "delayed messages");
    GDelayedMessageQueue::create();
    startStep(AllocatorIdler, "allocator idler");
    g_allocatorIdler = new GAllocatorIdler;
    startStep(SharedEncodings, "shared encodings");
    GSharedEncodings::create();
    startStep(ProgressCenter, "progress center");
    GProgressCenter::setInstance(new GDefaultProgressCenter);
    startStep(DebugLogSettings, "debug-log settings");
    GDebugLogSettings::setInstance(new GDebugLogSettings);
    startStep(StringTables, "string tables");
    // Has to come before registerBuiltInStringTables, which adds its tables to this registry.
    GStringTableRegistry::initialize();
    startStep(LanguageFileCatalog, "language-file catalogue");
    GLanguageFileCatalog::setInstance(new GLanguageFileCatalog);
    startStep(BuiltInStringTables, "built-in string tables");
    registerBuiltInStringTables();
    startStep(FileTypes, "file types");
    GFileTypeRegistry::registerBuiltInTypes();
    startStep(IdleTimeManager, "idle-time manager");
    GIdleTimeManager::setInstance(new GIdleTimeManager);
    startStep(IPCKindNames, "IPC kind names");
    GIPCKinds::registerBuiltInKinds();
    startStep(IPCManager, "IPC manager");
    GIPCManager::start();
    return true;
}

// Also takes down a start sequence that stopped part way; a step that was begun tolerates a service
// it had not finished building.
void stopSequence()
{
    if (stopStep(IPCManager, "stop IPC manager"))
        GIPCManager::stop();
    if (stopStep(IPCKindNames, "stop IPC kind names"))
        GIPCKinds::clearKinds();
    // Sources are added only once the library is up.
    if (stopStep(IPCManager, "stop preference sources")) {
        // Only a GException is held back; an exception of another type leaves and ends the stop
        // sequence here.
        try {
            GPreferenceSources::teardown();
        } catch (const GException&) {
            // A source that fails to shut down must not keep the rest of the library up.
        }
    }
    if (stopStep(IdleTimeManager, "stop idle-time manager"))
        GIdleTimeManager::setInstance(nullptr);
    if (stopStep(FileTypes, "stop file types"))
        GFileTypeRegistry::clear();
    // Special folders have no start step of their own and share the mark of the file types.
    if (stopStep(FileTypes, "stop special folders"))
        GFileUtils::clearSpecialFolders();
    if (stopStep(AllocatorIdler, "stop allocator idler")) {
        delete g_allocatorIdler;
        // Reset because a later start may throw while building a new idler; the stop would then
        // delete the old pointer a second time.
        g_allocatorIdler = nullptr;
    }
    if (stopStep(StringTables, "stop string-file scan"))
        GStringTableRegistry::clearScanFlag();
    if (stopStep(DelayedMessages, "stop delayed messages"))
        GDelayedMessageQueue::shutdown();
    if (stopStep(LanguageFileCatalog, "stop language-file catalogue"))
        GLanguageFileCatalog::setInstance(nullptr);
    if (stopStep(StringTables, "stop string tables"))
        GStringTableRegistry::terminate();
    // One mark covers three services that are set in later steps, so this also runs when the start
    // ended before any of them was set.
    if (stopStep(UnicodeTables, "stop debug-log settings, progress center and encodings")) {
        GDebugLogSettings::setInstance(nullptr);
        GProgressCenter::setInstance(nullptr);
        GSharedEncodings::release();
    }
    if (stopStep(PlatformLayer, "stop platform layer"))
        GPlatformLayer::Terminate();
    g_begun = NoStep;
}
}

bool GBasicFrameworkLayer::Initialize()
{
    GCriticalSectionLock lock(&frameworkLock());
    // The count is raised before the services exist, but the lock is held until the start ends, so
    // no other thread can see it early. With a count of 1 this gives 2 and returns at once.
    if (g_startCount++ > 0)
        return true;
    bool started = false;
    try {
        started = startSequence();
    } catch (...) {
        // Without this reset the next Initialize would find a count above 0 and answer true with
        // nothing running.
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
        // A count of 2 becomes 1 and the services stay; 1 becomes 0 and they stop; 0 becomes -1
        // and is put back to 0, so that an extra stop does not swallow the next start.
        if (--g_startCount == 0)
            stopSequence();
        else if (g_startCount < 0)
            g_startCount = 0;
    }
    // Done after the lock is released, so other threads need not wait for the purge.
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
