/*
 * Queues requests, gathers those the admission test lets through into one XML document per round,
 * and settles each request from the answer. An added request enters m_queue and m_waiting and
 * wakes pump(), whose loop lets finished requests go, admits and sends a round, then reads one
 * answer that came back. Requests answered as pending stay Sent, and the poll timer asks for them
 * through checkPending() until they settle or time out. m_queue holds waiting and started requests
 * alike, while m_waiting and m_active index them by id. Synchronous, background and polled answers
 * all end in readAnswer(), and letGoFinished() deletes what is finished.
 */
#include "Mantlelib/Requests/BasicRequestCollector.h"

#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Mantlelib/MantleKeys.h"
#include "Mantlelib/Requests/AnswerReader.h"
#include "Mantlelib/Requests/AnswerStatusScan.h"
#include "Mantlelib/Requests/RequestGroup.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QDomDocument>
#include <QHash>
#include <QRunnable>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace QVCore {

namespace {

// All three are in milliseconds; 300000 is five minutes.
constexpr int kDefaultPollInterval = 2000;
constexpr int kDefaultPendingTimeout = 300000;
constexpr int kDefaultOvertakeInterval = 2000;

// A group stands for its direct children, a single request for itself. The group object itself is
// never in the result, and an empty group gives an empty list.
QList<BasicRequest*> leavesOf(BasicRequest* request)
{
    if (auto* group = qobject_cast<RequestGroup*>(request))
        return group->getChildList();
    return {request};
}

// Goes up one step only, which is enough for a group and its direct children.
BasicRequest* topLevelOf(BasicRequest* request)
{
    BasicRequest* parent = request->parentRequest();
    return parent ? parent : request;
}

bool isFinished(const BasicRequest* request)
{
    const int status = request->getStatus();
    return status == BasicRequest::Complete || status == BasicRequest::Failed;
}

} // namespace

BasicRequestCollector::BasicRequestCollector(int majorVersion, const QString& releaseType, int buildNumber,
                                             int updateNumber, QObject* parent)
    : QObject(parent)
    , m_majorVersion(majorVersion)
    , m_releaseType(releaseType)
    , m_buildNumber(buildNumber)
    , m_updateNumber(updateNumber)
    , m_pumpTimer(new QTimer(this))
    , m_pollTimer(new QTimer(this))
    , m_overtakeMs(kDefaultOvertakeInterval)
    , m_overtakeTimer(new QTimer(this))
    , m_pendingTimeout(kDefaultPendingTimeout)
{
    // The timers are their own receivers: events for the scheduler object may be taken by a
    // derived class.
    m_pumpTimer->setSingleShot(true);
    // With a zero interval the pump runs on the next turn of the event loop, so requests added one
    // after another in the same call share a round.
    m_pumpTimer->setInterval(0);
    connect(m_pumpTimer, &QTimer::timeout, m_pumpTimer, [this] { pump(); });
    // Started once and not restarted, so the send times kept in m_onTheWire stay comparable with
    // each other.
    m_clock.start();
    m_overtakeTimer->setSingleShot(true);
    connect(m_overtakeTimer, &QTimer::timeout, m_overtakeTimer, [this] { pump(); });
    // Single shot: pump() starts it again only while the server still keeps requests, so polling
    // ends by itself.
    m_pollTimer->setSingleShot(true);
    m_pollTimer->setInterval(kDefaultPollInterval);
    connect(m_pollTimer, &QTimer::timeout, m_pollTimer, [this] {
        // Checked before pumping, so that requests this settles are let go and their room is
        // filled in the same call.
        checkPending();
        pump();
    });
}

BasicRequestCollector::~BasicRequestCollector()
{
    // The sending thread's answer would come back to a scheduler that is gone; it is dropped with
    // the timer it is addressed to.
    finishBackgroundSend();
    // The queue holds started requests as well as waiting ones, so this one loop reaches every
    // top-level request once.
    for (const QueuedRequest& queued : std::as_const(m_queue))
        delete queued.request;
}

