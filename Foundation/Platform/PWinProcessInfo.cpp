/*
 * Answers questions about memory and running processes from PSystemQueries, asking anew on each
 * call, so two calls in a row may see different processes. Searches by name go through
 * namedProcesses, which leaves out processes with unreadable names, while searches by id scan the
 * whole list. Methods that fill a table empty it first.
 */
#include "Foundation/Platform/PWinProcessInfo.h"

#include "Foundation/Core/GInstanceSlot.h"
#include "Foundation/Core/GTable.h"
#include "Foundation/Files/PWin32FileUtils.h"
#include "Foundation/Platform/PSystemQueries.h"
#include "Foundation/QtBridge/GflConversions.h"

namespace {

GInstanceSlot<GProcessInfo> g_processInfo;

// Processes whose name can be read, all of them or the current user's.
std::vector<PSystemQueries::Process> namedProcesses(bool userOnly)
{
    std::vector<PSystemQueries::Process> result;
    for (const PSystemQueries::Process& process : PSystemQueries::processes()) {
        if (!process.name.isEmpty() && (!userOnly || process.ownedByCurrentUser))
            result.push_back(process);
    }
    return result;
}

} // namespace

void GProcessInfo::setInstance(GProcessInfo* info)
{
    g_processInfo.install(info);
}

GProcessInfo* GProcessInfo::instance()
{
    return g_processInfo.get();
}

std::uint64_t PWinProcessInfo::totalPhysicalMemory()
{
    return PSystemQueries::memory().totalPhysical;
}

std::uint64_t PWinProcessInfo::availablePhysicalMemory()
{
    return PSystemQueries::memory().availablePhysical;
}

std::uint64_t PWinProcessInfo::availableMemory()
{
    // Only physical memory is counted; free swap space is left out.
    return availablePhysicalMemory();
}

void PWinProcessInfo::processIdsByName(const GString& name, GTable<int>& ids, bool userOnly)
{
    ids.RemoveAll();
    for (const PSystemQueries::Process& process : namedProcesses(userOnly)) {
        // The whole file name must be equal, not just a part of it. Every process that matches
        // adds its id, so one program running twice gives two.
        if (gflToGString(process.name) == name)
            ids.Append(process.id);
    }
}

void PWinProcessInfo::processNames(GTable<GString>& names, bool userOnly)
{
    names.RemoveAll();
    // One entry per process: a program running twice is listed twice.
    for (const PSystemQueries::Process& process : namedProcesses(userOnly))
        names.Append(gflToGString(process.name));
}

int PWinProcessInfo::currentProcessId()
{
    return PSystemQueries::currentProcessId();
}

bool PWinProcessInfo::isProcessRunning(int id)
{
    // Scans the unfiltered list, so a process whose name cannot be read is still found. The system
    // reuses ids, so a match does not prove it is the same process as before.
    for (const PSystemQueries::Process& process : PSystemQueries::processes()) {
        if (process.id == id)
            return true;
    }
    return false;
}

void PWinProcessInfo::childProcessIds(int id, GTable<int>& ids)
{
    ids.RemoveAll();
    for (const PSystemQueries::Process& process : PSystemQueries::processes()) {
        // Direct children only: if 10 started 11 and 11 started 12, asking for 10 gives 11 alone.
        if (process.parentId == id)
            ids.Append(process.id);
    }
}

GPathName PWinProcessInfo::executablePath()
{
    GPathName path;
    PWin32FileUtils::getProcessFilePath(path);
    return path;
}
