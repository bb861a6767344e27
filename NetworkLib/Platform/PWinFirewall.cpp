#include "NetworkLib/Platform/PWinFirewall.h"

#include <atomic>

namespace PWinFirewall {

// The platform's own rule (PWinFirewall_<platform>.cpp).
void openUdpPortInSystem(std::uint16_t port);

namespace {

std::atomic<OpenPortFunction> g_openPort{&openUdpPortInSystem};

} // namespace

void openUdpPort(std::uint16_t port)
{
    g_openPort.load()(port);
}

OpenPortFunction setOpenPortFunction(OpenPortFunction function)
{
    return g_openPort.exchange(function ? function : &openUdpPortInSystem);
}

} // namespace PWinFirewall
