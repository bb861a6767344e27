#include "ClientLib/Sources/LivenessWatch.h"

#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/ServiceFactory.h"

#include "ServiceBinding/CallResult.h"
#include "ServiceBinding/Service.h"

#include <algorithm>
#include <chrono>

namespace ClientLib09 {

LivenessWatch::LivenessWatch()
    : m_boundSeconds(ConnectionTimings::current().notRespondingSeconds)
    , m_intervalMs(ConnectionTimings::current().probeIntervalMs)
{
    m_thread = std::thread([this] { run(); });
}

LivenessWatch::~LivenessWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    interruptProbes();
    m_thread.join();
}

void LivenessWatch::interruptProbes()
{
    std::lock_guard<std::mutex> lock(m_serviceMutex);
    m_probesInterrupted = true;
    for (const auto* probe : {&m_plainProbe, &m_secureProbe}) {
        if (*probe)
            sarvolt::interruptCalls(**probe);
    }
}

void LivenessWatch::setTarget(const QByteArray& url, bool secure)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_url = url;
    m_secure = secure;
}

void LivenessWatch::setNotRespondingHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_handler = std::move(handler);
}

void LivenessWatch::callStarted(sarvolt::Service& service)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(&service);
        if (m_calls.size() > 1)
            return;
    }
    m_changed.notify_all();
}

void LivenessWatch::callEnded(sarvolt::Service& service)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto call = std::find(m_calls.begin(), m_calls.end(), &service);
        if (call != m_calls.end())
            m_calls.erase(call);
        if (!m_calls.empty())
            return;
    }
    m_changed.notify_all();
}

sarvolt::Service* LivenessWatch::probeService(bool secure)
{
    std::lock_guard<std::mutex> lock(m_serviceMutex);
    if (m_probesInterrupted)
        return nullptr;
    std::unique_ptr<sarvolt::Service>& probe = secure ? m_secureProbe : m_plainProbe;
    if (!probe) {
        bool tlsReady = false;
        probe = createService(secure, sarvolt::ContextUse::Calls, nullptr, &tlsReady);
        // TLS files put in place later are found by the next probe.
        if (!probe->hasContext() || (secure && !tlsReady)) {
            probe.reset();
            return nullptr;
        }
        probe->setIdleTimeouts(m_boundSeconds, m_boundSeconds);
    }
    return probe.get();
}

LivenessWatch::ProbeResult LivenessWatch::probe(bool secure, const QByteArray& url)
{
    std::lock_guard<std::mutex> serial(m_probeMutex);
    ProbeResult result;
    sarvolt::Service* service = probeService(secure);
    if (!service) {
        result.code = sarvolt::kNoContext;
        result.tlsReady = !secure;
        return result;
    }
    // The probe carries no credentials.
    service->clearCredentials();
    service->setEndpoint(url.constData());
    result.code = service->CheckConnect(result.answer);
    return result;
}

void LivenessWatch::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        m_changed.wait(lock, [this] { return m_stopping || !m_calls.empty(); });
        // A call that ends within the interval needs no probe.
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_intervalMs);
        m_changed.wait_until(lock, due, [this] { return m_stopping || m_calls.empty(); });
        if (m_stopping || m_calls.empty())
            continue;
        // A call whose own connection left its data unacknowledged for the bound is on a dead
        // connection, whatever the server's other connections do. Under the lock: a call's proxy
        // stays while the call is listed.
        for (sarvolt::Service* call : m_calls) {
            if (sarvolt::callSilenceMs(*call) >= qint64(m_boundSeconds) * 1000)
                sarvolt::cutCallAsLost(*call);
        }
        if (m_url.isEmpty())
            continue;
        const QByteArray url = m_url;
        const bool secure = m_secure;
        lock.unlock();
        const ProbeResult answer = probe(secure, url);
        lock.lock();
        if (m_stopping || sarvolt::outcomeOf(answer.code) != sarvolt::CallOutcome::TimedOut)
            continue;
        // Cut under the lock: a call's proxy stays while the call is listed (callEnded waits here).
        for (sarvolt::Service* call : m_calls)
            sarvolt::cutCall(*call);
        lock.unlock();
        {
            std::lock_guard<std::mutex> told(m_handlerMutex);
            if (m_handler)
                m_handler();
        }
        lock.lock();
    }
}

} // namespace ClientLib09
