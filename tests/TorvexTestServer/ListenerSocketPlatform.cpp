// Platform layer: socket address lookup and connection reset, the same calls under POSIX and Winsock.
#include "tests/TorvexTestServer/ListenerSocket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace TorvexTestServer {

int boundPort(SOAP_SOCKET socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in *>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port);
    return -1;
}

void resetConnection(SOAP_SOCKET socket)
{
    // Lingering for no time makes the close abort the connection.
    linger abort{};
    abort.l_onoff = 1;
    abort.l_linger = 0;
    setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abort), sizeof abort);
#ifdef _WIN32
    closesocket(socket);
#else
    close(socket);
#endif
}

} // namespace TorvexTestServer
