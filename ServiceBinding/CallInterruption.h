#pragma once

struct soap;

namespace sarvolt {

class Service;

// Told of every call a proxy makes, on the call's own thread: as the call begins and once it has
// ended. The engine's liveness watch keeps the calls in flight so that it can cut them (cutCall)
// once their server stops answering its probe.
class CallListener
{
public:
    virtual ~CallListener();
    virtual void callStarted(Service& service) = 0;
    virtual void callEnded(Service& service) = 0;
};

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

// Cuts the call that runs on the proxy, on the wire or about to connect, as one its peer did not
// answer: it ends soon, answering kTimedOut, and the proxy's later calls go on as usual. Any thread,
// while the call runs (between its listener's callStarted and callEnded); a proxy with the watch.
void cutCall(Service& service);

// Lets interruptCalls cut a TLS handshake too, which the toolkit runs inside its connect (the TCP
// connect itself cannot be cut: its time-out bounds it). For a context with the watch, once its TLS
// is set up (Service::setUpTlsClient calls it).
void watchTlsHandshakes(struct soap* context);

// A call begins on the context: what an earlier call ran into is forgotten. The call's thread.
void beginWatchedCall(struct soap* context);

// Whether the call that just ended on the context waited out a whole connect, send or receive
// time-out with nothing moving, or was cut as unanswered (cutCall); false for a context without the
// watch and for a call that interruptCalls cut. The thread of the call asks.
bool callTimedOut(struct soap* context);

// Whether the call that just ended on the context lost its connection to a reset (the peer, or
// something on the way, aborted it). The thread of the call asks.
bool callWasReset(struct soap* context);

} // namespace sarvolt
