#include "ClientCoreFixture.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"
#include "Client/Connections/CredentialStore.h"
#include "Client/Connections/StoredConnections.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

namespace ClientCoreTest {

Fixture::Fixture()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
}

Fixture::~Fixture()
{
    stop();
}

Client09::ClientCore* Fixture::start()
{
    stop();
    m_engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(m_engine);
    m_core = std::make_unique<Client09::ClientCore>();
    return m_core.get();
}

Client09::ClientCore* Fixture::startOverRealEngine()
{
    stop();
    // The root object asks for the engine first and so makes the real one.
    ClientLib09::ServerProxy::destroyInstance();
    m_core = std::make_unique<Client09::ClientCore>();
    return m_core.get();
}

void Fixture::stop()
{
    m_core.reset();
    m_engine = nullptr;
}

void clearSettings()
{
    QSettings().clear();
}

namespace {

constexpr int kListWaitMs = 30000;

} // namespace

bool storeConnectionList(int port)
{
    Client09::StoredConnection connection;
    connection.server = QStringLiteral("Torvex Test Server");
    connection.host = QStringLiteral("127.0.0.1");
    connection.port = port;
    connection.user = QStringLiteral("operator");
    connection.enabled = true;
    QSettings settings;
    Client09::writeStoredConnections(settings, {{0, connection}});
    Client09::CredentialStore store(Client09::CredentialStore::applicationService());
    store.write({{connection.credentialKey(), QStringLiteral("secret")}});
    return store.waitForJobs(kListWaitMs);
}

ConnectionInfo listedConnection(Client09::ClientCore& core)
{
    Client09::ConnectionView* list = core.connectionDialog()->connectionView();
    if (!QTest::qWaitFor([list] { return list->isRestored(); }, kListWaitMs) || list->topLevelItemCount() == 0)
        return ConnectionInfo();
    return list->connectionItem(0)->info();
}

} // namespace ClientCoreTest
