#include "ServiceBinding/CallInterruption.h"

#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/HostResolution.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/SocketShutdown.h"

#include "stdsoap2.h"

#include <chrono>
#include <cstdint>
#include <mutex>

namespace sarvolt {

namespace {

SOAP_SOCKET watchedOpen(struct soap* context, const char* endpoint, const char* host, int port);
int watchedSend(struct soap* context, const char* bytes, size_t length);
size_t watchedReceive(struct soap* context, char* bytes, size_t length);
int watchedClose(struct soap* context);
int watchedCloseSocket(struct soap* context, SOAP_SOCKET socket);

struct CallInterruption
{
    std::mutex mutex;
    SOAP_SOCKET socket = SOAP_INVALID_SOCKET;
    bool interrupted = false;
    // The running call was cut as unanswered (cutCall); forgotten when the next call begins.
    bool cut = false;
    // Only the call's own thread writes and reads these two.
    bool timedOut = false;
    bool reset = false;
    SOAP_SOCKET (*open)(struct soap*, const char*, const char*, int) = nullptr;
    int (*send)(struct soap*, const char*, size_t) = nullptr;
    size_t (*receive)(struct soap*, char*, size_t) = nullptr;
    int (*close)(struct soap*) = nullptr;
    int (*closeSocket)(struct soap*, SOAP_SOCKET) = nullptr;

    void attach(struct soap* context)
    {
        open = context->fopen;
        send = context->fsend;
        receive = context->frecv;
        close = context->fclose;
        closeSocket = context->fclosesocket;
        context->fopen = watchedOpen;
        context->fsend = watchedSend;
        context->frecv = watchedReceive;
        context->fclose = watchedClose;
        context->fclosesocket = watchedCloseSocket;
    }
    void detach(struct soap* context)
    {
        context->fopen = open;
        context->fsend = send;
        context->frecv = receive;
        context->fclose = close;
        context->fclosesocket = closeSocket;
    }
};

const char kInterruptionPluginId[] = "torvex-call-interruption";

CallInterruption* data(struct soap* context)
{
    return ContextPlugin::find<CallInterruption>(context, kInterruptionPluginId);
}

using Clock = std::chrono::steady_clock;

// The toolkit's time-outs: seconds when positive, microseconds when negative, none when 0.
Clock::duration toolkitTimeout(int timeout)
{
    if (timeout > 0)
        return std::chrono::seconds(timeout);
    return std::chrono::microseconds(-std::int64_t(timeout));
}

// A connect, send or receive that failed after waiting at least its whole time-out: nothing moved
// for that long (the toolkit answers it as a failed connect, or as an end of file like a peer that
// closed). A cut call ends early.
void noteTimeOut(CallInterruption* watch, int timeout, Clock::time_point start)
{
    if (timeout == 0 || Clock::now() - start < toolkitTimeout(timeout))
        return;
    std::lock_guard<std::mutex> lock(watch->mutex);
    if (!watch->interrupted)
        watch->timedOut = true;
}

// A connect, send or receive that failed on a connection that was reset. The toolkit keeps the
// socket's error number of its last failed operation; it is cleared before each one.
void noteReset(CallInterruption* watch, struct soap* context)
{
    if (isConnectionReset(context->errnum))
        watch->reset = true;
}

SOAP_SOCKET watchedOpen(struct soap* context, const char* endpoint, const char* host, int port)
{
    CallInterruption* watch = data(context);
    // Each call opens its connection: what an earlier call ran into is forgotten here.
    watch->timedOut = false;
    {
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (watch->interrupted || watch->cut) {
            context->error = SOAP_TCP_ERROR;
            return SOAP_INVALID_SOCKET;
        }
    }
    // A connect that no answer came to within its whole time-out (a paused machine, a network that
    // drops packets) is a time-out too, and so is a TLS handshake, which the toolkit bounds by the
    // receive time-out; a refused connect or a failed handshake ends sooner.
    const Clock::time_point start = Clock::now();
    context->errnum = 0;
    const SOAP_SOCKET socket = watch->open(context, endpoint, host, port);
    if (!soap_valid_socket(socket)) {
        noteTimeOut(watch, context->error == SOAP_SSL_ERROR ? context->recv_timeout : context->connect_timeout, start);
        noteReset(watch, context);
    }
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->socket = socket;
    if ((watch->interrupted || watch->cut) && soap_valid_socket(socket))
        shutdownSocket(socket);
    return socket;
}

// A send that fails, the send time-out of a peer that stopped reading included, ends the call: the
// toolkit would otherwise go on writing the rest of the message, each write waiting out the time-out,
// and then wait out the receive time-out for an answer that cannot come.
int watchedSend(struct soap* context, const char* bytes, size_t length)
{
    CallInterruption* watch = data(context);
    const Clock::time_point start = Clock::now();
    context->errnum = 0;
    const int result = watch->send(context, bytes, length);
    if (result != SOAP_OK) {
        noteTimeOut(watch, context->send_timeout, start);
        noteReset(watch, context);
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (soap_valid_socket(watch->socket))
            shutdownSocket(watch->socket);
    }
    return result;
}

size_t watchedReceive(struct soap* context, char* bytes, size_t length)
{
    CallInterruption* watch = data(context);
    const Clock::time_point start = Clock::now();
    context->errnum = 0;
    const size_t received = watch->receive(context, bytes, length);
    if (received == 0) {
        noteTimeOut(watch, context->recv_timeout, start);
        noteReset(watch, context);
    }
    return received;
}

int watchedClose(struct soap* context)
{
    CallInterruption* watch = data(context);
    {
        // Forgotten before it is closed, so a number the system hands out again is never cut.
        std::lock_guard<std::mutex> lock(watch->mutex);
        // The toolkit waits a while for a TLS peer to end its session; one that stopped answering
        // is not waited for.
        if (watch->timedOut && soap_valid_socket(watch->socket))
            shutdownSocket(watch->socket);
        watch->socket = SOAP_INVALID_SOCKET;
    }
    return watch->close(context);
}

// The toolkit closes a socket it gave up on inside its connect with this too: it is forgotten, under
// the watch's lock, before its number can be handed out again.
int watchedCloseSocket(struct soap* context, SOAP_SOCKET socket)
{
    CallInterruption* watch = data(context);
    std::lock_guard<std::mutex> lock(watch->mutex);
    if (watch->socket == socket)
        watch->socket = SOAP_INVALID_SOCKET;
    return watch->closeSocket(context, socket);
}

// The slot of a TLS context that points at its proxy's watch.
int handshakeWatchSlot()
{
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// The toolkit runs the TLS handshake inside its connect, before the socket reaches the watch: the
// socket is watched from the handshake's start, so that a handshake the peer never answers is cut.
void watchedHandshake(const SSL* session, int where, int)
{
    if (!(where & SSL_CB_HANDSHAKE_START))
        return;
    // The one hook a handshake's start has: the host name it verifies is set here too.
    applyTlsHostName(const_cast<SSL*>(session));
    auto* watch = static_cast<CallInterruption*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(session), handshakeWatchSlot()));
    const int socket = SSL_get_fd(session);
    if (!watch || socket < 0)
        return;
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->socket = SOAP_SOCKET(socket);
    if (watch->interrupted || watch->cut)
        shutdownSocket(watch->socket);
}

} // namespace

