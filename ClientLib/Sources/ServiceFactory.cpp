#include "ClientLib/Sources/ServiceFactory.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/HostAddressCache.h"
#include "ClientLib/Sources/TlsClientFiles.h"

#include "ServiceBinding/BrokenPipe.h"
#include "ServiceBinding/CallInterruption.h"
#include "ServiceBinding/HostResolution.h"
#include "ServiceBinding/Service.h"

#include <mutex>

namespace ClientLib09 {

namespace {

// Every proxy's connects look the host up through the engine's cache: once, not at every call.
sarvolt::HostResolver cachedResolution()
{
    sarvolt::HostResolver resolver;
    resolver.resolve = [](const std::string& host) {
        const QList<QHostAddress> addresses = HostAddressCache::instance().lookUp(QString::fromStdString(host));
        return addresses.isEmpty() ? std::string() : addresses.first().toString().toStdString();
    };
    resolver.connectFailed
        = [](const std::string& host) { HostAddressCache::instance().forget(QString::fromStdString(host)); };
    return resolver;
}

} // namespace

std::unique_ptr<sarvolt::Service> createService(
    bool secure, sarvolt::ContextUse use, std::shared_ptr<sarvolt::CallListener> watch, bool* tlsReady)
{
    // A peer that drops a connection while the engine writes must not end the process.
    static std::once_flag brokenPipeIgnored;
    std::call_once(brokenPipeIgnored, sarvolt::ignoreBrokenPipe);
    auto service = std::make_unique<sarvolt::Service>(use);
    const ConnectionTimings timings = ConnectionTimings::current();
    // A transfer's connect too: a connect in progress cannot be cut, and a removal or quit waits
    // for the transfer's end.
    service->setConnectTimeout(timings.connectTimeoutSeconds);
    // Whether the server is alive is its watch's to judge; a socket wait of its own would cut a
    // live server's long call.
    const int idleSeconds = watch ? 0 : timings.notRespondingSeconds;
    service->setIdleTimeouts(idleSeconds, idleSeconds);
    service->setCallListener(std::move(watch));
    const bool attached = sarvolt::attachCallInterruption(*service) && sarvolt::attachHostResolution(*service, cachedResolution());
    const bool ready = secure && attached && setUpTlsClient(*service);
    if (tlsReady)
        *tlsReady = ready;
    return service;
}

} // namespace ClientLib09
