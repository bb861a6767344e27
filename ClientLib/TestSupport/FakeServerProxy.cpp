#include "ClientLib/TestSupport/FakeServerProxy.h"

#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/UserJobsProgressor.h"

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

QString text(const QMap<ulong, QString>& queries)
{
    QStringList texts;
    for (auto query = queries.constBegin(); query != queries.constEnd(); ++query)
        texts << QString::number(query.key()) + QLatin1Char(':') + query.value();
    return text(texts);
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

bool FakeServerProxy::setJobLock(JobInfo09* job, int lockStatus)
{
    record("setJobLock", job, lockStatus);
    return answer("setJobLock", false).toBool();
}

bool FakeServerProxy::isJobLockedByOther(JobInfo09* job, QString& owner, bool ownLockIsFree)
{
    record("isJobLockedByOther", job, ownLockIsFree);
    if (!m_lockOwner.isEmpty())
        owner = m_lockOwner;
    return m_lockedByOther;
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

int FakeServerProxy::getLogRecordCount(const QString& query, ulong id)
{
    record("getLogRecordCount", query, id);
    return answer("getLogRecordCount", -1).toInt();
}

bool FakeServerProxy::hasLogRecords(const QString& query, ulong id)
{
    record("hasLogRecords", query, id);
    return answer("hasLogRecords", false).toBool();
}

int FakeServerProxy::getLogRecordId(const QString& query, bool minimum, ulong id)
{
    record("getLogRecordId", query, minimum, id);
    return answer("getLogRecordId", -1).toInt();
}

void FakeServerProxy::getLogRecords(const QMap<ulong, QString>& queries, QMap<ulong, QList<LogRecord>>& results)
{
    record("getLogRecords", queries);
    for (auto query = queries.constBegin(); query != queries.constEnd(); ++query) {
        if (m_logRecords.contains(query.key()))
            results[query.key()] += m_logRecords.value(query.key());
    }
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
