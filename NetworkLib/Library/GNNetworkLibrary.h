#pragma once

#include <cstdint>

class GNetworkMessage;

// Counted start and stop of the network library. The first start brings up the foundation
// framework, registers the library's message tables, sets up the protocol libraries' global state,
// installs the platform's factory (GNFactory) and, for a port other than 0, asks the firewall to
// open it (not for 8000) and starts the thread that listens for the library's broadcast messages on
// it. Further starts and stops only count; the stop that brings the count back to 0 stops the
// listener (waiting for its thread to end) and tears the rest down. Only the first start's port
// counts. Start and stop report nothing; a listener that cannot start ends silently.
//
// Threads: any thread; starts and stops are serialised.

// Always true.
bool initNetworkLibrary(std::uint16_t port);
// A stop without a start leaves the count at 0.
void shutdownNetworkLibrary();

// Sends one datagram built from the message to 255.255.255.255 at the listen port, from a UDP socket
// bound to any address and port; nothing is sent when the socket cannot be bound or the datagram
// cannot be written.
void gnBroadcastMessage(const GNetworkMessage& message);

// Throws GNException 10111147 "Failed to load IPWorks.dll" unless the library is started. The
// FTP, e-mail and HTTP objects call it in their constructors.
void gnRequireNetworkLibrary();

namespace GNNetworkLibrary {

int startCount();
bool isInitialised();
// The port of the first start; 8000 before any start, 0 after the last stop.
std::uint16_t listenPort();
// Whether the listener's thread exists (started and not yet joined).
bool isListenerRunning();

} // namespace GNNetworkLibrary
