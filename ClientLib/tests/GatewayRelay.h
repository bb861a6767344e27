#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>

// A gateway on 127.0.0.1 in front of a server's port, as a reverse proxy or load balancer stands before
// a server: it passes every call on both ways, but answers the calls it is told to with an HTML page of
// its own in place of the server's answer, once the server's answer begins (it did the call's work, and
// the gateway dropped its answer), after a bound of its own while the server still works (a gateway that
// gave up waiting while the server went on), or at once without passing the call on (a gateway that
// could not reach the server). Its own thread, so it carries while the test's thread
// waits in a call.
class GatewayRelay : public QThread
{
public:
    enum class When {
        ServerAnswered, // the server did the call's work; its answer is dropped
        GaveUpWaiting, // the bound (ms) after the call began passed before the server's answer did
        BeforeServer // the call never reaches the server
    };

    explicit GatewayRelay(quint16 serverPort);
    ~GatewayRelay() override;
    quint16 port() const { return m_port; }

    // The next count calls whose request names the operation (its element, "SubmitFile08") get the
    // page of the HTTP status (500, 502, 503, 504) instead of the server's answer. Any thread.
    void answerWithPage(
        const QByteArray& operation, int status, int count = 1, When when = When::ServerAnswered, int boundMs = 0);
    // The pages given so far. Any thread.
    int pagesGiven() const { return m_pagesGiven; }

    // The HTTP answer a gateway writes for the status.
    static QByteArray page(int status);

protected:
    void run() override;

private:
    struct Plan
    {
        QByteArray operation;
        int status = 502;
        int count = 0;
        When when = When::ServerAnswered;
        int boundMs = 0;
    };

    // The page planned for a call whose request begins so, at that moment of it; 0 when none. Uses the
    // plan up.
    int takePage(const QByteArray& requestHead, When when);
    // The bound of a plan that gives up waiting on a call whose request begins so; 0 when none.
    int boundFor(const QByteArray& requestHead) const;

    const quint16 m_serverPort;
    std::atomic<quint16> m_port {0};
    QSemaphore m_listening;
    mutable QMutex m_mutex;
    QList<Plan> m_plans;
    std::atomic<int> m_pagesGiven {0};
};
