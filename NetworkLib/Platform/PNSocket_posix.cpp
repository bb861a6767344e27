#include "NetworkLib/Platform/PNSocket.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kHostNotFound = 11001;
constexpr int kOtherSocketError = 10022; // invalid argument

// The kit's socket codes follow the Windows numbering of the BSD errors.
int socketCode(int error)
{
    struct Pair
    {
        int error;
        int code;
    };
    static const Pair pairs[] = {
        {EWOULDBLOCK, 10035}, {EINPROGRESS, 10036}, {EALREADY, 10037}, {ENOTSOCK, 10038},
        {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040}, {EPROTOTYPE, 10041}, {ENOPROTOOPT, 10042},
        {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045}, {EPFNOSUPPORT, 10046},
        {EAFNOSUPPORT, 10047}, {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},
        {ENETUNREACH, 10051}, {ENETRESET, 10052}, {ECONNABORTED, 10053}, {ECONNRESET, 10054},
        {ENOBUFS, 10055}, {EISCONN, 10056}, {ENOTCONN, 10057}, {ESHUTDOWN, 10058},
        {ETOOMANYREFS, 10059}, {ETIMEDOUT, 10060}, {ECONNREFUSED, 10061}, {ELOOP, 10062},
        {ENAMETOOLONG, 10063}, {EHOSTDOWN, 10064}, {EHOSTUNREACH, 10065}, {EPIPE, 10054},
    };
    for (const Pair& pair : pairs)
        if (pair.error == error)
            return pair.code;
    return kOtherSocketError;
}

} // namespace

PNSocket::~PNSocket()
{
    close();
}

void PNSocket::close()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
}

int PNSocket::startConnect(const QByteArray& host, int port)
{
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(port).constData(), &hints, &found) != 0 || !found)
        return kHostNotFound;
    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    if (fd < 0) {
        const int code = socketCode(errno);
        freeaddrinfo(found);
        return code;
    }
    m_handle = fd;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int result = ::connect(fd, found->ai_addr, found->ai_addrlen);
    const int error = errno;
    freeaddrinfo(found);
    if (result == 0 || error == EINPROGRESS)
        return 0;
    close();
    return socketCode(error);
}

int PNSocket::finishConnect(int waitMs)
{
    pollfd entry{int(m_handle), POLLOUT, 0};
    if (::poll(&entry, 1, waitMs) <= 0)
        return WouldBlock;
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(int(m_handle), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    return error == 0 ? 0 : socketCode(error);
}

void PNSocket::wait(bool forReading, bool forWriting, int waitMs)
{
    pollfd entry{int(m_handle), short((forReading ? POLLIN : 0) | (forWriting ? POLLOUT : 0)), 0};
    ::poll(&entry, 1, waitMs);
}

int PNSocket::send(const char* data, int size)
{
    const ssize_t sent = ::send(int(m_handle), data, std::size_t(size), MSG_NOSIGNAL);
    if (sent >= 0)
        return int(sent);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -WouldBlock : -socketCode(errno);
}

int PNSocket::receive(char* data, int size)
{
    const ssize_t received = ::recv(int(m_handle), data, std::size_t(size), 0);
    if (received >= 0)
        return int(received);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -WouldBlock : -socketCode(errno);
}
