/*
 * Keeps one process-wide pointer to the observer last installed; the milestone handlers do nothing
 * by default, so a subclass overrides just those it needs.
 */
#include "Client/Startup/StartupObserver.h"

namespace Client09 {

namespace {

StartupObserver* s_observer = nullptr;

} // namespace

StartupObserver::~StartupObserver() = default;

void StartupObserver::applicationBuilt(Application&)
{
}

void StartupObserver::eventLoopStarting(ClientCore&)
{
}

void StartupObserver::install(StartupObserver* observer)
{
    s_observer = observer;
}

StartupObserver* StartupObserver::installed()
{
    return s_observer;
}

} // namespace Client09
