/*
 * Prepares settings, stored passwords and a test server for the connection tests, and reads back
 * what the settings and the credential store hold. Bench sets the names by which later QSettings
 * objects find their store, so it has to exist before the storage helpers run. The helpers that
 * use the credential store wait for it with a time limit, as does the one that waits for a list's
 * restore.
 */
#include "ConnectionsBench.h"

#include "Client/Connections/CredentialStore.h"
#include "Client/Connections/StoredConnections.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace ConnectionsTest {

Bench::Bench()
    : m_appProxy(new GuiTest::FakeAppProxy)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("TorvexClient"));
}

Bench::~Bench()
{
    delete m_appProxy;
}

ServerBench::ServerBench(const QString& user, const QString& password)
    : m_server(TorvexTestServer::FixtureBuilder()
                   .serverName(QStringLiteral("Torvex Test Server"))
                   .user(user, password, TorvexTestServer::Role::JobManager)
                   .build())
    , m_started(m_server.start(&m_error))
{
}

ServerBench::~ServerBench()
{
    // This runs before the members are destroyed, so the engine is gone while the server still
    // exists.
    ClientLib09::ServerProxy::destroyInstance();
}

void writeStored(QSettings& settings, const Stored& stored)
{
    settings.beginGroup(QStringLiteral("Connections/") + stored.group);
    // An invalid value leaves its key out, so a test can store an incomplete connection: port 0
    // writes no port and a null host no host, while an empty but non-null host is written.
    auto write = [&settings](const char* key, const QVariant& value) {
        if (value.isValid())
            settings.setValue(QLatin1String(key), value);
    };
    write("server", stored.server.isNull() ? QVariant() : stored.server);
    write("host", stored.host.isNull() ? QVariant() : stored.host);
    write("port", stored.port == 0 ? QVariant() : stored.port);
    write("user", stored.user.isNull() ? QVariant() : stored.user);
    write("enabled", stored.enabled);
    write("isSSLUsed", stored.secure);
    write("pass", stored.oldPass.isNull() ? QVariant() : stored.oldPass);
    settings.endGroup();
}

QStringList storedGroups()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Connections"));
    return settings.childGroups();
}

bool storeServerConnection(int port, const QString& user, const QString& password, const QString& host)
{
    Client09::StoredConnection connection;
    connection.server = QStringLiteral("Torvex Test Server");
    connection.host = host;
    connection.port = port;
    connection.user = user;
    connection.enabled = true;
    QSettings settings;
    Client09::writeStoredConnections(settings, {{0, connection}});
    Client09::CredentialStore store(Client09::CredentialStore::applicationService());
    // The password is not among the fields written to the settings above; it is filed under the
    // key of the same connection, which ties the two entries together.
    store.write({{connection.credentialKey(), password}});
    return store.waitForJobs(30000);
}

bool waitForRestore(const Client09::ConnectionView& list)
{
    return QTest::qWaitFor([&list] { return list.isRestored(); }, 10000);
}

QString credentialStoreEntry(const QString& name)
{
    Client09::CredentialStore store(Client09::CredentialStore::applicationService());
    QString text;
    bool answered = false;
    store.read({name}, [&](const Client09::CredentialStore::Passwords& entries) {
        text = entries.value(name);
        answered = true;
    });
    // Keeps events running until the callback has set answered. The marker text tells a store that
    // stayed silent from one that answered with an empty entry.
    if (!QTest::qWaitFor([&] { return answered; }, 30000))
        return QStringLiteral("<the store did not answer>");
    return text;
}

QByteArray settingsFileBytes()
{
    QSettings settings;
    // Pending changes are written out first, so that the bytes read below include them. A file
    // that cannot be opened gives an empty array, just as an empty file does.
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ConnectionsTest
