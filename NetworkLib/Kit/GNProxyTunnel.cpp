/*
 * Speaks the client side of three proxy protocols over a socket already connected to the proxy,
 * with open choosing one by the proxy's type. Each handshake sends its request, reads the reply
 * and hands socket errors up unchanged, while a refusal or an unusable reply becomes kRefused. The
 * SOCKS handshakes read exact byte counts, because whatever follows the reply already belongs to
 * the tunnelled server.
 */
#include "NetworkLib/Kit/GNProxyTunnel.h"

#include "NetworkLib/Kit/GNTimedSocket.h"

#include <QHostAddress>

namespace {

constexpr int kRefused = 10061;
constexpr int kMaxHead = 16384;

// High byte first, as SOCKS wants it: port 8080 is 0x1F90 and gives the bytes 1F 90.
QByteArray portBytes(int port)
{
    QByteArray bytes;
    bytes.append(char((port >> 8) & 0xff));
    bytes.append(char(port & 0xff));
    return bytes;
}

// Starts at the top byte, so 0x7F000001 gives 127, 0, 0, 1.
QByteArray ipv4Bytes(quint32 ip)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((ip >> shift) & 0xff));
    return bytes;
}

int httpConnect(GNTimedSocket& socket, const GNProxyTunnel::Proxy& proxy, const QByteArray& host, int port)
{
    const QHostAddress address(QString::fromLatin1(host));
    // An IPv6 literal needs brackets to keep its colons apart from the port's: "::1" and 22 give
    // "[::1]:22".
    const QByteArray authority = (address.protocol() == QAbstractSocket::IPv6Protocol ? "[" + host + "]" : host) +
                                 ':' + QByteArray::number(port);
    QByteArray request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!proxy.user.isEmpty())
        request += "Proxy-Authorization: Basic " + (proxy.user + ':' + proxy.password).toBase64() + "\r\n";
    request += "\r\n";
    QByteArray head;
    if (const int code = socket.sendAll(request))
        return code;
    if (const int code = socket.receiveHead(kMaxHead, head))
        return code;
    // "HTTP/1.x 2xx ..."
    const qsizetype blank = head.indexOf(' ');
    // In "HTTP/1.1 200 OK" the first blank is at 8 and the character after it is '2', so all 2xx
    // answers pass; a 407, or a head without a blank, counts as a refusal.
    return blank > 0 && head.mid(blank + 1, 1) == "2" ? 0 : kRefused;
}

int socks4(GNTimedSocket& socket, const GNProxyTunnel::Proxy& proxy, const QByteArray& host, int port)
{
    const QHostAddress address(QString::fromLatin1(host));
    const bool numeric = address.protocol() == QAbstractSocket::IPv4Protocol;
    const quint32 ip = numeric ? address.toIPv4Address() : 1; // 0.0.0.1: the name follows (SOCKS4a)
    QByteArray request{"\x04\x01", 2};
    request += portBytes(port);
    request += ipv4Bytes(ip);
    // The zero byte ends the user field and is sent even when the user is empty. SOCKS4 has no
    // field for a password.
    request += proxy.user + '\0';
    if (!numeric)
        request += host + '\0';
    QByteArray reply;
    if (const int code = socket.sendAll(request))
        return code;
    if (const int code = socket.receiveExactly(8, reply))
        return code;
    // The second byte of the reply is its status, and 90 means granted.
    return reply[1] == char(90) ? 0 : kRefused;
}

int socks5(GNTimedSocket& socket, const GNProxyTunnel::Proxy& proxy, const QByteArray& host, int port)
{
    const bool withUser = !proxy.user.isEmpty();
    QByteArray reply;
    // The lengths are given because the greetings hold zero bytes, which would end a plain C
    // string. Method 2 (user and password) is offered only when there is a user.
    if (const int code = socket.sendAll(withUser ? QByteArray("\x05\x02\x00\x02", 4) : QByteArray("\x05\x01\x00", 3)))
        return code;
    if (const int code = socket.receiveExactly(2, reply))
        return code;
    // A proxy may pick only a method that was offered, so 2 without a user is refused, as is its
    // "none acceptable" answer.
    if (reply[0] != 5 || (reply[1] != 0 && !(reply[1] == 2 && withUser)))
        return kRefused;
    if (reply[1] == 2) {
        // Each length travels in one byte; 256 would wrap to 0 and shift everything after it.
        if (proxy.user.size() > 255 || proxy.password.size() > 255)
            return kRefused;
        const QByteArray login = '\x01' + QByteArray(1, char(proxy.user.size())) + proxy.user +
                                 QByteArray(1, char(proxy.password.size())) + proxy.password;
        if (const int code = socket.sendAll(login))
            return code;
        if (const int code = socket.receiveExactly(2, reply))
            return code;
        if (reply[1] != 0)
            return kRefused;
    }
    const QHostAddress address(QString::fromLatin1(host));
    QByteArray request{"\x05\x01\x00", 3};
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 ip = address.toIPv4Address();
        request += '\x01';
        request += ipv4Bytes(ip);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR ip = address.toIPv6Address();
        request += '\x04';
        request += QByteArray(reinterpret_cast<const char*>(ip.c), 16);
    } else {
        // A name goes to the proxy unresolved, behind a one-byte length.
        if (host.size() > 255)
            return kRefused;
        request += '\x03';
        request += char(host.size());
        request += host;
    }
    request += portBytes(port);
    if (const int code = socket.sendAll(request))
        return code;
    if (const int code = socket.receiveExactly(4, reply))
        return code;
    if (reply[0] != 5 || reply[1] != 0)
        return kRefused;
    // The bound address, which the tunnel does not need.
    int rest = 2;
    // The rest starts as the 2 port bytes: IPv4 makes it 6, IPv6 18, and a name of 10 characters
    // 12, after its length byte has been read separately.
    if (reply[3] == 1)
        rest += 4;
    else if (reply[3] == 4)
        rest += 16;
    else if (reply[3] == 3) {
        if (const int code = socket.receiveExactly(1, reply))
            return code;
        rest += quint8(reply[0]);
    } else
        return kRefused;
    // These bytes must be taken off the socket, or the SSH handshake would read them as the
    // server's first ones.
    return socket.receiveExactly(rest, reply);
}

} // namespace

namespace GNProxyTunnel {

int open(GNTimedSocket& socket, const Proxy& proxy, const QByteArray& host, int port)
{
    switch (proxy.type) {
    case 1: return httpConnect(socket, proxy, host, port);
    case 2: return socks4(socket, proxy, host, port);
    case 3: return socks5(socket, proxy, host, port);
    default: return 0;
    }
}

} // namespace GNProxyTunnel
