#include "NetworkLib/Platform/PWinFirewall.h"

namespace PWinFirewall {

void openUdpPortInSystem(std::uint16_t port);

// No system firewall is configured by programs here.
void openUdpPortInSystem(std::uint16_t)
{
}

} // namespace PWinFirewall
