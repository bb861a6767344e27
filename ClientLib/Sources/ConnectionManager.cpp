#include "ClientLib/Sources/ConnectionManager.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/ConnectionController.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ConnectionThread.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/HostAddressCache.h"
#include "ClientLib/Sources/JobKey.h"
#include "ClientLib/Sources/QueryThread.h"
#include "ClientLib/Sources/RequestEvents.h"
#include "ClientLib/Sources/RequestThread.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/TransferManager.h"
#include "ClientLib/Sources/UploadLife.h"
#include "ClientLib/Sources/UserJobsProgressor.h"

#include <QNetworkInterface>

#include <algorithm>
#include <vector>

namespace ClientLib09 {

namespace {

ConnectionManager* s_instance = nullptr;

// The address another connection's host stands for: its first looked-up address, or none while
// the name is unresolved.
QHostAddress addressOf(const QString& host)
{
    const QList<QHostAddress> addresses = HostAddressCache::instance().addresses(host);
    return addresses.isEmpty() ? QHostAddress() : addresses.first();
}

bool isSameServer(const QString& host, int port, const ServerConnection& other)
{
    const ConnectionSettings settings = other.editedSettings();
    if (settings.port != port)
        return false;
    const QHostAddress otherAddress = addressOf(settings.host);
    const QHostAddress literal(host.trimmed());
    if (!otherAddress.isNull() && !literal.isNull() && otherAddress.isEqual(literal))
        return true;
    // Names are not looked up here: two that do not read as addresses match only when equal.
    if (literal.isNull() && QHostAddress(settings.host.trimmed()).isNull()
        && host.trimmed().compare(settings.host.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    return !otherAddress.isNull() && ConnectionManager::isLocalHost(host)
        && ConnectionManager::isLocalHost(otherAddress.toString());
}

} // namespace

ConnectionManager* ConnectionManager::instance()
{
    if (!s_instance)
        s_instance = new ConnectionManager;
    return s_instance;
}

void ConnectionManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ConnectionManager::ConnectionManager()
{
    connect(&HostAddressCache::instance(), &HostAddressCache::resolved, this, &ConnectionManager::markLateDuplicates);
}

ConnectionManager::~ConnectionManager()
{
    while (!m_controllers.isEmpty()) {
        const ulong id = m_controllers.constBegin().key();
        if (ServerConnection* connection = findConnection(id))
            connection->setClosing(true);
        removeAll(id);
    }
    // The end of the process: the connections removed now or before close side by side for a short
    // grace, then what still waits on a server is cut.
    const ConnectionTimings timings = ConnectionTimings::current();
    ConnectionThread::endRetired(timings.closeGraceMs, timings.shutdownWaitMs);
    // The transfers stopped now or before had their calls cut; one still in a host-name look-up
    // is left to end on its own.
    TransferManager::endRetired(timings.shutdownWaitMs);
}

ServerConnection* ConnectionManager::createConnection(const QString& user, const QString& password,
    const QString& host, int port, bool secure, bool enabled)
{
    auto* connection = new ServerConnection(user, password, host, port, secure, enabled);
    connection->setDuplicate(isDuplicate(host, port, user, connection->id()));
    addController(connection);
    return connection;
}

void ConnectionManager::addController(ServerConnection* connection)
{
    const ulong id = connection->id();
    if (m_controllers.contains(id))
        return;
    auto* controller = new ConnectionController(connection);
    m_controllers.insert(id, controller);
    connect(controller, &ConnectionController::refreshJobsLayout, this, &ConnectionManager::requestFlowsLayout);
    controller->setupConnection();
    controller->startRefreshTimer(300);
    controller->startCheckTimer();
    auto* thread = new RequestThread(connection);
    m_requestThreads.insert(id, thread);
    thread->startAndWait();
    auto* queries = new QueryThread(connection);
    m_queryThreads.insert(id, queries);
    queries->startAndWait();
}

ServerConnection* ConnectionManager::findConnection(ulong id) const
{
    ConnectionController* controller = m_controllers.value(id);
    ServerConnection* connection = controller ? controller->connection() : nullptr;
    return connection && connection->id() == id ? connection : nullptr;
}

ConnectionController* ConnectionManager::controller(ulong id) const
{
    return m_controllers.value(id);
}

QList<ServerConnection*> ConnectionManager::connections() const
{
    QList<ServerConnection*> list;
    for (ConnectionController* controller : m_controllers)
        list << controller->connection();
    return list;
}

ulong ConnectionManager::findConnectionId(const QString& host, int port, const QString& user) const
{
    for (ServerConnection* connection : connections()) {
        const ConnectionSettings settings = connection->editedSettings();
        if (settings.host == host && settings.port == port && settings.userName == user)
            return connection->id();
    }
    return 0;
}

bool ConnectionManager::checkConnection(ulong id)
{
    ConnectionController* controller = m_controllers.value(id);
    if (!controller)
        return false;
    controller->checkConnection();
    return true;
}

bool ConnectionManager::removeConnection(ulong id)
{
    ServerConnection* connection = findConnection(id);
    if (!connection)
        return false;
    connection->setClosing(true);
    removeAll(id);
    return true;
}

void ConnectionManager::removeAll(ulong id)
{
    // Nothing here waits on the network. The request and query threads call through the connection,
    // which goes with the controller's thread: that thread closes the connection in the background
    // and waits for both threads' ends before it goes.
    std::vector<std::shared_future<void>> ends;
    if (RequestThread* thread = m_requestThreads.take(id)) {
        ends.push_back(thread->ended());
        thread->quit();
    }
    if (QueryThread* thread = m_queryThreads.take(id)) {
        ends.push_back(thread->ended());
        thread->quit();
    }
    // Deferred: the connection thread that waits for it waits for each end in turn.
    const std::shared_future<void> requestsEnded
        = std::async(std::launch::deferred, [ends] {
              for (const std::shared_future<void>& end : ends)
                  end.wait();
          }).share();
    if (ConnectionController* controller = m_controllers.take(id)) {
        controller->finalizeConnection(requestsEnded);
        delete controller;
    }
    // Their transfers are cancelled and their calls cut; what still runs ends in the background.
    removeTransferManagers(id);
}

void ConnectionManager::stopTransfers(ulong id)
{
    if (findConnection(id))
        removeTransferManagers(id);
}

void ConnectionManager::removeTransferManagers(ulong id)
{
    for (QHash<ulong, TransferManager*>& table : m_transferManagers) {
        if (TransferManager* manager = table.take(id))
            manager->retire();
    }
}

TransferManager* ConnectionManager::transferManager(ulong id, TransferKind kind)
{
    if (kind < SubmitTransfers || kind > ReplaceTransfers)
        return nullptr;
    QHash<ulong, TransferManager*>& table = m_transferManagers[kind];
    if (TransferManager* manager = table.value(id))
        return manager;
    ServerConnection* connection = findConnection(id);
    if (!connection)
        return nullptr;
    // The uploads' questions go to the server's request thread, as the panes' requests do.
    auto* manager = new TransferManager(ConnectionInfo(connection), nullptr,
        [this, id](std::shared_ptr<ServerJobsQuestion> question) { askServer(id, std::move(question)); });
    connect(connection, &ServerConnection::connectChanged, manager, &TransferManager::setConnected);
    if (kind == SubmitTransfers) {
        // Queued: the manager tells while it holds its lock, and the pending actions store themselves.
        connect(manager, &TransferManager::transferEnded, this,
            [this, id](const QString& name) { emit uploadEnded(id, name); }, Qt::QueuedConnection);
        // Direct: stored before the upload's last bytes go.
        connect(manager, &TransferManager::uploadHandingOver, this,
            [this, id](const QString& name) { emit uploadHandingOver(id, name); });
    }
    table.insert(id, manager);
    return manager;
}

void ConnectionManager::askServer(ulong id, std::shared_ptr<ServerJobsQuestion> question)
{
    post(id, new AskServerEvent(std::move(question)));
}

void ConnectionManager::submitFiles(ulong id, const SubmitPointRecord& point, const QList<JobInfo09>& jobs,
    OwnedUploadFiles owners, const QSet<QString>& mayBeHeld)
{
    TransferManager* manager = transferManager(id, SubmitTransfers);
    if (!manager)
        return;
    const QString userName = RequestTexts::sentUserName(ConnectionInfo(id).userName());
    for (const JobInfo09& job : jobs) {
        auto* info = new SubmitInfo(point.flowId, point.pointId, point.metadataXml, job.transferedFile, job.id,
            takeOwnerOf(owners, job.transferedFile));
        info->setSubmitPointName(point.pointName);
        if (mayBeHeld.contains(job.id) && job.transferedFile)
            info->startMayBeHeld(userName);
        manager->addTransfer(info);
    }
}

void ConnectionManager::downloadJob(ulong id, const QString& flowId, const QString& checkPointId,
    const QString& jobId, const QString& name, bool report)
{
    if (TransferManager* manager = transferManager(id, DownloadTransfers))
        manager->addTransfer(new DownloadInfo(flowId, checkPointId, jobId, name, report));
}

void ConnectionManager::replaceJob(ulong id, const PushJobRecord& record, TransferedFile* file)
{
    if (TransferManager* manager = transferManager(id, ReplaceTransfers))
        manager->addTransfer(new ReplaceInfo(record, file));
}

void ConnectionManager::replaceJob(ulong id, const PushJobRecord& record, std::unique_ptr<OwnedUploadFile> upload)
{
    if (TransferManager* manager = transferManager(id, ReplaceTransfers)) {
        TransferedFile* file = upload->file();
        manager->addTransfer(new ReplaceInfo(record, file, std::move(upload)));
    }
}

bool ConnectionManager::cancelTransfer(ulong id, const QString& name, TransferKind kind)
{
    TransferManager* manager = m_transferManagers[kind].value(id);
    return manager && manager->cancel(name);
}

bool ConnectionManager::releaseSubmitOwner(ulong id, const QString& name)
{
    TransferManager* manager = m_transferManagers[SubmitTransfers].value(id);
    return manager && manager->releaseOwner(name);
}

bool ConnectionManager::sendUploadAgain(ulong id, const QString& name)
{
    // A replacement is named by its job's prefix.
    TransferManager* submissions = m_transferManagers[SubmitTransfers].value(id);
    TransferManager* replacements = m_transferManagers[ReplaceTransfers].value(id);
    return (submissions && submissions->sendAgain(name)) || (replacements && replacements->sendAgain(jobKeyPrefix(name)));
}

void ConnectionManager::post(ulong id, QEvent* event)
{
    if (RequestThread* thread = m_requestThreads.value(id))
        thread->postToCollector(event);
    else
        delete event;
}

void ConnectionManager::requestMetadata(
    ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes)
{
    post(id, new AddMetadataRequestEvent(additionalDataPrefixes, metadataPrefixes));
}

void ConnectionManager::requestHeavyInfo(ulong id, const QString& jobId)
{
    post(id, new AddHeavyInfoRequestEvent(jobId));
}

void ConnectionManager::requestFlowsLayout(ulong id)
{
    post(id, new AddRequestEvent);
}

bool ConnectionManager::requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes)
{
    if (!m_requestThreads.contains(id))
        return false;
    post(id, new AddUserJobsRequestEvent(prefixes, alertPrefixes));
    return true;
}

void ConnectionManager::updateHeavyInfoLayout(const QStringList& jobIds)
{
    for (RequestThread* thread : std::as_const(m_requestThreads))
        thread->postToCollector(new UpdateHeavyInfoLayoutEvent(jobIds));
}

UserJobsProgressor* ConnectionManager::userJobsProgressor(ulong id) const
{
    if (RequestThread* thread = m_requestThreads.value(id))
        return thread->userJobsProgressor();
    for (RequestThread* thread : m_requestThreads) {
        UserJobsProgressor* progressor = thread->userJobsProgressor();
        if (progressor && progressor->total() != 0)
            return progressor;
    }
    return nullptr;
}

void ConnectionManager::setRefreshInterval(int seconds)
{
    for (ConnectionController* controller : std::as_const(m_controllers)) {
        controller->stopRefreshTimer();
        controller->startRefreshTimer(seconds);
    }
}

void ConnectionManager::setInformationPeriod(int hours)
{
    for (ConnectionController* controller : std::as_const(m_controllers)) {
        controller->connection()->setInformationPeriod(hours);
        controller->refresh();
    }
}

bool ConnectionManager::isDuplicate(const QString& host, int port, const QString& user, ulong id) const
{
    Q_UNUSED(user); // one server is one server, whoever logs in
    const QList<ServerConnection*> others = connections();
    return std::any_of(others.begin(), others.end(), [&](const ServerConnection* other) {
        return other->id() != id && isSameServer(host, port, *other);
    });
}

bool ConnectionManager::isLocalHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(own.begin(), own.end(), [&](const QHostAddress& address) { return address.toString() == host; });
}

void ConnectionManager::markLateDuplicates()
{
    QList<ServerConnection*> all = connections();
    std::sort(all.begin(), all.end(), [](const ServerConnection* a, const ServerConnection* b) { return a->id() < b->id(); });
    for (int i = 0; i < all.size(); ++i) {
        const ConnectionSettings settings = all[i]->editedSettings();
        if (all[i]->isDuplicate())
            continue;
        for (int earlier = 0; earlier < i; ++earlier) {
            if (isSameServer(settings.host, settings.port, *all[earlier])) {
                all[i]->setDuplicate(true);
                break;
            }
        }
    }
}

} // namespace ClientLib09
