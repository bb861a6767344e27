// Platform layer: non-blocking connects, waits, keep-alive and connection state on POSIX and Windows
// sockets.
#include "ServiceBinding/SocketConnect.h"

#ifdef _WIN32
#include <mstcpip.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>
#include <memory>

namespace sarvolt {

namespace {

struct AddressList
{
    addrinfo* first = nullptr;
    ~AddressList()
    {
        if (first)
            ::freeaddrinfo(first);
    }
};

// The numeric address as a socket address; false when it is none.
bool numericAddress(const std::string& address, int port, AddressList& list)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    const std::string service = std::to_string(port);
    return ::getaddrinfo(address.c_str(), service.c_str(), &hints, &list.first) == 0 && list.first;
}

void setOption(SOAP_SOCKET socket, int level, int option, int value)
{
    ::setsockopt(socket, level, option, reinterpret_cast<const char*>(&value), sizeof value);
}

void applyKeepAlive(SOAP_SOCKET socket, const KeepAlive& keepAlive)
{
    if (keepAlive.idleSeconds <= 0 || keepAlive.intervalSeconds <= 0 || keepAlive.count <= 0)
        return;
    setOption(socket, SOL_SOCKET, SO_KEEPALIVE, 1);
#ifdef _WIN32
    tcp_keepalive values {};
    values.onoff = 1;
    values.keepalivetime = ULONG(keepAlive.idleSeconds) * 1000;
    values.keepaliveinterval = ULONG(keepAlive.intervalSeconds) * 1000;
    DWORD returned = 0;
    ::WSAIoctl(socket, SIO_KEEPALIVE_VALS, &values, sizeof values, nullptr, 0, &returned, nullptr, nullptr);
#ifdef TCP_KEEPCNT
    setOption(socket, IPPROTO_TCP, TCP_KEEPCNT, keepAlive.count);
#endif
#else
#ifdef TCP_KEEPIDLE
    setOption(socket, IPPROTO_TCP, TCP_KEEPIDLE, keepAlive.idleSeconds);
#else
    setOption(socket, IPPROTO_TCP, TCP_KEEPALIVE, keepAlive.idleSeconds);
#endif
    setOption(socket, IPPROTO_TCP, TCP_KEEPINTVL, keepAlive.intervalSeconds);
    setOption(socket, IPPROTO_TCP, TCP_KEEPCNT, keepAlive.count);
#endif
}

void setBlocking(SOAP_SOCKET socket, bool blocking)
{
#ifdef _WIN32
    u_long nonBlocking = blocking ? 0 : 1;
    ::ioctlsocket(socket, FIONBIO, &nonBlocking);
#else
    const int flags = ::fcntl(socket, F_GETFL);
    ::fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
#endif
}

bool connectInProgress(int error)
{
#ifdef _WIN32
    return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS;
#else
    return error == EINPROGRESS || error == EINTR;
#endif
}

} // namespace

std::vector<std::string> resolveHostAddresses(const std::string& host)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    AddressList list;
    std::vector<std::string> addresses;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list.first) != 0)
        return addresses;
    for (const addrinfo* entry = list.first; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST] = {};
        if (::getnameinfo(entry->ai_addr, socklen_t(entry->ai_addrlen), text, sizeof text, nullptr, 0, NI_NUMERICHOST)
            == 0)
            addresses.emplace_back(text);
    }
    return addresses;
}

bool isAddressLiteral(const std::string& host)
{
    AddressList list;
    return numericAddress(host, 0, list);
}

SOAP_SOCKET startConnect(const std::string& address, int port, const SocketOptions& options, int& error)
{
    error = 0;
    AddressList list;
    if (!numericAddress(address, port, list)) {
#ifdef _WIN32
        error = WSAEADDRNOTAVAIL;
#else
        error = EADDRNOTAVAIL;
#endif
        return SOAP_INVALID_SOCKET;
    }
    const addrinfo& target = *list.first;
    const SOAP_SOCKET socket = ::socket(target.ai_family, target.ai_socktype, target.ai_protocol);
    if (!soap_valid_socket(socket)) {
        error = lastSocketError();
        return SOAP_INVALID_SOCKET;
    }
#ifdef SO_NOSIGPIPE
    setOption(socket, SOL_SOCKET, SO_NOSIGPIPE, 1);
#endif
    setOption(socket, IPPROTO_TCP, TCP_NODELAY, 1);
    applyKeepAlive(socket, options.keepAlive);
    if (options.sendBuffer > 0)
        setOption(socket, SOL_SOCKET, SO_SNDBUF, options.sendBuffer);
    if (options.receiveBuffer > 0)
        setOption(socket, SOL_SOCKET, SO_RCVBUF, options.receiveBuffer);
    setBlocking(socket, false);
    if (::connect(socket, target.ai_addr, int(target.ai_addrlen)) != 0) {
        const int failure = lastSocketError();
        if (!connectInProgress(failure)) {
            error = failure;
            closeSocket(socket);
            return SOAP_INVALID_SOCKET;
        }
    }
    return socket;
}

SocketReadiness waitForSockets(const std::vector<SOAP_SOCKET>& sockets, bool readable, int waitMs, std::size_t& ready)
{
    std::vector<pollfd> watched(sockets.size());
    for (std::size_t at = 0; at < sockets.size(); ++at) {
        watched[at].fd = sockets[at];
        watched[at].events = readable ? POLLIN : POLLOUT;
    }
#ifdef _WIN32
    const int count = ::WSAPoll(watched.data(), ULONG(watched.size()), waitMs);
#else
    const int count = ::poll(watched.data(), nfds_t(watched.size()), waitMs);
#endif
    if (count < 0) {
#ifndef _WIN32
        if (errno == EINTR)
            return SocketReadiness::WaitOver;
#endif
        return SocketReadiness::Failed;
    }
    for (std::size_t at = 0; at < watched.size(); ++at) {
        if (watched[at].revents != 0) {
            ready = at;
            return SocketReadiness::Ready;
        }
    }
    return SocketReadiness::WaitOver;
}

int connectResult(SOAP_SOCKET socket)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        return lastSocketError();
    return error;
}

void makeBlocking(SOAP_SOCKET socket)
{
    setBlocking(socket, true);
}

void makeNonBlocking(SOAP_SOCKET socket)
{
    setBlocking(socket, false);
}

void closeSocket(SOAP_SOCKET socket)
{
#ifdef _WIN32
    ::closesocket(socket);
#else
    ::close(socket);
#endif
}

int lastSocketError()
{
#ifdef _WIN32
    return WSAGetLastError();
#else
    return errno;
#endif
}

bool isConnectionLost(int socketError)
{
#ifdef _WIN32
    return socketError == WSAETIMEDOUT || socketError == WSAEHOSTUNREACH || socketError == WSAENETUNREACH
        || socketError == WSAENETDOWN || socketError == WSAENETRESET;
#else
    return socketError == ETIMEDOUT || socketError == EHOSTUNREACH || socketError == ENETUNREACH
        || socketError == ENETDOWN;
#endif
}

long long unacknowledgedSilenceMs(SOAP_SOCKET socket)
{
#if defined(__linux__)
    tcp_info info {};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return -1;
    // Segments out and unacknowledged: a peer that keeps its window shut but answers the system's
    // window probes has none.
    return info.tcpi_unacked > 0 ? (long long)info.tcpi_last_ack_recv : 0;
#else
    (void)socket;
    return -1;
#endif
}

} // namespace sarvolt
