#pragma once

#include "ClientLib/Sources/PendingSecretStore.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <functional>

namespace Client09 {

class CredentialStore;

// The engine's store of the secret values typed for pending submissions, kept in the credential
// store the connections use, under their own entries ("Pending submission <key>"). The keychain
// answers asynchronously: readAhead() reads the entries the stored actions name before they are
// loaded, and the engine's reads answer from what was read or written since. Writes and deletes go
// to the keychain from the main thread; the engine may call from any thread. While it lives it is
// the engine's store.
class PendingSecretKeychain : public QObject, public ClientLib09::PendingSecretStore
{
    Q_OBJECT

public:
    explicit PendingSecretKeychain(const QString& service, QObject* parent = nullptr);
    ~PendingSecretKeychain() override;

    // The keys the stored pending actions name in the settings.
    static QStringList storedKeys();
    static QString entryName(const QString& key);

    // Reads the entries of the keys, then calls done (from the event loop).
    void readAhead(const QStringList& keys, std::function<void()> done);
    // Waits for the keychain's answers to what was written so far (see CredentialStore::waitForJobs).
    bool waitForJobs(int timeoutMs);
    // Its unavailable() tells that the keychain failed (then the values stay in memory).
    CredentialStore* credentialStore() const { return m_store; }

    QString read(const QString& key) const override;
    void write(const QString& key, const QString& text) override;
    void remove(const QString& key) override;

private:
    CredentialStore* m_store;
    mutable QMutex m_mutex;
    QHash<QString, QString> m_known;
};

} // namespace Client09
