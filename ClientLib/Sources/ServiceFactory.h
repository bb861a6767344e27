#pragma once

#include "ServiceBinding/ContextSettings.h"

#include <memory>

namespace sarvolt {
class CallListener;
class Service;
}

namespace ClientLib09 {

// A proxy of the engine: a fresh context with the binding's settings, a call that another thread can
// interrupt, cut or cancel, its connect and TLS handshake included (CallInterruption.h), and that tells
// why it failed (kTimedOut, kConnectionLost, kConnectionReset, kHostNotFound, kCancelled); its connects
// try every address HostAddressCache keeps for the host in order (the next one beside the first after
// ConnectionTimings::connectTimeoutSeconds), with TCP keep-alive (ConnectionTimings::keepAlive*), and,
// when secure, the TLS client set-up. A proxy of a server's calls or transfers is given the server's
// liveness watch: its calls, connects included, then wait as long as the server answers its probe and
// their connection is alive, with no bound of their own. One without a watch (a probe) gives up after
// ConnectionTimings::notRespondingSeconds with nothing moving, its connect included. tlsReady (when
// given) tells whether the TLS set-up succeeded; a secure proxy without it must not be used.
std::unique_ptr<sarvolt::Service> createService(bool secure, sarvolt::ContextUse use = sarvolt::ContextUse::Calls,
    std::shared_ptr<sarvolt::CallListener> watch = nullptr, bool* tlsReady = nullptr);

} // namespace ClientLib09
