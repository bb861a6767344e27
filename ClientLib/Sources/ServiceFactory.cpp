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
        std::vector<std::string> addresses;
        for (const QHostAddress& address : HostAddressCache::instance().lookUp(QString::fromStdString(host)))
            addresses.push_back(address.toString().toStdString());
        return addresses;
    };
    resolver.connectFailed
        = [](const std::string& host) { HostAddressCache::instance().forget(QString::fromStdString(host)); };
    resolver.connected = [](const std::string& host, const std::string& address) {
        HostAddressCache::instance().answeredAt(QString::fromStdString(host), QHostAddress(QString::fromStdString(address)));
    };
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
    // How long a connect waits on one of the server's addresses before it tries the next beside it.
    service->setConnectTimeout(timings.connectTimeoutSeconds);
    // Whether the server is alive is its watch's to judge; a socket wait of its own would cut a
    // live server's long call. Its connect and TLS handshake too: a far or slow server that answers
    // its probe is waited for.
    const int idleSeconds = watch ? 0 : timings.notRespondingSeconds;
    service->setIdleTimeouts(idleSeconds, idleSeconds);
    // Whether the call's own connection is alive is its system's to judge: a live server's system
    // answers the keep-alive while the server works.
    service->setKeepAlive(timings.keepAliveIdleSeconds(), timings.keepAliveIntervalSeconds(), timings.keepAliveCount());
    service->setCallListener(std::move(watch));
    const bool attached = sarvolt::attachCallInterruption(*service) && sarvolt::attachHostResolution(*service, cachedResolution());
    const bool ready = secure && attached && setUpTlsClient(*service);
    if (tlsReady)
        *tlsReady = ready;
    return service;
}

} // namespace ClientLib09
