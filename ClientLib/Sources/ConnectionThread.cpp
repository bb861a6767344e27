#include "ClientLib/Sources/ConnectionThread.h"

#include "ClientLib/Sources/ConnectionEvents.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/EventReceiver.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>

namespace ClientLib09 {

namespace {

constexpr int kReadyCheckMs = 500;

// Threads retired and not yet deleted; the end of the process waits for them.
QMutex retiredMutex;
QSet<ConnectionThread*> retiredThreads;

} // namespace

ConnectionThread::ConnectionThread(ServerConnection* connection, QObject* parent)
    : QThread(parent)
    , m_connection(connection)
    , m_overtakeMs(ConnectionTimings::current().probeIntervalMs)
{ }

// Deleted only once it has finished (it is waited for, or it deletes itself when it ends), so the
// connection never goes while its thread still uses it.
ConnectionThread::~ConnectionThread()
{
    QMutexLocker lock(&retiredMutex);
    retiredThreads.remove(this);
}

void ConnectionThread::run()
{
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
    std::shared_future<void> requestsEnded;
    {
        QMutexLocker lock(&m_receiverMutex);
        requestsEnded = m_requestsEnded;
    }
    // The connection goes with this thread: the work beside it (checks, pushes, the close), the request
    // and query threads, which call through it, end first.
    m_connection->waitForBesideWork();
    if (requestsEnded.valid())
        requestsEnded.wait();
}

void ConnectionThread::startPush(const QList<PushJobRecord>& jobs)
{
    ServerConnection* connection = m_connection.get();
    connection->runBeside([connection, jobs] { connection->pushCheckpointJobs(jobs); });
}

void ConnectionThread::startCheck()
{
    const bool asked = m_checkAsked.exchange(false);
    {
        QMutexLocker lock(&m_checksMutex);
        if (m_checksRunning >= kChecksAtOnce)
            return;
        if (m_checksRunning > 0 && !asked && m_newestCheck.elapsed() < m_overtakeMs)
            return;
        ++m_checksRunning;
        m_newestCheck.start();
    }
    // The connection waits for the work beside it before it goes, and so does this thread.
    m_connection->runBeside([this] {
        m_connection->checkStatus();
        QMutexLocker lock(&m_checksMutex);
        --m_checksRunning;
    });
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

bool ConnectionThread::postCheck(QEvent* event)
{
    if (m_checkWaiting.exchange(true)) {
        delete event;
        return false;
    }
    if (post(event))
        return true;
    m_checkWaiting = false;
    return false;
}

void ConnectionThread::checkStarted()
{
    m_checkWaiting = false;
}

void ConnectionThread::removePostedEvents()
{
    QMutexLocker lock(&m_receiverMutex);
    if (m_receiver)
        QCoreApplication::removePostedEvents(m_receiver);
    m_checkWaiting = false;
}

void ConnectionThread::retire(bool close, std::shared_future<void> requestsEnded)
{
    {
        QMutexLocker lock(&retiredMutex);
        retiredThreads.insert(this);
    }
    {
        QMutexLocker lock(&m_receiverMutex);
        m_requestsEnded = std::move(requestsEnded);
    }
    removePostedEvents();
    // The finalize event closes the connection and ends the loop; without it the loop ends now, and
    // what the connection still waits for (a connect the server holds) is cut: nothing is left to tell
    // the server, so neither this thread nor the end of the process waits on it.
    if (!close || !post(new FinalizeConnectionEvent)) {
        quit();
        m_connection->interruptCalls();
    }
    deleteWhenFinished();
}

bool ConnectionThread::stopNow(int waitMs)
{
    removePostedEvents();
    quit();
    // Nobody waits on the network: a call on the wire is cut at once.
    m_connection->interruptCalls();
    if (wait(QDeadlineTimer(waitMs)))
        return true;
    qWarning("Connection %lu: its thread did not stop; it is left to end on its own", m_connection->id());
    deleteWhenFinished();
    return false;
}

void ConnectionThread::deleteWhenFinished()
{
    connect(this, &QThread::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    // It may have ended already, and then tells no more; asking twice is harmless.
    if (isFinished())
        deleteLater();
}

void ConnectionThread::endRetired(int graceMs, int waitMs)
{
    QList<ConnectionThread*> threads;
    {
        QMutexLocker lock(&retiredMutex);
        threads = retiredThreads.values();
    }
    // Their closing calls run side by side; a server that answers them is told the client left.
    const QDeadlineTimer grace(graceMs);
    for (ConnectionThread* thread : std::as_const(threads))
        thread->wait(grace);
    for (ConnectionThread* thread : std::as_const(threads)) {
        if (!thread->isFinished())
            thread->m_connection->interruptCalls();
    }
    for (ConnectionThread* thread : std::as_const(threads)) {
        if (thread->wait(QDeadlineTimer(waitMs)))
            delete thread;
        else
            qWarning("Connection %lu: its thread did not stop at the end", thread->m_connection->id());
    }
}

} // namespace ClientLib09
