#include "Foundation/Platform/GStopwatch.h"

#include <chrono>

GStopwatch::GStopwatch(Clock clock) : m_clock(clock ? clock : &GStopwatch::systemClock)
{
}

void GStopwatch::start()
{
    if (m_running)
        return;
    m_running = true;
    m_startTime = m_clock();
}

void GStopwatch::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_accumulated += m_clock() - m_startTime;
}

void GStopwatch::restart()
{
    m_accumulated = 0.0;
    m_running = true;
    m_startTime = m_clock();
}

double GStopwatch::elapsed() const
{
    return m_running ? m_accumulated + (m_clock() - m_startTime) : m_accumulated;
}

double GStopwatch::systemClock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
