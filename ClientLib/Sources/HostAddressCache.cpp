#include "ClientLib/Sources/HostAddressCache.h"

#include <QHostInfo>

namespace ClientLib09 {

namespace {

QString cacheKey(const QString& host)
{
    return host.trimmed().toLower();
}

} // namespace

HostAddressCache& HostAddressCache::instance()
{
    static HostAddressCache cache;
    return cache;
}

QList<QHostAddress> HostAddressCache::addresses(const QString& host)
{
    const QHostAddress literal(host.trimmed());
    if (!literal.isNull())
        return {literal};
    const QString key = cacheKey(host);
    if (key.isEmpty())
        return {};
    if (key == QLatin1String("localhost"))
        return {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)};
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached;
    if (!m_pending.contains(key)) {
        m_pending.insert(key);
        QHostInfo::lookupHost(key, this, [this, key](const QHostInfo& info) { lookedUp(key, info); });
    }
    return {};
}

bool HostAddressCache::isKnown(const QString& host) const
{
    const QString key = cacheKey(host);
    return !QHostAddress(host.trimmed()).isNull() || key == QLatin1String("localhost") || m_cache.contains(key);
}

void HostAddressCache::clear()
{
    m_cache.clear();
}

void HostAddressCache::lookedUp(const QString& host, const QHostInfo& info)
{
    m_pending.remove(host);
    m_cache.insert(host, info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    emit resolved(host);
}

} // namespace ClientLib09
