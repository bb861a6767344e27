#pragma once

#include "tests/TorvexTestServer/ClientRequestHandler.h"
#include "tests/TorvexTestServer/ServerState.h"

#include <QString>

#include <atomic>
#include <thread>

struct soap;

// How the download server answers DownloadFile08.
enum class DownloadAnswer {
    // The files stream of the content path as a DIME attachment of unknown length, sent in chunks,
    // so it may be larger than the 2 GiB a sized attachment can announce.
    StreamedAttachment,
    // Success with no content at all.
    NoContent,
    // Success with the content written inline as base64 text instead of an attachment.
    InlineContent
};

// The test server's service on 127.0.0.1 with scripted download answers, serving one connection
// after the other. Every other operation answers as the test server does.
class DownloadTestServer
{
public:
    DownloadTestServer(DownloadAnswer answer, const QString& content = QString());
    ~DownloadTestServer();

    DownloadTestServer(const DownloadTestServer&) = delete;
    DownloadTestServer& operator=(const DownloadTestServer&) = delete;

    // 0 when the server could not listen.
    int port() const { return m_port; }

private:
    void serve();

    DownloadAnswer m_answer;
    QString m_content;
    TorvexTestServer::ServerState m_state;
    TorvexTestServer::ClientRequestHandler m_requests{m_state};
    struct soap* m_master = nullptr;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
