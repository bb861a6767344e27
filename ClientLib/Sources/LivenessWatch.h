#pragma once

#include "ServiceBinding/CallInterruption.h"

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sarvolt {
class Service;
}

namespace ClientLib09 {

// Whether one server is alive, judged by its probe (CheckConnect) on a connection of its own, so that
// the probe never waits behind a work call for the connection's lock or socket. Every proxy of the
// server (the connection's own and its transfers') tells the watch of its calls (it is their
// CallListener). While any of them waits, the probe goes out every probe interval; one that stays
// unanswered for the not-responding bound cuts every waiting call (each answers kTimedOut) and tells
// the connection. So a call outlives any bound while its server answers the probe, and a server that
// stops answering is found within an interval and a bound. The connect probe goes through the watch
// too (probe), with the same bound. A call's own connection is judged by itself: its keep-alive (the
// proxy's) ends it when the server's system stops answering, and the watch, looking every interval,
// cuts a call whose data that system left unacknowledged for the bound (kConnectionLost).
//
// Made by its connection with the bounds of ConnectionTimings at that moment; shared with the
// transfers of the server, so it lives until the last of them lets go. Any thread.
class LivenessWatch : public sarvolt::CallListener
{
public:
    struct ProbeResult
    {
        int code = 0; // the call's: kTimedOut when the server left it unanswered for the bound
        int answer = 0; // the server's CheckConnect answer; 1 from a server that takes clients
        bool tlsReady = true; // false: TLS could not be set up, nothing was sent
    };

    LivenessWatch();
    // Stops probing; a probe on the wire is cut.
    ~LivenessWatch() override;

    // What the watch probes while calls wait: the URL of the connection's proxy in use and whether
    // it speaks TLS. Nothing is probed while the URL is empty.
    void setTarget(const QByteArray& url, bool secure);
    // Called on the watch's thread each time the server is judged not responding, after its waiting
    // calls were cut. An empty function clears it; once that returns, no call of the old one runs.
    void setNotRespondingHandler(std::function<void()> handler);

    // One probe of url, over TLS when secure, waiting for its answer at most the not-responding
    // bound. One probe at a time; the connect's probe waits for the watch's own.
    ProbeResult probe(bool secure, const QByteArray& url);
    // Cuts the probe on the wire, if any, and makes every later probe fail at once: the connection
    // is torn down. Any thread.
    void interruptProbes();

    void callStarted(sarvolt::Service& service) override;
    void callEnded(sarvolt::Service& service) override;

    LivenessWatch(const LivenessWatch&) = delete;
    LivenessWatch& operator=(const LivenessWatch&) = delete;

private:
    void run();
    // The probe proxy of the kind, made on first use (a TLS one again after a failed set-up).
    sarvolt::Service* probeService(bool secure);

    const int m_boundSeconds;
    const int m_intervalMs;

    std::mutex m_mutex; // the calls, the target and the stop flag
    std::condition_variable m_changed;
    std::vector<sarvolt::Service*> m_calls; // the waiting calls' proxies, one entry per call
    QByteArray m_url;
    bool m_secure = false;
    bool m_stopping = false;

    std::mutex m_handlerMutex;
    std::function<void()> m_handler;

    std::mutex m_probeMutex; // one probe at a time
    std::mutex m_serviceMutex; // the probe proxies and whether they were interrupted
    bool m_probesInterrupted = false;
    std::unique_ptr<sarvolt::Service> m_plainProbe;
    std::unique_ptr<sarvolt::Service> m_secureProbe;

    std::thread m_thread;
};

} // namespace ClientLib09
