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

void FaultPlan::clear()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

OperationFaults FaultPlan::peek(const QString &operation) const
{
    QMutexLocker lock(&m_mutex);
    return m_faults.value(operation);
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

} // namespace TorvexTestServer
