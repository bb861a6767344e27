#pragma once

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

class QUdpSocket;

namespace Client09 {

// Where discovery requests go and where the answers come back.
struct DiscoveryEndpoints
{
    quint16 requestPort = 50380;
    quint16 replyPort = 50381;
    QHostAddress destination = QHostAddress(QHostAddress::Broadcast);
};

// Finds Torvex servers on the local network: a round begins with a click on "Discover"
// (beginRound), one XML request leaves as a UDP datagram (sendDiscoverRequest), and each server
// that answers is reported with findServer, its host being the answer's sender.
//
// Answers count only during a round, from its beginning until the reply window (10 s) after its
// request left, and at most 32 servers are reported per round; every other datagram is dropped.
// When the window closes the round ends with roundEnded, so that a search that found nothing can
// say so; a request that cannot be sent ends the round at once, with the reason. An
// answer is dropped whole when it is not well-formed XML, declares a document type, or has another
// root than "ServerReplyList"; a "ServerReply" counts only with a port from 1 to 65535. A sender
// written as an IPv4-mapped IPv6 address is reported as its IPv4 address. Main thread.
class ServerFinder : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplyWindowMs = 10000;
    static constexpr int kMaxServersPerRound = 32;

    // Binds the receiving socket to replyPort on every local address (0: the system chooses). A
    // port that cannot be bound lets no answer arrive; listenProblem() says so.
    ServerFinder(quint16 requestPort, quint16 replyPort, const QHostAddress& destination, QObject* parent = nullptr);

    // Why no answer can arrive (the port for answers could not be opened); empty when answers can.
    QString listenProblem() const { return m_listenProblem; }

    // The port answers come to (the bound one, else the one asked for), sent in each request.
    quint16 replyPort() const;
    // How long answers count after a request left; tests shorten it.
    void setReplyWindow(int ms) { m_replyWindowMs = ms; }

    // Opens a round: answers count from now on, and the round's count of servers starts again. A
    // port for answers that could not be opened is tried again first (it may have been freed since).
    void beginRound();
    // Sends one request; the round's reply window runs from now. False, with the reason in
    // *problem, when the request could not be sent: the round is over then.
    bool sendDiscoverRequest(QString* problem = nullptr);
    // Reads one answer and reports its servers, within the round's limit.
    void parseServerReplies(const QByteArray& datagram, const QHostAddress& sender);

    // The text of the first address the system lists for this machine (empty when it lists none).
    static QString localAddress();

signals:
    void findServer(const QString& host, int port, bool secure);
    // The round's reply window closed; `reported` servers were reported in the round.
    void roundEnded(int reported);

public slots:
    void processPendingDatagrams();

private:
    bool acceptsReplies() const;
    void endRound();

    QUdpSocket* m_sender;
    QUdpSocket* m_receiver;
    quint16 m_requestPort;
    const quint16 m_askedReplyPort;
    QHostAddress m_destination;
    int m_replyWindowMs = kReplyWindowMs;
    bool m_roundOpen = false;
    bool m_requestSent = false;
    QDeadlineTimer m_windowEnd;
    QTimer m_windowTimer;
    int m_reported = 0;
    QString m_listenProblem;

    // Binds the receiving socket unless it is bound; sets or clears listenProblem().
    void listen();
};

} // namespace Client09