void BasicRequestCollector::addRequest(BasicRequest* request)
{
    // An ignored request is not taken over: null, a group's child, or one already queued, whether
    // waiting or started. Ids must be unique among queued requests, as m_waiting and m_active are
    // keyed by them.
    if (!request || request->parentRequest() || isQueued(request))
        return;
    // The hook runs before the request is in the queue or the maps, so getWaitingRequest() does
    // not find it yet.
    requestAboutToBeInserted(request);
    auto* group = qobject_cast<RequestGroup*>(request);
    m_queue.append({request, request->getType(), group, group ? std::make_shared<GroupProgress>() : nullptr});
    m_waiting.insert(request->getId(), request);
    schedulePump();
}

void BasicRequestCollector::addRequests(const QList<BasicRequest*>& requests)
{
    for (BasicRequest* request : requests)
        addRequest(request);
}

void BasicRequestCollector::setBackgroundTransport(Transport transport)
{
    m_backgroundTransport = std::move(transport);
    if (!m_sender) {
        // One thread per permitted round, so that a round going beside a held one does not queue
        // up behind it in the pool.
        m_sender = std::make_unique<QThreadPool>();
        m_sender->setMaxThreadCount(kRoundsOnTheWire);
    }
}

void BasicRequestCollector::finishBackgroundSend()
{
    if (m_sender)
        m_sender->waitForDone();
}

int BasicRequestCollector::getScheduledRequestCount(int type) const
{
    int count = 0;
    // Groups and children both stand in m_scheduled, each counted under its own type.
    for (const BasicRequest* request : m_scheduled)
        count += request->getType() == type ? 1 : 0;
    return count;
}

int BasicRequestCollector::getActiveRequestCount(int type) const
{
    int count = 0;
    // Example: an active group of type 7 has three children of type 3, two Sent and one still
    // waiting. Type 7 counts 1 and type 3 counts 2; once one of the two has been on the wire for
    // m_overtakeMs, type 3 counts 1.
    for (BasicRequest* request : m_active) {
        if (!qobject_cast<RequestGroup*>(request)) {
            count += request->getType() == type && !isSettledInHand(request) && !isHeldOnTheWire(request) ? 1 : 0;
            continue;
        }
        count += request->getType() == type ? 1 : 0;
        for (const BasicRequest* child : leavesOf(request)) {
            // Only Sent children count here. One admitted in the current pass is still Scheduled
            // and stands in m_scheduled, so a test that adds both counts sees it once.
            count += child->getType() == type && child->getStatus() == BasicRequest::Sent && !isSettledInHand(child)
                    && !isHeldOnTheWire(child)
                ? 1
                : 0;
        }
    }
    return count;
}

bool BasicRequestCollector::isHeldOnTheWire(const BasicRequest* leaf) const
{
    const auto sent = m_onTheWire.constFind(leaf->getId());
    // With an interval of 2000, a request sent at clock time 5000 counts as held from 7000 on.
    return sent != m_onTheWire.cend() && m_clock.elapsed() - *sent >= m_overtakeMs;
}

BasicRequest* BasicRequestCollector::getWaitingRequest(int id) const
{
    return m_waiting.value(id, nullptr);
}

void BasicRequestCollector::removeWaitingRequest(int id)
{
    // An id that is unknown or already started changes nothing. The queue entry must go too, or
    // the next admission pass and the destructor would use a request that now belongs to the
    // caller.
    BasicRequest* request = m_waiting.take(id);
    if (request)
        removeQueued(request);
}

void BasicRequestCollector::requestAboutToBeInserted(BasicRequest*)
{
}

void BasicRequestCollector::requestRemoved(BasicRequest*)
{
}

bool BasicRequestCollector::canStartRequest(BasicRequest*)
{
    return true;
}

bool BasicRequestCollector::sendRequest(const QString&, QByteArray&)
{
    return false;
}

bool BasicRequestCollector::checkRequestStatus(const QList<int>&, QByteArray&)
{
    return false;
}

bool BasicRequestCollector::abortRequests(const QList<int>&, QByteArray&)
{
    return false;
}

void BasicRequestCollector::showRequestStatusMessage()
{
}

void BasicRequestCollector::updateRequestStatusMessage(BasicRequest*, const QString&, bool)
{
}

void BasicRequestCollector::showError(const QString&, const QString&, bool)
{
}

