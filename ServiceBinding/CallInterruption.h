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

// A watch on the proxy's socket (a toolkit plugin, so it lives and dies with the context): it makes the
// call's connect (CallConnect.h: every address of the host, TCP keep-alive, the TLS handshake), so that
// another thread can cut a call that hangs, its connect and handshake included; so that a send that
// fails (a send time-out included) ends its call at once instead of going on until the receive
// time-out; and so that the proxy's operations tell why a call failed (watchedCallResult): nothing
// moved for a whole send or receive time-out or the call's connect bound, or it was cut as unanswered
// (kTimedOut: the peer stopped answering); the connection died on its way (kConnectionLost: the
// system's keep-alive or sends went unanswered, or the call was cut so); the host name does not
// resolve (kHostNotFound); the connection was reset (kConnectionReset); or the user's action ended it
// (kCancelled).

// Attaches the watch; false when the proxy has no context or the plugin cannot be registered.
bool attachCallInterruption(Service& service);

// Cuts the socket of the call on the wire, if any, and makes every later call on the proxy fail at
// once. Safe from any thread while the proxy exists; the call returns with an error shortly after.
void interruptCalls(Service& service);

// Cut the call that runs on the proxy (its connect included), which then ends soon, answering
// kTimedOut (cutCall: its peer did not answer) or kConnectionLost (cutCallAsLost: its connection is
// dead); the proxy's later calls go on as usual. Any thread, while the call runs (between its
// listener's callStarted and callEnded); a proxy with the watch.
void cutCall(Service& service);
void cutCallAsLost(Service& service);

// The user's action ended what the proxy is lent for: the call that runs ends soon, and every later
// one, however soon it begins, ends before anything is sent, each answering kCancelled, until
// resumeCalls. Cancelling is a state, not a signal to the call on the wire, so a cancel that comes
// while the proxy is lent but its call has not begun yet is kept. Any thread; a proxy with the watch.
void cancelCalls(Service& service);
// The proxy's calls go on as usual again; its lender calls it as it lends the proxy for new work.
void resumeCalls(Service& service);

// How long the peer's system has left the running call's data unacknowledged, in milliseconds (0 while
// nothing is outstanding, -1 where the system does not tell). Any thread, while the call runs.
long long callSilenceMs(Service& service);

// A call begins on the context: what an earlier call ran into is forgotten. False when the call is
// to end before anything is sent (the proxy was interrupted, or its calls are cancelled); it then
// answers watchedCallResult of a failed call. The call's thread.
bool beginWatchedCall(struct soap* context);

// The code a call that ended with the toolkit's result answers: the result, or the watch's own code
// for why it failed (above); the result for a context without the watch and for a call that
// interruptCalls cut. The thread of the call asks.
int watchedCallResult(struct soap* context, int result);

} // namespace sarvolt
