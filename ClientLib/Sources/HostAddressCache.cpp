#include "ClientLib/Sources/HostAddressCache.h"

#include <QHostInfo>
#include <QMutexLocker>
#include <QThreadPool>

namespace ClientLib09 {

namespace {

QString cacheKey(const QString& host)
{
    return host.trimmed().toLower();
}

// The answer that needs no look-up: an address literal or "localhost"; false for any other name.
bool answerWithoutLookup(const QString& host, QList<QHostAddress>& addresses)
{
    const QHostAddress literal(host.trimmed());
    if (!literal.isNull()) {
        addresses = {literal};
        return true;
    }
    const QString key = cacheKey(host);
    if (key.isEmpty()) {
        addresses.clear();
        return true;
    }
    if (key == QLatin1String("localhost")) {
        addresses = {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
        return true;
    }
    return false;
}

QMutex s_lookupMutex;
HostAddressCache::Lookup s_lookup;

HostAddressCache::Lookup currentLookup()
{
    QMutexLocker lock(&s_lookupMutex);
    return s_lookup;
}

QList<QHostAddress> systemLookup(const QString& host)
{
    const QHostInfo info = QHostInfo::fromName(host);
    return info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
}

} // namespace

HostAddressCache& HostAddressCache::instance()
{
    static HostAddressCache cache;
    return cache;
}

void HostAddressCache::setLookup(Lookup lookup)
{
    QMutexLocker lock(&s_lookupMutex);
    s_lookup = std::move(lookup);
}

QList<QHostAddress> HostAddressCache::addresses(const QString& host)
{
    QList<QHostAddress> addresses;
    if (answerWithoutLookup(host, addresses))
        return addresses;
    const QString key = cacheKey(host);
    QMutexLocker lock(&m_mutex);
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached;
    if (m_pending.contains(key))
        return {};
    m_pending.insert(key);
    lock.unlock();
    if (const Lookup lookup = currentLookup()) {
        QThreadPool::globalInstance()->start([this, key, lookup] {
            const QList<QHostAddress> found = lookup(key);
            QMetaObject::invokeMethod(this, [this, key, found] { lookedUp(key, found); }, Qt::QueuedConnection);
        });
    } else {
        QHostInfo::lookupHost(key, this, [this, key](const QHostInfo& info) {
            lookedUp(key, info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
        });
    }
    return {};
}

QList<QHostAddress> HostAddressCache::lookUp(const QString& host)
{
    QList<QHostAddress> addresses;
    if (answerWithoutLookup(host, addresses))
        return addresses;
    const QString key = cacheKey(host);
    {
        QMutexLocker lock(&m_mutex);
        const QList<QHostAddress> cached = m_cache.value(key);
        if (!cached.isEmpty())
            return cached;
    }
    const Lookup lookup = currentLookup();
    addresses = lookup ? lookup(key) : systemLookup(key);
    QMutexLocker lock(&m_mutex);
    if (addresses.isEmpty())
        m_cache.remove(key);
    else
        m_cache.insert(key, addresses);
    return addresses;
}

void HostAddressCache::forget(const QString& host)
{
    QMutexLocker lock(&m_mutex);
    m_cache.remove(cacheKey(host));
}

void HostAddressCache::answeredAt(const QString& host, const QHostAddress& address)
{
    QMutexLocker lock(&m_mutex);
    const auto cached = m_cache.find(cacheKey(host));
    if (cached == m_cache.end() || cached->indexOf(address) <= 0)
        return;
    cached->removeAll(address);
    cached->prepend(address);
}

void HostAddressCache::lookedUp(const QString& key, const QList<QHostAddress>& found)
{
    {
        QMutexLocker lock(&m_mutex);
        m_pending.remove(key);
        m_cache.insert(key, found);
    }
    emit resolved(key);
}

} // namespace ClientLib09
