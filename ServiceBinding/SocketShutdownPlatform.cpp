// Platform layer: socket shutdown and reset errors for POSIX and Windows sockets.
#include "ServiceBinding/SocketShutdown.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <sys/socket.h>
#endif

namespace sarvolt {

void shutdownSocket(SOAP_SOCKET socket)
{
#ifdef _WIN32
    ::shutdown(socket, SD_BOTH);
#else
    ::shutdown(socket, SHUT_RDWR);
#endif
}

bool isConnectionReset(int socketError)
{
#ifdef _WIN32
    return socketError == WSAECONNRESET || socketError == WSAECONNABORTED;
#else
    return socketError == ECONNRESET;
#endif
}

} // namespace sarvolt
