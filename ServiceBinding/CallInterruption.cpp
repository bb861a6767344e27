#include "ServiceBinding/CallInterruption.h"

#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/SocketShutdown.h"

#include "stdsoap2.h"

#include <mutex>

namespace sarvolt {

namespace {

SOAP_SOCKET watchedOpen(struct soap* context, const char* endpoint, const char* host, int port);
int watchedSend(struct soap* context, const char* bytes, size_t length);
int watchedClose(struct soap* context);

struct CallInterruption
{
    std::mutex mutex;
    SOAP_SOCKET socket = SOAP_INVALID_SOCKET;
    bool interrupted = false;
    SOAP_SOCKET (*open)(struct soap*, const char*, const char*, int) = nullptr;
    int (*send)(struct soap*, const char*, size_t) = nullptr;
    int (*close)(struct soap*) = nullptr;

    void attach(struct soap* context)
    {
        open = context->fopen;
        send = context->fsend;
        close = context->fclose;
        context->fopen = watchedOpen;
        context->fsend = watchedSend;
        context->fclose = watchedClose;
    }
    void detach(struct soap* context)
    {
        context->fopen = open;
        context->fsend = send;
        context->fclose = close;
    }
};

const char kInterruptionPluginId[] = "torvex-call-interruption";

CallInterruption* data(struct soap* context)
{
    return ContextPlugin::find<CallInterruption>(context, kInterruptionPluginId);
}

SOAP_SOCKET watchedOpen(struct soap* context, const char* endpoint, const char* host, int port)
{
    CallInterruption* watch = data(context);
    {
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (watch->interrupted) {
            context->error = SOAP_TCP_ERROR;
            return SOAP_INVALID_SOCKET;
        }
    }
    const SOAP_SOCKET socket = watch->open(context, endpoint, host, port);
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->socket = socket;
    if (watch->interrupted && soap_valid_socket(socket))
        shutdownSocket(socket);
    return socket;
}

// A send that fails, the send time-out of a peer that stopped reading included, ends the call: the
// toolkit would otherwise go on writing the rest of the message, each write waiting out the time-out,
// and then wait out the receive time-out for an answer that cannot come.
int watchedSend(struct soap* context, const char* bytes, size_t length)
{
    CallInterruption* watch = data(context);
    const int result = watch->send(context, bytes, length);
    if (result != SOAP_OK) {
        std::lock_guard<std::mutex> lock(watch->mutex);
        if (soap_valid_socket(watch->socket))
            shutdownSocket(watch->socket);
    }
    return result;
}

int watchedClose(struct soap* context)
{
    CallInterruption* watch = data(context);
    {
        // Forgotten before it is closed, so a number the system hands out again is never cut.
        std::lock_guard<std::mutex> lock(watch->mutex);
        watch->socket = SOAP_INVALID_SOCKET;
    }
    return watch->close(context);
}

} // namespace

bool attachCallInterruption(Service& service)
{
    return ContextPlugin::attach<CallInterruption>(service.context(), kInterruptionPluginId);
}

void interruptCalls(Service& service)
{
    CallInterruption* watch = data(service.context());
    if (!watch)
        return;
    std::lock_guard<std::mutex> lock(watch->mutex);
    watch->interrupted = true;
    if (soap_valid_socket(watch->socket))
        shutdownSocket(watch->socket);
}

} // namespace sarvolt
