#pragma once

#include <QByteArray>

#include <cstdint>

// The TCP connection under the SFTP component, whose SSH library reads and writes the native handle
// itself. Nothing blocks for longer than the wait asked for (name resolution excepted), so the
// component can look at its interrupt flag and deadline between waits. Failures are kit codes: the
// socket codes 10035-10071 by the system's error, 11001 for a host name that does not resolve.
class PNSocket
{
public:
    static constexpr int WouldBlock = 10035;

    PNSocket() = default;
    PNSocket(const PNSocket&) = delete;
    PNSocket& operator=(const PNSocket&) = delete;
    ~PNSocket();

    // Resolves the host and starts connecting to its first address; 0 or a kit code.
    int startConnect(const QByteArray& host, int port);
    // After waiting up to waitMs: 0 once connected, WouldBlock while still connecting, else the code.
    int finishConnect(int waitMs);
    // Waits up to waitMs until the socket can be read or written, as asked.
    void wait(bool forReading, bool forWriting, int waitMs);
    // What can go without blocking: the byte count (receive: 0 when the peer closed), or minus a
    // kit code (-WouldBlock when nothing can go now).
    int send(const char* data, int size);
    int receive(char* data, int size);
    // The native handle, for the SSH library; -1 when closed.
    std::intptr_t handle() const { return m_handle; }
    void close();

private:
    std::intptr_t m_handle = -1;
};
