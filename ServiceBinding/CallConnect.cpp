#include "ServiceBinding/CallConnect.h"

#include "ServiceBinding/HostResolution.h"
#include "ServiceBinding/SocketConnect.h"
#include "ServiceBinding/SocketShutdown.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sarvolt {

namespace {

using ConnectClock = std::chrono::steady_clock;

// How often a wait looks whether the call was stopped.
constexpr std::chrono::milliseconds kStopCheck(100);

// The toolkit's time-outs: seconds when positive, microseconds when negative, none when 0.
ConnectClock::duration connectDuration(int timeout)
{
    if (timeout > 0)
        return std::chrono::seconds(timeout);
    return std::chrono::microseconds(-std::int64_t(timeout));
}

// When a wait must end: the call's bound, if it has one.
struct Deadline
{
    bool bounded = false;
    ConnectClock::time_point at;

    bool passed() const { return bounded && ConnectClock::now() >= at; }
    // The next wait's length: a tenth of a second at most, less when the deadline or then comes first.
    int nextWaitMs(ConnectClock::time_point then = ConnectClock::time_point::max()) const
    {
        ConnectClock::time_point end = std::min(then, ConnectClock::now() + kStopCheck);
        if (bounded)
            end = std::min(end, at);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - ConnectClock::now()).count();
        return int(std::max<long long>(left, 0));
    }
};

struct Attempt
{
    SOAP_SOCKET socket;
    std::size_t address;
};

void closeAll(std::vector<Attempt>& attempts)
{
    for (const Attempt& attempt : attempts)
        closeSocket(attempt.socket);
    attempts.clear();
}

// The connect of the addresses in order, each next one started beside those waiting once stagger
// passed, or at once when all waiting ones failed. The connected socket with the index of its
// address, or an invalid one with why and the last system error.
SOAP_SOCKET raceConnects(const std::vector<std::string>& addresses, int port, const SocketOptions& options,
    ConnectClock::duration stagger, const Deadline& deadline, const std::function<bool()>& stopped, std::size_t& winner,
    ConnectFailure& failure, int& lastError)
{
    std::vector<Attempt> attempts;
    std::size_t next = 0;
    ConnectClock::time_point nextStart = ConnectClock::now();
    for (;;) {
        if (stopped()) {
            closeAll(attempts);
            failure = ConnectFailure::Stopped;
            return SOAP_INVALID_SOCKET;
        }
        if (next < addresses.size() && (attempts.empty() || ConnectClock::now() >= nextStart)) {
            int error = 0;
            const SOAP_SOCKET socket = startConnect(addresses[next], port, options, error);
            if (soap_valid_socket(socket))
                attempts.push_back({socket, next});
            else
                lastError = error;
            ++next;
            nextStart = stagger > ConnectClock::duration::zero() ? ConnectClock::now() + stagger : ConnectClock::time_point::max();
            continue;
        }
        if (attempts.empty()) {
            failure = ConnectFailure::Refused;
            return SOAP_INVALID_SOCKET;
        }
        if (deadline.passed()) {
            closeAll(attempts);
            failure = ConnectFailure::TimedOut;
            return SOAP_INVALID_SOCKET;
        }
        std::vector<SOAP_SOCKET> sockets;
        for (const Attempt& attempt : attempts)
            sockets.push_back(attempt.socket);
        std::size_t ready = 0;
        const SocketReadiness readiness = waitForSockets(
            sockets, false, deadline.nextWaitMs(next < addresses.size() ? nextStart : ConnectClock::time_point::max()), ready);
        if (readiness == SocketReadiness::Failed) {
            lastError = lastSocketError();
            closeAll(attempts);
            failure = ConnectFailure::Refused;
            return SOAP_INVALID_SOCKET;
        }
        if (readiness != SocketReadiness::Ready)
            continue;
        const Attempt done = attempts[ready];
        attempts.erase(attempts.begin() + std::ptrdiff_t(ready));
        const int error = connectResult(done.socket);
        if (error == 0) {
            closeAll(attempts);
            makeBlocking(done.socket);
            winner = done.address;
            return done.socket;
        }
        lastError = error;
        closeSocket(done.socket);
        // The next address need not wait for this one's stagger.
        if (attempts.empty())
            nextStart = ConnectClock::now();
    }
}

