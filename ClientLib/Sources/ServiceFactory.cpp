#include "ClientLib/Sources/ServiceFactory.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/HostAddressCache.h"
#include "ClientLib/Sources/TlsClientFiles.h"
#include "ClientLib/Sources/TransferTimings.h"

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

std::unique_ptr<sarvolt::Service> createService(bool secure, sarvolt::ContextUse use, bool* tlsReady)
{
    // A peer that drops a connection while the engine writes must not end the process.
    static std::once_flag brokenPipeIgnored;
    std::call_once(brokenPipeIgnored, sarvolt::ignoreBrokenPipe);
    auto service = std::make_unique<sarvolt::Service>(use);
    const ConnectionTimings connection = ConnectionTimings::current();
    // A transfer's connect too: a connect in progress cannot be cut, and a removal or quit waits
    // for the transfer's end.
    service->setConnectTimeout(connection.connectTimeoutSeconds);
    if (use == sarvolt::ContextUse::Calls) {
        service->setIdleTimeouts(connection.callIdleSeconds, connection.callIdleSeconds);
    } else {
        const TransferTimings timings = TransferTimings::current();
        service->setIdleTimeouts(timings.sendIdleSeconds, timings.receiveIdleSeconds);
    }
    const bool attached = sarvolt::attachCallInterruption(*service) && sarvolt::attachHostResolution(*service, cachedResolution());
    const bool ready = secure && attached && setUpTlsClient(*service);
    if (tlsReady)
        *tlsReady = ready;
    return service;
}

} // namespace ClientLib09
