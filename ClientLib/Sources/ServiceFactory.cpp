#include "ClientLib/Sources/ServiceFactory.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/TlsClientFiles.h"

#include "ServiceBinding/BrokenPipe.h"
#include "ServiceBinding/CallInterruption.h"
#include "ServiceBinding/Service.h"

#include <mutex>

namespace ClientLib09 {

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
    const bool attached = sarvolt::attachCallInterruption(*service);
    const bool ready = secure && attached && setUpTlsClient(*service);
    if (tlsReady)
        *tlsReady = ready;
    return service;
}

} // namespace ClientLib09