void BasicRequestCollector::hideRequestStatusMessage()
{
}

void BasicRequestCollector::setPollInterval(int milliseconds)
{
    m_pollTimer->setInterval(milliseconds);
}

void BasicRequestCollector::setOvertakeInterval(int milliseconds)
{
    // Read afresh at each use, so a new value also applies to rounds already on the wire; an
    // overtake timer that is running keeps its old time.
    m_overtakeMs = milliseconds;
}

void BasicRequestCollector::setPendingTimeout(int milliseconds)
{
    m_pendingTimeout = milliseconds;
}

void BasicRequestCollector::schedulePump()
{
    if (!m_pumpTimer->isActive())
        m_pumpTimer->start();
}

void BasicRequestCollector::pump()
{
    // A transport operation that runs an event loop may let a timer call in again.
    if (m_busy) {
        // The nested call leaves only a note, and the outer loop takes another turn for it. A
        // nested round would otherwise change m_scheduled and m_active while the outer one works
        // on them.
        m_again = true;
        return;
    }
    m_busy = true;
    // Answers may come back complete at once and free room for more, so go on while rounds send.
    // With a background transport the next round goes out before the answer in hand is read, so
    // the two overlap.
    do {
        m_again = false;
        // Must come before admission: a finished request still in m_active may count against its
        // kind and keep the next one waiting.
        letGoFinished();
        // m_sinceLastSend runs from the latest background send. With an interval of 2000 and no
        // answers, rounds go at about 0, 2000, 4000 and 6000 ms; then four are on the wire and the
        // next waits for an answer. Without a background transport m_roundsOnTheWire stays 0 and
        // this does not matter.
        const bool mayGoBeside = m_roundsOnTheWire < kRoundsOnTheWire
            && m_sinceLastSend.isValid() && m_sinceLastSend.elapsed() >= m_overtakeMs;
        if (m_roundsOnTheWire == 0 || mayGoBeside) {
            admitRequests();
            // Asked before sendScheduled(), which empties the list. The loop ends with a turn that
            // neither admits a request nor reads an answer, unless a nested call asked for more.
            if (!m_scheduled.isEmpty())
                m_again = true;
            sendScheduled();
        }
        // One answer per turn, so that each further answer is read only after the next round had
        // its chance to go out.
        if (readAnswerInHand())
            m_again = true;
        letGoFinished();
    } while (m_again);
    m_busy = false;

    // Requests the admission test still holds back do not keep the progress notice up; the next
    // round shows it again.
    if (m_working && m_active.isEmpty()) {
        m_working = false;
        hideRequestStatusMessage();
    }
    if (!sentLeaves().isEmpty() && !m_pollTimer->isActive())
        m_pollTimer->start();
    // Requests that wait behind a round on the wire go beside it once it waited long enough; later, a
    // change (an answer, a request added, a poll) pumps again.
    const qint64 overtakeIn = m_overtakeMs - (m_sinceLastSend.isValid() ? m_sinceLastSend.elapsed() : 0);
    if (m_roundsOnTheWire > 0 && m_roundsOnTheWire < kRoundsOnTheWire && !m_waiting.isEmpty() && overtakeIn > 0
        && !m_overtakeTimer->isActive())
        m_overtakeTimer->start(int(overtakeIn));
}

