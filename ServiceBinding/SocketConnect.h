#pragma once

#include "stdsoap2.h"

#include <string>
#include <vector>

namespace sarvolt {

// Platform layer: the sockets of a call's connect, and what the system knows of a connection.

// TCP keep-alive: the system asks the peer's system after idleSeconds with nothing moving, then every
// intervalSeconds, and ends the connection (a receive then fails with a time-out) after count
// questions went unanswered. All 0: the system's defaults (no keep-alive).
struct KeepAlive
{
    int idleSeconds = 0;
    int intervalSeconds = 0;
    int count = 0;
};

// The addresses of a host name, as numeric text, in the order the system's resolver gives them
// (IPv6 and IPv4); empty when the name does not resolve.
std::vector<std::string> resolveHostAddresses(const std::string& host);

// Whether the text is a numeric IPv4 or IPv6 address.
bool isAddressLiteral(const std::string& host);

// What a call's socket is made with: keep-alive, and the sizes of its send and receive buffers (0: the
// system's), which bound how much of an upload waits in the system once the user cancels it.
struct SocketOptions
{
    KeepAlive keepAlive;
    int sendBuffer = 0;
    int receiveBuffer = 0;
};

// Starts a connect to the address and port on a new non-blocking socket, with the options and without
// send delays; the socket, or an invalid one with the system's error.
SOAP_SOCKET startConnect(const std::string& address, int port, const SocketOptions& options, int& error);

// What waitForSocket saw: the socket is ready (connected, readable or writable as asked), its wait
// ran out, or the wait failed.
enum class SocketReadiness { Ready, WaitOver, Failed };
// Waits at most waitMs for any of the sockets to become writable (a connect ended), or, with
// readable, readable; ready holds the index of one that is ready.
SocketReadiness waitForSockets(
    const std::vector<SOAP_SOCKET>& sockets, bool readable, int waitMs, std::size_t& ready);

// How a started connect ended: 0 when connected, else the system's error.
int connectResult(SOAP_SOCKET socket);
// Blocking again, for the toolkit's sends and receives; or not, for a wait that looks up now and then.
void makeBlocking(SOAP_SOCKET socket);
void makeNonBlocking(SOAP_SOCKET socket);
void closeSocket(SOAP_SOCKET socket);
// The last socket error of this thread.
int lastSocketError();

// Whether a socket error says the connection died on its way to the peer (the system gave up: its
// keep-alive or its sends went unanswered, or the way is gone), as opposed to the peer ending it.
bool isConnectionLost(int socketError);

// How long the peer's system has left data of ours unacknowledged, in milliseconds: 0 while nothing
// is outstanding or the peer acknowledges (a peer that takes nothing in, but answers, is alive); -1
// where the system does not tell.
long long unacknowledgedSilenceMs(SOAP_SOCKET socket);

} // namespace sarvolt
