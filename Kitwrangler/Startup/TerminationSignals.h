#pragma once

#include <functional>
#include <memory>

namespace Korvane {

// Platform layer: while an object lives, the operating system's requests to end the process call
// handler on the thread that made the object (the main thread), from its event loop. POSIX: SIGTERM
// (as a log-out sends) and SIGINT. Windows: the console's Ctrl+C, Ctrl+Break, close, log-off and
// shut-down events. One object at a time; its destruction gives back the default reactions.
class TerminationSignals
{
public:
    explicit TerminationSignals(std::function<void()> handler);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace Korvane
