#include "ClientLib/Sources/RequestCollector.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/DetailRequests.h"
#include "ClientLib/Sources/FlowsLayoutRequest.h"
#include "ClientLib/Sources/HeavyInfoRequest.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/RequestEvents.h"
#include "ClientLib/Sources/ServerConnection.h"
#include "ClientLib/Sources/UserJobsProgressor.h"
#include "ClientLib/Sources/UserJobsRequest.h"

#include "Mantlelib/Requests/RequestGroup.h"

namespace ClientLib09 {

namespace {

constexpr int kDetailBatch = 50;

} // namespace

RequestCollector::RequestCollector(ServerConnection* connection)
    : QVCore::BasicRequestCollector(RequestTexts::clientMajorVersion(), RequestTexts::clientReleaseType(),
                                    RequestTexts::clientBuildNumber(), RequestTexts::clientUpdateNumber()),
      m_connection(connection)
{
    setPollInterval(ConnectionTimings::current().requestPollIntervalMs);
    setOvertakeInterval(ConnectionTimings::current().probeIntervalMs);
    // A user-jobs answer is read while the next one is fetched, and a round the server holds holds up
    // none of the others. The connection outlives this thread; each call takes a proxy of its own.
    setBackgroundTransport([connection](const QString& request, QByteArray& answer) {
        return mayCallServer(connection) && connection->sendClientRequest(request, answer);
    });
}

RequestCollector::~RequestCollector() = default;

bool RequestCollector::event(QEvent* event)
{
    switch (int(event->type())) {
    case AddMetadataRequestEventType:
        addDataRequests(static_cast<const AddMetadataRequestEvent&>(*event));
        return true;
    case AddHeavyInfoRequestEventType:
        addHeavyInfoRequest(static_cast<const AddHeavyInfoRequestEvent&>(*event));
        return true;
    case AddRequestEventType:
        addFlowsLayoutRequest();
        return true;
    case AddUserJobsRequestEventType:
        addUserJobsRequests(static_cast<const AddUserJobsRequestEvent&>(*event));
        return true;
    case UpdateHeavyInfoLayoutEventType:
        dropUnwantedHeavyInfoRequests(static_cast<const UpdateHeavyInfoLayoutEvent&>(*event));
        return true;
    case AskServerEventType:
        static_cast<const AskServerEvent&>(*event).question()->ask(*this, asker());
        return true;
    default:
        // Queued slot calls, timers and deferred deletion are the base's.
        return QVCore::BasicRequestCollector::event(event);
    }
}

UserJobsProgressor* RequestCollector::userJobsProgressor()
{
    if (!m_userJobsProgressor) {
        m_userJobsProgressor = new UserJobsProgressor(*this);
        m_userJobsProgressor->setParent(this);
    }
    return m_userJobsProgressor;
}

bool RequestCollector::canStartRequest(QVCore::BasicRequest* request)
{
    const int kind = request->getType();
    const int inUse = getScheduledRequestCount(kind) + getActiveRequestCount(kind);
    switch (kind) {
    case AdditionalDataRequestKind:
    case MetadataRequestKind:
        return inUse < 5;
    case HeavyInfoRequestKind:
    case UserJobsRequestKind:
    case FlowsLayoutRequestKind:
        return inUse < 1;
    default:
        return inUse < 15;
    }
}

bool RequestCollector::mayCallServer(const ServerConnection* connection)
{
    return connection->editedSettings().enabled && connection->isConnected();
}

bool RequestCollector::checkRequestStatus(const QList<int>& requestIds, QByteArray& answer)
{
    return mayCallServer(m_connection) && m_connection->checkClientRequestStatus(requestIds, answer);
}

bool RequestCollector::abortRequests(const QList<int>& requestIds, QByteArray& answer)
{
    return mayCallServer(m_connection) && m_connection->abortClientRequests(requestIds, answer);
}

void RequestCollector::requestRemoved(QVCore::BasicRequest* request)
{
    if (auto* group = qobject_cast<QVCore::RequestGroup*>(request)) {
        for (QVCore::BasicRequest* child : group->getChildList())
            requestRemoved(child);
        return;
    }
    if (auto* heavy = qobject_cast<HeavyInfoRequest*>(request)) {
        m_heavyInfoRequests.remove(heavy->jobId);
        m_heavyInfoRequestIds.remove(heavy->getId());
        return;
    }
    if (request->getType() == UserJobsRequestKind && m_userJobsRequestIds.removeOne(request->getId()))
        userJobsProgressor()->updateDone();
}

void RequestCollector::showError(const QString& title, const QString& text, bool)
{
    postResultEvent(new ErrorMessageEvent(QStringLiteral("%1: %2").arg(title, text)));
}

void RequestCollector::addDataRequests(const AddMetadataRequestEvent& event)
{
    const ulong serverId = m_connection->id();
    auto* group = new QVCore::RequestGroup(true, nullptr);
    for (const QStringList& batch : RequestTexts::batches(event.additionalDataPrefixes(), kDetailBatch))
        group->appendRequest(new AdditionalDataRequest(batch, serverId, group));
    for (const QStringList& batch : RequestTexts::batches(event.metadataPrefixes(), kDetailBatch))
        group->appendRequest(new MetadataRequest(batch, serverId, group));
    if (group->hasChilds())
        addRequest(group);
    else
        delete group;
}

void RequestCollector::addHeavyInfoRequest(const AddHeavyInfoRequestEvent& event)
{
    if (m_heavyInfoRequests.contains(event.jobId()))
        return;
    auto* request = new HeavyInfoRequest(event.jobId(), true, nullptr);
    m_heavyInfoRequests.insert(event.jobId(), request);
    m_heavyInfoRequestIds.insert(request->getId());
    addRequest(request);
}

JobsAsker RequestCollector::asker() const
{
    return JobsAsker {m_connection->editedSettings().userName, m_connection->informationPeriod(),
        m_connection->serverName(), m_connection->id()};
}

void RequestCollector::addFlowsLayoutRequest()
{
    // One still waiting to go asks for the same, and its answer will be as fresh.
    for (auto waiting = beginWaiting(); waiting != endWaiting(); ++waiting) {
        if (waiting.value()->getType() == FlowsLayoutRequestKind)
            return;
    }
    const JobsAsker who = asker();
    addRequest(new FlowsLayoutRequest(who.userName, who.informationPeriod, who.serverName, who.serverId, nullptr));
}

void RequestCollector::addUserJobsRequests(const AddUserJobsRequestEvent& event)
{
    // The newest prefixes are asked for: a round still waiting to go gives way to this one, and a round
    // on the wire (one the server may hold) holds it up only as long as the scheduler's admission says.
    const QList<int> earlier = m_userJobsRequestIds;
    for (int id : earlier) {
        QVCore::BasicRequest* waiting = getWaitingRequest(id);
        if (!waiting)
            continue;
        removeWaitingRequest(id);
        m_userJobsRequestIds.removeOne(id);
        delete waiting;
    }
    const JobsAsker who = asker();

    // Alert jobs first, and never in one request with the others.
    const QStringList& alert = event.alertPrefixes();
    const QSet<QString> alertSet(alert.cbegin(), alert.cend());
    QStringList available;
    for (const QString& prefix : event.availablePrefixes()) {
        if (!alertSet.contains(prefix))
            available.append(prefix);
    }
    QList<QVCore::BasicRequest*> requests;
    for (const QStringList* prefixes : {&alert, const_cast<const QStringList*>(&available)}) {
        for (const QStringList& batch : RequestTexts::batches(*prefixes, UserJobsRequest::kMostPrefixes)) {
            auto* request = new UserJobsRequest(who.userName, who.informationPeriod, who.serverName, who.serverId,
                                                batch, nullptr);
            m_userJobsRequestIds.append(request->getId());
            requests.append(request);
        }
    }
    if (requests.isEmpty())
        return;
    addRequests(requests);
    userJobsProgressor()->updateTotal();
}

void RequestCollector::dropUnwantedHeavyInfoRequests(const UpdateHeavyInfoLayoutEvent& event)
{
    const QStringList& wanted = event.wantedJobIds();
    const QSet<QString> wantedSet(wanted.cbegin(), wanted.cend());
    const QList<int> ids(m_heavyInfoRequestIds.cbegin(), m_heavyInfoRequestIds.cend());
    for (int id : ids) {
        auto* request = qobject_cast<HeavyInfoRequest*>(getWaitingRequest(id));
        if (!request || wantedSet.contains(request->jobId))
            continue;
        removeWaitingRequest(id);
        m_heavyInfoRequests.remove(request->jobId);
        m_heavyInfoRequestIds.remove(id);
        delete request;
    }
}

} // namespace ClientLib09
