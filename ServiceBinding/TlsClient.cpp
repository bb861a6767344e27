// The TLS client set-up of a proxy.
#include "ServiceBinding/Service.h"

#include "stdsoap2.h"

#include <mutex>

namespace sarvolt {

bool Service::setUpTlsClient(const TlsClientFiles& files, std::string& reason)
{
    if (!m_context) {
        reason = "no SOAP context";
        return false;
    }
    // Proxies are made on several threads; OpenSSL is set up once.
    static std::once_flag sslInitialised;
    std::call_once(sslInitialised, [] { soap_ssl_init(); });
    m_tlsFiles = files;
    const int result = soap_ssl_client_context(m_context,
        SOAP_SSL_REQUIRE_SERVER_AUTHENTICATION | SOAP_SSL_NO_DEFAULT_CA_PATH,
        m_tlsFiles.keyFile.empty() ? nullptr : m_tlsFiles.keyFile.c_str(), m_tlsFiles.keyPassword.c_str(),
        m_tlsFiles.caFile.c_str(), nullptr, nullptr);
    if (result != SOAP_OK) {
        char text[512] = {};
        soap_sprint_fault(m_context, text, sizeof text);
        reason = text;
    }
    return result == SOAP_OK;
}

} // namespace sarvolt
