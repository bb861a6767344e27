#pragma once

#include "stdsoap2.h"

#include <cstddef>

namespace sarvolt {

// Bytes to send, not owned.
struct SendBytes
{
    const char* data = nullptr;
    std::size_t length = 0;
};

// Platform layer: sends all of head and then all of body on a connected stream socket, both in one
// system call as far as the socket takes them. Waits for room only when the socket is full, at most
// waitMs each time (no limit when negative). Answers 0, or the system's error code (a wait that runs
// out gives the code of a time-out).
int sendOnSocket(SOAP_SOCKET socket, SendBytes head, SendBytes body, int waitMs);

} // namespace sarvolt
