#include "GatewayRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

// Enough of a request to hold its envelope's operation element, a DIME upload's too.
constexpr qsizetype kHeadBytes = 64 * 1024;

QByteArray reasonOf(int status)
{
    switch (status) {
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Temporarily Unavailable";
    case 504:
        return "Gateway Time-out";
    default:
        return "Error";
    }
}

// One call through the gateway: the client's connection and the one to the server.
struct Call
{
    QTcpSocket* client = nullptr;
    QTcpSocket* server = nullptr;
    QByteArray head; // the first bytes of the request
    bool answering = false; // the server's answer began
    bool paged = false; // the gateway's page went instead
    bool waiting = false; // the gateway's bound runs
};

} // namespace

GatewayRelay::GatewayRelay(quint16 serverPort) : m_serverPort(serverPort)
{
    start();
    m_listening.acquire();
}

GatewayRelay::~GatewayRelay()
{
    quit();
    wait();
}

void GatewayRelay::answerWithPage(const QByteArray& operation, int status, int count, When when, int boundMs)
{
    QMutexLocker lock(&m_mutex);
    m_plans.append({operation, status, count, when, boundMs});
}

QByteArray GatewayRelay::page(int status)
{
    const QByteArray title = QByteArray::number(status) + ' ' + reasonOf(status);
    const QByteArray body = "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" + title
        + "</h1></center>\r\n<hr><center>gateway</center>\r\n</body>\r\n</html>\r\n";
    return "HTTP/1.1 " + title + "\r\nServer: gateway\r\nContent-Type: text/html\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int GatewayRelay::takePage(const QByteArray& requestHead, When when)
{
    QMutexLocker lock(&m_mutex);
    for (Plan& plan : m_plans) {
        if (plan.count <= 0 || plan.when != when || !requestHead.contains(plan.operation))
            continue;
        --plan.count;
        ++m_pagesGiven;
        return plan.status;
    }
    return 0;
}

int GatewayRelay::boundFor(const QByteArray& requestHead) const
{
    QMutexLocker lock(&m_mutex);
    for (const Plan& plan : m_plans) {
        if (plan.count > 0 && plan.when == When::GaveUpWaiting && requestHead.contains(plan.operation))
            return plan.boundMs;
    }
    return 0;
}

void GatewayRelay::run()
{
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost, 0);
    m_port = listener.serverPort();
    m_listening.release();
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        while (QTcpSocket* client = listener.nextPendingConnection()) {
            auto call = std::make_shared<Call>();
            call->client = client;
            call->server = new QTcpSocket(client);
            const auto givePage = [call](int status) {
                call->paged = true;
                call->client->write(page(status));
                call->client->disconnectFromHost();
                // Dropped without a word: its end must not close the client's before the page went.
                call->server->disconnect();
                call->server->abort();
            };
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, call, givePage] {
                const QByteArray bytes = call->client->readAll();
                if (call->paged)
                    return;
                if (call->head.size() < kHeadBytes)
                    call->head += bytes.left(kHeadBytes - call->head.size());
                // A gateway that cannot reach the server answers once it has the request's envelope.
                if (const int status = takePage(call->head, When::BeforeServer)) {
                    givePage(status);
                    return;
                }
                // One with a bound of its own gives up once it passed without the server's answer.
                if (!call->waiting) {
                    if (const int boundMs = boundFor(call->head)) {
                        call->waiting = true;
                        QTimer::singleShot(boundMs, call->client, [this, call, givePage] {
                            if (call->answering || call->paged)
                                return;
                            if (const int status = takePage(call->head, When::GaveUpWaiting))
                                givePage(status);
                        });
                    }
                }
                call->server->write(bytes);
            });
            QObject::connect(call->server, &QTcpSocket::readyRead, client, [this, call, givePage] {
                const QByteArray bytes = call->server->readAll();
                if (call->paged)
                    return;
                if (!call->answering) {
                    if (const int status = takePage(call->head, When::ServerAnswered)) {
                        givePage(status);
                        return;
                    }
                    call->answering = true;
                }
                call->client->write(bytes);
            });
            // Each end closes the other once what it sent went on.
            QObject::connect(client, &QTcpSocket::disconnected, client, [call] { call->server->disconnectFromHost(); });
            QObject::connect(call->server, &QTcpSocket::disconnected, client, [call] { call->client->disconnectFromHost(); });
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            call->server->connectToHost(QHostAddress::LocalHost, m_serverPort);
        }
    });
    exec();
}
