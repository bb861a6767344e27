#include "ClientLib/Sources/RealServerProxy.h"

#include "ClientLib/Sources/ConnectionController.h"
#include "ClientLib/Sources/ConnectionManager.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/PushJobsAction.h"
#include "ClientLib/Sources/QueryThread.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/StoredSecrets.h"
#include "ClientLib/Sources/SubmitFilesAction.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QCoreApplication>
#include <QSettings>

#include <algorithm>

namespace ClientLib09 {

namespace {

const QLatin1String kPersistActions("PersistActions");

ConnectionManager& registry()
{
    return *ConnectionManager::instance();
}

} // namespace

RealServerProxy::RealServerProxy() : m_answers(std::make_shared<AnswerRoute>(this))
{
    // Told across threads.
    qRegisterMetaType<PushEnd>();
    connect(&m_actions, &PersistActionList::changed, this, &RealServerProxy::savePersistActions);
    connect(&registry(), &ConnectionManager::uploadEnded, &m_actions, &PersistActionList::uploadEnded);
    connect(&registry(), &ConnectionManager::uploadHandingOver, &m_actions, &PersistActionList::uploadHandingOver);
}

RealServerProxy::~RealServerProxy()
{
    // Answers still on their way find nobody.
    m_answers->close();
    // The connections go first: the pending actions read them while they are stored.
    disconnect(&m_actions, nullptr, this, nullptr);
    ConnectionManager::destroyInstance();
}

ConnectionInfo RealServerProxy::addConnection(
    const QString& user, const QString& password, const QString& host, int port, bool secure, bool enabled)
{
    ServerConnection* connection = registry().createConnection(user, password, host, port, secure, enabled);
    connect(connection, &ServerConnection::connected, &m_actions, &PersistActionList::performActions);
    connect(connection, &ServerConnection::pushEnded, &m_actions, &PersistActionList::pushEnded);
    // Told on the connection's thread; the interface hears it on its own.
    connect(connection, &ServerConnection::connectChanged, this,
        [this, id = connection->id()](bool connected) { emit connectionChanged(id, connected); }, Qt::QueuedConnection);
    return ConnectionInfo(connection);
}

bool RealServerProxy::removeConnection(ulong id)
{
    m_actions.removeConnection(id);
    m_storedKeys.remove(id);
    const bool removed = registry().removeConnection(id);
    // Its queries not answered yet are answered now, unanswered; a late answer is dropped.
    answerWaitingQueries(id);
    return removed;
}

void RealServerProxy::stopTransfers(ulong id)
{
    registry().stopTransfers(id);
    // The ends told while the transfers stopped are taken first, so an upload the server already
    // has is not taken back and sent again.
    QCoreApplication::sendPostedEvents(&registry(), QEvent::MetaCall);
    m_actions.transfersDropped(id);
}

bool RealServerProxy::checkConnection(ulong id)
{
    return registry().checkConnection(id);
}

bool RealServerProxy::checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id)
{
    const bool duplicate = registry().isDuplicate(host, port, user, id);
    if (ServerConnection* connection = registry().findConnection(id))
        connection->setDuplicate(duplicate);
    return duplicate;
}

bool RealServerProxy::isConnected(ulong id) const
{
    const ServerConnection* connection = registry().findConnection(id);
    return connection && connection->isConnected();
}

bool RealServerProxy::isEnabled(ulong id) const
{
    const ServerConnection* connection = registry().findConnection(id);
    return connection && connection->editedSettings().enabled;
}

QString RealServerProxy::userName(ulong id) const
{
    const ServerConnection* connection = registry().findConnection(id);
    if (!connection)
        return QString();
    const ConnectionSettings settings = connection->editedSettings();
    return settings.enabled ? settings.userName : QString();
}

void RealServerProxy::getConnections(QList<ConnectionInfo>& list) const
{
    for (ServerConnection* connection : registry().connections()) {
        if (connection->editedSettings().enabled && !connection->isDuplicate())
            list.append(ConnectionInfo(connection));
    }
}

