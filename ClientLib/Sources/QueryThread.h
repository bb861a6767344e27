#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <future>

class ServerConnection;

namespace ClientLib09 {

// The threads of one server's queries from the interface (log data, job locks): the tasks start in the
// order posted, each once the one before ended, or beside it once it waited a probe interval (up to
// kWorkers at a time), each calling through the connection (a proxy of its own, with the failure
// rule), so a server that keeps an answer delays only that query, never the server's others nor the
// window. The registry makes and starts it with the server's request
// thread. Quitting drops the tasks not begun and lets the running ones end; the end of the run
// (ended()) is when they last touched the connection, and the connection thread waits for it before
// the connection goes. A finished thread deletes itself.
class QueryThread : public QThread
{
    Q_OBJECT

public:
    using Task = std::function<void(ServerConnection&)>;
    // Queries that may wait on the server at once; one more waits for one of them to end.
    static constexpr int kWorkers = 4;

    explicit QueryThread(ServerConnection* connection);
    ~QueryThread() override;

    // Starts the thread and waits until it takes tasks.
    void startAndWait();
    // Queues the task; false when the thread takes no tasks (not started, or its run has ended).
    // Any thread.
    bool post(Task task);
    // Ready once the run has ended and the thread no longer touches the connection.
    std::shared_future<void> ended() const { return m_ended; }

protected:
    void run() override;

private:
    ServerConnection* const m_connection;
    QMutex m_mutex;
    QWaitCondition m_ready;
    class Dispatch;
    Dispatch* m_dispatch = nullptr;
    std::promise<void> m_endOfRun;
    std::shared_future<void> m_ended {m_endOfRun.get_future().share()};
};

// The way back from worker threads to an object on the main thread that may go while answers are on
// their way: those are then dropped. Shared by the object and the tasks it posted.
class AnswerRoute
{
public:
    explicit AnswerRoute(QObject* receiver) : m_receiver(receiver) { }

    // Runs the call on the receiver's thread, unless the receiver has gone. Any thread.
    void post(std::function<void()> call);
    // Nothing is posted from now on; the receiver calls it first thing in its destructor.
    void close();

private:
    QMutex m_mutex;
    QObject* m_receiver;
};

} // namespace ClientLib09