CallListener::~CallListener() = default;

void watchTlsHandshakes(struct soap* context)
{
    CallInterruption* watch = data(context);
    const int slot = handshakeWatchSlot();
    if (!watch || !context->ctx || slot < 0 || !SSL_CTX_set_ex_data(context->ctx, slot, watch))
        return;
    SSL_CTX_set_info_callback(context->ctx, watchedHandshake);
}

bool attachCallInterruption(Service& service)
{
    return ContextPlugin::attach<CallInterruption>(service.context(), kInterruptionPluginId);
}

void beginWatchedCall(struct soap* context)
{
    CallInterruption* watch = data(context);
    if (!watch)
        return;
    watch->timedOut = false;
    watch->reset = false;
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->cut = false;
}

bool callTimedOut(struct soap* context)
{
    CallInterruption* watch = data(context);
    if (!watch)
        return false;
    std::lock_guard<std::mutex> lock(watch->mutex);
    return watch->timedOut || (watch->cut && !watch->interrupted);
}

bool callWasReset(struct soap* context)
{
    const CallInterruption* watch = data(context);
    return watch && watch->reset;
}

namespace {

// Sets the mark (the call cut, or every call interrupted) and cuts the socket of the call on the wire.
void cutWith(Service& service, bool CallInterruption::*mark)
{
    CallInterruption* watch = data(service.context());
    if (!watch)
        return;
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->*mark = true;
    if (soap_valid_socket(watch->socket))
        shutdownSocket(watch->socket);
}

} // namespace

void cutCall(Service& service)
{
    cutWith(service, &CallInterruption::cut);
}

void interruptCalls(Service& service)
{
    cutWith(service, &CallInterruption::interrupted);
}

} // namespace sarvolt
