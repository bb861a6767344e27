#include "tests/GuiTestSupport/EventLoopWatch.h"

namespace GuiTest {

namespace {

constexpr int kTickMs = 10;

} // namespace

EventLoopWatch::EventLoopWatch()
{
    m_tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { m_longest = qMax(m_longest, m_since.restart()); });
    m_since.start();
    m_tick.start(kTickMs);
}

qint64 EventLoopWatch::longestMs() const
{
    // A loop held right now counts too.
    return qMax(m_longest, m_since.elapsed());
}

} // namespace GuiTest
