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
    if (interruptible && m_interrupted)
        return Interrupted;
    if (m_deadline.hasExpired())
        return TimedOut;
    m_socket.wait(forReading, forWriting, int(std::min<qint64>(kTickMs, m_deadline.remainingTime())));
    return interruptible && m_interrupted ? Interrupted : 0;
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
    qsizetype done = 0;
    while (done < data.size()) {
        const int sent = m_socket.send(data.constData() + done, int(data.size() - done));
        if (sent > 0) {
            done += sent;
            continue;
        }
        if (sent != -PNSocket::WouldBlock)
            return -sent;
        if (const int stop = pause(false, true))
            return stop;
    }
    return 0;
}

int GNTimedSocket::receiveExactly(int count, QByteArray& data)
{
    data.resize(count);
    int done = 0;
    while (done < count) {
        const int received = m_socket.receive(data.data() + done, count - done);
        if (received > 0) {
            done += received;
            continue;
        }
        if (received == 0)
            return kClosed;
        if (received != -PNSocket::WouldBlock)
            return -received;
        if (const int stop = pause(true, false))
            return stop;
    }
    return 0;
}

int GNTimedSocket::receiveHead(int maxBytes, QByteArray& head)
{
    // Byte by byte: what follows the head belongs to the SSH handshake.
    head.clear();
    QByteArray byte;
    while (!head.endsWith("\r\n\r\n")) {
        if (head.size() >= maxBytes)
            return kClosed;
        if (const int code = receiveExactly(1, byte))
            return code;
        head += byte;
    }
    return 0;
}
