#include "ServiceBinding/HostResolution.h"

#include "ServiceBinding/ContextPlugin.h"
#include "ServiceBinding/Service.h"

#include "stdsoap2.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace sarvolt {

namespace {

SOAP_SOCKET resolvingOpen(struct soap* context, const char* endpoint, const char* host, int port);

// The slot of a TLS context that points at its proxy's resolution, for the handshake hook.
int resolutionSlot()
{
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

struct HostResolution
{
    HostResolver resolver;
    // The host name a TLS handshake of the connect under way must verify; empty outside such a
    // connect. Only the call's thread writes and reads it.
    std::string tlsHost;
    SOAP_SOCKET (*open)(struct soap*, const char*, const char*, int) = nullptr;

    void attach(struct soap* context)
    {
        open = context->fopen;
        context->fopen = resolvingOpen;
    }
    void detach(struct soap* context) { context->fopen = open; }
};

const char kResolutionPluginId[] = "torvex-host-resolution";

HostResolution* data(struct soap* context)
{
    return ContextPlugin::find<HostResolution>(context, kResolutionPluginId);
}

SOAP_SOCKET resolvingOpen(struct soap* context, const char* endpoint, const char* host, int port)
{
    HostResolution* resolution = data(context);
    const std::string name = host ? host : "";
    const std::string address
        = name.empty() || !resolution->resolver.resolve ? std::string() : resolution->resolver.resolve(name);
    // An address literal is its own address.
    if (address.empty() || address == name)
        return resolution->open(context, endpoint, host, port);
    // The toolkit checks the certificate against the host it connects to, which is the address
    // now: the check goes to OpenSSL, with the name (applyTlsHostName).
    const bool tls = context->ctx != nullptr && soap_tag_cmp(endpoint, "https:*") == 0;
    const unsigned short flags = context->ssl_flags;
    if (tls) {
        resolution->tlsHost = name;
        context->ssl_flags |= SOAP_SSL_SKIP_HOST_CHECK;
        SSL_CTX_set_ex_data(context->ctx, resolutionSlot(), resolution);
    }
    const SOAP_SOCKET socket = resolution->open(context, endpoint, address.c_str(), port);
    if (tls) {
        context->ssl_flags = flags;
        resolution->tlsHost.clear();
    }
    if (!soap_valid_socket(socket) && context->error == SOAP_TCP_ERROR && resolution->resolver.connectFailed)
        resolution->resolver.connectFailed(name);
    return socket;
}

} // namespace

bool attachHostResolution(Service& service, HostResolver resolver)
{
    if (!ContextPlugin::attach<HostResolution>(service.context(), kResolutionPluginId))
        return false;
    data(service.context())->resolver = std::move(resolver);
    return true;
}

void applyTlsHostName(ssl_st* session)
{
    const int slot = resolutionSlot();
    SSL_CTX* tlsContext = session ? SSL_get_SSL_CTX(session) : nullptr;
    auto* resolution
        = tlsContext && slot >= 0 ? static_cast<HostResolution*>(SSL_CTX_get_ex_data(tlsContext, slot)) : nullptr;
    if (!resolution || resolution->tlsHost.empty())
        return;
    SSL_set_tlsext_host_name(session, resolution->tlsHost.c_str());
    SSL_set_hostflags(session, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    SSL_set1_host(session, resolution->tlsHost.c_str());
}

} // namespace sarvolt