// The TLS handshake on the connected socket, with the host's name for the server's certificate;
// on success the context speaks TLS on it.
bool tlsHandshake(struct soap* context, SOAP_SOCKET socket, const std::string& host, int port,
    const Deadline& deadline, const std::function<bool()>& stopped, ConnectFailure& failure)
{
    failure = ConnectFailure::TlsFailed;
    if (!context->ctx && context->fsslauth && context->fsslauth(context) != SOAP_OK)
        return false;
    if (!context->ctx)
        return false;
    SSL* session = SSL_new(context->ctx);
    if (!session)
        return false;
    BIO* bio = BIO_new_socket(int(socket), BIO_NOCLOSE);
    SSL_set_bio(session, bio, bio);
    const bool literal = isAddressLiteral(host);
    if (!literal)
        SSL_set_tlsext_host_name(session, host.c_str());
    if (!(context->ssl_flags & SOAP_SSL_SKIP_HOST_CHECK)) {
        if (literal) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session), host.c_str());
        } else {
            SSL_set_hostflags(session, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            SSL_set1_host(session, host.c_str());
        }
    }
    // The session the toolkit kept from the last connection to the same server is taken up again.
    if (context->session) {
        if (host == context->session_host && port == context->session_port)
            SSL_set_session(session, context->session);
        SSL_SESSION_free(context->session);
        context->session = nullptr;
    }
    bool done = false;
    bool waitOver = false;
    // Non-blocking while it shakes hands, so that a stop or the deadline is seen.
    makeNonBlocking(socket);
    while (!done) {
        ERR_clear_error();
        const int result = SSL_connect(session);
        if (result == 1) {
            done = true;
            break;
        }
        const int error = SSL_get_error(session, result);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            if (error == SSL_ERROR_SYSCALL && isConnectionReset(lastSocketError()))
                failure = ConnectFailure::Reset;
            break;
        }
        std::size_t ready = 0;
        for (;;) {
            if (stopped()) {
                failure = ConnectFailure::Stopped;
                waitOver = true;
                break;
            }
            if (deadline.passed()) {
                failure = ConnectFailure::TimedOut;
                waitOver = true;
                break;
            }
            const SocketReadiness readiness
                = waitForSockets({socket}, error == SSL_ERROR_WANT_READ, deadline.nextWaitMs(), ready);
            if (readiness != SocketReadiness::WaitOver)
                break;
        }
        if (waitOver)
            break;
    }
    makeBlocking(socket);
    if (done && (context->ssl_flags & SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION)) {
        X509* peer = SSL_get1_peer_certificate(session);
        done = peer && SSL_get_verify_result(session) == X509_V_OK;
        X509_free(peer);
    }
    if (!done) {
        SSL_free(session);
        return false;
    }
    context->ssl = session;
    context->bio = bio;
    context->imode |= SOAP_ENC_SSL;
    context->omode |= SOAP_ENC_SSL;
    failure = ConnectFailure::None;
    return true;
}

} // namespace

SOAP_SOCKET connectCall(struct soap* context, const char* endpoint, const char* host, int port,
    const std::function<bool()>& stopped, ConnectFailure& failure)
{
    failure = ConnectFailure::None;
    context->errnum = 0;
    context->errmode = 0;
    // What an earlier connection of the context left goes first, as the toolkit's own connect does.
    if (soap_valid_socket(context->socket)) {
        context->fclosesocket(context, context->socket);
        context->socket = SOAP_INVALID_SOCKET;
    }
    if (context->ssl) {
        SSL_free(context->ssl);
        context->ssl = nullptr;
        context->bio = nullptr;
    }
    const std::string name = host ? host : "";
    Deadline deadline;
    if (context->recv_timeout != 0) {
        deadline.bounded = true;
        deadline.at = ConnectClock::now() + connectDuration(context->recv_timeout);
    }
    const std::vector<std::string> addresses = addressesOf(context, name);
    if (addresses.empty()) {
        failure = ConnectFailure::NotFound;
        context->errmode = 2;
        soap_set_receiver_error(context, "Host not found", "the host name does not resolve", SOAP_TCP_ERROR);
        return SOAP_INVALID_SOCKET;
    }
    SocketOptions options;
    if (context->tcp_keep_alive) {
        options.keepAlive.idleSeconds = int(context->tcp_keep_idle);
        options.keepAlive.intervalSeconds = int(context->tcp_keep_intvl);
        options.keepAlive.count = int(context->tcp_keep_cnt);
    }
    // The toolkit's buffer sizes, as its own connect sets them: its buffer's length unless the context
    // names others. A larger send buffer would take a whole upload in before a cancel is seen.
    options.sendBuffer = context->sndbuf > 0 ? context->sndbuf : SOAP_BUFLEN;
    options.receiveBuffer = context->rcvbuf > 0 ? context->rcvbuf : SOAP_BUFLEN;
    const ConnectClock::duration stagger
        = context->connect_timeout != 0 ? connectDuration(context->connect_timeout) : ConnectClock::duration::zero();
    std::size_t winner = 0;
    int lastError = 0;
    const SOAP_SOCKET socket
        = raceConnects(addresses, port, options, stagger, deadline, stopped, winner, failure, lastError);
    if (!soap_valid_socket(socket)) {
        context->errnum = lastError;
        if (failure != ConnectFailure::Stopped)
            noteConnectEnded(context, name, std::string());
        soap_set_receiver_error(context, failure == ConnectFailure::TimedOut ? "Timeout" : "Connect failed",
            "no address of the host took the connection", SOAP_TCP_ERROR);
        return SOAP_INVALID_SOCKET;
    }
    noteConnectEnded(context, name, addresses[winner]);
    if (soap_tag_cmp(endpoint, "https:*") == 0
        && !tlsHandshake(context, socket, name, port, deadline, stopped, failure)) {
        context->errnum = failure == ConnectFailure::Reset ? lastSocketError() : 0;
        closeSocket(socket);
        soap_set_sender_error(context, "SSL error", "the TLS handshake failed", SOAP_SSL_ERROR);
        return SOAP_INVALID_SOCKET;
    }
    // As the toolkit's own connect leaves it: its sends and receives wait on a non-blocking socket
    // when they have a time-out.
    if (context->send_timeout != 0 || context->recv_timeout != 0)
        makeNonBlocking(socket);
    return socket;
}

} // namespace sarvolt
