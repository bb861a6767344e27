#pragma once

#include "NetworkLib/Platform/PNSocket.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <atomic>

// The SFTP component's TCP connection with its two limits: the time-out, counted from the last
// restart of the clock, and the component's interrupt flag, looked at between short waits, so a
// blocked step ends within a tick of an interrupt from another thread.
class GNTimedSocket
{
public:
    static constexpr int Interrupted = 10004;
    static constexpr int TimedOut = 201;

    explicit GNTimedSocket(const std::atomic<bool>& interrupted) : m_interrupted(interrupted) {}

    void setTimeout(int seconds) { m_timeoutMs = seconds > 0 ? qint64(seconds) * 1000 : qint64(60000); }
    void restartClock() { m_deadline.setRemainingTime(m_timeoutMs); }
    // Leaves at most the given time on the clock.
    void shortenClock(qint64 ms);
    // 0, Interrupted or TimedOut after waiting at most one tick for the directions asked; an
    // interrupt is not looked at unless asked.
    int pause(bool forReading, bool forWriting, bool interruptible = true);

    // Each answers 0 or a kit code.
    int connect(const QByteArray& host, int port);
    int sendAll(const QByteArray& data);
    int receiveExactly(int count, QByteArray& data);
    // Up to and including the first empty line (an HTTP head), at most maxBytes.
    int receiveHead(int maxBytes, QByteArray& head);

    PNSocket& socket() { return m_socket; }

private:
    // Repeats the step (what PNSocket::send or receive answers, from the bytes done so far) until
    // count bytes went, waiting in between.
    template <class Step>
    int moveAll(int count, bool reading, Step step);

    const std::atomic<bool>& m_interrupted;
    qint64 m_timeoutMs = 60000;
    QDeadlineTimer m_deadline;
    PNSocket m_socket;
};
