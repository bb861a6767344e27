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

// Writes the CA and the client key of files into the user's configuration folder, where the
// engine looks for "ssl_client"; the client key's passphrase is handed to the engine.
bool installTlsClientFiles(const TorvexTestServer::TlsFiles& files, const QString& keyPassword);

// Intervals short enough for tests.
void useFastTimings(int shutdownWaitMs = 10000);
