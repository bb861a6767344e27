#include "ClientLib/Sources/ConnectionThread.h"

#include "ClientLib/Sources/EventReceiver.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace ClientLib09 {

namespace {

constexpr int kReadyCheckMs = 500;
constexpr int kDoneWaitStepMs = 1000;

} // namespace

ConnectionThread::ConnectionThread(ServerConnection* connection, QObject* parent)
    : QThread(parent)
    , m_connection(connection)
{ }

// Deleted only once it has finished (the controller waits for it, or it deletes itself when it ends),
// so the connection never goes while its thread still uses it.
ConnectionThread::~ConnectionThread() = default;

void ConnectionThread::run()
{
    EventReceiver receiver(this);
    {
        QMutexLocker lock(&m_receiverMutex);
        m_receiver = &receiver;
        m_receiverReady.wakeAll();
    }
    exec();
    QMutexLocker lock(&m_receiverMutex);
    m_receiver = nullptr;
    QCoreApplication::removePostedEvents(&receiver);
}

bool ConnectionThread::waitUntilReady()
{
    QMutexLocker lock(&m_receiverMutex);
    // A thread that could not start, or ended already, never makes its receiver.
    while (!m_receiver && isRunning())
        m_receiverReady.wait(&m_receiverMutex, kReadyCheckMs);
    return m_receiver != nullptr;
}

bool ConnectionThread::post(QEvent* event)
{
    QMutexLocker lock(&m_receiverMutex);
    if (!m_receiver) {
        delete event;
        return false;
    }
    QCoreApplication::postEvent(m_receiver, event);
    return true;
}

void ConnectionThread::removePostedEvents()
{
    QMutexLocker lock(&m_receiverMutex);
    if (m_receiver)
        QCoreApplication::removePostedEvents(m_receiver);
}

bool ConnectionThread::tryAcquire(const QEvent* event)
{
    QMutexLocker lock(&m_busyMutex);
    if (m_busy)
        return false;
    m_busy = true;
    m_syncEvent = event;
    return true;
}

void ConnectionThread::done(const QEvent* event)
{
    QMutexLocker lock(&m_busyMutex);
    // Only the synchronously posted event releases its poster; events queued before it do not.
    if (!m_busy || event != m_syncEvent)
        return;
    m_busy = false;
    m_syncEvent = nullptr;
    m_doneCondition.wakeAll();
}

bool ConnectionThread::waitDone(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_busyMutex);
    while (m_busy) {
        if (deadline.hasExpired())
            return false;
        m_doneCondition.wait(
            &m_busyMutex, QDeadlineTimer(qMin<qint64>(kDoneWaitStepMs, deadline.remainingTime())));
    }
    return true;
}

bool ConnectionThread::isBusy() const
{
    QMutexLocker lock(&m_busyMutex);
    return m_busy;
}

void ConnectionThread::release()
{
    QMutexLocker lock(&m_busyMutex);
    m_busy = false;
    m_syncEvent = nullptr;
    m_doneCondition.wakeAll();
}

} // namespace ClientLib09
