#include "DownloadTestServer.h"

#include "ServiceBinding/ContextSettings.h"

#include "tests/TorvexTestServer/FilesStreamSource.h"
#include "tests/TorvexTestServer/ListenerSocket.h"
#include "tests/TorvexTestServer/ServiceHandler.h"

#include <memory>

using namespace TorvexTestServer;

namespace {

constexpr int kAcceptPollMicroseconds = 100000;

class ScriptedDownloadHandler : public ServiceHandler
{
public:
    ScriptedDownloadHandler(struct soap* context, ServerState& state, ClientRequestHandler& requests,
        DownloadAnswer answer, const QString& content)
        : ServiceHandler(context, state, requests), m_answer(answer), m_content(content)
    {
    }

    int DownloadFile08(const std::wstring&, const std::wstring&, const std::wstring&, int,
        sarvolt::xsd__base64Binary& inSubmitData) override
    {
        inSubmitData.__ptr = nullptr;
        inSubmitData.__size = 0;
        inSubmitData.id = nullptr;
        inSubmitData.type = nullptr;
        inSubmitData.options = nullptr;
        switch (m_answer) {
        case DownloadAnswer::NoContent:
            break;
        case DownloadAnswer::InlineContent:
            inSubmitData.__ptr = reinterpret_cast<unsigned char*>(soap_strdup(soap, "inline bytes"));
            inSubmitData.__size = 12;
            break;
        case DownloadAnswer::StreamedAttachment:
            streamAttachment(inSubmitData);
            break;
        }
        return SOAP_OK;
    }

private:
    void streamAttachment(sarvolt::xsd__base64Binary& inSubmitData)
    {
        m_source = std::make_unique<FilesStreamSource>(m_content);
        soap->fdimereadopen = [](struct soap*, void* handle, const char*, const char*, const char*) {
            return handle;
        };
        soap->fdimeread = [](struct soap*, void* handle, char* bytes, size_t length) {
            const qint64 count = static_cast<FilesStreamSource*>(handle)->read(bytes, qint64(length));
            return count > 0 ? size_t(count) : size_t(0);
        };
        soap->fdimereadclose = [](struct soap*, void*) {};
        soap->omode = (soap->omode & ~SOAP_IO) | SOAP_IO_CHUNK | SOAP_ENC_DIME;
        inSubmitData.__ptr = reinterpret_cast<unsigned char*>(m_source.get());
        inSubmitData.type = soap_strdup(soap, "streamer");
    }

    DownloadAnswer m_answer;
    QString m_content;
    std::unique_ptr<FilesStreamSource> m_source;
};

} // namespace

DownloadTestServer::DownloadTestServer(DownloadAnswer answer, const QString& content)
    : m_answer(answer), m_content(content)
{
    m_master = soap_new();
    if (!soap_valid_socket(soap_bind(m_master, "127.0.0.1", 0, 8)))
        return;
    m_port = boundPort(m_master->master);
    m_master->accept_timeout = -kAcceptPollMicroseconds;
    m_thread = std::thread([this] { serve(); });
}

DownloadTestServer::~DownloadTestServer()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    soap_destroy(m_master);
    soap_end(m_master);
    soap_free(m_master);
}

void DownloadTestServer::serve()
{
    while (!m_stopping) {
        if (!soap_valid_socket(soap_accept(m_master)))
            continue; // time-out: look at the stop flag again
        struct soap* context = soap_copy(m_master);
        m_master->socket = SOAP_INVALID_SOCKET;
        if (!context)
            continue;
        sarvolt::applyContextSettings(context, sarvolt::ContextUse::Transfer);
        {
            ScriptedDownloadHandler handler(context, m_state, m_requests, m_answer, m_content);
            handler.serve();
        }
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }
}
