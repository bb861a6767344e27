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
    QMetaObject::invokeMethod(
        m_receiver, [connection, task = std::move(task)] { task(*connection); }, Qt::QueuedConnection);
    return true;
}

void QueryThread::run()
{
    {
        // Made here, so the tasks posted to it run on this thread.
        QObject receiver;
        {
            QMutexLocker lock(&m_mutex);
            m_receiver = &receiver;
            m_ready.wakeAll();
        }
        exec();
        QMutexLocker lock(&m_mutex);
        m_receiver = nullptr;
        // The tasks not begun go with the receiver.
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
