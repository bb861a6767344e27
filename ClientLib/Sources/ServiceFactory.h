#pragma once

#include "ServiceBinding/ContextSettings.h"

#include <memory>

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

// A proxy of the engine: a fresh context with the binding's settings, the connect bound of
// ConnectionTimings, the idle bounds of its use (ConnectionTimings for calls, TransferTimings for
// transfers), a call that another thread can interrupt (interruptCalls) and that tells a time-out
// apart (kTimedOut), connects to the address HostAddressCache keeps for the host and, when secure,
// the TLS client set-up. tlsReady (when given) tells whether
// the TLS set-up succeeded; a secure proxy without it must not be used.
std::unique_ptr<sarvolt::Service> createService(
    bool secure, sarvolt::ContextUse use = sarvolt::ContextUse::Calls, bool* tlsReady = nullptr);

} // namespace ClientLib09
