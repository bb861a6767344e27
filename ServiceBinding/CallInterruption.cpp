#include "ServiceBinding/CallInterruption.h"

#include "ServiceBinding/CallConnect.h"
#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/SocketConnect.h"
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
    // The running call was cut as unanswered (cutCall) or as on a dead connection (cutCallAsLost);
    // forgotten when the next call begins.
    bool cut = false;
    bool lostCut = false;
    // The proxy's calls end as the user's action ended them, until resumeCalls (cancelCalls).
    bool cancelled = false;
    // Only the call's own thread writes and reads these.
    bool timedOut = false;
    bool reset = false;
    bool lost = false;
    bool notFound = false;

    // Whether the running call is to end now; under the mutex.
    bool stopped() const { return interrupted || cut || cancelled || lostCut; }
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
    // The system gave the connection up: its keep-alive or its sends went unanswered.
    if (isConnectionLost(context->errnum))
        watch->lost = true;
}

SOAP_SOCKET watchedOpen(struct soap* context, const char* endpoint, const char* host, int port)
{
    CallInterruption* watch = data(context);
    // Each call opens its connection: what an earlier call ran into is forgotten here.
    watch->timedOut = false;
    watch->lost = false;
    watch->notFound = false;
    {
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (watch->stopped()) {
            context->error = SOAP_TCP_ERROR;
            return SOAP_INVALID_SOCKET;
        }
    }
    ConnectFailure failure = ConnectFailure::None;
    const SOAP_SOCKET socket = connectCall(context, endpoint, host, port,
        [watch] {
            std::lock_guard<std::mutex> lock(watch->mutex);
            return watch->stopped();
        },
        failure);
    switch (failure) {
    case ConnectFailure::TimedOut:
        watch->timedOut = true;
        break;
    case ConnectFailure::NotFound:
        watch->notFound = true;
        break;
    case ConnectFailure::Reset:
        watch->reset = true;
        break;
    case ConnectFailure::None:
    case ConnectFailure::Refused:
    case ConnectFailure::Stopped:
    case ConnectFailure::TlsFailed:
        break;
    }
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->socket = socket;
    if (watch->stopped() && soap_valid_socket(socket))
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

} // namespace

CallListener::~CallListener() = default;

bool attachCallInterruption(Service& service)
{
    return ContextPlugin::attach<CallInterruption>(service.context(), kInterruptionPluginId);
}

bool beginWatchedCall(struct soap* context)
{
    CallInterruption* watch = data(context);
    if (!watch)
        return true;
    watch->timedOut = false;
    watch->reset = false;
    watch->lost = false;
    watch->notFound = false;
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->cut = false;
    watch->lostCut = false;
    return !watch->interrupted && !watch->cancelled;
}

int watchedCallResult(struct soap* context, int result)
{
    CallInterruption* watch = data(context);
    if (result == SOAP_OK || !watch)
        return result;
    std::lock_guard<std::mutex> lock(watch->mutex);
    if (watch->interrupted)
        return result;
    if (watch->cancelled)
        return kCancelled;
    if (watch->lostCut)
        return kConnectionLost;
    // A send or receive that waited out its whole time-out failed with the system's time-out too.
    if (watch->timedOut || watch->cut)
        return kTimedOut;
    if (watch->lost)
        return kConnectionLost;
    if (watch->notFound)
        return kHostNotFound;
    if (watch->reset)
        return kConnectionReset;
    return result;
}

long long callSilenceMs(Service& service)
{
    CallInterruption* watch = data(service.context());
    if (!watch)
        return -1;
    std::lock_guard<std::mutex> lock(watch->mutex);
    return soap_valid_socket(watch->socket) ? unacknowledgedSilenceMs(watch->socket) : 0;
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

void cancelCalls(Service& service)
{
    cutWith(service, &CallInterruption::cancelled);
}

void resumeCalls(Service& service)
{
    CallInterruption* watch = data(service.context());
    if (!watch)
        return;
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->cancelled = false;
}

void cutCallAsLost(Service& service)
{
    cutWith(service, &CallInterruption::lostCut);
}

} // namespace sarvolt