void BasicRequestCollector::admitRequests()
{
    m_scheduled.clear();
    // A refusal holds for one pass only, as counts fall between passes when requests finish.
    m_refusedKinds.clear();
    // A waiting request of a refused kind is passed over without touching it: the queue may hold
    // thousands.
    for (QueuedRequest& queued : m_queue) {
        if (!queued.group) {
            if (!queued.started && admits(queued.request, queued.kind)) {
                queued.request->setStatus(BasicRequest::Scheduled);
                m_scheduled.append(queued.request);
                queued.started = true;
            }
            continue;
        }
        RequestGroup* group = queued.group;
        GroupProgress& progress = *queued.progress;
        takeNewChildren(group, progress);
        const bool waiting = !queued.started;
        if (waiting) {
            // With every request of a refused kind the group would start nothing and be put back.
            if ((progress.taken > 0 && allKindsRefused(progress)) || !admits(group, queued.kind))
                continue;
            group->setStatus(BasicRequest::Scheduled);
            // The group goes in ahead of its children, so that it already counts under its own
            // kind while they are tested.
            m_scheduled.append(group);
            queued.started = true;
        }
        // Runs for groups started in earlier passes too: they send further children as room
        // appears, and being earlier in the queue they take it before later requests.
        const bool admittedAny = admitChildren(progress);
        // A group starts with its first request; an empty one is let go at once.
        if (waiting && !admittedAny && group->hasChilds()) {
            group->setStatus(BasicRequest::Waiting);
            m_scheduled.removeOne(group);
            queued.started = false;
            // Its kind's count went down again, so a refusal of that kind no longer holds.
            m_refusedKinds.removeAll(queued.kind);
        }
    }
    // The move waits until the pass is over, so that a request admitted in it counts as scheduled
    // and not as active as well. Children are not in m_waiting, so remove() returns 0 for them and
    // only top-level requests move.
    for (BasicRequest* request : std::as_const(m_scheduled)) {
        if (m_waiting.remove(request->getId()))
            m_active.insert(request->getId(), request);
    }
}

// Only refusals are remembered; an admission is tested anew for each request. The caller must put
// an admitted request into m_scheduled at once, or the next test would see a count that is too
// low.
bool BasicRequestCollector::admits(BasicRequest* request, int kind)
{
    // The kind's counts only grow until the pass ends, so the test would refuse it again (see
    // canStartRequest).
    if (m_refusedKinds.contains(kind))
        return false;
    if (canStartRequest(request))
        return true;
    m_refusedKinds.append(kind);
    return false;
}

void BasicRequestCollector::takeNewChildren(const RequestGroup* group, GroupProgress& progress)
{
    // A group only ever appends requests, and only while it waits.
    if (group->childCount() == progress.taken)
        return;
    const QList<BasicRequest*> children = group->getChildList();
    for (qsizetype at = progress.taken; at < children.size(); ++at) {
        BasicRequest* child = children.at(at);
        const int kind = child->getType();
        progress.waiting.append({kind, child});
        if (!progress.kinds.contains(kind))
            progress.kinds.append(kind);
    }
    progress.taken = children.size();
}

bool BasicRequestCollector::allKindsRefused(const GroupProgress& progress) const
{
    // True for an empty list of kinds as well.
    return std::all_of(progress.kinds.cbegin(), progress.kinds.cend(),
                       [this](int kind) { return m_refusedKinds.contains(kind); });
}

bool BasicRequestCollector::admitChildren(GroupProgress& progress)
{
    if (allKindsRefused(progress))
        return false;
    // Requests of a refused kind are passed over without touching them (a group may hold thousands);
    // the others leave the list once they no longer wait, as they never wait again.
    QList<WaitingChild>& children = progress.waiting;
    bool admittedAny = false;
    // Closes the gaps in place: from A, B, C with B admitted, A stays at 0, C moves to 1 and the
    // list shrinks to 2. The write position never passes the read position, so no unread entry is
    // lost and the order holds.
    qsizetype kept = 0;
    for (qsizetype at = 0; at < children.size(); ++at) {
        const WaitingChild child = children.at(at);
        bool stillWaiting = true;
        if (!m_refusedKinds.contains(child.kind)) {
            stillWaiting = child.request->getStatus() == BasicRequest::Waiting;
            if (stillWaiting && admits(child.request, child.kind)) {
                child.request->setStatus(BasicRequest::Scheduled);
                m_scheduled.append(child.request);
                admittedAny = true;
                stillWaiting = false;
            }
        }
        if (stillWaiting)
            children[kept++] = child;
    }
    children.resize(kept);
    return admittedAny;
}

bool BasicRequestCollector::isQueued(const BasicRequest* request) const
{
    return std::any_of(m_queue.cbegin(), m_queue.cend(),
                       [request](const QueuedRequest& queued) { return queued.request == request; });
}

void BasicRequestCollector::removeQueued(const BasicRequest* request)
{
    // Drops the entry only; deleting the request is the caller's part.
    m_queue.removeIf([request](const QueuedRequest& queued) { return queued.request == request; });
}

