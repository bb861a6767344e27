#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace GuiTest {

// The longest the window may go without a turn in a test of waits on the network. A turn takes
// 20-40 ms, but the scheduler of a machine loaded by parallel tests has been seen to hold one for
// 170 ms, which must not fail such a test; a wait the test holds lasts at least three times this,
// so that a window waiting on it shows.
constexpr qint64 kLongestTurnMs = 500;

// Times the window's event loop while it lives: a timer on the calling (main) thread ticks every
// 10 ms and the longest gap between two turns is kept. A loop that a call holds (a server waited
// for, a name looked up) shows as a gap as long as the call.
class EventLoopWatch
{
public:
    EventLoopWatch();
    EventLoopWatch(const EventLoopWatch&) = delete;
    EventLoopWatch& operator=(const EventLoopWatch&) = delete;

    // The longest the loop went without turning, in milliseconds, up to now.
    qint64 longestMs() const;

private:
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace GuiTest
