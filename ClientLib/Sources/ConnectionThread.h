#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <memory>

class QEvent;
class ServerConnection;

namespace ClientLib09 {

class EventReceiver;

// The thread that runs one connection's slow work: an event loop with an EventReceiver in it.
// It owns the connection and deletes it with itself.
class ConnectionThread : public QThread
{
    Q_OBJECT

public:
    explicit ConnectionThread(ServerConnection* connection, QObject* parent = nullptr);
    ~ConnectionThread() override;

    ServerConnection* connection() const { return m_connection.get(); }

    // Waits until the receiver exists, looking every 500 ms; false when the thread ended first.
    bool waitUntilReady();

    // Posts an event to the receiver; false (and the event deleted) once the loop has ended. Any thread.
    bool post(QEvent* event);
    // Drops every event still queued for the receiver.
    void removePostedEvents();

    // Synchronous posting: one poster at a time holds the thread, posts its event and waits for it.
    bool tryAcquire(const QEvent* event);
    // Called by the receiver after each event; releases the poster of that event.
    void done(const QEvent* event);
    // Waits until the acquired event is done or timeoutMs passed; false on time-out.
    bool waitDone(int timeoutMs);
    bool isBusy() const;
    // Releases a poster whatever event it waits for (used when the thread is given up on).
    void release();

protected:
    void run() override;

private:
    std::unique_ptr<ServerConnection> m_connection;

    mutable QMutex m_receiverMutex;
    QWaitCondition m_receiverReady;
    EventReceiver* m_receiver = nullptr;

    mutable QMutex m_busyMutex;
    QWaitCondition m_doneCondition;
    const QEvent* m_syncEvent = nullptr;
    bool m_busy = false;
};

} // namespace ClientLib09
