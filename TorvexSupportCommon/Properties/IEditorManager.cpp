#include "TorvexSupportCommon/Properties/IEditorManager.h"

#include "Foundation/Core/GInstanceSlot.h"

#include <QtGlobal>

namespace TorvexSupportUI {

namespace {

GInstanceSlot<IEditorManager> g_instance;

} // namespace

IEditorManager::~IEditorManager()
{
    g_instance.release(this);
}

void IEditorManager::setInstance(IEditorManager* manager)
{
    g_instance.install(manager);
}

IEditorManager* IEditorManager::instance()
{
    Q_ASSERT_X(g_instance.get(), "IEditorManager::instance", "the host installs an editor manager first");
    return g_instance.get();
}

} // namespace TorvexSupportUI
