#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QString>

class QHostInfo;

namespace ClientLib09 {

// Host-name look-ups for the main thread that never wait for the resolver: address literals and
// "localhost" answer at once, other names from the cache; a name not yet cached starts one
// asynchronous look-up and answers "unknown" until resolved() announces its result.
class HostAddressCache : public QObject
{
    Q_OBJECT

public:
    static HostAddressCache& instance();

    // The addresses known for the host; empty while unknown or when the name does not resolve.
    QList<QHostAddress> addresses(const QString& host);
    // Whether addresses() can answer the host without a pending look-up.
    bool isKnown(const QString& host) const;
    void clear();

signals:
    void resolved(const QString& host);

private:
    void lookedUp(const QString& host, const QHostInfo& info);

    QHash<QString, QList<QHostAddress>> m_cache;
    QSet<QString> m_pending;
};

} // namespace ClientLib09
