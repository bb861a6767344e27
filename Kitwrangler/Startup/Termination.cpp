#include "Kitwrangler/Startup/Termination.h"

#include <atomic>

namespace Korvane {

namespace {

std::atomic<bool> g_requested{false};

} // namespace

bool TerminationRequested()
{
    return g_requested.load();
}

void RequestTermination()
{
    g_requested.store(true);
    emit TerminationNotice::Instance()->Requested();
}

TerminationNotice* TerminationNotice::Instance()
{
    static TerminationNotice notice;
    return &notice;
}

} // namespace Korvane
