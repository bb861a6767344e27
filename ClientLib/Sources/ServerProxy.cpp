#include "ClientLib/Sources/ServerProxy.h"

#include "ClientLib/Sources/ConnectionController.h"
#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/PushJobsAction.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/SubmitFilesAction.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QSettings>

#include <atomic>

namespace ClientLib09 {

namespace {

ServerProxy* s_instance = nullptr;
const QLatin1String kPersistActions("PersistActions");

// Submission placeholders are numbered across every server for the life of the process.
std::atomic<int> s_placeholderCount {0};

ConnectionManager& registry()
{
    return *ConnectionManager::instance();
}

} // namespace

ServerProxy* ServerProxy::instance()
{
    if (!s_instance)
        s_instance = new ServerProxy;
    return s_instance;
}

void ServerProxy::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ServerProxy::ServerProxy()
{
    connect(&m_actions, &PersistActionList::changed, this, &ServerProxy::savePersistActions);
}

ServerProxy::~ServerProxy()
{
    // The connections go first: the pending actions read them while they are stored.
    disconnect(&m_actions, nullptr, this, nullptr);
    ConnectionManager::destroyInstance();
}

ConnectionInfo ServerProxy::addConnection(
    const QString& user, const QString& password, const QString& host, int port, bool secure, bool enabled)
{
    ServerConnection* connection = registry().createConnection(user, password, host, port, secure, enabled);
    connect(connection, &ServerConnection::connected, &m_actions, &PersistActionList::performActions);
    return ConnectionInfo(connection);
}

bool ServerProxy::removeConnection(ulong id)
{
    m_actions.removeConnection(id);
    return registry().removeConnection(id);
}

void ServerProxy::stopTransfers(ulong id)
{
    registry().stopTransfers(id);
}

bool ServerProxy::checkConnection(ulong id)
{
    return registry().checkConnection(id);
}

bool ServerProxy::checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id)
{
    const bool duplicate = registry().isDuplicate(host, port, user, id);
    if (ServerConnection* connection = registry().findConnection(id))
        connection->setDuplicate(duplicate);
    return duplicate;
}

bool ServerProxy::isConnected(ulong id) const
{
    const ServerConnection* connection = registry().findConnection(id);
    return connection && connection->isConnected();
}

bool ServerProxy::isEnabled(ulong id) const
{
    const ServerConnection* connection = registry().findConnection(id);
    return connection && connection->editedSettings().enabled;
}

QString ServerProxy::userName(ulong id) const
{
    const ServerConnection* connection = registry().findConnection(id);
    if (!connection)
        return QString();
    const ConnectionSettings settings = connection->editedSettings();
    return settings.enabled ? settings.userName : QString();
}

void ServerProxy::getConnections(QList<ConnectionInfo>& list) const
{
    for (ServerConnection* connection : registry().connections()) {
        if (connection->editedSettings().enabled && !connection->isDuplicate())
            list.append(ConnectionInfo(connection));
    }
}

QList<ulong> ServerProxy::connectionIds() const
{
    QList<ulong> ids;
    for (ServerConnection* connection : registry().connections()) {
        if (connection->editedSettings().enabled)
            ids.append(connection->id());
    }
    return ids;
}

bool ServerProxy::canViewMessages() const
{
    const QList<ServerConnection*> all = registry().connections();
    return std::any_of(all.begin(), all.end(), [](const ServerConnection* connection) {
        return connection->editedSettings().enabled && connection->role() != 3;
    });
}

void ServerProxy::refreshJobs()
{
    for (ServerConnection* connection : registry().connections()) {
        if (ConnectionController* controller = registry().controller(connection->id()))
            controller->refreshSoon();
    }
}

void ServerProxy::submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs)
{
    auto* action = new SubmitFilesAction(point, jobs, this);
    if (action->perform())
        delete action;
    else
        m_actions.add(action);
}

