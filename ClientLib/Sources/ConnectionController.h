#pragma once

#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>
#include <QMutex>
#include <QObject>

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
    virtual void checkConnection();
    // Closes a connected connection on its thread and stops the thread, waiting a bounded time.
    virtual void finalizeConnection();
    virtual void refresh();
    // Posts the push to the connection thread; false (nothing posted) unless enabled and connected.
    virtual bool pushJobs(const QList<ClientLib09::PushJobRecord>& jobs);
    // Stops a thread that is busy with a synchronous event; always true.
    virtual bool abortConnection();

signals:
    void refreshJobsLayout(ulong id);

protected slots:
    void connectedChangedHandler(bool connected);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool mayConnect() const;
    bool isEnabledAndConnected() const;
    // Posts and, when synchronous, waits until the event is done or the shut-down bound passed.
    bool postToThread(QEvent* event, bool synchronous);
    // Quits the thread's loop and waits a bounded time; a thread stuck in a call has its call cut
    // and gets a second bound; one that still does not end is left to delete itself when it does.
    void stopThread();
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
