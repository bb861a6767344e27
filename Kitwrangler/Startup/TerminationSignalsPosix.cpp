// Platform layer: POSIX signals. The signal handler only writes a byte to a pipe; the event loop of
// the thread that watches reads it and calls the handler there, where anything may be done.
#include "Kitwrangler/Startup/TerminationSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace Korvane {

namespace {

// Read by the signal handler, which may interrupt any thread: a lock-free atomic is safe there.
std::atomic<int> g_writeEnd {-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free atomic");
const int kSignals[] = {SIGTERM, SIGINT};

extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    const int writeEnd = g_writeEnd.load();
    if (writeEnd >= 0 && ::write(writeEnd, &byte, 1) < 0) {
        // A full pipe already holds a request.
    }
}

} // namespace

struct TerminationSignals::Watch
{
    int pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};

TerminationSignals::TerminationSignals(std::function<void()> handler)
    : m_watch(std::make_unique<Watch>())
{
    if (g_writeEnd >= 0 || ::pipe(m_watch->pipe) != 0)
        return;
    for (int end : m_watch->pipe) {
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    const int readEnd = m_watch->pipe[0];
    m_watch->notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(m_watch->notifier.get(), &QSocketNotifier::activated, [readEnd, handler = std::move(handler)]() {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        handler();
    });
    g_writeEnd = m_watch->pipe[1];
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (m_watch->pipe[0] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    g_writeEnd = -1;
    m_watch->notifier.reset();
    ::close(m_watch->pipe[0]);
    ::close(m_watch->pipe[1]);
}

} // namespace Korvane
