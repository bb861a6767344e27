#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>

// An HTTP peer on 127.0.0.1 that reads every request and throws its body away as fast as it
// arrives, so that an upload against it costs the sender alone. It serves one connection at a time
// (keep-alive included), answers "Expect: 100-continue" and reads bodies of a known length or
// chunked.
//
// A request with a DIME body gets the answer the test server gave to the last such request that was
// relayed to it; any other request gets the number of body bytes as text. While relaying, requests
// and answers pass whole between the client and the upstream server (small uploads only: both are
// held in memory).
class DiscardSink : public QThread
{
public:
    DiscardSink() = default;
    ~DiscardSink() override;

    // Listens on a free loopback port; false with the reason when it cannot.
    bool listen(QString* error);
    quint16 port() const { return m_port; }
    // 0 ends relaying.
    void relayTo(quint16 upstreamPort) { m_upstreamPort = upstreamPort; }
    bool hasDimeAnswer() const;
    // The body bytes of the last request read.
    qint64 lastBodyBytes() const { return m_lastBodyBytes; }

protected:
    void run() override;

private:
    QByteArray dimeAnswer() const;

    QSemaphore m_listening;
    QString m_listenError;
    quint16 m_port = 0;
    std::atomic<quint16> m_upstreamPort{0};
    std::atomic<qint64> m_lastBodyBytes{0};
    std::atomic<bool> m_stop{false};
    mutable QMutex m_answerMutex;
    QByteArray m_dimeAnswer;
};
