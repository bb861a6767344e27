#pragma once

#include "Foundation/Files/GPathName.h"

class GString;

// The processor, operating-system and memory texts of the support report, and library look-ups.
// Each text operation appends lines "label<TAB>value\n" and ends its block with "\t\n".
class GSystemInfo
{
public:
    virtual void addProcessorInfo(GString& text) = 0;
    virtual void addOSInfo(GString& text) = 0;
    virtual void addMemoryInfo(GString& text) = 0;
    // The first existing library file among folder/name, the system folder/name and the Windows
    // folder/name; empty when there is none.
    virtual GPathName findLibrary(const GPathName& folder, const GString& name) = 0;
    // "product version[ / file version]"; empty without version information.
    virtual GString fileVersionText(const GPathName& file) = 0;
    virtual ~GSystemInfo() = default;

    // Deletes the installed object and installs the given one (null empties the slot).
    static void setInstance(GSystemInfo* info);
    static GSystemInfo* instance();
};
