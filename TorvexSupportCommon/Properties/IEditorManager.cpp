/*
 * Holds the one process-wide editor manager in a slot that setInstance fills, instance reads and
 * the destructor releases.
 */
#include "TorvexSupportCommon/Properties/IEditorManager.h"

#include "Foundation/Core/GInstanceSlot.h"

#include <QtGlobal>

namespace TorvexSupportUI {

namespace {

GInstanceSlot<IEditorManager> g_editorManager;

} // namespace

IEditorManager::~IEditorManager()
{
    g_editorManager.release(this);
}

void IEditorManager::setInstance(IEditorManager* manager)
{
    g_editorManager.install(manager);
}

IEditorManager* IEditorManager::instance()
{
    // The assert vanishes in release builds, so callers there get the slot's content unchecked.
    Q_ASSERT_X(g_editorManager.get(), "IEditorManager::instance", "the host installs an editor manager first");
    return g_editorManager.get();
}

} // namespace TorvexSupportUI
