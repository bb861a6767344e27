/*
 * Converts the list of server connections to and from its QSettings group. Reading also recovers a
 * password left in the old scrambled form, so that the caller can still use it; writing rebuilds
 * the group without any password. credentialKey() links a connection to its entry in the
 * credential store.
 */
#include "Client/Connections/StoredConnections.h"

#include "Client/Connections/CredentialStore.h"

#include <QSettings>

namespace Client09 {

namespace {

const QString kGroup = QStringLiteral("Connections");
const QString kServer = QStringLiteral("server");
const QString kHost = QStringLiteral("host");
const QString kPort = QStringLiteral("port");
const QString kUser = QStringLiteral("user");
const QString kPass = QStringLiteral("pass");
const QString kEnabled = QStringLiteral("enabled");
const QString kSecure = QStringLiteral("isSSLUsed");

constexpr char kScrambleKey = char(0x5A);

} // namespace

QString StoredConnection::credentialKey() const
{
    // The key is built from user, host and port, so changing any of them makes the connection
    // point to a different entry.
    return CredentialStore::keyFor(user, host, port);
}

QByteArray scramblePassword(const QByteArray& bytes)
{
    QByteArray scrambled = bytes;
    // For example, 0x41 becomes 0x1B, and a second pass turns 0x1B back into 0x41.
    for (char& byte : scrambled)
        byte = char(byte ^ kScrambleKey);
    return scrambled;
}

QList<StoredConnection> readStoredConnections(QSettings& settings)
{
    QList<StoredConnection> connections;
    settings.beginGroup(kGroup);
    const QStringList groups = settings.childGroups();
    for (const QString& group : groups) {
        settings.beginGroup(group);
        StoredConnection connection;
        connection.server = settings.value(kServer).toString();
        connection.host = settings.value(kHost).toString();
        connection.port = settings.value(kPort).toInt();
        connection.user = settings.value(kUser).toString();
        connection.enabled = settings.value(kEnabled, false).toBool();
        connection.secure = settings.value(kSecure, false).toBool();
        // Kept apart from the text, so that an old password that is empty can be told from none at
        // all.
        connection.hasOldPassword = settings.contains(kPass);
        if (connection.hasOldPassword)
            connection.oldPassword = QString::fromUtf8(scramblePassword(settings.value(kPass).toByteArray()));
        settings.endGroup();
        connections.append(connection);
    }
    // Each beginGroup needs its endGroup, or the caller's settings object would stay inside the
    // group and resolve later keys there.
    settings.endGroup();
    return connections;
}

void writeStoredConnections(QSettings& settings, const QList<QPair<int, StoredConnection>>& connections)
{
    // Clears subgroups whose position is no longer used, and old "pass" values with them, so
    // oldPassword must have been taken over before this call.
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    for (const auto& [position, connection] : connections) {
        // Positions 0 and 2 give the subgroups "0" and "2". If a position occurs twice, the later
        // connection overwrites the earlier one.
        settings.beginGroup(QString::number(position));
        settings.setValue(kServer, connection.server);
        settings.setValue(kHost, connection.host);
        settings.setValue(kPort, connection.port);
        settings.setValue(kUser, connection.user);
        settings.setValue(kEnabled, connection.enabled);
        settings.setValue(kSecure, connection.secure);
        settings.endGroup();
    }
    settings.endGroup();
}

} // namespace Client09
