/*
 * Searches the network for servers by sending an XML request over UDP and reading the answers on a
 * second socket. beginRound() opens the round and sendDiscoverRequest() starts its reply window,
 * so they are called in that order. Arriving datagrams pass the acceptsReplies() check, are parsed
 * as a whole and then reported one server at a time. The round's flags, its deadline and its count
 * of reported servers are shared by all these steps.
 */
#include "Client/Connections/ServerFinder.h"

#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QXmlStreamReader>

namespace Client09 {

namespace {

using QVCore::XMLKey;

struct ServerReply
{
    int port = 0;
    bool secure = false;
};

// The usable "ServerReply" children of a "ServerReplyList" answer; nothing for an answer that is
// not well-formed, declares a document type (whose entities could blow it up), or has another root.
QList<ServerReply> readServerReplies(const QByteArray& datagram)
{
    QXmlStreamReader reader(datagram);
    reader.setNamespaceProcessing(true);
    while (!reader.atEnd() && !reader.isStartElement()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return {};
    }
    if (!reader.isStartElement() || reader.qualifiedName() != XMLKey::DK_SERVERREPLYLIST)
        return {};
    QList<ServerReply> replies;
    while (reader.readNextStartElement()) {
        if (reader.qualifiedName() == XMLKey::DK_SERVERREPLY) {
            const QXmlStreamAttributes attributes = reader.attributes();
            ServerReply reply;
            // A missing or non-numeric port reads as 0, which the range check below refuses.
            reply.port = attributes.value(XMLKey::PORTNUMBER).toInt();
            reply.secure = attributes.value(XMLKey::DK_ISUSESSL) == QVCore::XMLValues::VAL_TRUE;
            if (reply.port >= 1 && reply.port <= 65535)
                replies.append(reply);
        }
        // Skips whatever the element contains, so the loop sees only direct children of the root.
        reader.skipCurrentElement();
    }
    // Reads on past the root's end, because an error there, such as a second root element, must
    // also discard the replies already collected.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return {};
    }
    return reader.hasError() ? QList<ServerReply>() : replies;
}

QHostAddress withoutIpv4Mapping(const QHostAddress& address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}

} // namespace

ServerFinder::ServerFinder(quint16 requestPort, quint16 replyPort, const QHostAddress& destination, QObject* parent)
    : QObject(parent)
    , m_sender(new QUdpSocket(this))
    , m_receiver(new QUdpSocket(this))
    , m_requestPort(requestPort)
    , m_askedReplyPort(replyPort)
    , m_destination(destination)
{
    listen();
    connect(m_receiver, &QUdpSocket::readyRead, this, &ServerFinder::processPendingDatagrams);
    m_windowTimer.setSingleShot(true);
    connect(&m_windowTimer, &QTimer::timeout, this, &ServerFinder::endRound);
}

quint16 ServerFinder::replyPort() const
{
    // The local port is 0 until the socket is bound. When port 0 was asked for, only the bound
    // port tells servers where to answer.
    const quint16 bound = m_receiver->localPort();
    return bound != 0 ? bound : m_askedReplyPort;
}

QString ServerFinder::localAddress()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    return addresses.isEmpty() ? QString() : addresses.first().toString();
}

void ServerFinder::listen()
{
    if (m_receiver->state() == QAbstractSocket::BoundState)
        return;
    m_listenProblem.clear();
    if (!m_receiver->bind(QHostAddress::Any, m_askedReplyPort)) {
        m_listenProblem = tr("No server's answer can arrive: UDP port %1 cannot be opened for them (%2).")
                              .arg(m_askedReplyPort)
                              .arg(m_receiver->errorString());
    }
}

void ServerFinder::beginRound()
{
    listen();
    // A timer still running from an earlier round would otherwise end this one too early. The new
    // round has no time limit until its request is sent.
    m_windowTimer.stop();
    m_roundOpen = true;
    m_requestSent = false;
    m_reported = 0;
}

void ServerFinder::endRound()
{
    m_roundOpen = false;
    emit roundEnded(m_reported);
}

bool ServerFinder::sendDiscoverRequest(QString* problem)
{
    QDomDocument document;
    QDomElement root = document.createElement(XMLKey::DK_CLIENTREQUESTLIST);
    document.appendChild(root);
    QDomElement request = document.createElement(XMLKey::DK_DISCOVERREQUEST);
    request.setAttribute(XMLKey::REPLYADDRESS, localAddress());
    request.setAttribute(XMLKey::PORTNUMBER, QString::number(replyPort()));
    root.appendChild(request);
    if (m_sender->writeDatagram(document.toByteArray(1), m_destination, m_requestPort) < 0) {
        // This ends the round without roundEnded(); the caller learns of it from the return value.
        m_windowTimer.stop();
        m_roundOpen = false;
        if (problem)
            *problem = tr("The search could not be sent on the network: %1.").arg(m_sender->errorString());
        return false;
    }
    m_requestSent = true;
    m_windowEnd = QDeadlineTimer(m_replyWindowMs);
    // A request sent outside a round starts no timer, so no roundEnded() follows and its answers
    // are dropped.
    if (m_roundOpen)
        m_windowTimer.start(m_replyWindowMs);
    return true;
}

bool ServerFinder::acceptsReplies() const
{
    // The deadline is checked besides the flag because the timer's event may be handled late: with
    // a window of 10000 ms, a datagram processed at 10050 ms is refused even if endRound() has not
    // run yet.
    return m_roundOpen && (!m_requestSent || !m_windowEnd.hasExpired());
}

void ServerFinder::processPendingDatagrams()
{
    // Unwanted datagrams are taken off the socket too, since QUdpSocket does not emit readyRead
    // again while one is left unread.
    while (m_receiver->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_receiver->receiveDatagram();
        if (acceptsReplies())
            parseServerReplies(datagram.data(), datagram.senderAddress());
    }
}

void ServerFinder::parseServerReplies(const QByteArray& datagram, const QHostAddress& sender)
{
    if (sender.isNull())
        return;
    const QString host = withoutIpv4Mapping(sender).toString();
    const QList<ServerReply> replies = readServerReplies(datagram);
    for (const ServerReply& reply : replies) {
        // The limit spans all the datagrams of a round: after 30 reported servers, an answer
        // listing 5 more has its first 2 reported and the rest dropped.
        if (m_reported >= kMaxServersPerRound)
            return;
        ++m_reported;
        emit findServer(host, reply.port, reply.secure);
    }
}

} // namespace Client09
