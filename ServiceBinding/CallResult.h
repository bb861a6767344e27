#pragma once

namespace sarvolt {

// The proxy's operations answer 0 on success, otherwise the toolkit's error code.
constexpr int kCallOk = 0;
// The code of an operation on a proxy without a context: nothing was sent.
constexpr int kNoContext = 20;
// The binding's own codes, apart from the toolkit's; only a proxy with the call watch
// (attachCallInterruption) tells them.
// A call on which nothing moved for a whole send or receive time-out or its connect bound, or that was
// cut as unanswered: the peer stopped answering (a hung server, a paused machine).
constexpr int kTimedOut = 2000;
// A call whose connection was reset (the peer, or something on the way, aborted it).
constexpr int kConnectionReset = 2001;
// A call to a host whose name does not resolve.
constexpr int kHostNotFound = 2002;
// A call whose connection died on its way to the peer: the peer's system stopped answering that
// connection (a network or a firewall that dropped it), whatever its other connections do.
constexpr int kConnectionLost = 2003;
// A call that the user's action ended (cancelCalls).
constexpr int kCancelled = 2004;

// What a failed or successful call tells about the peer.
enum class CallOutcome {
    Succeeded,
    NotFound, // the host name does not resolve
    Unreachable, // no connection could be made: every address refused it, or cannot be reached
    TlsFailed, // the TLS handshake or set-up failed
    PlainAnswer, // the peer answered over plain HTTP with a fault or an HTTP status
    TimedOut, // the peer stopped answering: nothing moved for a whole time-out
    Reset, // the connection was reset
    Lost, // the connection died on its way: nothing came back on it, not even from the peer's system
    Cancelled, // the user's action ended the call
    NoAnswer // anything else: no usable answer
};
CallOutcome outcomeOf(int code);

} // namespace sarvolt
