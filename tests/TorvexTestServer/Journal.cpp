#include "tests/TorvexTestServer/Journal.h"

#include <chrono>

namespace TorvexTestServer {

qint64 Journal::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Journal::addCall(const CallRecord &call)
{
    const qint64 received = now();
    QMutexLocker lock(&m_mutex);
    m_calls << call;
    m_calls.last().receivedNs = received;
}

void Journal::addAcceptedConnection()
{
    QMutexLocker lock(&m_mutex);
    ++m_acceptedConnections;
}

int Journal::addUpload(const UploadRecord &upload)
{
    QMutexLocker lock(&m_mutex);
    m_uploads << upload;
    return int(m_uploads.size());
}

void Journal::addPush(const PushRecord &push)
{
    QMutexLocker lock(&m_mutex);
    m_pushes << push;
}

void Journal::addLockChange(const QString &jobId, int lockStatus)
{
    QMutexLocker lock(&m_mutex);
    m_lockChanges << qMakePair(jobId, lockStatus);
}

void Journal::addClientRequest(const ClientRequestRecord &request)
{
    const qint64 received = now();
    QMutexLocker lock(&m_mutex);
    m_clientRequests << request;
    m_clientRequests.last().receivedNs = received;
}

void Journal::beginRequestKind(int kind)
{
    QMutexLocker lock(&m_mutex);
    const int active = ++m_activeKinds[kind];
    m_maxKinds[kind] = qMax(m_maxKinds.value(kind), active);
}

void Journal::endRequestKind(int kind)
{
    QMutexLocker lock(&m_mutex);
    --m_activeKinds[kind];
}

QList<CallRecord> Journal::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

int Journal::callCount(const QString &operation) const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    for (const CallRecord &call : m_calls)
        count += call.operation == operation ? 1 : 0;
    return count;
}

QStringList Journal::passwordsOf(const QString &operation) const
{
    QMutexLocker lock(&m_mutex);
    QStringList passwords;
    for (const CallRecord &call : m_calls) {
        if (call.operation == operation)
            passwords << call.password;
    }
    return passwords;
}

int Journal::acceptedConnections() const
{
    QMutexLocker lock(&m_mutex);
    return m_acceptedConnections;
}

QList<UploadRecord> Journal::uploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

QList<PushRecord> Journal::pushes() const
{
    QMutexLocker lock(&m_mutex);
    return m_pushes;
}

QList<QPair<QString, int>> Journal::lockChanges() const
{
    QMutexLocker lock(&m_mutex);
    return m_lockChanges;
}

QList<ClientRequestRecord> Journal::clientRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_clientRequests;
}

int Journal::maxConcurrentRequests(int kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_maxKinds.value(kind);
}

void Journal::clear()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
    m_uploads.clear();
    m_pushes.clear();
    m_lockChanges.clear();
    m_clientRequests.clear();
    m_maxKinds.clear();
    m_acceptedConnections = 0;
}

} // namespace TorvexTestServer
