#pragma once

#include "stdsoap2.h"

#include <functional>

namespace sarvolt {

// Why a call's connect gave no connection.
enum class ConnectFailure {
    None,
    NotFound, // the host name does not resolve
    Refused, // every address refused the connect, or cannot be reached
    TimedOut, // the call's bound passed with no answer (only a call with a receive time-out has one)
    Stopped, // cut or interrupted from another thread
    Reset, // the peer reset the connection during the TLS handshake
    TlsFailed // the TLS handshake failed, or the server's certificate was refused
};

// The connect of a call (the toolkit's open): every address of the host in order (HostResolution),
// each next one tried beside those still waiting once the connect time-out passed on them, or at
// once when they failed; the first that answers is the call's, with TCP keep-alive and buffer sizes as
// the context asks (tcp_keep_*, sndbuf, rcvbuf), and over TLS its handshake. A connect of a context with a receive time-out
// gives up when that passes with no connection (the probe's bound); one without waits as long as
// the system tries, unless stopped says to give up, which is asked every tenth of a second.
SOAP_SOCKET connectCall(struct soap* context, const char* endpoint, const char* host, int port,
    const std::function<bool()>& stopped, ConnectFailure& failure);

} // namespace sarvolt
