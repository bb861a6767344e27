#pragma once

#include <cstdint>

class GString;
template <class T> class GTable;

// The running processes and the machine's memory.
class GProcessInfo
{
public:
    virtual ~GProcessInfo() = default;
    virtual std::uint64_t totalPhysicalMemory() = 0;
    virtual std::uint64_t availablePhysicalMemory() = 0;
    virtual std::uint64_t availableMemory() = 0;
    // Both empty their output first; userOnly keeps the processes of the logged-on user.
    virtual void processIdsByName(const GString& name, GTable<int>& ids, bool userOnly) = 0;
    virtual void processNames(GTable<GString>& names, bool userOnly) = 0;
    virtual int currentProcessId() = 0;
    virtual bool isProcessRunning(int id) = 0;
    virtual void childProcessIds(int id, GTable<int>& ids) = 0;

    // Deletes the installed object and installs the given one (null empties the slot).
    static void setInstance(GProcessInfo* info);
    static GProcessInfo* instance();
};
