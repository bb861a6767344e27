#pragma once

#include "Mantlelib/Requests/BasicRequest.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QSet>
#include <QVarLengthArray>

#include <functional>
#include <memory>

class QDomElement;
class QThreadPool;
class QTimer;

namespace QVCore {

class RequestGroup;

// The request scheduler. Requests wait in the order they were added; a waiting request starts only
// when the admission test allows it. Each round gathers the admitted requests into one request
// document, sent through the transport operations; answers that are not ready yet are asked for
// again (status check) until they are, and a request that stays unanswered too long is aborted.
// Every top-level request let go, single or group, passes once through the removal notice while it
// still counts as active, and is then deleted. Everything runs in the scheduler's thread, driven
// by timers of its own, so the scheduler never depends on events delivered to itself.
//
// A request whose transport operation fails is let go as failed without an error report (the
// connection reports its own state); failures the server reports, unreadable answers and
// timeouts go to the error report when the request asks for it (BasicRequest::setReportErrors).
//
// With a background transport (setBackgroundTransport) request documents go out from threads of the
// scheduler's own, so that a round's answer is read while the next round is on the wire. The next
// round goes once the one on the wire is answered, or beside it once it waited the overtaking interval
// (setOvertakeInterval), so that a round the server holds holds up no other: up to kRoundsOnTheWire at
// a time. A request on the wire that long no longer counts as active for the admission test either, so
// one the server holds holds up the next of its kind only that long. Answers are read in the order they
// came back; everything but those calls still runs in the scheduler's thread.
class BasicRequestCollector : public QObject
{
    Q_OBJECT

public:
    using RequestMap = QMap<int, BasicRequest*>;

    BasicRequestCollector(int majorVersion, const QString& releaseType, int buildNumber, int updateNumber,
                          QObject* parent = nullptr);
    // Waits for a round on the wire, then deletes every request still held, without removal notices.
    ~BasicRequestCollector() override;

    // Sends the rounds' request documents through `transport`, called on the scheduler's own
    // sending thread, instead of through sendRequest. A request whose answer is back and waits to
    // be read no longer counts as active for the admission test (the server is done with it), so
    // the next round of its kind can go out while it is read. Set once, before the first round.
    using Transport = std::function<bool(const QString& request, QByteArray& answer)>;
    void setBackgroundTransport(Transport transport);
    static constexpr int kRoundsOnTheWire = 4;

    // Take ownership and queue in order. Only top-level requests (no parent request) are queued.
    void addRequest(BasicRequest* request);
    void addRequests(const QList<BasicRequest*>& requests);

    // Admitted in the round being gathered, not yet sent.
    int getScheduledRequestCount(int type) const;
    // Started and not let go; for a group, the group and each of its requests in flight. A request
    // whose answer is back, settles it and waits to be read is not counted, nor one that has been on
    // the wire for the overtaking interval (the server holds it; the next of its kind goes beside).
    int getActiveRequestCount(int type) const;

    BasicRequest* getWaitingRequest(int id) const;
    // Forgets a waiting request; the caller deletes it.
    void removeWaitingRequest(int id);

    RequestMap::const_iterator beginWaiting() const { return m_waiting.constBegin(); }
    RequestMap::const_iterator endWaiting() const { return m_waiting.constEnd(); }
    RequestMap::const_iterator beginActive() const { return m_active.constBegin(); }
    RequestMap::const_iterator endActive() const { return m_active.constEnd(); }

protected:
    virtual void requestAboutToBeInserted(BasicRequest* request);
    // The removal notice.
    virtual void requestRemoved(BasicRequest* request);
    // The admission test; the default admits every request. It must depend only on the request's
    // kind and that kind's counts (getScheduledRequestCount, getActiveRequestCount), refuse at any
    // count at or above one it refused at, and change no request or queue. Within one admission
    // pass the counts only grow (but for a group put back because it started nothing), so once the
    // test refused a kind it is not asked about that kind again in the same pass; nothing relies on
    // being asked again, the kind's later requests wait for the next pass.
    virtual bool canStartRequest(BasicRequest* request);
    // Transport: the request document out, the server's answer back as UTF-8 text (kept in that
    // form while it is read). The defaults have no server and fail.
    virtual bool sendRequest(const QString& request, QByteArray& answer);
    virtual bool checkRequestStatus(const QList<int>& requestIds, QByteArray& answer);
    virtual bool abortRequests(const QList<int>& requestIds, QByteArray& answer);
    // Progress notices: work began, a top-level request ended (text, whether it succeeded), all
    // work is done. The defaults do nothing.
    virtual void showRequestStatusMessage();
    virtual void updateRequestStatusMessage(BasicRequest* request, const QString& text, bool succeeded);
    // The error report: a title, the reason, and whether it is only a warning.
    virtual void showError(const QString& title, const QString& text, bool warning);
    virtual void hideRequestStatusMessage();