void BasicRequestCollector::sendScheduled()
{
    // A group is never sent itself: with G, a, b and c scheduled, the document carries a, b and c.
    // If only empty groups were admitted, no round goes out.
    QList<BasicRequest*> leaves;
    for (BasicRequest* request : std::as_const(m_scheduled)) {
        if (!qobject_cast<RequestGroup*>(request))
            leaves.append(request);
    }
    m_scheduled.clear();
    if (leaves.isEmpty())
        return;
    if (!m_working) {
        m_working = true;
        showRequestStatusMessage();
    }
    // Marked before anything goes out: children count as active, and requests are polled, only in
    // the Sent state.
    for (BasicRequest* leaf : std::as_const(leaves))
        leaf->markSent();

    if (m_backgroundTransport) {
        // The document is built here because filling it in reads the requests, which the sending
        // thread must not do.
        sendInBackground(requestDocument(leaves), leaves);
        return;
    }
    QByteArray answer;
    if (!sendRequest(requestDocument(leaves), answer)) {
        failAll(leaves, tr("The request could not be sent."), false);
        return;
    }
    readAnswer(std::move(answer), leaves);
}

void BasicRequestCollector::sendInBackground(const QString& document, const QList<BasicRequest*>& leaves)
{
    ++m_roundsOnTheWire;
    m_sinceLastSend.start();
    // One time for the whole round, so that all its requests count as held from the same moment.
    const qint64 now = m_clock.elapsed();
    for (const BasicRequest* leaf : leaves)
        m_onTheWire.insert(leaf->getId(), now);
    // The sending thread touches no request and no member: the answer comes back as a queued call
    // to the pump timer, which lives in the scheduler's thread.
    m_sender->start(QRunnable::create([this, leaves, document, transport = m_backgroundTransport, timer = m_pumpTimer] {
        QByteArray answer;
        const bool sent = transport(document, answer);
        // Passes over the answer's bytes that need no request are made here, off the reading thread.
        AnswerPreview preview;
        if (sent) {
            preview.settledIds = settledRequestIds(answer);
            preview.attributesChecked = !GXmlBounds::hasElementWithTooManyAttributes(QByteArrayView(answer));
        }
        QMetaObject::invokeMethod(
            timer,
            [this, leaves, sent, answer = std::move(answer), preview = std::move(preview)]() mutable {
                backgroundSendEnded(leaves, sent, std::move(answer), preview);
            },
            Qt::QueuedConnection);
    }));
}

void BasicRequestCollector::backgroundSendEnded(const QList<BasicRequest*>& leaves, bool sent, QByteArray answer,
                                                const AnswerPreview& preview)
{
    // The requests leave m_onTheWire and enter m_inHandIds within one call, so sentLeaves() never
    // takes them for requests the server keeps and polls them before their answer is read.
    --m_roundsOnTheWire;
    for (const BasicRequest* leaf : leaves)
        m_onTheWire.remove(leaf->getId());
    if (!sent) {
        failAll(leaves, tr("The request could not be sent."), false);
    } else {
        for (const BasicRequest* leaf : leaves) {
            m_inHandIds.insert(leaf->getId());
            // A request the answer does not settle keeps counting as active, since the server is
            // still busy with it.
            if (preview.settledIds.contains(leaf->getId()))
                m_settledInHandIds.insert(leaf->getId());
        }
        m_inHand.append({std::move(answer), leaves, preview.attributesChecked});
    }
    // If a pump is already running, this only asks it for another turn, which then reads the
    // answer.
    pump();
}

bool BasicRequestCollector::readAnswerInHand()
{
    if (m_inHand.isEmpty())
        return false;
    AnswerInHand next = m_inHand.takeFirst();
    // The marks go before reading, so that a request answered as pending is polled from then on
    // like any other.
    for (const BasicRequest* leaf : std::as_const(next.leaves)) {
        m_inHandIds.remove(leaf->getId());
        m_settledInHandIds.remove(leaf->getId());
    }
    readAnswer(std::move(next.answer), next.leaves, next.attributesChecked);
    return true;
}

