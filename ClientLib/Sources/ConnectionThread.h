#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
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

// The thread that runs one connection's slow work: an event loop with an EventReceiver in it, which
// connects and closes, and starts the status checks and pushes beside itself (on the connection's
// threads for such work), so that one of them the server holds holds up none of the others.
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
    // The next status check is the user's ask: it starts at once, beside those under way. Any thread.
    void askNextCheck() { m_checkAsked = true; }
    // Starts a status check beside the thread's work: when none runs, when the user asked, or beside
    // the newest under way once that one waited a probe interval (a check is a read: asking again
    // holds nothing up), up to kChecksAtOnce at a time. Only this thread.
    void startCheck();
    static constexpr int kChecksAtOnce = 4;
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
    std::atomic<bool> m_checkAsked {false};
    const int m_overtakeMs;
    QMutex m_checksMutex;
    int m_checksRunning = 0;
    QElapsedTimer m_newestCheck;
};

} // namespace ClientLib09
