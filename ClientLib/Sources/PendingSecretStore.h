#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

namespace ClientLib09 {

// Where the secret values typed for pending submissions are kept across restarts, away from the
// settings file: one entry per stored submission, named by a key the engine makes. The client sets
// one at start-up, before the pending actions are loaded; without one those values live in memory
// only. Reads answer at once, so a store backed by an asynchronous keychain reads its entries ahead.
// Any thread.
class PendingSecretStore
{
public:
    virtual ~PendingSecretStore() = default;

    // The entry's text; empty when there is none.
    virtual QString read(const QString& key) const = 0;
    // An empty text deletes the entry.
    virtual void write(const QString& key, const QString& text) = 0;
    virtual void remove(const QString& key) = 0;

    // The store in use (null: none). The caller keeps it alive while the engine runs.
    static PendingSecretStore* current();
    static void setCurrent(PendingSecretStore* store);
};

// A store that lives as long as the object: for tests, and for runs whose restarts share it.
class MemoryPendingSecretStore : public PendingSecretStore
{
public:
    QString read(const QString& key) const override;
    void write(const QString& key, const QString& text) override;
    void remove(const QString& key) override;
    int size() const;

private:
    mutable QMutex m_mutex;
    QHash<QString, QString> m_entries;
};

} // namespace ClientLib09
