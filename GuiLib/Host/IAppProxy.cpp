#include "GuiLib/Host/IAppProxy.h"

namespace GuiLib {

namespace {

// Registered by the first proxy constructed, not replaced by later ones: not a replacing slot.
IAppProxy* g_instance = nullptr;

} // namespace

IAppProxy::IAppProxy()
{
    // A later proxy must not install itself: that would delete the registered one.
    if (g_instance)
        return;
    g_instance = this;
    TorvexSupportUI::IEditorManager::setInstance(this);
}

IAppProxy::~IAppProxy()
{
    if (g_instance == this)
        g_instance = nullptr;
}

IAppProxy* IAppProxy::instance()
{
    return g_instance;
}

bool IAppProxy::isClientApplication()
{
    return false;
}

void IAppProxy::preferenceChanged(const QString&, const QVariant&, const QString&)
{
}

} // namespace GuiLib
