#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace ClientLib09 {

// The host names the engine looks up, kept for reuse: a name is looked up once and its addresses, in
// the order the look-up gave them (IPv6 and IPv4), serve every later use until a connect to them all
// fails (forget); the address that answered a connect is tried first from then on (answeredAt).
// Address literals and "localhost" are answered at once, without a look-up. Thread-safe.
//
// The window's thread never waits for a look-up: addresses() answers from the cache and, for a
// name it does not know, starts one look-up in the background and answers "unknown" until
// resolved() tells its result. The engine's worker threads (a connection's calls, the lock queries)
// call lookUp, which waits for the look-up.
class HostAddressCache : public QObject
{
    Q_OBJECT

public:
    // Looks a name up, waiting for the answer; empty when the name does not resolve.
    using Lookup = std::function<QList<QHostAddress>(const QString& host)>;

    static HostAddressCache& instance();

    // The window's thread: the addresses known for the host; empty while unknown, or when the name
    // did not resolve.
    QList<QHostAddress> addresses(const QString& host);
    // Worker threads only: the addresses kept for the host, else those a look-up finds now (kept
    // when there are some; a name that did not resolve is looked up again at its next use).
    QList<QHostAddress> lookUp(const QString& host);
    // A connect to the host's addresses failed: its next use looks the name up again.
    void forget(const QString& host);
    // A connect to the host was answered at the address: it is tried first from now on.
    void answeredAt(const QString& host, const QHostAddress& address);

    // The look-up from now on, for tests that make a name of their own slow or resolve it; null
    // puts the system's back.
    static void setLookup(Lookup lookup);

signals:
    // A background look-up that addresses() started has ended. Emitted on the window's thread.
    void resolved(const QString& host);

private:
    HostAddressCache() = default;

    void lookedUp(const QString& key, const QList<QHostAddress>& found);

    mutable QMutex m_mutex;
    QHash<QString, QList<QHostAddress>> m_cache;
    QSet<QString> m_pending;
};

} // namespace ClientLib09
