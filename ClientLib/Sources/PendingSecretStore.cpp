#include "ClientLib/Sources/PendingSecretStore.h"

#include <QMutexLocker>

#include <atomic>

namespace ClientLib09 {

namespace {

std::atomic<PendingSecretStore*> s_current{nullptr};

} // namespace

PendingSecretStore* PendingSecretStore::current()
{
    return s_current.load();
}

void PendingSecretStore::setCurrent(PendingSecretStore* store)
{
    s_current = store;
}

QString MemoryPendingSecretStore::read(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.value(key);
}

void MemoryPendingSecretStore::write(const QString& key, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    if (text.isEmpty())
        m_entries.remove(key);
    else
        m_entries.insert(key, text);
}

void MemoryPendingSecretStore::remove(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove(key);
}

int MemoryPendingSecretStore::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

} // namespace ClientLib09
