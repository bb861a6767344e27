/*
 * Gives each test its own root object, over a fake engine or the real one, and reads the first
 * connection back from its list. Either start method first stops what ran before, then settles the
 * engine and builds the root object. The fixture owns that object, while the fake engine's pointer
 * is only borrowed.
 */
#include "ClientCoreFixture.h"

#include "Client/Connections/ConnectionDialog.h"
#include "Client/Connections/ConnectionItem.h"
#include "Client/Connections/ConnectionView.h"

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
    // The fake went with the root object, so the pointer must not outlive it.
    m_engine = nullptr;
}

void clearSettings()
{
    QSettings().clear();
}

namespace {

constexpr int kListWaitMs = 30000;

} // namespace

ConnectionInfo listedConnection(Client09::ClientCore& core)
{
    Client09::ConnectionView* list = core.connectionDialog()->connectionView();
    // The wait comes first: before the restore, a count of 0 would not mean an empty list.
    if (!QTest::qWaitFor([list] { return list->isRestored(); }, kListWaitMs) || list->topLevelItemCount() == 0)
        return ConnectionInfo();
    return list->connectionItem(0)->info();
}

} // namespace ClientCoreTest
