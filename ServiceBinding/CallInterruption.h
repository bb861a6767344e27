#pragma once

namespace sarvolt {

class Service;

// A watch on the proxy's socket (a toolkit plugin, so it lives and dies with the context), so that
// another thread can cut a call that hangs, and so that a send that fails (a send time-out included)
// ends its call at once instead of going on until the receive time-out.

// Attaches the watch; false when the proxy has no context or the plugin cannot be registered.
bool attachCallInterruption(Service& service);

// Cuts the socket of the call on the wire, if any, and makes every later call on the proxy fail at
// once. Safe from any thread while the proxy exists; the call returns with an error shortly after.
void interruptCalls(Service& service);

} // namespace sarvolt