    // Waits until no round is on the wire. A class whose background transport reaches into it calls
    // this in its own destructor, as the scheduler's destructor comes too late for it.
    void finishBackgroundSend();

    // How long to wait between status checks, and after how long an unanswered request is aborted.
    void setPollInterval(int milliseconds);
    void setPendingTimeout(int milliseconds);
    // How long a round on the wire holds the next one back (2 s by default).
    void setOvertakeInterval(int milliseconds);

private:
    // A group's request that may still wait, with its kind at hand.
    struct WaitingChild {
        int kind;
        BasicRequest* request;
    };
    // What the admission pass keeps of a queued group, so that requests of a refused kind need not be
    // touched. A group takes requests only while it waits, and a request that left Waiting never
    // returns to it.
    struct GroupProgress {
        qsizetype taken = 0; // how many of the group's requests are taken in
        QVarLengthArray<int, 4> kinds; // their kinds
        QList<WaitingChild> waiting; // those that may still wait, in order
    };
    // A queued top-level request with what the admission pass reads of it at hand.
    struct QueuedRequest {
        BasicRequest* request;
        int kind;
        RequestGroup* group; // the request as a group, or null
        std::shared_ptr<GroupProgress> progress; // for a group
        bool started = false; // taken out of the waiting list
    };

    void schedulePump();
    void pump();
    void admitRequests();
    bool admits(BasicRequest* request, int kind);
    static void takeNewChildren(const RequestGroup* group, GroupProgress& progress);
    bool allKindsRefused(const GroupProgress& progress) const;
    bool admitChildren(GroupProgress& progress);
    bool isQueued(const BasicRequest* request) const;
    void removeQueued(const BasicRequest* request);
    // A round whose answer is back and waits to be read.
    struct AnswerInHand {
        QByteArray answer;
        QList<BasicRequest*> leaves;
        bool attributesChecked; // see AnswerReader
    };
    // What the sending thread found out about an answer before handing it over.
    struct AnswerPreview {
        QSet<int> settledIds;
        bool attributesChecked = false;
    };

    void sendScheduled();
    void sendInBackground(const QString& document, const QList<BasicRequest*>& leaves);
    void backgroundSendEnded(const QList<BasicRequest*>& leaves, bool sent, QByteArray answer,
                             const AnswerPreview& preview);
    bool readAnswerInHand();
    bool isAnswerInHand(const BasicRequest* leaf) const { return m_inHandIds.contains(leaf->getId()); }
    bool isSettledInHand(const BasicRequest* leaf) const { return m_settledInHandIds.contains(leaf->getId()); }
    bool isOnTheWire(const BasicRequest* leaf) const { return m_onTheWire.contains(leaf->getId()); }
    // On the wire for the overtaking interval at least.
    bool isHeldOnTheWire(const BasicRequest* leaf) const;
    void checkPending();
    void abortOverdue();
    void readAnswer(QByteArray answer, const QList<BasicRequest*>& leaves, bool attributesChecked = false);
    void failAll(const QList<BasicRequest*>& leaves, const QString& reason, bool onServer);
    void reportFailures(const QList<BasicRequest*>& leaves);
    void letGoFinished();
    QList<BasicRequest*> sentLeaves() const;
    QString requestDocument(const QList<BasicRequest*>& leaves) const;

    const int m_majorVersion;
    const QString m_releaseType;
    const int m_buildNumber;
    const int m_updateNumber;

    QList<QueuedRequest> m_queue; // top-level requests in order, waiting or active
    RequestMap m_waiting;
    RequestMap m_active;
    QList<BasicRequest*> m_scheduled; // this round: admitted requests and groups
    QVarLengthArray<int, 8> m_refusedKinds; // this pass: kinds the admission test refused

    Transport m_backgroundTransport;
    std::unique_ptr<QThreadPool> m_sender; // the background transport's threads, one per round
    int m_roundsOnTheWire = 0;
    QElapsedTimer m_sinceLastSend;
    QElapsedTimer m_clock;
    QHash<int, qint64> m_onTheWire; // by request id, when it went (m_clock)
    QList<AnswerInHand> m_inHand; // in the order the answers came back
    QSet<int> m_inHandIds;
    QSet<int> m_settledInHandIds; // of those, the ones their answer settles

    QTimer* m_pumpTimer;
    QTimer* m_pollTimer;
    int m_overtakeMs;
    QTimer* m_overtakeTimer; // a round that waits behind one on the wire goes beside it then
    int m_pendingTimeout;
    bool m_busy = false;
    bool m_again = false;
    bool m_working = false;
};

} // namespace QVCore
