#pragma once

// A high-resolution timer that accumulates the time it runs. Times are seconds.
class GStopwatch
{
public:
    // Seconds from an arbitrary origin; a clock never goes backwards.
    using Clock = double (*)();

    // The default clock is the system's monotonic high-resolution clock.
    explicit GStopwatch(Clock clock = nullptr);

    void start();
    void stop();
    void restart();
    double elapsed() const;
    bool isRunning() const { return m_running; }

    static double systemClock();

private:
    Clock m_clock;
    double m_startTime = 0.0;
    double m_accumulated = 0.0;
    bool m_running = false;
};
