#pragma once

// A Torvex server's discovery side on 127.0.0.1, for the discovery tests.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>

namespace DiscoveryTest {

// The two-server answer: ports 51008 (plain, naming another machine as its address) and 51009
// (secure).
extern const QByteArray kTwoServers;
// An answer naming one plain server.
QByteArray oneServer(int port);

// Reads each discovery request on a port the system chooses, checks it (no XML declaration, the
// root "ClientRequestList" holding one "DiscoverRequest" with a reply address and a reply port),
// and answers with the datagrams queued for it, sent to the reply port the request names. What is
// wrong with a request is kept in problems.
class Responder : public QObject
{
public:
    Responder();

    quint16 port() const { return m_socket.localPort(); }
    void queueAnswer(const QList<QByteArray>& datagrams) { m_answers = datagrams; }
    // Sends a datagram to the finder that nobody asked for.
    void sendUnasked(const QByteArray& datagram, quint16 finderPort);

    QStringList problems;
    int requests = 0;

private:
    void answer();
    // The port the request asks answers to go to; 0 for a request that is wrong.
    quint16 checkRequest(const QByteArray& bytes);

    QUdpSocket m_socket;
    QList<QByteArray> m_answers;
};

} // namespace DiscoveryTest
