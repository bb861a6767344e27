#pragma once

#include <QByteArray>

class GNTimedSocket;

// The proxies of the SFTP component: on a socket connected to the proxy, the handshake that makes
// it a tunnel to the server, before the SSH handshake. Types: 1 HTTP CONNECT, 2 SOCKS4 (SOCKS4a for
// host names), 3 SOCKS5; the user and password are sent when a user is set. Answers 0 or a kit code
// (10061 when the proxy refuses).
namespace GNProxyTunnel {

struct Proxy
{
    int type = 0;
    QByteArray user;
    QByteArray password;
};

int open(GNTimedSocket& socket, const Proxy& proxy, const QByteArray& host, int port);

} // namespace GNProxyTunnel
