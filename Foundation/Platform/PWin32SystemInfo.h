/*
 * Appends processor, operating system and memory details to a caller's text, and finds libraries
 * by folder and name.
 */
#pragma once

#include "Foundation/Platform/GSystemInfo.h"

class PWin32SystemInfo : public GSystemInfo
{
public:
    void addProcessorInfo(GString& text) override;
    void addOSInfo(GString& text) override;
    void addMemoryInfo(GString& text) override;
    GPathName findLibrary(const GPathName& folder, const GString& name) override;
    GString fileVersionText(const GPathName& file) override;
};