QList<ulong> RealServerProxy::connectionIds() const
{
    QList<ulong> ids;
    for (ServerConnection* connection : registry().connections()) {
        if (connection->editedSettings().enabled)
            ids.append(connection->id());
    }
    return ids;
}

bool RealServerProxy::canViewMessages() const
{
    const QList<ServerConnection*> all = registry().connections();
    return std::any_of(all.begin(), all.end(), [](const ServerConnection* connection) {
        return connection->editedSettings().enabled && connection->role() != ConnectionInfo::CustomerRole;
    });
}

void RealServerProxy::refreshJobs()
{
    for (ServerConnection* connection : registry().connections()) {
        if (ConnectionController* controller = registry().controller(connection->id()))
            controller->refreshSoon();
    }
}

// An action is kept (and stored) also once performed, until its uploads or pushes have ended.
void RealServerProxy::submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs)
{
    // Nothing would ever send or keep a submission to a connection that is gone: its files say so.
    if (!registry().findConnection(ulong(point.serverId))) {
        for (const JobInfo09& job : jobs) {
            if (job.transferedFile)
                job.transferedFile->setStatus(TransferedFile::Error, TransferFailure::ConnectionGone);
        }
        return;
    }
    auto* action = new SubmitFilesAction(point, jobs, this);
    if (action->perform() && action->isEmpty())
        delete action;
    else
        m_actions.add(action);
}

bool RealServerProxy::pushJobs(const QList<PushJobRecord>& records)
{
    // Nothing to push names no server: nothing is kept.
    if (records.isEmpty())
        return false;
    auto* action = new PushJobsAction(records, this);
    const bool performed = action->perform();
    m_actions.add(action);
    return performed;
}

bool RealServerProxy::cancelTransfer(ulong id, const QString& name, bool submit)
{
    m_actions.removeByName(name);
    // A replacement's transfer is named by its job's prefix.
    if (!submit)
        return registry().cancelTransfer(id, jobKeyPrefix(name), ConnectionManager::ReplaceTransfers);
    return registry().cancelTransfer(id, name, ConnectionManager::SubmitTransfers);
}

bool RealServerProxy::sendUploadAgain(ulong id, const QString& name)
{
    return registry().sendUploadAgain(id, name);
}

void RealServerProxy::replaceJob(const PushJobRecord& record, TransferedFile* file)
{
    registry().replaceJob(ulong(record.serverId), record, file);
}

void RealServerProxy::replaceJob(const PushJobRecord& record, std::unique_ptr<OwnedUploadFile> upload)
{
    if (upload)
        registry().replaceJob(ulong(record.serverId), record, std::move(upload));
}

void RealServerProxy::downloadJob(JobInfo09* job, bool report)
{
    if (job)
        registry().downloadJob(job->connectionId, job->flowId, job->pointId, job->prefix, job->id, report);
}

void RealServerProxy::requestHeavyInfo(JobInfo09* job)
{
    if (job && job->isJobAccessible)
        registry().requestHeavyInfo(job->connectionId, job->id);
}

bool RealServerProxy::requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes)
{
    return registry().requestUserJobs(id, prefixes, alertPrefixes);
}

void RealServerProxy::requestMetadata(
    ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes)
{
    registry().requestMetadata(id, additionalDataPrefixes, metadataPrefixes);
}

void RealServerProxy::actualJobsListHandler(const QStringList& jobIds)
{
    registry().updateHeavyInfoLayout(jobIds);
}

UserJobsProgressor* RealServerProxy::userJobsProgressor(ulong id) const
{
    return registry().userJobsProgressor(id);
}

void RealServerProxy::changeRefreshInterval(int seconds)
{
    registry().setRefreshInterval(seconds);
}

void RealServerProxy::changeInformationPeriod(int hours)
{
    registry().setInformationPeriod(hours);
}

