/*
 * Bounds each wait on the socket by a deadline and an interrupt flag. Connecting and moving bytes
 * try the socket first and call pause() only when it would block. connect() restarts the clock,
 * but the send and receive calls do not, so they share the time that is left until the caller
 * restarts it.
 */
#include "NetworkLib/Kit/GNTimedSocket.h"

#include <algorithm>

namespace {

constexpr int kTickMs = 100;
constexpr int kClosed = 10054; // the peer closed the connection

} // namespace

void GNTimedSocket::shortenClock(qint64 ms)
{
    if (m_deadline.remainingTime() > ms)
        m_deadline.setRemainingTime(ms);
}

int GNTimedSocket::pause(bool forReading, bool forWriting, bool interruptible)
{
    // Looked at before the deadline, so Interrupted wins when both apply.
    if (interruptible && m_interrupted)
        return Interrupted;
    if (m_deadline.hasExpired())
        return TimedOut;
    // With 30 ms left the wait is 30 ms, not a full tick. The 0 answered afterwards does not mean
    // the socket is ready; the caller simply tries its step again.
    m_socket.wait(forReading, forWriting, int(std::min<qint64>(kTickMs, m_deadline.remainingTime())));
    return interruptible && m_interrupted ? Interrupted : 0;
}

template <class Step>
int GNTimedSocket::moveAll(int count, bool reading, Step step)
{
    int done = 0;
    while (done < count) {
        const int moved = step(done);
        if (moved > 0) {
            done += moved;
            continue;
        }
        if (moved == 0)
            return kClosed;
        // Errors arrive negated: WouldBlock leads to a wait, and any other code is returned as a
        // positive number.
        if (moved != -PNSocket::WouldBlock)
            return -moved;
        if (const int stop = pause(reading, !reading))
            return stop;
    }
    return 0;
}

int GNTimedSocket::connect(const QByteArray& host, int port)
{
    restartClock();
    if (const int code = m_socket.startConnect(host, port))
        return code;
    for (;;) {
        const int code = m_socket.finishConnect(0);
        if (code != PNSocket::WouldBlock)
            return code;
        if (const int stop = pause(false, true))
            return stop;
    }
}

int GNTimedSocket::sendAll(const QByteArray& data)
{
    return moveAll(int(data.size()), false, [&](int done) {
        return m_socket.send(data.constData() + done, int(data.size()) - done);
    });
}

int GNTimedSocket::receiveExactly(int count, QByteArray& data)
{
    data.resize(count);
    return moveAll(count, true, [&](int done) { return m_socket.receive(data.data() + done, count - done); });
}

int GNTimedSocket::receiveHead(int maxBytes, QByteArray& head)
{
    // Byte by byte: what follows the head belongs to the SSH handshake.
    head.clear();
    QByteArray byte;
    while (!head.endsWith("\r\n\r\n")) {
        // The loop condition comes first, so a head of exactly maxBytes that ends in the empty
        // line is still accepted.
        if (head.size() >= maxBytes)
            return kClosed;
        if (const int code = receiveExactly(1, byte))
            return code;
        head += byte;
    }
    return 0;
}