bool ServerProxy::pushJobs(const QList<PushJobRecord>& records)
{
    // Nothing to push names no server: nothing is kept.
    if (records.isEmpty())
        return false;
    auto* action = new PushJobsAction(records, this);
    if (action->perform()) {
        delete action;
        return true;
    }
    m_actions.add(action);
    return false;
}

JobInfo09 ServerProxy::makeSubmitJobInfo(
    const SubmitPointRecord& point, TransferedFile* file, TransferProgressor* progressor)
{
    JobInfo09 job;
    job.id = QStringLiteral("%1_%2").arg(point.serverId).arg(++s_placeholderCount);
    job.status = 2;
    job.pointId = point.pointId;
    job.pointName = point.pointName;
    job.flowId = point.flowId;
    job.transferedFile = file;
    job.transferProgressor = progressor;
    job.connectionId = ulong(point.serverId);
    job.serverName = point.serverName;
    job.flowName = point.flowName;
    if (file) {
        job.name = file->name();
        job.fileInfo.setSize(file->size());
    }
    job.isJobAccessible = false;
    return job;
}

bool ServerProxy::cancelTransfer(ulong id, const QString& name, bool submit)
{
    m_actions.removeByName(name);
    return registry().cancelTransfer(
        id, name, submit ? ConnectionManager::SubmitTransfers : ConnectionManager::ReplaceTransfers);
}

void ServerProxy::replaceJob(const PushJobRecord& record, TransferedFile* file)
{
    registry().replaceJob(ulong(record.serverId), record, file);
}

void ServerProxy::downloadJob(JobInfo09* job, bool report)
{
    if (job)
        registry().downloadJob(job->connectionId, job->flowId, job->pointId, job->prefix, job->id, report);
}

void ServerProxy::requestHeavyInfo(JobInfo09* job)
{
    if (job && job->isJobAccessible)
        registry().requestHeavyInfo(job->connectionId, job->id);
}

bool ServerProxy::requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes)
{
    return registry().requestUserJobs(id, prefixes, alertPrefixes);
}

void ServerProxy::requestMetadata(
    ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes)
{
    registry().requestMetadata(id, additionalDataPrefixes, metadataPrefixes);
}

void ServerProxy::actualJobsListHandler(const QStringList& jobIds)
{
    registry().updateHeavyInfoLayout(jobIds);
}

UserJobsProgressor* ServerProxy::userJobsProgressor(ulong id) const
{
    return registry().userJobsProgressor(id);
}

void ServerProxy::changeRefreshInterval(int seconds)
{
    registry().setRefreshInterval(seconds);
}

void ServerProxy::changeInformationPeriod(int hours)
{
    registry().setInformationPeriod(hours);
}

void ServerProxy::savePersistActions()
{
    QSettings settings;
    settings.beginGroup(kPersistActions);
    // The list is the whole truth for the registered connections: their stored actions are
    // written afresh, those of other connections stay as they are. What could never be loaded
    // again is neither written nor cleared.
    for (ServerConnection* connection : registry().connections()) {
        const QString key = IPersistAction::connectionKey(ConnectionInfo(connection));
        if (!IPersistAction::isLoadableKey(key))
            continue;
        settings.remove(key + QLatin1String("/SubmitActions"));
        settings.remove(key + QLatin1String("/PushActions"));
    }
    for (const IPersistAction* action : m_actions.actions()) {
        if (IPersistAction::isLoadableKey(IPersistAction::connectionKey(action->connection())))
            action->save(settings);
    }
    settings.endGroup();
    settings.sync();
}

void ServerProxy::loadPersistActions()
{
    {
        QSettings settings;
        settings.beginGroup(kPersistActions);
        m_actions.loadSubmitActions(settings);
        m_actions.loadPushActions(settings);
        settings.endGroup();
    }
    // Loading consumed the stored actions; storing them again at once keeps them across a crash.
    savePersistActions();
    // A connection made before the actions were read has already announced itself: its actions
    // would otherwise wait for the next reconnect.
    m_actions.performAllActions();
}

} // namespace ClientLib09
