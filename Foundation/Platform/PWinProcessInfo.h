/*
 * The GProcessInfo queries on memory and processes, with no data members here, so results are not
 * kept between calls.
 */
#pragma once

#include "Foundation/Files/GPathName.h"
#include "Foundation/Platform/GProcessInfo.h"

class PWinProcessInfo : public GProcessInfo
{
public:
    std::uint64_t totalPhysicalMemory() override;
    std::uint64_t availablePhysicalMemory() override;
    std::uint64_t availableMemory() override;
    void processIdsByName(const GString& name, GTable<int>& ids, bool userOnly) override;
    void processNames(GTable<GString>& names, bool userOnly) override;
    int currentProcessId() override;
    bool isProcessRunning(int id) override;
    void childProcessIds(int id, GTable<int>& ids) override;
    /* Virtual, so a subclass can answer with another path. */
    virtual GPathName executablePath();
};
