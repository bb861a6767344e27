#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <future>

class QEvent;
class ServerConnection;

namespace ClientLib09 {

class RequestCollector;
class UserJobsProgressor;

// The worker thread of one server's data requests; its event loop runs the server's request
// collector, which is made and destroyed inside the thread. A stopped thread deletes itself.
// The collector calls through the connection until the thread's run ends (ended()): the connection
// must outlive that, so its connection thread waits for it before the connection goes.
class RequestThread : public QThread
{
    Q_OBJECT

public:
    explicit RequestThread(ServerConnection* connection);
    ~RequestThread() override;

    // Starts the thread and waits until its collector exists.
    void startAndWait();
    // Ready once the run has ended and the thread no longer touches the connection.
    std::shared_future<void> ended() const { return m_ended; }

    // Hands an add-request event to the collector (which takes it), or deletes it when the
    // collector does not exist (the thread has not started, or has ended).
    void postToCollector(QEvent* event);

    // The collector's user-jobs progress, or null while there is no collector.
    UserJobsProgressor* userJobsProgressor();

protected:
    void run() override;

private:
    ServerConnection* m_connection;
    QMutex m_mutex;
    QWaitCondition m_collectorMade;
    RequestCollector* m_collector = nullptr;
    UserJobsProgressor* m_progressor = nullptr;
    std::promise<void> m_endOfRun;
    std::shared_future<void> m_ended {m_endOfRun.get_future().share()};
};

} // namespace ClientLib09