void RealServerProxy::savePersistActions()
{
    // A save before the load would clear what the last run left: that is read first, so the list
    // written below holds it.
    if (!m_storedActionsRead.exchange(true))
        readStoredActions();
    QSettings settings;
    settings.beginGroup(kPersistActions);
    // The list is the whole truth for the registered connections: their stored actions are
    // written afresh, those of other connections stay as they are. What could never be loaded
    // again is neither written nor cleared.
    // A connection's identity follows what its row says: what was stored under the identity it had
    // before an edit goes too, else a later start would read it back for that old identity.
    for (ServerConnection* connection : registry().connections()) {
        const QString key = IPersistAction::connectionKey(ConnectionInfo(connection));
        for (const QString& stored : {m_storedKeys.value(connection->id()), key}) {
            if (!IPersistAction::isLoadableKey(stored))
                continue;
            settings.remove(stored + QLatin1String("/SubmitActions"));
            settings.remove(stored + QLatin1String("/PushActions"));
        }
        m_storedKeys.insert(connection->id(), key);
    }
    for (const IPersistAction* action : m_actions.actions()) {
        if (IPersistAction::isLoadableKey(IPersistAction::connectionKey(action->connection())))
            action->save(settings);
    }
    settings.endGroup();
    settings.sync();
}

QStringList RealServerProxy::pendingUploadPaths() const
{
    QStringList paths;
    for (const IPersistAction* action : m_actions.actions()) {
        if (const auto* submission = qobject_cast<const SubmitFilesAction*>(action))
            paths << submission->paths();
    }
    // Also those of connections whose actions were not read in this run.
    QSettings settings;
    settings.beginGroup(kPersistActions);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        if (key.contains(QLatin1String("/SubmitActions/")) && key.section(QLatin1Char('/'), -1) == QLatin1String("path"))
            paths << settings.value(key).toString();
    }
    paths.removeDuplicates();
    return paths;
}

int RealServerProxy::pendingWorkCount(ulong id) const
{
    int count = 0;
    for (const IPersistAction* action : m_actions.actions()) {
        if (action->serverId() != id)
            continue;
        if (const auto* submission = qobject_cast<const SubmitFilesAction*>(action))
            count += int(submission->paths().size());
        else if (const auto* push = qobject_cast<const PushJobsAction*>(action))
            count += int(push->records().size());
    }
    return count;
}

QList<JobInfo09> RealServerProxy::takeResumedUploads()
{
    QList<JobInfo09> taken;
    for (IPersistAction* action : m_actions.actions()) {
        auto* submission = qobject_cast<SubmitFilesAction*>(action);
        // Jobs of disabled connections are not shown: theirs are taken once they are enabled again.
        if (submission && isEnabled(submission->serverId()))
            taken << submission->takeResumedUploads();
    }
    return taken;
}

void RealServerProxy::readStoredActions()
{
    QSettings settings;
    settings.beginGroup(kPersistActions);
    m_actions.loadSubmitActions(settings);
    m_actions.loadPushActions(settings);
    settings.endGroup();
}

// Also after an earlier save read the stored actions: connections registered since then have theirs
// read now, and what the list already holds is not read twice.
void RealServerProxy::loadPersistActions()
{
    m_storedActionsRead = true;
    readStoredActions();
    const QList<IPersistAction*> actions = m_actions.actions();
    if (std::any_of(actions.begin(), actions.end(), [](const IPersistAction* action) { return action->loadedWithoutSecrets(); })) {
        tellSecretValuesLeftOut();
        for (IPersistAction* action : actions)
            action->markSecretsTold();
    }
    // Loading consumed the stored actions; storing them again at once keeps them across a crash.
    savePersistActions();
    // A connection made before the actions were read has already announced itself: its actions
    // would otherwise wait for the next reconnect.
    m_actions.performAllActions();
}

} // namespace ClientLib09
