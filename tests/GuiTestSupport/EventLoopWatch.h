#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace GuiTest {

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
