#include "ClientLib/TestSupport/FakeServerProxy.h"

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/UserJobsProgressor.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace ClientLib09 {

// A progressor whose counters the test sets.
class FakeUserJobsProgressor : public UserJobsProgressor
{
public:
    using UserJobsProgressor::setCounts;
};

namespace {

// The arguments of a recorded call as text.
QString text(const QString& value)
{
    return value;
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(int value)
{
    return QString::number(value);
}

QString text(ulong value)
{
    return QString::number(value);
}

QString text(const QStringList& values)
{
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A job by its key, a submit point and a push record by their ids.
QString text(const JobInfo09* job)
{
    return job ? job->id : QStringLiteral("null");
}

QString text(const QList<JobInfo09>& jobs)
{
    QStringList ids;
    for (const JobInfo09& job : jobs)
        ids << job.id;
    return text(ids);
}

QString text(const SubmitPointRecord& point)
{
    return point.flowId + QLatin1Char('/') + point.pointId;
}

QString text(const PushJobRecord& record)
{
    return QString::number(record.serverId) + QLatin1Char('/') + record.jobPrefix;
}

QString text(const QList<PushJobRecord>& records)
{
    QStringList texts;
    for (const PushJobRecord& record : records)
        texts << text(record);
    return text(texts);
}

QString text(const JobInfo09& job)
{
    return job.id;
}

QString text(LogQueryKind kind)
{
    switch (kind) {
    case LogQueryKind::Records:
        return QStringLiteral("Records");
    case LogQueryKind::Count:
        return QStringLiteral("Count");
    case LogQueryKind::Exists:
        return QStringLiteral("Exists");
    case LogQueryKind::LowestId:
        return QStringLiteral("LowestId");
    case LogQueryKind::HighestId:
        return QStringLiteral("HighestId");
    }
    return QString();
}

} // namespace

FakeServerProxy::FakeServerProxy() = default;

FakeServerProxy::~FakeServerProxy() = default;

template <typename... Arguments>
void FakeServerProxy::record(const char* operation, const Arguments&... arguments)
{
    const QStringList texts {text(arguments)...};
    m_calls << QString::fromLatin1(operation) + QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariant FakeServerProxy::answer(const char* operation, const QVariant& unscripted) const
{
    return m_answers.value(QString::fromLatin1(operation), unscripted);
}

void FakeServerProxy::setAnswer(const QString& operation, const QVariant& answer)
{
    m_answers.insert(operation, answer);
}

void FakeServerProxy::setJobLockOwner(const QString& owner, bool lockedByOther)
{
    m_lockOwner = owner;
    m_lockedByOther = lockedByOther;
}

void FakeServerProxy::setLogRecords(ulong id, const QList<LogRecord>& records)
{
    m_logRecords.insert(id, records);
}

void FakeServerProxy::setLogNumber(ulong id, LogQueryKind kind, int number)
{
    m_logNumbers.insert({id, int(kind)}, number);
}

void FakeServerProxy::setAnswerDelay(const QString& operation, int milliseconds)
{
    m_answerDelays.insert(operation, milliseconds);
}

void FakeServerProxy::answerLater(const QString& operation, std::function<void()> deliver)
{
    const int delay = m_answerDelays.value(operation, 0);
    if (delay == kHeld)
        m_heldAnswers.append({operation, std::move(deliver)});
    else
        QTimer::singleShot(delay, this, std::move(deliver));
}

void FakeServerProxy::releaseAnswers(const QString& operation)
{
    QList<HeldAnswer> released;
    for (auto held = m_heldAnswers.begin(); held != m_heldAnswers.end();) {
        if (operation.isEmpty() || held->operation == operation) {
            released.append(std::move(*held));
            held = m_heldAnswers.erase(held);
        } else {
            ++held;
        }
    }
    for (const HeldAnswer& held : std::as_const(released))
        held.deliver();
}

int FakeServerProxy::heldAnswerCount(const QString& operation) const
{
    return int(std::count_if(m_heldAnswers.cbegin(), m_heldAnswers.cend(),
        [&operation](const HeldAnswer& held) { return operation.isEmpty() || held.operation == operation; }));
}

void FakeServerProxy::setUserJobsProgress(ulong id, int total, int done)
{
    std::unique_ptr<FakeUserJobsProgressor>& progressor = m_progressors[id];
    if (!progressor)
        progressor = std::make_unique<FakeUserJobsProgressor>();
    progressor->setCounts(total, done);
}

void FakeServerProxy::postResult(QEvent* event)
{
    postResultEvent(event);
}

FakeConnection& FakeServerProxy::add(const ConnectionSettings& settings)
{
    const ulong id = ++m_lastId;
    auto& connection = m_connections[id];
    connection = std::make_unique<FakeConnection>(id, settings);
    return *connection;
}

FakeConnection& FakeServerProxy::addServer(const QString& serverName, int role)
{
    ConnectionSettings settings;
    settings.enabled = true;
    settings.serverName = serverName;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = 51088;
    settings.userName = QStringLiteral("operator");
    FakeConnection& connection = add(settings);
    connection.setConnected(true);
    connection.setStatusText(QStringLiteral("Connected"));
    connection.setRole(role);
    return connection;
}

void FakeServerProxy::setConnected(ulong id, bool connected)
{
    FakeConnection* entry = connection(id);
    if (!entry || entry->isConnected() == connected)
        return;
    entry->setConnected(connected);
    QMetaObject::invokeMethod(this, [this, id, connected] { emit connectionChanged(id, connected); }, Qt::QueuedConnection);
}

FakeConnection* FakeServerProxy::connection(ulong id) const
{
    const auto found = m_connections.find(id);
    return found == m_connections.end() ? nullptr : found->second.get();
}

ConnectionInfo FakeServerProxy::addConnection(
    const QString& user, const QString& password, const QString& host, int port, bool secure, bool enabled)
{
    record("addConnection", user, host, port, secure, enabled);
    ConnectionSettings settings;
    settings.enabled = enabled;
    settings.host = host;
    settings.port = port;
    settings.userName = user;
    settings.password = password;
    FakeConnection& connection = add(settings);
    connection.setSecure(secure);
    return connection.info();
}

bool FakeServerProxy::removeConnection(ulong id)
{
    record("removeConnection", id);
    m_pendingWork.remove(id);
    return m_connections.erase(id) > 0;
}

void FakeServerProxy::stopTransfers(ulong id)
{
    record("stopTransfers", id);
}

bool FakeServerProxy::checkConnection(ulong id)
{
    record("checkConnection", id);
    return answer("checkConnection", false).toBool();
}

bool FakeServerProxy::checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id)
{
    record("checkDuplicateConnection", host, port, user, id);
    return answer("checkDuplicateConnection", false).toBool();
}

bool FakeServerProxy::isConnected(ulong id) const
{
    const FakeConnection* found = connection(id);
    return found && found->isConnected();
}

bool FakeServerProxy::isEnabled(ulong id) const
{
    const FakeConnection* found = connection(id);
    return found && found->editedSettings().enabled;
}

QString FakeServerProxy::userName(ulong id) const
{
    const FakeConnection* found = connection(id);
    return found && found->editedSettings().enabled ? found->editedSettings().userName : QString();
}

void FakeServerProxy::getConnections(QList<ConnectionInfo>& list) const
{
    for (const auto& [id, connection] : m_connections) {
        if (connection->editedSettings().enabled && !connection->isDuplicate())
            list.append(connection->info());
    }
}

QList<ulong> FakeServerProxy::connectionIds() const
{
    QList<ulong> ids;
    for (const auto& [id, connection] : m_connections) {
        if (connection->editedSettings().enabled)
            ids.append(id);
    }
    return ids;
}

bool FakeServerProxy::canViewMessages() const
{
    for (const auto& [id, connection] : m_connections) {
        if (connection->editedSettings().enabled && connection->role() != ConnectionInfo::CustomerRole)
            return true;
    }
    return false;
}

void FakeServerProxy::refreshJobs()
{
    record("refreshJobs");
}

void FakeServerProxy::submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs)
{
    record("submitFiles", point, jobs);
}

bool FakeServerProxy::pushJobs(const QList<PushJobRecord>& records)
{
    record("pushJobs", records);
    return answer("pushJobs", false).toBool();
}

bool FakeServerProxy::cancelTransfer(ulong id, const QString& name, bool submit)
{
    record("cancelTransfer", id, name, submit);
    return answer("cancelTransfer", false).toBool();
}

bool FakeServerProxy::sendUploadAgain(ulong id, const QString& name)
{
    record("sendUploadAgain", id, name);
    return answer("sendUploadAgain", false).toBool();
}

void FakeServerProxy::replaceJob(const PushJobRecord& record, TransferedFile*)
{
    this->record("replaceJob", record);
}

void FakeServerProxy::replaceJob(const PushJobRecord& record, std::unique_ptr<OwnedUploadFile>)
{
    this->record("replaceJob", record);
}

void FakeServerProxy::downloadJob(JobInfo09* job, bool report)
{
    record("downloadJob", job, report);
}

quint64 FakeServerProxy::queryJobLock(const JobInfo09& job)
{
    record("queryJobLock", job);
    JobLockAnswer answer;
    answer.ticket = nextTicket();
    answer.serverId = job.connectionId;
    answer.jobId = job.id;
    if (connection(job.connectionId) && !m_lockUnanswered) {
        answer.answered = true;
        answer.owner = m_lockOwner;
        answer.lockedByOther = m_lockedByOther;
    }
    answerLater(QStringLiteral("queryJobLock"), [this, answer] { emit jobLockQueried(answer); });
    return answer.ticket;
}

quint64 FakeServerProxy::changeJobLock(const JobInfo09& job, int lockStatus)
{
    record("changeJobLock", job, lockStatus);
    JobLockChange change;
    change.ticket = nextTicket();
    change.serverId = job.connectionId;
    change.jobId = job.id;
    change.lockStatus = lockStatus;
    change.answered = connection(job.connectionId) && !m_lockChangeUnanswered;
    change.done = change.answered && answer("changeJobLock", false).toBool();
    answerLater(QStringLiteral("changeJobLock"), [this, change] { emit jobLockChanged(change); });
    return change.ticket;
}

void FakeServerProxy::requestHeavyInfo(JobInfo09* job)
{
    record("requestHeavyInfo", job);
}

bool FakeServerProxy::requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes)
{
    record("requestUserJobs", id, prefixes, alertPrefixes);
    return answer("requestUserJobs", false).toBool();
}

void FakeServerProxy::requestMetadata(
    ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes)
{
    record("requestMetadata", id, additionalDataPrefixes, metadataPrefixes);
}

UserJobsProgressor* FakeServerProxy::userJobsProgressor(ulong id) const
{
    const auto found = m_progressors.find(id);
    return found == m_progressors.end() ? nullptr : found->second.get();
}

quint64 FakeServerProxy::queryLog(ulong id, LogQueryKind kind, const QString& query)
{
    record("queryLog", id, text(kind), query);
    LogQueryAnswer answer;
    answer.ticket = nextTicket();
    answer.serverId = id;
    answer.kind = kind;
    const FakeConnection* server = connection(id);
    // A server that is not connected is asked, and its call fails.
    if (server && server->editedSettings().enabled && server->role() != ConnectionInfo::CustomerRole
        && server->isConnected()) {
        answer.answered = true;
        if (kind == LogQueryKind::Records)
            answer.records = m_logRecords.value(id);
        else if (kind == LogQueryKind::Exists)
            answer.exists = m_logNumbers.value({id, int(kind)}, 0) != 0;
        else
            answer.number = m_logNumbers.value({id, int(kind)}, -1);
    }
    answerLater(QStringLiteral("queryLog"), [this, answer] { emit logQueried(answer); });
    return answer.ticket;
}

void FakeServerProxy::savePersistActions()
{
    record("savePersistActions");
}

void FakeServerProxy::loadPersistActions()
{
    record("loadPersistActions");
}

int FakeServerProxy::pendingWorkCount(ulong id) const
{
    return m_pendingWork.value(id);
}

QList<JobInfo09> FakeServerProxy::takeResumedUploads()
{
    record("takeResumedUploads");
    return std::exchange(m_resumedUploads, {});
}

void FakeServerProxy::changeRefreshInterval(int seconds)
{
    record("changeRefreshInterval", seconds);
}

void FakeServerProxy::changeInformationPeriod(int hours)
{
    record("changeInformationPeriod", hours);
}

void FakeServerProxy::actualJobsListHandler(const QStringList& jobIds)
{
    record("actualJobsListHandler", jobIds);
}

} // namespace ClientLib09
