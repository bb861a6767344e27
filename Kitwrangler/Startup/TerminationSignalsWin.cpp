// Platform layer: Windows console control events. The system calls the routine on a thread of its
// own; the handler is posted to the watching thread. For close, log-off and shut-down the process
// ends soon after the routine returns, so the routine waits a little for the handler to have run; a
// run cut short there is restored on the next start (RestoreUnfinishedRuns).
#include "Kitwrangler/Startup/TerminationSignals.h"

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>

#include <windows.h>

namespace Korvane {

namespace {

QObject* g_receiver = nullptr;
std::function<void()>* g_handler = nullptr;
QSemaphore g_handled;
const int kWaitForHandlerMs = 4000;

BOOL WINAPI onControlEvent(DWORD event)
{
    if (!g_receiver)
        return FALSE;
    QMetaObject::invokeMethod(
        g_receiver,
        []() {
            if (g_handler)
                (*g_handler)();
            g_handled.release();
        },
        Qt::QueuedConnection);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        g_handled.tryAcquire(1, kWaitForHandlerMs);
    return TRUE;
}

} // namespace

struct TerminationSignals::Watch
{
    QObject receiver;
    std::function<void()> handler;
    bool watching = false;
};

TerminationSignals::TerminationSignals(std::function<void()> handler)
    : m_watch(std::make_unique<Watch>())
{
    if (g_receiver)
        return;
    m_watch->handler = std::move(handler);
    m_watch->watching = true;
    g_handler = &m_watch->handler;
    g_receiver = &m_watch->receiver;
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_watch->watching)
        return;
    SetConsoleCtrlHandler(onControlEvent, FALSE);
    g_receiver = nullptr;
    g_handler = nullptr;
}

} // namespace Korvane
