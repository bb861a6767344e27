/*
 * Holds the process's installed clipboard in one slot, which setInstance fills and instance reads.
 */
#include "Foundation/Platform/GClipboard.h"

#include "Foundation/Core/GInstanceSlot.h"

namespace {

GInstanceSlot<GClipboard> g_clipboard;

} // namespace

void GClipboard::setInstance(GClipboard* clipboard)
{
    g_clipboard.install(clipboard);
}

GClipboard* GClipboard::instance()
{
    return g_clipboard.get();
}
