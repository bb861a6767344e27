#include "ClientLib/Sources/ServiceFactory.h"

#include "ClientLib/Sources/CallInterruption.h"
#include "ClientLib/Sources/TlsClientFiles.h"

#include "ServiceBinding/Service.h"

namespace ClientLib09 {

std::unique_ptr<sarvolt::Service> createService(bool secure, sarvolt::ContextUse use, bool* tlsReady)
{
    auto service = std::make_unique<sarvolt::Service>(use);
    const bool attached = attachCallInterruption(service->context());
    const bool ready = secure && attached && setUpTlsClientContext(service->context());
    if (tlsReady)
        *tlsReady = ready;
    return service;
}

} // namespace ClientLib09
