#pragma once

#include <cstdint>

// The system firewall: the broadcast listener's UDP port is opened there. On Windows an open-port
// rule "Korvane Port" is added to the current profile when absent; elsewhere the system has nothing
// to configure and the call does nothing.
namespace PWinFirewall {

using OpenPortFunction = void (*)(std::uint16_t port);

void openUdpPort(std::uint16_t port);

// The function openUdpPort calls; tests put a recorder in its place. Answers the previous one.
// Null restores the platform's.
OpenPortFunction setOpenPortFunction(OpenPortFunction function);

} // namespace PWinFirewall
