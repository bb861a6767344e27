// Without a Windows clipboard the clipboard never opens: every operation answers as for a
// clipboard that cannot be opened. The client's own copy and paste runs through Qt.
#include "Foundation/Platform/PWin32Clipboard.h"

int PWin32Clipboard::textLength()
{
    return 0;
}

bool PWin32Clipboard::getText(GString&)
{
    return false;
}

bool PWin32Clipboard::setText(const GString&)
{
    return false;
}

bool PWin32Clipboard::setBytes(const GBuffer&)
{
    return false;
}
