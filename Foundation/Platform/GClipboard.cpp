#include "Foundation/Platform/GClipboard.h"

#include "Foundation/Core/GInstanceSlot.h"

namespace {

GInstanceSlot<GClipboard> g_instance;

} // namespace

void GClipboard::setInstance(GClipboard* clipboard)
{
    g_instance.install(clipboard);
}

GClipboard* GClipboard::instance()
{
    return g_instance.get();
}
