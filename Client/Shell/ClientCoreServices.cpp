// The root object's panes, for the shell's event receiver.
#include "Client/Shell/ClientCore.h"

#include "Client/Shell/ClientWindow.h"

namespace Client09 {

JobsPane* ClientCore::jobsPane()
{
    const ClientCore* core = instance();
    return core && core->m_window ? core->m_window->jobsPane() : nullptr;
}

MessagePane* ClientCore::messagePane()
{
    const ClientCore* core = instance();
    return core && core->m_window ? core->m_window->messagePane() : nullptr;
}

FilterPane* ClientCore::filterPane() const
{
    return m_window ? m_window->filterPane() : nullptr;
}

} // namespace Client09
