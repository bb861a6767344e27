#pragma once

#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <future>
#include <memory>

#include "ClientLib/Sources/PushJobRecord.h"

#include <QList>

class QEvent;
class ServerConnection;

namespace ClientLib09 {

class EventReceiver;

// The thread that runs one connection's slow work: an event loop with an EventReceiver in it.
// It owns the connection and deletes it with itself. Nothing on the main thread waits for it while
// the process runs: a removed connection retires its thread, which closes the connection in the
// background and then deletes itself; only the end of the process waits, briefly, and then cuts
// the calls of what still runs (endRetired).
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
    // Posts a connection check (a setup or a status check) unless one is still waiting to start, so
    // that a server whose calls take long is not sent a growing queue of checks; false (the event
    // deleted) when none was posted. Main thread.
    bool postCheck(QEvent* event);
    // The receiver starts a check: the next one may be posted.
    void checkStarted();
    // Drops every event still queued for the receiver.
    void removePostedEvents();
    // Pushes the jobs beside the thread's own work, so that a push the server holds holds up no
    // check. Only this thread.
    void startPush(const QList<PushJobRecord>& jobs);

    // Retires the thread, returning at once: queued work is dropped, the connection is closed when
    // close is true, and the loop ends; then the thread waits for requestsEnded (the ends of the
    // request and query threads' runs, which call through the connection), finishes, and deletes
    // itself with the connection on the main thread. Main thread.
    void retire(bool close, std::shared_future<void> requestsEnded);
    // Ends the thread now: queued work is dropped, its call is cut and it is waited for at most
    // waitMs; true when it ended (the caller deletes it), false when it is left to delete itself
    // when it does. Main thread.
    bool stopNow(int waitMs);

    // The end of the process: retired threads get graceMs in all to close their connections; then
    // the calls of those still running are cut, each is waited for at most waitMs and the ended ones
    // are deleted. Main thread.
    static void endRetired(int graceMs, int waitMs);

protected:
    void run() override;

private:
    void deleteWhenFinished();

    std::unique_ptr<ServerConnection> m_connection;

    mutable QMutex m_receiverMutex;
    QWaitCondition m_receiverReady;
    EventReceiver* m_receiver = nullptr;
    std::shared_future<void> m_requestsEnded;

    std::atomic<bool> m_checkWaiting {false};
    // The pushes under way; the connection goes only once they ended.
    QThreadPool m_pushes;
};

} // namespace ClientLib09
