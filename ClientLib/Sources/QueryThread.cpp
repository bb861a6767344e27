#include "ClientLib/Sources/QueryThread.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>

#include <deque>

namespace ClientLib09 {

namespace {

constexpr int kReadyWaitStepMs = 500;

} // namespace

QueryThread::QueryThread(ServerConnection* connection) : m_connection(connection)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

QueryThread::~QueryThread() = default;

void QueryThread::startAndWait()
{
    start(QThread::InheritPriority);
    QMutexLocker lock(&m_mutex);
    while (!m_dispatch && !isFinished())
        m_ready.wait(&m_mutex, kReadyWaitStepMs);
}

// Lives in the thread's loop: starts the queries in order, the next one when the one before ended,
// or beside those before once the latest of them waited an overtaking interval.
class QueryThread::Dispatch : public QObject
{
public:
    Dispatch(ServerConnection* connection, int overtakeMs) : m_connection(connection), m_overtakeMs(overtakeMs)
    {
        m_workers.setMaxThreadCount(kWorkers);
        m_overtake.setSingleShot(true);
        connect(&m_overtake, &QTimer::timeout, this, [this] { pump(); });
    }
    // Tasks not begun are dropped; the running ones end first.
    ~Dispatch() override
    {
        m_waiting.clear();
        m_workers.waitForDone();
    }

    void add(Task task)
    {
        m_waiting.push_back(std::move(task));
        pump();
    }

private:
    void pump()
    {
        while (!m_waiting.empty() && m_running < kWorkers
            && (m_running == 0 || m_sinceLastStart.elapsed() >= m_overtakeMs)) {
            Task task = std::move(m_waiting.front());
            m_waiting.pop_front();
            ++m_running;
            m_sinceLastStart.start();
            m_workers.start([this, task = std::move(task)] {
                task(*m_connection);
                QMetaObject::invokeMethod(this, [this] {
                    --m_running;
                    pump();
                }, Qt::QueuedConnection);
            });
        }
        // Once the latest waited long enough, the next goes beside it; an end pumps again anyway.
        const qint64 overtakeIn = m_overtakeMs - m_sinceLastStart.elapsed();
        if (!m_waiting.empty() && m_running > 0 && m_running < kWorkers && overtakeIn > 0 && !m_overtake.isActive())
            m_overtake.start(int(overtakeIn));
    }

    ServerConnection* const m_connection;
    const int m_overtakeMs;
    QThreadPool m_workers;
    std::deque<Task> m_waiting;
    int m_running = 0;
    QElapsedTimer m_sinceLastStart;
    QTimer m_overtake;
};

bool QueryThread::post(Task task)
{
    QMutexLocker lock(&m_mutex);
    if (!m_dispatch)
        return false;
    Dispatch* dispatch = m_dispatch;
    QMetaObject::invokeMethod(dispatch, [dispatch, task = std::move(task)] { dispatch->add(task); }, Qt::QueuedConnection);
    return true;
}

void QueryThread::run()
{
    {
        // Made here, so the tasks posted to it start from this thread.
        Dispatch dispatch(m_connection, ConnectionTimings::current().probeIntervalMs);
        {
            QMutexLocker lock(&m_mutex);
            m_dispatch = &dispatch;
            m_ready.wakeAll();
        }
        exec();
        {
            QMutexLocker lock(&m_mutex);
            m_dispatch = nullptr;
        }
        // The tasks not begun go with the dispatch; the running ones end first, and what they post
        // back goes with it.
        QCoreApplication::removePostedEvents(&dispatch);
    }
    m_endOfRun.set_value();
}

void AnswerRoute::post(std::function<void()> call)
{
    QMutexLocker lock(&m_mutex);
    // A call still queued when the receiver goes is dropped with it.
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
}

void AnswerRoute::close()
{
    QMutexLocker lock(&m_mutex);
    m_receiver = nullptr;
}

} // namespace ClientLib09
