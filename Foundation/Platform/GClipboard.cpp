#include "Foundation/Platform/GClipboard.h"

namespace {

GClipboard* g_instance = nullptr;

} // namespace

void GClipboard::setInstance(GClipboard* clipboard)
{
    if (g_instance == clipboard)
        return;
    delete g_instance;
    g_instance = clipboard;
}

GClipboard* GClipboard::instance()
{
    return g_instance;
}
