#pragma once

class GString;

// The platform's knowledge of file types: the description registered for an extension.
class GFileTypeImp
{
public:
    virtual ~GFileTypeImp() = default;

    // False, description unchanged, when the platform registers none.
    virtual bool descriptionOfExtension(const GString& extension, GString& description) = 0;
};