void BasicRequestCollector::checkPending()
{
    // Overdue requests are failed first, so that the list below no longer asks about them. Nothing
    // is let go here; the poll timer's pump does that next.
    abortOverdue();
    const QList<BasicRequest*> leaves = sentLeaves();
    if (leaves.isEmpty())
        return;
    QList<int> ids;
    for (const BasicRequest* leaf : leaves)
        ids.append(leaf->getId());
    QByteArray answer;
    if (!checkRequestStatus(ids, answer)) {
        failAll(leaves, tr("The request's status could not be asked for."), false);
        return;
    }
    readAnswer(std::move(answer), leaves);
}

void BasicRequestCollector::abortOverdue()
{
    QList<BasicRequest*> overdue;
    QList<int> ids;
    // Requests on the wire or with an answer in hand are not in this list, so they cannot time out
    // here.
    for (BasicRequest* leaf : sentLeaves()) {
        if (leaf->pendingTime() >= m_pendingTimeout) {
            overdue.append(leaf);
            ids.append(leaf->getId());
        }
    }
    if (overdue.isEmpty())
        return;
    QByteArray ignored;
    // Neither the result nor the reply matters: the requests fail on this side whether or not the
    // abort got through.
    abortRequests(ids, ignored);
    failAll(overdue, tr("The server did not answer in time."), true);
}

void BasicRequestCollector::readAnswer(QByteArray answer, const QList<BasicRequest*>& leaves, bool attributesChecked)
{
    // The answer is read as a stream: a user-jobs answer may be tens of megabytes, and the requests
    // keep only what they need of it. What a request read is delivered only once the whole answer
    // proved well-formed, so a broken answer is never half accepted.
    QHash<int, BasicRequest*> unanswered;
    // Requests leave this map as the answer names them, so a second element with the same id is
    // skipped and what remains at the end was not mentioned. Example: 4, 5 and 6 were asked for,
    // the answer has 4 complete and 5 pending. Then 4 is delivered, 5 stays Sent for the next
    // poll, and 6 fails.
    for (BasicRequest* leaf : leaves)
        unanswered.insert(leaf->getId(), leaf);
    QList<BasicRequest*> complete;
    QList<QPair<BasicRequest*, QString>> refused;

    static const QByteArray requestListName = QVCore::XMLKey::RK_REQUESTLIST.toUtf8();
    static const QByteArray requestName = QVCore::XMLKey::RK_REQUEST.toUtf8();
    static const QByteArray idName = QVCore::XMLKey::RK_REQUEST_ID.toUtf8();
    static const QByteArray statusName = QVCore::XMLKey::RK_REQUEST_STATUS.toUtf8();

    AnswerReader reader(std::move(answer), attributesChecked);
    bool rootSeen = false;
    bool rootIsList = false;
    while (reader.readNext()) {
        if (!reader.isStartElement())
            continue;
        // The first element must be the request list. Any other root ends the reading, and an
        // empty answer never sets rootIsList; both fail the whole round below.
        if (!rootSeen) {
            rootSeen = true;
            rootIsList = reader.name() == requestListName;
            if (!rootIsList)
                break;
            continue;
        }
        BasicRequest* leaf = nullptr;
        if (reader.name() == requestName)
            leaf = unanswered.take(reader.attribute(idName).toInt());
        if (!leaf) {
            // Skips the whole subtree, so that a request element nested in it is not taken for an
            // answer.
            reader.skipCurrentElement();
            continue;
        }
        const QByteArray status = reader.attribute(statusName);
        if (status == MantleKeys::RK_STATUS_PENDING) {
            reader.skipCurrentElement();
        } else if (status == MantleKeys::RK_STATUS_COMPLETE) {
            leaf->readCompleteAnswer(reader);
            complete.append(leaf);
        } else {
            // Any status other than pending or complete is a refusal, with the element's text as
            // the reason.
            refused.append({leaf, QString::fromUtf8(reader.readElementText()).trimmed()});
        }
    }
    // readNext() also stops on an error, so this must be asked after the loop. Requests already
    // read as complete or pending fail with the rest.
    if (reader.hasError() || !rootIsList) {
        failAll(leaves, tr("The server's answer could not be read."), true);
        return;
    }

    QList<BasicRequest*> failed;
    for (BasicRequest* leaf : std::as_const(complete)) {
        leaf->deliverCompleteAnswer();
        leaf->setStatus(BasicRequest::Complete);
    }
    for (const auto& [leaf, reason] : std::as_const(refused)) {
        leaf->fail(reason.isEmpty() ? tr("The server did not carry out the request.") : reason, true);
        failed.append(leaf);
    }
    // Goes through the list and not the hash, whose order is arbitrary, so that failures are noted
    // in the order the requests were sent.
    for (BasicRequest* leaf : leaves) {
        if (unanswered.contains(leaf->getId())) {
            leaf->fail(tr("The server's answer did not mention the request."), true);
            failed.append(leaf);
        }
    }
    // Reported together in one call, as the one-report-per-group rule only works within a single
    // list.
    reportFailures(failed);
}

