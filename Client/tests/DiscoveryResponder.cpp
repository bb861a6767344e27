/*
 * Answers discovery requests on the loopback interface with canned datagrams. When the socket
 * becomes readable, each pending request is counted and checked, and the queued datagrams go to
 * the port number written inside the request, not to the port it came from. The check appends what
 * it finds to problems, and a request without a usable reply port gets no answer. Answering does
 * not empty the queue, so later requests receive the same datagrams until others are queued.
 */
#include "DiscoveryResponder.h"

#include <QDomDocument>
#include <QNetworkDatagram>

namespace DiscoveryTest {

const QByteArray kTwoServers =
    "<ServerReplyList>"
    "<ServerReply PortNumber=\"51008\" ServerName=\"North\" ServerAddress=\"192.168.1.77\"/>"
    "<ServerReply PortNumber=\"51009\" isUseSSL=\"true\" ServerName=\"South\"/>"
    "</ServerReplyList>";

QByteArray oneServer(int port)
{
    return QByteArray("<ServerReplyList><ServerReply PortNumber=\"") + QByteArray::number(port)
        + "\"/></ServerReplyList>";
}

Responder::Responder()
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] { answer(); });
}

void Responder::sendUnasked(const QByteArray& datagram, quint16 finderPort)
{
    m_socket.writeDatagram(datagram, QHostAddress::LocalHost, finderPort);
}

void Responder::answer()
{
    // One readyRead can stand for several datagrams, so the loop reads until the socket is empty.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket.receiveDatagram();
        ++requests;
        const quint16 replyPort = checkRequest(request.data());
        if (replyPort == 0)
            continue;
        for (const QByteArray& datagram : std::as_const(m_answers))
            m_socket.writeDatagram(datagram, QHostAddress::LocalHost, replyPort);
    }
}

quint16 Responder::checkRequest(const QByteArray& bytes)
{
    // A declaration is recorded but does not end the check, so such a request can still be
    // answered.
    if (bytes.startsWith("<?xml"))
        problems << QStringLiteral("request has an XML declaration");
    QDomDocument document;
    if (!document.setContent(bytes)) {
        problems << QStringLiteral("request is not XML");
        return 0;
    }
    const QDomElement root = document.documentElement();
    const QDomElement request = root.firstChildElement();
    if (root.tagName() != QLatin1String("ClientRequestList") || request.tagName() != QLatin1String("DiscoverRequest")
        || !request.nextSiblingElement().isNull()) {
        problems << QStringLiteral("request has the wrong elements: ") + QString::fromUtf8(bytes);
        return 0;
    }
    if (request.attribute(QStringLiteral("ReplyAddress")).isEmpty())
        problems << QStringLiteral("request names no reply address");
    // toInt() gives 0 for a missing or non-numeric attribute, which the range check rejects too.
    // Without the upper bound, 65536 would wrap to 0 in quint16.
    const int port = request.attribute(QStringLiteral("PortNumber")).toInt();
    if (port <= 0 || port > 65535) {
        problems << QStringLiteral("request names no reply port");
        return 0;
    }
    return quint16(port);
}

} // namespace DiscoveryTest
