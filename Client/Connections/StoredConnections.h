#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QSettings;

namespace Client09 {

// One server connection as the settings group "Connections" keeps it: a subgroup per connection
// with the keys "server", "host", "port", "user", "enabled" and "isSSLUsed". The password is not
// among them (it lives in the credential store); an old settings file may still hold it scrambled
// under "pass", which is read and never written again.
struct StoredConnection
{
    QString server;
    QString host;
    int port = 0;
    QString user;
    bool enabled = false;
    bool secure = false;
    // The old "pass" value, unscrambled; only reading sets it.
    QString oldPassword;
    bool hasOldPassword = false;

    // Its credential-store key.
    QString credentialKey() const;
};

// The subgroups of "Connections" in the order the settings give them; a key that is missing reads
// as empty, 0 or false.
QList<StoredConnection> readStoredConnections(QSettings& settings);

// Replaces the whole group: each connection goes under the decimal text of its position, so the
// numbering starts from 0 and a position without a connection leaves a gap.
void writeStoredConnections(QSettings& settings, const QList<QPair<int, StoredConnection>>& connections);

// The old scrambled form of "pass": the UTF-8 bytes, each XOR-ed with one key byte. The same
// operation undoes itself.
QByteArray scramblePassword(const QByteArray& bytes);

} // namespace Client09
