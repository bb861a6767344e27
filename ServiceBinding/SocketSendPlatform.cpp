// Platform layer: gathered sends on POSIX and Windows sockets.
#include "ServiceBinding/SocketSend.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#endif

#include <climits>
#include <initializer_list>

namespace sarvolt {

namespace {

// Drops count sent bytes from the front of head and then body.
void dropSentSocketBytes(SendBytes& head, SendBytes& body, std::size_t count)
{
    const std::size_t fromHead = count < head.length ? count : head.length;
    head.data += fromHead;
    head.length -= fromHead;
    body.data += count - fromHead;
    body.length -= count - fromHead;
}

#ifdef _WIN32

constexpr int kSocketSendInterrupted = WSAEINTR;
constexpr int kSocketFull = WSAEWOULDBLOCK;
constexpr int kSocketWaitTimedOut = WSAETIMEDOUT;

// One system call: the count of bytes sent, or -1 with the error.
long long sendGatheredOnce(SOAP_SOCKET socket, const SendBytes& head, const SendBytes& body, int& error)
{
    WSABUF buffers[2];
    DWORD count = 0;
    for (const SendBytes& part : {head, body}) {
        if (part.length == 0)
            continue;
        buffers[count].buf = const_cast<char*>(part.data);
        buffers[count].len = ULONG(part.length < ULONG_MAX ? part.length : ULONG_MAX);
        ++count;
    }
    DWORD sent = 0;
    if (::WSASend(socket, buffers, count, &sent, 0, nullptr, nullptr) == 0)
        return sent;
    error = WSAGetLastError();
    return -1;
}

// 1 when the socket takes bytes or failed (the next send tells which), 0 when the wait ran out, -1
// with the error.
int waitForSocketRoom(SOAP_SOCKET socket, int waitMs, int& error)
{
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    timeval limit {waitMs / 1000, (waitMs % 1000) * 1000};
    const int ready = ::select(0, nullptr, &writable, &failed, waitMs < 0 ? nullptr : &limit);
    if (ready < 0)
        error = WSAGetLastError();
    return ready < 0 ? -1 : (ready > 0 ? 1 : 0);
}

#else

constexpr int kSocketSendInterrupted = EINTR;
constexpr int kSocketFull = EAGAIN;
constexpr int kSocketWaitTimedOut = ETIMEDOUT;
// A peer gone while sending is an error of the call, not a signal to the process.
#ifdef MSG_NOSIGNAL
constexpr int kGatheredSendFlags = MSG_NOSIGNAL;
#else
constexpr int kGatheredSendFlags = 0;
#endif

long long sendGatheredOnce(SOAP_SOCKET socket, const SendBytes& head, const SendBytes& body, int& error)
{
    iovec parts[2];
    int count = 0;
    for (const SendBytes& part : {head, body}) {
        if (part.length == 0)
            continue;
        parts[count].iov_base = const_cast<char*>(part.data);
        parts[count].iov_len = part.length;
        ++count;
    }
    msghdr message {};
    message.msg_iov = parts;
    message.msg_iovlen = count;
    const ssize_t sent = ::sendmsg(socket, &message, kGatheredSendFlags);
    if (sent < 0)
        error = errno == EWOULDBLOCK ? kSocketFull : errno;
    return sent;
}

int waitForSocketRoom(SOAP_SOCKET socket, int waitMs, int& error)
{
    pollfd watch {};
    watch.fd = socket;
    watch.events = POLLOUT;
    const int ready = ::poll(&watch, 1, waitMs);
    if (ready < 0)
        error = errno;
    return ready < 0 ? -1 : (ready > 0 ? 1 : 0);
}

#endif

} // namespace

int sendOnSocket(SOAP_SOCKET socket, SendBytes head, SendBytes body, int waitMs)
{
    while (head.length + body.length > 0) {
        int error = 0;
        const long long sent = sendGatheredOnce(socket, head, body, error);
        if (sent >= 0) {
            dropSentSocketBytes(head, body, std::size_t(sent));
            continue;
        }
        if (error == kSocketSendInterrupted)
            continue;
        if (error != kSocketFull)
            return error;
        // An interrupted wait is tried again like a send.
        const int ready = waitForSocketRoom(socket, waitMs, error);
        if (ready == 0)
            return kSocketWaitTimedOut;
        if (ready < 0 && error != kSocketSendInterrupted)
            return error;
    }
    return 0;
}

} // namespace sarvolt
