#pragma once

namespace sarvolt {

// The proxy's operations answer 0 on success, otherwise the toolkit's error code.
constexpr int kCallOk = 0;
// The code of an operation on a proxy without a context: nothing was sent.
constexpr int kNoContext = 20;
// The code of a call on which nothing moved for a whole connect, send or receive time-out: the peer
// stopped answering (a hung server, a paused machine, a network that drops packets). The binding's
// own code, apart from the toolkit's; only a proxy with the call watch (attachCallInterruption)
// tells it.
constexpr int kTimedOut = 2000;
// The code of a call whose connection was reset (the peer, or something on the way, aborted it);
// likewise only from a proxy with the call watch.
constexpr int kConnectionReset = 2001;

// What a failed or successful call tells about the peer.
enum class CallOutcome {
    Succeeded,
    Unreachable, // no connection could be made
    TlsFailed, // the TLS handshake or set-up failed
    PlainAnswer, // the peer answered over plain HTTP with a fault or an HTTP status
    TimedOut, // the peer stopped answering: nothing moved for a whole time-out
    Reset, // the connection was reset
    NoAnswer // anything else: no usable answer
};
CallOutcome outcomeOf(int code);

} // namespace sarvolt
