#include "tests/TorvexTestServer/FaultPlan.h"

namespace TorvexTestServer {

void FaultPlan::set(const QString &operation, const OperationFaults &faults)
{
    QMutexLocker lock(&m_mutex);
    m_faults[operation] = faults;
}

void FaultPlan::failNext(const QString &operation, int count, FaultKind kind)
{
    QMutexLocker lock(&m_mutex);
    m_faults[operation].failNext = count;
    m_faults[operation].kind = kind;
}

void FaultPlan::setDelay(const QString &operation, int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_faults[operation].delayMs = milliseconds;
}

void FaultPlan::setDropAfterBytes(const QString &operation, qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_faults[operation].dropAfterBytes = bytes;
}

void FaultPlan::setSlowRead(const QString &operation, int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_faults[operation].slowReadMs = milliseconds;
}

void FaultPlan::setDelayEveryCall(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_everyCallDelayMs = milliseconds;
}

void FaultPlan::setResetEveryConnection(bool reset)
{
    QMutexLocker lock(&m_mutex);
    m_resetEveryConnection = reset;
}

bool FaultPlan::resetsEveryConnection() const
{
    QMutexLocker lock(&m_mutex);
    return m_resetEveryConnection;
}

void FaultPlan::clear()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
    m_everyCallDelayMs = 0;
    m_resetEveryConnection = false;
}

OperationFaults FaultPlan::peek(const QString &operation) const
{
    QMutexLocker lock(&m_mutex);
    OperationFaults faults = m_faults.value(operation);
    if (faults.delayMs == 0)
        faults.delayMs = m_everyCallDelayMs;
    return faults;
}

bool FaultPlan::takeFailure(const QString &operation, FaultKind *kind)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_faults.find(operation);
    if (it == m_faults.end() || it->failNext <= 0)
        return false;
    --it->failNext;
    *kind = it->kind;
    return true;
}

void FaultPlan::holdNext(const QString &operation, int count)
{
    QMutexLocker lock(&m_mutex);
    m_toHold[operation] = count;
}

void FaultPlan::releaseHeld()
{
    QMutexLocker lock(&m_mutex);
    m_toHold.clear();
    ++m_releases;
    m_released.wakeAll();
}

int FaultPlan::heldCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_held;
}

QList<int> FaultPlan::heldClientPorts() const
{
    QMutexLocker lock(&m_mutex);
    return m_heldPorts;
}

void FaultPlan::holdIfPlanned(const QString &operation, int clientPort)
{
    QMutexLocker lock(&m_mutex);
    auto planned = m_toHold.find(operation);
    if (planned == m_toHold.end() || *planned <= 0)
        return;
    --*planned;
    ++m_held;
    m_heldPorts << clientPort;
    const quint64 release = m_releases;
    while (m_releases == release)
        m_released.wait(&m_mutex);
    --m_held;
}

} // namespace TorvexTestServer
