/*
 * Overrides the GClipboard operations on text and bytes, adding no state of its own.
 */
#pragma once

#include "Foundation/Platform/GClipboard.h"

class PWin32Clipboard : public GClipboard
{
public:
    int textLength() override;
    bool getText(GString& text) override;
    bool setText(const GString& text) override;
    bool setBytes(const GBuffer& bytes) override;
};
