#include "GuiLib/Host/IAppProxy.h"

namespace GuiLib {

namespace {

// Registered by the first proxy constructed, not replaced by later ones: not a replacing slot.
IAppProxy* g_appProxy = nullptr;

} // namespace

IAppProxy::IAppProxy()
{
    // A later proxy must not install itself: that would delete the registered one.
    if (g_appProxy)
        return;
    g_appProxy = this;
    TorvexSupportUI::IEditorManager::setInstance(this);
}

IAppProxy::~IAppProxy()
{
    if (g_appProxy == this)
        g_appProxy = nullptr;
}

IAppProxy* IAppProxy::instance()
{
    return g_appProxy;
}

bool IAppProxy::isClientApplication()
{
    return false;
}

void IAppProxy::preferenceChanged(const QString&, const QVariant&, const QString&)
{
}

} // namespace GuiLib
