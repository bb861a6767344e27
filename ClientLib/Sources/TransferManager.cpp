#include "ClientLib/Sources/TransferManager.h"

#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferThread.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSet>
#include <QTimerEvent>

#include <memory>

namespace ClientLib09 {

namespace {

constexpr int kThreadCount = 2;

// The queue's trace is told only when asked for (QT_LOGGING_RULES="torvex.transfers.debug=true"):
// it comes with every transfer.
Q_LOGGING_CATEGORY(lcTransfers, "torvex.transfers", QtInfoMsg)

// The retired managers whose threads may still run; the end of the process waits for them. Main
// thread only.
QSet<TransferManager*>& retiredManagers()
{
    static QSet<TransferManager*> retired;
    return retired;
}

} // namespace

TransferManager::TransferManager(const ConnectionInfo& connection, QObject* parent)
    : QObject(parent), m_timings(TransferTimings::current())
{
    for (int i = 0; i < kThreadCount; ++i) {
        auto* thread = new TransferThread(connection, this);
        connect(thread, &QThread::finished, this, &TransferManager::finishTransferThread,
            Qt::QueuedConnection);
        m_threads.append(thread);
    }
}

TransferManager::~TransferManager()
{
    killTimers();
    retiredManagers().remove(this);

    QMutexLocker lock(&m_mutex);
    for (TransferThread* thread : std::as_const(m_threads)) {
        // A thread is never terminated: its transfer is cancelled and its call cut, so it ends soon.
        thread->cancel();
        if (thread->isRunning()) {
            thread->endAlone();
            continue;
        }
        // An upload that reached the server before the stop has ended for good: said so, it is
        // not sent again when its submission is taken back.
        const std::unique_ptr<TransferInfo> info(thread->takeInfo());
        if (info && info->delivered())
            emit transferEnded(info->name());
        delete thread;
    }
    m_threads.clear();
    qDeleteAll(m_waiting);
    qDeleteAll(m_finished);
    m_waiting.clear();
    m_finished.clear();
}

void TransferManager::retire()
{
    killTimers();
    {
        QMutexLocker lock(&m_mutex);
        m_retired = true;
        // Dropped with the manager, not reported.
        qDeleteAll(m_waiting);
        m_waiting.clear();
        for (TransferThread* thread : std::as_const(m_threads)) {
            thread->cancel();
            if (thread->isRunning() && thread->info())
                holdStoppedUpload(thread->info()->file());
        }
    }
    retiredManagers().insert(this);
    if (endRetiredThreads())
        delete this;
}

void TransferManager::endRetired(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    const QList<TransferManager*> managers = retiredManagers().values();
    for (TransferManager* manager : managers) {
        // Their calls were cut when they retired; a host-name look-up cannot be cut.
        for (TransferThread* thread : std::as_const(manager->m_threads))
            thread->wait(deadline);
        if (manager->endRetiredThreads())
            delete manager;
        else
            qWarning("A transfer thread did not stop at the end; it is left to end on its own");
    }
}

bool TransferManager::endRetiredThreads()
{
    QMutexLocker lock(&m_mutex);
    bool running = false;
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (thread->isRunning()) {
            running = true;
            continue;
        }
        const std::unique_ptr<TransferInfo> info(thread->takeInfo());
        if (!info)
            continue;
        letGoStoppedUpload(info->file());
        if (info->delivered())
            emit transferEnded(info->name());
    }
    if (!running)
        retiredManagers().remove(this);
    return !running;
}

void TransferManager::addTransfer(TransferInfo* info)
{
    QMutexLocker lock(&m_mutex);
    m_waiting.append(info);
    ensureDispatchTimer();
}

bool TransferManager::removeScheduled(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    // A transfer back from a failed try may still sit on its thread, its finished() queued.
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (!thread->isRunning())
            reclaimInfo(*thread);
    }
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i)->name() != name)
            continue;
        const std::unique_ptr<TransferInfo> dropped(m_waiting.takeAt(i));
        dropped->dropUnsent();
        qCDebug(lcTransfers).noquote() << QStringLiteral("Remove scheduled to transfer: ") + name;
        return true;
    }
    return false;
}

