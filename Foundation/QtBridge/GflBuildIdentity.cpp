#include "Foundation/QtBridge/GflBuildIdentity.h"

#include <atomic>

namespace {

// Installed on the main thread at start-up, read by the engine's request threads.
std::atomic<GflBuildIdentity*> g_identity {nullptr};

} // namespace

GflBuildIdentity::~GflBuildIdentity() = default;

GflBuildIdentity* gflBuildIdentity()
{
    return g_identity.load();
}

void gflSetBuildIdentity(GflBuildIdentity* identity)
{
    g_identity.store(identity);
}
