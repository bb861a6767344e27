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
// The HTTP status by which a server refuses a call's credentials.
constexpr int kHttpUnauthorized = 401;

// What became of a call: the one reading of a call's code, from which every caller decides.
enum class CallOutcome {
    Succeeded,
    NotFound, // the host name does not resolve
    Unreachable, // no connection could be made: every address refused it, or cannot be reached
    TlsFailed, // the TLS handshake or set-up failed
    NotSent, // no call was made: the proxy had none to make it on
    // The server refused the call: its SOAP fault, or an HTTP status of the class that refuses a
    // request as it stands (4xx), by which nothing of it was done.
    Refused,
    LogInRefused, // the server refused the call's credentials (HTTP 401)
    // Any other HTTP status, without a fault of the server: a gateway's page (502, 503, 504 when it
    // gave up waiting), an error page (500), a redirect. Whoever wrote it, the server may have done the
    // call's work.
    HttpError,
    TimedOut, // the peer stopped answering: nothing moved for a whole time-out
    Reset, // the connection was reset
    Lost, // the connection died on its way: nothing came back on it, not even from the peer's system
    Cancelled, // the user's action ended the call
    NoAnswer // anything else: what came back is no answer (the peer closed, or sent something else)
};
CallOutcome outcomeOf(int code);

// Who gave a call its outcome, which is what the outcome tells of the call's work at the server.
enum class Speaker {
    // The server itself: its answer, or its refusal (Refused, LogInRefused), by which the work was not
    // done. Only this is a verdict.
    Server,
    // Something between spoke or broke (a gateway's page, a reset, a dead connection, a broken
    // answer): the server may have done the work, or still be at it.
    Between,
    // Nobody answered: the call reached no server (NotFound, Unreachable, TlsFailed, NotSent), or went
    // unanswered until it was cut (TimedOut, Cancelled).
    Nobody
};
Speaker speakerOf(CallOutcome outcome);
inline Speaker speakerOf(int code)
{
    return speakerOf(outcomeOf(code));
}
// Whether the call may have reached the server: false only when it never left this machine (no name,
// no connection, no TLS, no proxy). A call that went out and got no verdict may have been done.
bool mayHaveReachedServer(CallOutcome outcome);
inline bool mayHaveReachedServer(int code)
{
    return mayHaveReachedServer(outcomeOf(code));
}

} // namespace sarvolt
