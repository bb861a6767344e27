#pragma once

#include "stdsoap2.h"

namespace TorvexTestServer {

// Platform layer: the local port a bound socket listens on (the system picks it for port 0).
int boundPort(SOAP_SOCKET socket);

// Platform layer: aborts the connection and closes the socket, so the peer reads a reset.
void resetConnection(SOAP_SOCKET socket);

} // namespace TorvexTestServer
