#pragma once

// What the tests of the connection list and the connections dialog share: the client's identity
// and settings names, a host application, the stored form of connections, and waiting for the list.
#include "AboutLayer/TestSupport/BrandingTestSupport.h"
#include "Client/Connections/ConnectionView.h"
#include "tests/GuiTestSupport/FakeAppProxy.h"
#include "tests/TorvexTestServer/TestServer.h"

#include <QSettings>
#include <QString>

namespace ConnectionsTest {

// The settings names and branding the client runs with, and a host application (the first one
// built in the process stays the registered one). Build once the application object exists.
class Bench
{
public:
    Bench();
    ~Bench();

    GuiTest::FakeAppProxy& appProxy() { return *m_appProxy; }

private:
    BrandingTest::ClientIdentity m_identity;
    GuiTest::FakeAppProxy* m_appProxy;
};

// The bench with the real engine and the project's test server on 127.0.0.1, which knows one user
// (a job manager). The engine goes before the server.
class ServerBench : public Bench
{
public:
    ServerBench(const QString& user, const QString& password);
    ~ServerBench();

    // The server runs; else error() says why.
    bool started() const { return m_started; }
    QString error() const { return m_error; }
    TorvexTestServer::TestServer& server() { return m_server; }

private:
    TorvexTestServer::TestServer m_server;
    QString m_error;
    bool m_started;
};

// One subgroup of "Connections" as an earlier run wrote it; a default-constructed field is left
// out of the settings.
struct Stored
{
    QString group;
    QString server;
    QString host;
    int port = 0;
    QString user;
    QVariant enabled;
    QVariant secure;
    QByteArray oldPass; // the scrambled "pass" value of old settings files
};
void writeStored(QSettings& settings, const Stored& stored);

// The subgroup names of "Connections".
QStringList storedGroups();

// The connection list an earlier run left: one enabled connection, "Torvex Test Server" at the host
// (127.0.0.1 unless given) on the port, its password in the credential store. False when the store
// did not take it.
bool storeServerConnection(int port, const QString& user, const QString& password,
    const QString& host = QStringLiteral("127.0.0.1"));

// Waits until the list has registered the stored connections.
bool waitForRestore(const Client09::ConnectionView& list);

// The settings file of the client, as bytes.
QByteArray settingsFileBytes();

// What the application's credential store holds under the entry ("" for none); a text saying so
// when the store does not answer in time.
QString credentialStoreEntry(const QString& name);

} // namespace ConnectionsTest
