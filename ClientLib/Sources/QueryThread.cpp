#include "ClientLib/Sources/QueryThread.h"

#include "ClientLib/Sources/ServerConnection.h"

#include <QCoreApplication>
#include <QMutexLocker>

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
    while (!m_receiver && !isFinished())
        m_ready.wait(&m_mutex, kReadyWaitStepMs);
}

bool QueryThread::post(Task task)
{
    QMutexLocker lock(&m_mutex);
    if (!m_receiver)
        return false;
    ServerConnection* connection = m_connection;
    QThreadPool* workers = m_workers;
    // Handed to a worker from this thread's loop, so that quitting drops what was not begun.
    QMetaObject::invokeMethod(
        m_receiver,
        [connection, workers, task = std::move(task)] {
            workers->start([connection, task] { task(*connection); });
        },
        Qt::QueuedConnection);
    return true;
}

void QueryThread::run()
{
    {
        // Made here, so the tasks posted to it reach the workers from this thread.
        QObject receiver;
        QThreadPool workers;
        workers.setMaxThreadCount(kWorkers);
        {
            QMutexLocker lock(&m_mutex);
            m_receiver = &receiver;
            m_workers = &workers;
            m_ready.wakeAll();
        }
        exec();
        {
            QMutexLocker lock(&m_mutex);
            m_receiver = nullptr;
            m_workers = nullptr;
        }
        // The tasks not begun go with the receiver and the pool; the running ones end first.
        QCoreApplication::removePostedEvents(&receiver);
        workers.clear();
        workers.waitForDone();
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
