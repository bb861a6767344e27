#pragma once

#include "ServiceBinding/ContextSettings.h"

#include <memory>

namespace sarvolt {
class CallListener;
class Service;
}

namespace ClientLib09 {

// A proxy of the engine: a fresh context with the binding's settings, the connect bound of
// ConnectionTimings, a call that another thread can interrupt (interruptCalls) or cut (cutCall) and
// that tells a time-out and a reset apart (kTimedOut, kConnectionReset), connects to the address
// HostAddressCache keeps for the host and, when secure, the TLS client set-up. A proxy of a server's
// calls or transfers is given the server's liveness watch: its calls then wait as long as the server
// answers its probe, with no bound of their own. One without a watch (a probe) gives up after
// ConnectionTimings::notRespondingSeconds with nothing moving. tlsReady (when given) tells whether
// the TLS set-up succeeded; a secure proxy without it must not be used.
std::unique_ptr<sarvolt::Service> createService(bool secure, sarvolt::ContextUse use = sarvolt::ContextUse::Calls,
    std::shared_ptr<sarvolt::CallListener> watch = nullptr, bool* tlsReady = nullptr);

} // namespace ClientLib09
