#pragma once

#include <functional>
#include <string>

struct ssl_st;

namespace sarvolt {

class Service;

// Whom a proxy's connects ask for the address of the endpoint's host, so that a name is looked up
// once and kept rather than at every call (the toolkit's own connect looks it up every time).
struct HostResolver
{
    // The address to connect to for the host, as numeric text (an address literal answers itself);
    // empty leaves the look-up to the toolkit (a name that did not resolve then fails as the toolkit
    // fails it).
    std::function<std::string(const std::string& host)> resolve;
    // A connect to the address resolve gave failed before any TLS handshake (refused, unanswered,
    // or cut).
    std::function<void(const std::string& host)> connectFailed;
};

// Connects go to the address the resolver gives for the endpoint's host. The request still names the host (the HTTP Host header), and a TLS
// connect still asks for the host's name (SNI) and verifies the server's certificate against that
// name, never against the address. Attach it after attachCallInterruption, so the call watch
// measures the connect without the look-up. False when the proxy has no context.
bool attachHostResolution(Service& service, HostResolver resolver);

// The TLS handshake of a connect this plugin made to an address: the session asks for the host's
// name and accepts only a certificate for it. Called at the start of every handshake of a context
// whose TLS is set up (the call watch's handshake hook does).
void applyTlsHostName(ssl_st* session);

} // namespace sarvolt
