#pragma once

#include "ClientLib/Sources/IEventReceiver.h"

#include "tests/TorvexTestServer/TestServer.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Collects the engine's result events that the tests look at.
class ResultCollector : public QObject
{
public:
    bool event(QEvent* event) override;

    QList<QStringList> unprocessedJobs;
};

// The process-wide event receiver of a test: every result type goes to one collector.
class TestEventReceiver : public ClientLib09::IEventReceiver
{
public:
    QObject* getReceiver(int type) override;

    ResultCollector collector;
};

// A test server with the user "operator"/"secret" (and "manager"/"secret" as JobManager).
void addTestUsers(TorvexTestServer::TestServer& server);

// Writes the CA (and, when asked, the client key and certificate) of files into the user's
// configuration folder, where the engine looks for "ssl_client". The test server cannot verify
// client certificates, so connecting tests install none.
enum class ClientKey { None, Installed };
bool installTlsClientFiles(const TorvexTestServer::TlsFiles& files, ClientKey clientKey = ClientKey::None);

// Intervals short enough for tests.
void useFastTimings(int shutdownWaitMs = 10000);
