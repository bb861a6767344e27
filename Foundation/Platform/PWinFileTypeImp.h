#pragma once

#include "Foundation/Platform/GFileTypeImp.h"

// The description the system registers for an extension, read from the class keys of the registry.
class PWinFileTypeImp : public GFileTypeImp
{
public:
    bool descriptionOfExtension(const GString& extension, GString& description) override;
};
