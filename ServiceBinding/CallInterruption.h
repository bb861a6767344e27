#pragma once

struct soap;

namespace sarvolt {

class Service;

// A watch on the proxy's socket (a toolkit plugin, so it lives and dies with the context), so that
// another thread can cut a call that hangs, so that a send that fails (a send time-out included)
// ends its call at once instead of going on until the receive time-out, and so that a call that
// failed because nothing moved for a whole connect, send or receive time-out is told apart: the
// proxy's operations answer kTimedOut for it (the peer stopped answering).

// Attaches the watch; false when the proxy has no context or the plugin cannot be registered.
bool attachCallInterruption(Service& service);

// Cuts the socket of the call on the wire, if any, and makes every later call on the proxy fail at
// once. Safe from any thread while the proxy exists; the call returns with an error shortly after.
void interruptCalls(Service& service);

// Lets interruptCalls cut a TLS handshake too, which the toolkit runs inside its connect (the TCP
// connect itself cannot be cut: its time-out bounds it). For a context with the watch, once its TLS
// is set up (Service::setUpTlsClient calls it).
void watchTlsHandshakes(struct soap* context);

// Whether the call that just ended on the context waited out a whole connect, send or receive
// time-out with nothing moving; false for a context without the watch and for a call that was cut.
// The thread of the call asks.
bool callTimedOut(struct soap* context);

} // namespace sarvolt
