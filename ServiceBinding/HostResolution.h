#pragma once

#include <functional>
#include <string>
#include <vector>

struct soap;

namespace sarvolt {

class Service;

// Whom a proxy's connects ask for the addresses of the endpoint's host, so that a name is looked up
// once and kept rather than at every call.
struct HostResolver
{
    // The addresses to connect to for the host, as numeric text, in the order to try them (an address
    // literal answers itself); empty when the name does not resolve.
    std::function<std::vector<std::string>(const std::string& host)> resolve;
    // No address resolve gave took a connection (refused, unreachable, or unanswered).
    std::function<void(const std::string& host)> connectFailed;
    // The address that took the connection, so that the next connect tries it first.
    std::function<void(const std::string& host, const std::string& address)> connected;
};

// Connects look the endpoint's host up through the resolver (without one, through the system's
// resolver at every connect). The request still names the host (the HTTP Host header), and a TLS
// connect still asks for the host's name (SNI) and verifies the server's certificate against that
// name, never against the address. False when the proxy has no context.
bool attachHostResolution(Service& service, HostResolver resolver);

// The context's addresses for the host, through its resolver; empty when the name does not resolve.
std::vector<std::string> addressesOf(struct soap* context, const std::string& host);
// Tells the context's resolver how the connect to the host ended: the address that took it, or none
// (empty) when none did.
void noteConnectEnded(struct soap* context, const std::string& host, const std::string& address);

} // namespace sarvolt
