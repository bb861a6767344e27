// The TLS client set-up of a proxy.
#include "ServiceBinding/Service.h"

#include "stdsoap2.h"

#include <mutex>

namespace sarvolt {

bool Service::setUpTlsClient(const TlsClientSetup& setUp, std::string& reason)
{
    if (!m_context) {
        reason = "no SOAP context";
        return false;
    }
    // Proxies are made on several threads; OpenSSL is set up once.
    static std::once_flag sslInitialised;
    std::call_once(sslInitialised, [] { soap_ssl_init(); });
    m_tls = setUp;
    const int result = soap_ssl_client_context(m_context,
        SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_SSL_NO_DEFAULT_CA_PATH,
        m_tls.keyFile.empty() ? nullptr : m_tls.keyFile.c_str(), m_tls.keyPassword.c_str(),
        m_tls.caFile.c_str(), nullptr, nullptr);
    if (result != SOAP_OK) {
        char text[512] = {};
        soap_sprint_fault(m_context, text, sizeof text);
        reason = text;
        return false;
    }
    return true;
}

} // namespace sarvolt