bool TransferManager::releaseOwner(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    QList<TransferInfo*> current = m_waiting;
    for (const TransferThread* thread : std::as_const(m_threads)) {
        if (thread->info())
            current.append(thread->info());
    }
    for (TransferInfo* info : std::as_const(current)) {
        // An ended transfer's release is on its way or delivered: the interface would keep the
        // file for good. Ended later, its release comes after the interface took it.
        if (info->name() == name && !info->hasEnded())
            return info->releaseOwner();
    }
    return false;
}

bool TransferManager::sendAgain(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    // A try that just ended may still sit on its thread, its finished() queued.
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (!thread->isRunning())
            reclaimInfo(*thread);
    }
    for (TransferInfo* info : std::as_const(m_waiting)) {
        if (info->name() == name && info->awaitsChoice()) {
            info->sendAgain();
            ensureDispatchTimer();
            return true;
        }
    }
    return false;
}

int TransferManager::waitingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting.size();
}

int TransferManager::finishedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_finished.size();
}

void TransferManager::setConnected(bool connected)
{
    QMutexLocker lock(&m_mutex);
    m_connected = connected;
}

void TransferManager::finishTransferThread()
{
    if (m_retired) {
        if (endRetiredThreads())
            deleteLater();
        return;
    }
    QMutexLocker lock(&m_mutex);
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (thread->isFinished())
            reclaimInfo(*thread);
    }
    traceWaitingCount();
}

void TransferManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_dispatchTimerId)
        dispatch();
    else if (event->timerId() == m_cleanUpTimerId)
        cleanUp();
    else
        QObject::timerEvent(event);
}

void TransferManager::dispatch()
{
    QMutexLocker lock(&m_mutex);
    if (!m_connected)
        return;
    if (m_waiting.isEmpty()) {
        killTimer(m_dispatchTimerId);
        m_dispatchTimerId = 0;
        return;
    }
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (thread->isRunning())
            continue;
        // The finished() of its last run may still be queued: place that transfer first.
        reclaimInfo(*thread);
        TransferInfo* info = takeDueInfo();
        if (!info)
            break;
        thread->setInfo(info);
        thread->start(QThread::NormalPriority);
    }
    traceWaitingCount();
}

void TransferManager::cleanUp()
{
    QMutexLocker lock(&m_mutex);
    qDeleteAll(m_finished);
    m_finished.clear();
    killTimer(m_cleanUpTimerId);
    m_cleanUpTimerId = 0;
}

void TransferManager::reclaimInfo(TransferThread& thread)
{
    TransferInfo* info = thread.takeInfo();
    if (!info)
        return;
    if (!info->retry()) {
        m_finished.append(info);
        // Started here, not at the dispatch: a transfer that outlasts the interval still goes.
        if (!m_cleanUpTimerId)
            m_cleanUpTimerId = startTimer(m_timings.cleanUpIntervalMs);
        emit transferEnded(info->name());
        return;
    }
    info->scheduleRetry(m_timings.retryDelayMs(info->failedAttempts() + 1));
    m_waiting.append(info);
    // The retry is handed out by the dispatch even when no other transfer is added.
    ensureDispatchTimer();
}

TransferInfo* TransferManager::takeDueInfo()
{
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i)->isDue())
            return m_waiting.takeAt(i);
    }
    return nullptr;
}

void TransferManager::killTimers()
{
    if (m_dispatchTimerId)
        killTimer(m_dispatchTimerId);
    if (m_cleanUpTimerId)
        killTimer(m_cleanUpTimerId);
    m_dispatchTimerId = 0;
    m_cleanUpTimerId = 0;
}

void TransferManager::ensureDispatchTimer()
{
    if (!m_dispatchTimerId)
        m_dispatchTimerId = startTimer(m_timings.dispatchIntervalMs);
}

void TransferManager::traceWaitingCount() const
{
    qCDebug(lcTransfers).noquote() << QStringLiteral("Waiting files count: %1").arg(m_waiting.size());
}

} // namespace ClientLib09
