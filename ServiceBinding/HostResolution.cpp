#include "ServiceBinding/HostResolution.h"

#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/Service.h"
#include "ServiceBinding/SocketConnect.h"

#include "stdsoap2.h"

namespace sarvolt {

namespace {

struct HostResolution
{
    HostResolver resolver;

    void attach(struct soap*) { }
    void detach(struct soap*) { }
};

const char kResolutionPluginId[] = "torvex-host-resolution";

HostResolution* data(struct soap* context)
{
    return ContextPlugin::find<HostResolution>(context, kResolutionPluginId);
}

} // namespace

bool attachHostResolution(Service& service, HostResolver resolver)
{
    if (!ContextPlugin::attach<HostResolution>(service.context(), kResolutionPluginId))
        return false;
    data(service.context())->resolver = std::move(resolver);
    return true;
}

std::vector<std::string> addressesOf(struct soap* context, const std::string& host)
{
    if (host.empty())
        return {};
    // An address literal is its own address.
    if (isAddressLiteral(host))
        return {host};
    const HostResolution* resolution = data(context);
    if (resolution && resolution->resolver.resolve)
        return resolution->resolver.resolve(host);
    return resolveHostAddresses(host);
}

void noteConnectEnded(struct soap* context, const std::string& host, const std::string& address)
{
    const HostResolution* resolution = data(context);
    if (!resolution || isAddressLiteral(host))
        return;
    if (address.empty()) {
        if (resolution->resolver.connectFailed)
            resolution->resolver.connectFailed(host);
    } else if (resolution->resolver.connected) {
        resolution->resolver.connected(host, address);
    }
}

} // namespace sarvolt
