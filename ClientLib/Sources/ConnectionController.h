#pragma once

#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <future>

class QEvent;
class ServerConnection;

namespace ClientLib09 {

class ConnectionThread;

// Keeps one server connection alive from the main thread: its timers turn into events for the
// connection thread, which runs the slow service calls so that the interface never waits for them.
class ConnectionController : public QObject
{
    Q_OBJECT

public:
    // The controller keeps the connection until its thread is made; the thread owns it from then
    // on and deletes it when it is stopped.
    explicit ConnectionController(ServerConnection* connection, QObject* parent = nullptr);
    ~ConnectionController() override;

    ServerConnection* connection() const { return m_connection; }

    void startCheckTimer();
    // A repeating refresh every seconds (at most the longest interval a timer takes, about 24 days);
    // 0 or less starts none. A running one is not stopped (callers stop it first).
    void startRefreshTimer(int seconds);
    void stopRefreshTimer();
    // A refresh shortly, unless one is pending.
    void refreshSoon();
    void ensureThread();

    virtual void setupConnection();
    // Connects, re-connects after a settings change, or checks status and log-in, as the
    // connection's state asks; at once, whatever the server answered before and whatever it still
    // holds (the facade's checkConnection, the user's ask): a check starts beside those under way, a
    // connect under way is started anew.
    virtual void checkConnection();
    // The check timer's tick: the same, except for a connection whose log-in the server refused and
    // whose settings have not changed since (ServerConnection::isLogInRefused); a check starts beside
    // one under way only once that one waited a probe interval, and a connect under way is left to go
    // on (a slow server's takes long).
    void periodicCheck();
    // Takes the connection out of service and returns at once: its thread closes a connected
    // connection in the background, waits for requestsEnded (the end of the request thread that
    // calls through the connection) and then deletes itself with the connection. The controller no
    // longer has a connection afterwards.
    virtual void finalizeConnection(std::shared_future<void> requestsEnded = {});
    virtual void refresh();
    // Posts the push to the connection thread; false (nothing posted) unless enabled and connected.
    virtual bool pushJobs(const QList<ClientLib09::PushJobRecord>& jobs);

signals:
    void refreshJobsLayout(ulong id);

protected slots:
    void connectedChangedHandler(bool connected);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void check(bool asked);
    // The settings are complete and the connection is not a duplicate.
    bool mayConnectSoon() const;
    bool mayConnect() const;
    bool isEnabledAndConnected() const;
    void killTimer(int& timerId);

    QMutex m_mutex;
    ServerConnection* m_connection;
    ConnectionThread* m_thread = nullptr;
    int m_checkTimerId = 0;
    int m_refreshTimerId = 0;
    int m_refreshSoonTimerId = 0;
    int m_checkIntervalMs;
    int m_refreshSoonMs;
    int m_shutdownWaitMs;
};

} // namespace ClientLib09
