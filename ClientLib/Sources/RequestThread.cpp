#include "ClientLib/Sources/RequestThread.h"

#include "ClientLib/Sources/RequestCollector.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QCoreApplication>

namespace ClientLib09 {

namespace {

constexpr int kWaitStepMs = 500;

} // namespace

RequestThread::RequestThread(ServerConnection* connection) : m_connection(connection)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

RequestThread::~RequestThread() = default;

void RequestThread::startAndWait()
{
    start(QThread::InheritPriority);
    QMutexLocker locker(&m_mutex);
    while (!m_collector && !isFinished())
        m_collectorMade.wait(&m_mutex, kWaitStepMs);
}

void RequestThread::postToCollector(QEvent* event)
{
    QMutexLocker locker(&m_mutex);
    if (m_collector)
        QCoreApplication::postEvent(m_collector, event);
    else
        delete event;
}

UserJobsProgressor* RequestThread::userJobsProgressor()
{
    QMutexLocker locker(&m_mutex);
    return m_progressor;
}

void RequestThread::run()
{
    // Made here, so the collector, its timers and its requests belong to this thread.
    auto* collector = new RequestCollector(m_connection);
    {
        QMutexLocker locker(&m_mutex);
        m_collector = collector;
        m_progressor = collector->userJobsProgressor();
        m_collectorMade.wakeAll();
    }
    exec();
    {
        QMutexLocker locker(&m_mutex);
        m_collector = nullptr;
        m_progressor = nullptr;
    }
    // Destroyed in its own thread, with the requests it still holds; events still queued for it
    // go with it.
    delete collector;
    // The last touch of the connection is behind.
    m_endOfRun.set_value();
}

} // namespace ClientLib09