void BasicRequestCollector::failAll(const QList<BasicRequest*>& leaves, const QString& reason, bool onServer)
{
    for (BasicRequest* leaf : leaves)
        leaf->fail(reason, onServer);
    reportFailures(leaves);
}

void BasicRequestCollector::reportFailures(const QList<BasicRequest*>& leaves)
{
    // One report per top-level request and round, so a failing group does not flood the user.
    QList<BasicRequest*> reported;
    // Example: three children of one group are refused; the first one's text is shown and the
    // other two are passed over. Failures not put down to the server are skipped without using up
    // the group's report.
    for (BasicRequest* leaf : leaves) {
        BasicRequest* top = topLevelOf(leaf);
        if (!leaf->failedOnServer() || !top->reportsErrors() || reported.contains(top))
            continue;
        reported.append(top);
        showError(tr("Server request"), leaf->errorText(), false);
    }
}

void BasicRequestCollector::letGoFinished()
{
    // A copy of the values, because the loop removes entries from the map.
    const QList<BasicRequest*> active = m_active.values();
    for (BasicRequest* request : active) {
        if (!isFinished(request))
            continue;
        // The order matters: the notice comes while the request is still counted, then the map and
        // the queue forget it, and the delete comes last, so that no list is left with a dangling
        // pointer and the status message can still read the request.
        requestRemoved(request);
        m_active.remove(request->getId());
        removeQueued(request);
        const bool succeeded = request->isComplete();
        updateRequestStatusMessage(request, succeeded ? tr("Done") : tr("Failed"), succeeded);
        delete request;
    }
}

QList<BasicRequest*> BasicRequestCollector::sentLeaves() const
{
    QList<BasicRequest*> leaves;
    for (BasicRequest* request : m_active) {
        for (BasicRequest* leaf : leavesOf(request)) {
            // Only those the server keeps: a round on the wire or in hand is answered already.
            if (leaf->getStatus() == BasicRequest::Sent && !isOnTheWire(leaf) && !isAnswerInHand(leaf))
                leaves.append(leaf);
        }
    }
    return leaves;
}

QString BasicRequestCollector::requestDocument(const QList<BasicRequest*>& leaves) const
{
    QDomDocument document;
    QDomElement root = document.createElement(QVCore::XMLKey::RK_REQUESTLIST);
    root.setAttribute(QLatin1String(MantleKeys::RK_MAJOR_VERSION), m_majorVersion);
    root.setAttribute(QVCore::XMLKey::RK_APP_RELEASE_TYPE, m_releaseType);
    root.setAttribute(QLatin1String(MantleKeys::RK_BUILD_NUMBER), m_buildNumber);
    root.setAttribute(QLatin1String(MantleKeys::RK_UPDATE_NUMBER), m_updateNumber);
    document.appendChild(root);
    for (BasicRequest* leaf : leaves) {
        QDomElement element = document.createElement(QVCore::XMLKey::RK_REQUEST);
        element.setAttribute(QVCore::XMLKey::RK_REQUEST_ID, leaf->getId());
        element.setAttribute(QVCore::XMLKey::RK_REQUEST_TYPE, leaf->getType());
        // One element per request, in the order of the list; the request adds its own data to an
        // element that already carries its id and type.
        root.appendChild(element);
        leaf->fillRequestData(document, element);
    }
    return document.toString(1);
}

} // namespace QVCore
