#pragma once

#include "stdsoap2.h"

namespace sarvolt {

// Platform layer: ends both directions of a socket without closing it, so a thread blocked on it
// returns while the number stays owned by its user.
void shutdownSocket(SOAP_SOCKET socket);

// Whether a socket error number says the connection was reset.
bool isConnectionReset(int socketError);

} // namespace sarvolt
