/*
 * Answers the engine's synchronous reads of secret values from an in-memory table, while a
 * CredentialStore does the slow keychain work behind it. storedKeys() collects the keys from the
 * settings, readAhead() fills the table with their entries, and from then on write() updates the
 * table first and the keychain afterwards. The mutex guards only the table, which several threads
 * may use; the CredentialStore is reached from this object's own thread.
 */
#include "Client/Connections/PendingSecretKeychain.h"

#include "Client/Connections/CredentialStore.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QSettings>

namespace Client09 {

namespace {

const QLatin1String kPersistActions("PersistActions");
const QLatin1String kSecretValuesKey("SecretValuesKey");

} // namespace

PendingSecretKeychain::PendingSecretKeychain(const QString& service, QObject* parent)
    : QObject(parent), m_store(new CredentialStore(service, this))
{
    setCurrent(this);
}

PendingSecretKeychain::~PendingSecretKeychain()
{
    // Another store may have been made current since, and it must stay registered.
    if (current() == this)
        setCurrent(nullptr);
}

QStringList PendingSecretKeychain::storedKeys()
{
    QSettings settings;
    settings.beginGroup(kPersistActions);
    QStringList keys;
    const QStringList all = settings.allKeys();
    for (const QString& name : all) {
        // Only the last part of the path counts, so "0/SecretValuesKey" matches at whatever depth
        // the action's group lies.
        if (name.section(QLatin1Char('/'), -1) == kSecretValuesKey)
            keys << settings.value(name).toString();
    }
    keys.removeAll(QString());
    keys.removeDuplicates();
    return keys;
}

QString PendingSecretKeychain::entryName(const QString& key)
{
    return QStringLiteral("Pending submission ") + key;
}

void PendingSecretKeychain::readAhead(const QStringList& keys, std::function<void()> done)
{
    QStringList names;
    for (const QString& key : keys)
        names << entryName(key);
    m_store->read(names, [this, keys, done](const CredentialStore::Passwords& entries) {
        {
            // The lock ends before done is called: the mutex is not recursive, so a done that
            // calls read() would otherwise block forever.
            QMutexLocker lock(&m_mutex);
            for (const QString& key : keys) {
                const QString text = entries.value(entryName(key));
                // A key without an entry adds nothing, and read() returns an empty text for it.
                if (!text.isEmpty())
                    m_known.insert(key, text);
            }
        }
        if (done)
            done();
    });
}

bool PendingSecretKeychain::waitForJobs(int timeoutMs)
{
    return m_store->waitForJobs(timeoutMs);
}

QString PendingSecretKeychain::read(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_known.value(key);
}

void PendingSecretKeychain::write(const QString& key, const QString& text)
{
    {
        QMutexLocker lock(&m_mutex);
        // A delete always goes: the entry may be in the keychain without having been read.
        if (!text.isEmpty() && m_known.value(key) == text)
            return;
        if (text.isEmpty())
            m_known.remove(key);
        else
            m_known.insert(key, text);
    }
    // The keychain is driven from the main thread; an empty text deletes the entry.
    QMetaObject::invokeMethod(this, [this, key, text] { m_store->write({{entryName(key), text}}); });
}

void PendingSecretKeychain::remove(const QString& key)
{
    write(key, QString());
}

} // namespace Client09
