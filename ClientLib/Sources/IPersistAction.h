#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"

#include <QObject>
#include <QString>

class QSettings;

namespace ClientLib09 {

// A submission or push the user started, kept until its server is connected and stored across
// restarts under "PersistActions".
class IPersistAction : public QObject
{
    Q_OBJECT

public:
    explicit IPersistAction(ulong serverId, QObject* parent = nullptr);

    ulong serverId() const { return m_connection.id(); }
    const ConnectionInfo& connection() const { return m_connection; }

    // True when the connection is still registered and connected; subclasses then hand the work on.
    virtual bool perform();
    virtual bool isEmpty() const { return true; }
    // Positioned on "PersistActions"; each action writes below its connection key.
    virtual void save(QSettings& settings) const = 0;
    virtual void load(QSettings& settings) = 0;
    // Drops the first entry of that name; true when there was one.
    virtual bool remove(const QString& name) = 0;
    // Drops the entries that `kept` (an action of the list) holds under the same stored identity.
    virtual void dropEntriesHeldBy(const IPersistAction& kept) = 0;

    // "host:port:user" of the connection as edited.
    static QString connectionKey(const ConnectionInfo& connection);
    // A key whose host or user name holds ':' does not split back into its three parts, so
    // nothing stored under it can ever be loaded.
    static bool isLoadableKey(const QString& key) { return key.count(QLatin1Char(':')) == 2; }

    // Read back with entries stored without the secret values typed for them (StoredSecrets.h),
    // of which the user was not told yet.
    bool loadedWithoutSecrets() const { return m_loadedWithoutSecrets; }
    // The user was told: the entries say so when stored, and no later start tells again.
    virtual void markSecretsTold() { m_loadedWithoutSecrets = false; }
    // The action ends for good without being sent (its connection is removed): the secret values
    // kept for it go.
    virtual void forgetSecrets() {}

protected:
    // Called by load() for each entry read.
    void noteSecretsLeftOut(bool leftOut) { m_loadedWithoutSecrets = m_loadedWithoutSecrets || leftOut; }

private:
    ConnectionInfo m_connection;
    bool m_loadedWithoutSecrets = false;
};

} // namespace ClientLib09
