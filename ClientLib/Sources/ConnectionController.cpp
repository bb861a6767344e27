#include "ClientLib/Sources/ConnectionController.h"

#include "ClientLib/Sources/ConnectionEvents.h"
#include "ClientLib/Sources/ConnectionThread.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServerConnection.h"

#include <QTimerEvent>

#include <limits>

namespace ClientLib09 {

namespace {

// The longest refresh interval: the most whole seconds a timer's int milliseconds hold (long timers
// are kept in whole seconds).
constexpr qint64 kLongestRefreshMs = std::numeric_limits<int>::max() / 1000 * 1000;

} // namespace

ConnectionController::ConnectionController(ServerConnection* connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
{
    const ConnectionTimings timings = ConnectionTimings::current();
    m_checkIntervalMs = timings.checkIntervalMs;
    m_refreshSoonMs = timings.refreshSoonMs;
    m_shutdownWaitMs = timings.shutdownWaitMs;
    connect(m_connection, &ServerConnection::connectChanged, this,
        &ConnectionController::connectedChangedHandler);
}

ConnectionController::~ConnectionController()
{
    killTimer(m_checkTimerId);
    killTimer(m_refreshTimerId);
    killTimer(m_refreshSoonTimerId);
    // A connection that was never finalized has its thread stopped, its call cut; one that never
    // got a thread is still the controller's.
    if (m_thread) {
        if (m_thread->stopNow(m_shutdownWaitMs))
            delete m_thread;
    } else {
        delete m_connection;
    }
}

void ConnectionController::killTimer(int& timerId)
{
    if (timerId) {
        QObject::killTimer(timerId);
        timerId = 0;
    }
}

void ConnectionController::startCheckTimer()
{
    m_checkTimerId = startTimer(m_checkIntervalMs);
}

void ConnectionController::startRefreshTimer(int seconds)
{
    // 0 would refresh without pause, and a negative interval starts no timer at all.
    if (seconds <= 0)
        return;
    const qint64 milliseconds = qMin(qint64(seconds) * 1000, kLongestRefreshMs);
    m_refreshTimerId = startTimer(int(milliseconds));
}

void ConnectionController::stopRefreshTimer()
{
    killTimer(m_refreshTimerId);
}

void ConnectionController::refreshSoon()
{
    if (!m_refreshSoonTimerId)
        m_refreshSoonTimerId = startTimer(m_refreshSoonMs);
}

void ConnectionController::connectedChangedHandler(bool connected)
{
    if (connected)
        refreshSoon();
}

void ConnectionController::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id == m_refreshTimerId) {
        refresh();
    } else if (id == m_checkTimerId) {
        periodicCheck();
    } else if (id == m_refreshSoonTimerId) {
        refresh();
        killTimer(m_refreshSoonTimerId);
    } else {
        QObject::timerEvent(event);
    }
}

void ConnectionController::ensureThread()
{
    QMutexLocker lock(&m_mutex);
    if (m_thread || !m_connection)
        return;
    // From here on the thread owns the connection.
    m_thread = new ConnectionThread(m_connection);
    m_thread->start(QThread::InheritPriority);
    m_thread->waitUntilReady();
}

bool ConnectionController::mayConnectSoon() const
{
    if (!m_connection)
        return false;
    const ConnectionSettings settings = m_connection->editedSettings();
    return settings.enabled && !settings.userName.isEmpty() && !settings.host.isEmpty() && settings.port != 0
        && !m_connection->isDuplicate();
}

bool ConnectionController::mayConnect() const
{
    return mayConnectSoon() && !m_connection->isConnecting();
}

bool ConnectionController::isEnabledAndConnected() const
{
    return m_connection && m_connection->editedSettings().enabled && m_connection->isConnected();
}

void ConnectionController::setupConnection()
{
    ensureThread();
    if (mayConnect())
        m_thread->postCheck(new SetupConnectionEvent);
}

void ConnectionController::periodicCheck()
{
    // Credentials the server refused are not sent again on their own: a server that locks an account
    // after failed log-ins would lock it. An edit of them or the user's ask (checkConnection) tries.
    if (m_connection && m_connection->isLogInRefused() && !m_connection->settingsChanged())
        return;
    check(false);
}

void ConnectionController::checkConnection()
{
    check(true);
}

void ConnectionController::check(bool asked)
{
    ensureThread();
    if (asked && mayConnectSoon() && m_connection->isConnecting()) {
        // The user asks while a connect waits (a call of it the server holds, or one to settings since
        // changed): it starts anew, with the settings as they are now.
        m_connection->cutConnect();
        m_thread->postCheck(new SetupConnectionEvent);
        return;
    }
    if (!mayConnect())
        return;
    if (m_connection->settingsChanged() && !m_connection->isDisconnected()) {
        // Stale setups and checks must not run after the settings changed, nor may a call the server
        // holds keep the change from taking effect.
        m_connection->cancelCalls();
        m_thread->removePostedEvents();
        m_thread->post(new ReConnectionEvent);
    } else if (m_connection->isConnected()) {
        if (asked)
            m_thread->askNextCheck();
        m_thread->postCheck(new CheckConnectionEvent);
    } else {
        m_thread->postCheck(new SetupConnectionEvent);
    }
}

void ConnectionController::finalizeConnection(std::shared_future<void> requestsEnded)
{
    if (!m_connection)
        return;
    m_connection->setClosing(true);
    if (!m_thread) {
        // Never had a thread: the connection stays the controller's until it goes. Whatever else
        // calls through it is cut and waited for; nothing waits on the network.
        if (requestsEnded.valid()) {
            m_connection->interruptCalls();
            requestsEnded.wait();
        }
        return;
    }
    const bool close = isEnabledAndConnected();
    m_thread->retire(close, std::move(requestsEnded));
    m_thread = nullptr;
    m_connection = nullptr;
}

void ConnectionController::refresh()
{
    ensureThread();
    if (isEnabledAndConnected() && !m_connection->isDuplicate())
        emit refreshJobsLayout(m_connection->id());
}

bool ConnectionController::pushJobs(const QList<PushJobRecord>& jobs)
{
    ensureThread();
    if (!isEnabledAndConnected())
        return false;
    m_thread->post(new PushJobsEvent(jobs));
    return true;
}

} // namespace ClientLib09
