/*
 * Runs a BasicRequestCollector through its scheduling rounds against a scripted server in the same
 * process and checks what is sent, held back, delivered, reported and let go. FakeServerCollector
 * overrides the collector's transport and notice hooks, makes up answers from a few script fields,
 * and records the calls in public members. EchoRequest carries a payload out and a result back. A
 * test sets the script, adds requests, then lets the event loop run with the QTRY macros until the
 * records show the outcome. The scheduler deletes requests it has let go, so tests watch them
 * through QPointer or read their ids beforehand.
 */
#include "Foundation/QtBridge/GflXmlBounds.h"
#include "Foundation/TestSupport/BoundaryXml.h"
#include "Mantlelib/Requests/AnswerStatusScan.h"
#include "Mantlelib/Requests/BasicRequestCollector.h"
#include "Mantlelib/Requests/RequestGroup.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QThread>

using namespace QVCore;
using namespace GXmlBounds;
using FoundationTest::nestedElements;

namespace {

// A request that sends its payload and keeps the result text it is given back.
class EchoRequest : public BasicRequest
{
    Q_OBJECT

public:
    EchoRequest(int type, const QString& payload, BasicRequest* parent = nullptr)
        : BasicRequest(type, parent)
        , payload(payload)
    {
    }

    // The payload goes in as a text node, so markup characters in it are escaped when the document
    // is written out and come back unchanged when the server parses it.
    void fillRequestData(QDomDocument& document, QDomElement& element) override
    {
        threads.insert(QThread::currentThread());
        QDomElement data = document.createElement(QStringLiteral("Data"));
        data.appendChild(document.createTextNode(payload));
        element.appendChild(data);
    }

    // text() joins the text of nested elements too, so a value buried many levels below Result
    // still arrives. Without a Result child the null element yields an empty string.
    void processRelults(const QDomElement& answer) override
    {
        threads.insert(QThread::currentThread());
        result = answer.firstChildElement(QStringLiteral("Result")).text();
    }

    QString payload;
    // Stays null until an answer is read. A request let go without delivery therefore shows up as
    // an empty entry in the collector's removedResults.
    QString result;
    // Static, so it outlives the deleted requests and also carries over from one test to the next.
    // A test that compares it has to clear it first.
    static QSet<QThread*> threads;
};

QSet<QThread*> EchoRequest::threads;

// An echo request that notes, when it reads its answer, how far the request after it has come
// (-1 without one).
class WatchingRequest : public EchoRequest
{
    Q_OBJECT

public:
    using EchoRequest::EchoRequest;

    // The base call comes first so that the result is stored as usual. The status is then taken at
    // the moment of reading, which shows whether the next request had been sent by then.
    void processRelults(const QDomElement& answer) override
    {
        EchoRequest::processRelults(answer);
        if (statusesAtRead)
            statusesAtRead->append(next ? next->getStatus() : -1);
    }

    // A QPointer, because the scheduler may delete the following request; it then reads as null
    // instead of dangling.
    QPointer<BasicRequest> next;
    // Not owned. The list belongs to the test and has to live until the answers have been read;
    // null switches the note-taking off.
    QList<int>* statusesAtRead = nullptr;
};

// A scheduler over a scripted server: requests of the pending kinds, or named in pendingIds, are
// answered "Pending" until released; failing kinds get "Error"; every other request is answered
// "Complete" with its payload in upper case. The admission test allows `limit` requests per kind.
// With a background transport the same server answers on the scheduler's sending thread, under a
// lock; the test reads what it noted once the requests are let go.
class FakeServerCollector : public BasicRequestCollector
{
    Q_OBJECT

public:
    // The four base arguments reappear as the envelope attributes that
    // requestDocumentCarriesEnvelopeAndData checks: MajorVersion 10, ReleaseType Beta, BuildNumber
    // 1234 and UpdateNumber 200.
    explicit FakeServerCollector(bool background = false)
        : BasicRequestCollector(10, QStringLiteral("Beta"), 1234, 200)
    {
        // A small interval makes status checks follow one another quickly, well within the time a
        // QTRY macro waits.
        setPollInterval(5);
        if (background) {
            // The callback ends in the same sendRequest that the inline transport uses, so both
            // modes share one script and one set of records.
            setBackgroundTransport([this](const QString& request, QByteArray& answer) {
                QMutexLocker lock(&m_serverMutex);
                return sendRequest(request, answer);
            });
        }
    }

    // The background callback captures this and uses members of this class. They are destroyed
    // before the base destructor runs, so the send has to be finished here.
    ~FakeServerCollector() override { finishBackgroundSend(); }

    using BasicRequestCollector::setPendingTimeout;

    // Holds request kinds, like failingTypes, whereas released holds request ids.
    QSet<int> pendingTypes;
    QSet<int> failingTypes;
    // Consulted by checkRequestStatus alone. A request of a pending kind that is released before
    // it goes out is still answered "Pending" first and completes at a later status check.
    QSet<int> released;
    // Maps a kind to the number of requests that may run at once; a kind without an entry gets
    // 100.
    QHash<int, int> limits;
    // When false, sending and status checks fail, but the attempt is still recorded first.
    // abortRequests does not look at it.
    bool transportUp = true;
    // When not null, replaces the scripted answer to sent documents, whatever they contain. Status
    // checks keep to the script.
    QString cannedAnswer;

    QStringList sentDocuments;
    // One entry per call, holding the ids that were asked for together.
    QList<QList<int>> statusChecks;
    QList<QList<int>> aborts;
    QStringList errors;
    QList<int> removedIds;
    QStringList removedResults; // what each request let go had delivered
    // Ids of requests that failed the check in requestRemoved, separated by blanks. A QVERIFY
    // inside that callback would return from the callback alone, so the test checks this text
    // afterwards.
    QString activeCheckFailures;
    int showCount = 0;
    int hideCount = 0;
    // Belongs to one collector, unlike the static set in EchoRequest, so it starts empty with a
    // new collector.
    QSet<QThread*> threads;

protected:
    // Requests already let start in the current pass count as well as the active ones; otherwise
    // one pass could exceed the limit. With a limit of 2, a request is admitted at counts 0 and 1
    // and refused at 2.
    bool canStartRequest(BasicRequest* request) override
    {
        threads.insert(QThread::currentThread());
        const int n = getScheduledRequestCount(request->getType()) + getActiveRequestCount(request->getType());
        return n < limits.value(request->getType(), 100);
    }

    // Runs on the scheduler's thread, or on its sending thread under the lock when the transport
    // is in the background.
    bool sendRequest(const QString& request, QByteArray& answer) override
    {
        threads.insert(QThread::currentThread());
        // Recorded before the transport check, so a failed send counts as an attempt too.
        sentDocuments.append(request);
        if (!transportUp)
            return false;
        // Tests for null rather than empty, so that an empty canned answer also takes the place of
        // the script.
        if (!cannedAnswer.isNull()) {
            answer = cannedAnswer.toUtf8();
            return true;
        }
        QDomDocument document;
        document.setContent(request);
        // Id and text of the requests in document order. The text is the payload, since Data is
        // the child that holds it, and the answer keeps the same order.
        QList<QPair<int, QString>> items;
        const QDomElement root = document.documentElement();
        for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement())
            items.append({element.attribute(QStringLiteral("Id")).toInt(), element.text()});
        // The kind is looked up in the request document by id. The lambda refers to root, which is
        // still alive because answerFor calls it before returning.
        answer = answerFor(items, [&](int id) { return typeOf(root, id); }).toUtf8();
        return true;
    }

    // Answers the ids asked for in one document. A request that completes this way gets the text
    // "released" instead of its upper-case payload, so a result tells which path delivered it.
    bool checkRequestStatus(const QList<int>& ids, QByteArray& answer) override
    {
        threads.insert(QThread::currentThread());
        statusChecks.append(ids);
        if (!transportUp)
            return false;
        QString text = QStringLiteral("<RequestList>");
        for (int id : ids) {
            if (released.contains(id))
                text += QStringLiteral("<Request Id=\"%1\" Status=\"Complete\"><Result>released</Result></Request>").arg(id);
            else
                text += QStringLiteral("<Request Id=\"%1\" Status=\"Pending\"/>").arg(id);
        }
        answer = (text + QStringLiteral("</RequestList>")).toUtf8();
        return true;
    }

    // Records the ids and reports success with an empty list, so the answer says nothing about the
    // individual requests.
    bool abortRequests(const QList<int>& ids, QByteArray& answer) override
    {
        aborts.append(ids);
        answer = QByteArrayLiteral("<RequestList/>");
        return true;
    }

    // The request must still be alive and still listed as active here, since its result, kind and
    // id are read from it.
    void requestRemoved(BasicRequest* request) override
    {
        threads.insert(QThread::currentThread());
        // The cast gives null for a RequestGroup, so a group adds to removedIds but leaves no
        // entry in removedResults.
        if (auto* echo = qobject_cast<EchoRequest*>(request))
            removedResults.append(echo->result);
        // Still counted as active while the notice runs.
        bool listed = false;
        // Searches by value for this very object, because a count of at least one could also come
        // from another request of the same kind.
        for (auto it = beginActive(); it != endActive(); ++it)
            listed = listed || it.value() == request;
        if (!listed || getActiveRequestCount(request->getType()) < 1)
            activeCheckFailures += QString::number(request->getId()) + QLatin1Char(' ');
        removedIds.append(request->getId());
    }

    // Joins title and text into one string, such as "Server request: Job & flow unknown", so that
    // a test can compare a whole report at once.
    void showError(const QString& title, const QString& text, bool) override
    {
        errors.append(title + QStringLiteral(": ") + text);
    }

    // Counting shows and hides separately lets a test prove that the message appeared once and did
    // not flicker between rounds.
    void showRequestStatusMessage() override { ++showCount; }
    void hideRequestStatusMessage() override { ++hideCount; }

private:
    // Taken in the background callback around sendRequest; the inline path does not use it.
    QMutex m_serverMutex;

    // Returns -1 when no element has the id. That value is in neither kind set unless a test puts
    // it there, so such a request would be answered "Complete".
    static int typeOf(const QDomElement& root, int id)
    {
        for (QDomElement element = root.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
            if (element.attribute(QStringLiteral("Id")).toInt() == id)
                return element.attribute(QStringLiteral("Type")).toInt();
        }
        return -1;
    }

    // Failing kinds are tested before pending ones, so a kind in both sets gets "Error".
    template <typename TypeOf>
    QString answerFor(const QList<QPair<int, QString>>& items, TypeOf typeOfId) const
    {
        QString text = QStringLiteral("<RequestList>");
        for (const auto& item : items) {
            const int type = typeOfId(item.first);
            if (failingTypes.contains(type)) {
                // The ampersand is escaped for XML; after parsing, the reason reads "Job & flow
                // unknown".
                text += QStringLiteral("<Request Id=\"%1\" Status=\"Error\">Job &amp; flow unknown</Request>").arg(item.first);
            } else if (pendingTypes.contains(type)) {
                text += QStringLiteral("<Request Id=\"%1\" Status=\"Pending\"/>").arg(item.first);
            } else {
                // Upper case has to come before escaping. The other way round, "&lt;" would become
                // "&LT;", which is not an entity XML knows. The payload is inserted last, so a
                // "%1" inside it is left alone.
                text += QStringLiteral("<Request Id=\"%1\" Status=\"Complete\"><Result>%2</Result></Request>")
                            .arg(item.first)
                            .arg(item.second.toUpper().toHtmlEscaped());
            }
        }
        return text + QStringLiteral("</RequestList>");
    }
};

// Builds top-level requests from kinds in queue order, "[" and "]" enclosing a group's kinds
// ("100 [101 102]"); `leafIds` gets the ids of the single requests and groups' requests in order.
QList<BasicRequest*> schedulerQueueFromKinds(const QString& kinds, QList<int>& leafIds)
{
    QList<BasicRequest*> queue;
    RequestGroup* group = nullptr;
    // The token is a copy because the brackets are cut off it below.
    for (QString token : kinds.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('['))) {
            group = new RequestGroup(false, nullptr);
            queue.append(group);
            token.remove(0, 1);
        }
        // Evaluated before the bracket is cut, and acted on after the request is appended, so the
        // last request still joins its group. A token such as "[0]" opens and closes a group in
        // one step.
        const bool groupEnds = token.endsWith(QLatin1Char(']'));
        token.chop(groupEnds ? 1 : 0);
        // The group, or null at top level, becomes the parent, and the kind's text serves as the
        // payload.
        auto* request = new EchoRequest(token.toInt(), token, group);
        leafIds.append(request->getId());
        if (group)
            group->appendRequest(request);
        else
            queue.append(request);
        if (groupEnds)
            group = nullptr;
    }
    return queue;
}

} // namespace

// Qt Test runs the private slots and takes the rows for a test from the slot of the same name
// ending in _data. Tests that need the server build their own collector; EchoRequest::threads is
// the state they share.
class tst_RequestScheduler : public QObject
{
    Q_OBJECT

private slots:
    void requestDocumentCarriesEnvelopeAndData();
    void answeredRequestIsReadNoticedAndDeleted();
    void admissionHoldsBackUntilRoomIsFree_data();
    void admissionHoldsBackUntilRoomIsFree();
    void backgroundTransportReadsWhileTheNextRoundIsOut_data();
    void backgroundTransportReadsWhileTheNextRoundIsOut();
    void pendingAnswerInHandKeepsItsPlace();
    void settledRequestIdsOfAnAnswer_data();
    void settledRequestIdsOfAnAnswer();
    void requestAddedWhileOthersRunWaitsForItsTurn();
    void groupStartsChildrenByAdmissionAndLeavesAsOne();
    void firstRoundAdmitsEachKindInQueueOrder_data();
    void firstRoundAdmitsEachKindInQueueOrder();
    void emptyGroupIsLetGo();
    void removedWaitingRequestIsForgotten();
    void transportFailureLetsGoWithoutReport_data();
    void transportFailureLetsGoWithoutReport();
    void serverErrorIsReportedOncePerRequest();
    void serverErrorWithoutReportFlagStaysQuiet();
    void unreadableAnswerFailsTheRound_data();
    void unreadableAnswerFailsTheRound();
    void brokenAnswerDeliversNothing_data();
    void brokenAnswerDeliversNothing();
    void answerAtTheNestingBoundIsDeliveredWhole();
    void overdueRequestIsAborted();
    void everythingRunsInTheSchedulersThread();
};

// The document is parsed rather than compared as text, so attribute order and the chosen way of
// escaping do not matter.
void tst_RequestScheduler::requestDocumentCarriesEnvelopeAndData()
{
    FakeServerCollector collector;
    auto* request = new EchoRequest(104, QStringLiteral("a<b & \"c\""));
    // Read before the request is handed over, because it may already be deleted when the id is
    // needed.
    const int id = request->getId();
    collector.addRequest(request);
    QTRY_COMPARE(collector.removedIds.size(), 1);

    QCOMPARE(collector.sentDocuments.size(), 1);
    QDomDocument document;
    QVERIFY(document.setContent(collector.sentDocuments.first()));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("RequestList"));
    QCOMPARE(root.attribute(QStringLiteral("MajorVersion")), QStringLiteral("10"));
    QCOMPARE(root.attribute(QStringLiteral("ReleaseType")), QStringLiteral("Beta"));
    QCOMPARE(root.attribute(QStringLiteral("BuildNumber")), QStringLiteral("1234"));
    QCOMPARE(root.attribute(QStringLiteral("UpdateNumber")), QStringLiteral("200"));
    const QDomElement element = root.firstChildElement(QStringLiteral("Request"));
    QCOMPARE(element.attribute(QStringLiteral("Id")).toInt(), id);
    QCOMPARE(element.attribute(QStringLiteral("Type")), QStringLiteral("104"));
    // The payload contains a less-than sign, an ampersand and quotes, so this comparison fails if
    // the text is not escaped properly.
    QCOMPARE(element.firstChildElement(QStringLiteral("Data")).text(), QStringLiteral("a<b & \"c\""));
}

// Follows one request from waiting to deleted. Adding it merely queues it; the event loop has to
// run before a round goes out.
void tst_RequestScheduler::answeredRequestIsReadNoticedAndDeleted()
{
    FakeServerCollector collector;
    QPointer<EchoRequest> request = new EchoRequest(104, QStringLiteral("abc"));
    const int id = request->getId();
    collector.addRequest(request);
    QCOMPARE(collector.getWaitingRequest(id), request.data());
    // Nothing reaches the server until the scheduler's own round.
    QVERIFY(collector.sentDocuments.isEmpty());

    QTRY_VERIFY(request.isNull());
    QCOMPARE(collector.removedIds, QList<int>{id});
    QVERIFY2(collector.activeCheckFailures.isEmpty(), qPrintable(collector.activeCheckFailures));
    // Inside the removal notice the count was still at least one; after deletion it must be back
    // to zero.
    QCOMPARE(collector.getActiveRequestCount(104), 0);
    QCOMPARE(collector.showCount, 1);
    QCOMPARE(collector.hideCount, 1);
}

// Also supplies the rows of transportFailureLetsGoWithoutReport, so a change here affects both
// tests.
void tst_RequestScheduler::admissionHoldsBackUntilRoomIsFree_data()
{
    QTest::addColumn<bool>("background");
    QTest::newRow("inline transport") << false;
    QTest::newRow("background transport") << true;
}

// Six requests compete for five places. The sixth meets a count of 5, which is not below the
// limit, and stays waiting until the first one is released; it then goes out alone in a second
// document.
void tst_RequestScheduler::admissionHoldsBackUntilRoomIsFree()
{
    QFETCH(bool, background);
    FakeServerCollector collector(background);
    collector.limits.insert(100, 5);
    collector.pendingTypes.insert(100);
    QList<QPointer<EchoRequest>> requests;
    for (int i = 0; i < 6; ++i) {
        requests.append(new EchoRequest(100, QString::number(i)));
        collector.addRequest(requests.last());
    }
    // Status checks begin once the round's answer was read.
    QTRY_VERIFY(!collector.statusChecks.isEmpty());
    QCOMPARE(collector.getActiveRequestCount(100), 5);
    QCOMPARE(collector.getWaitingRequest(requests.last()->getId()), requests.last().data());
    QCOMPARE(collector.sentDocuments.size(), 1);

    collector.released.insert(requests.first()->getId());
    QTRY_VERIFY(requests.first().isNull());
    // Its status is asked for once its round's answer was read.
    const int lastId = requests.last()->getId();
    QTRY_VERIFY(!collector.statusChecks.isEmpty() && collector.statusChecks.last().contains(lastId));
    QCOMPARE(collector.sentDocuments.size(), 2);
    QVERIFY(collector.sentDocuments.last().contains(QStringLiteral("Id=\"%1\"").arg(requests.last()->getId())));
    QCOMPARE(collector.getActiveRequestCount(100), 5);

    // The first request has been deleted by now and its pointer is null, so it is skipped.
    // Releasing the other five brings the total of removals to 6.
    for (const QPointer<EchoRequest>& request : requests) {
        if (request)
            collector.released.insert(request->getId());
    }
    QTRY_COMPARE(collector.removedIds.size(), 6);
    QVERIFY2(collector.activeCheckFailures.isEmpty(), qPrintable(collector.activeCheckFailures));
}

// One request of the kind at a time: inline, a round's answer is read before the next round is
// admitted; with a background transport the next round is already out while it is read. Either
// way the answers are delivered in order, one round per request document.
void tst_RequestScheduler::backgroundTransportReadsWhileTheNextRoundIsOut_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<int>("nextStatusAtRead");
    QTest::newRow("inline transport") << false << int(BasicRequest::Waiting);
    QTest::newRow("background transport") << true << int(BasicRequest::Sent);
}

// The kind is not pending, so each answer completes its request. With one place, a, b and c go out
// in three rounds; a notes the status of b, b that of c, and c notes -1.
void tst_RequestScheduler::backgroundTransportReadsWhileTheNextRoundIsOut()
{
    QFETCH(bool, background);
    QFETCH(int, nextStatusAtRead);
    FakeServerCollector collector(background);
    collector.limits.insert(100, 1);
    QList<WatchingRequest*> requests;
    for (const char* payload : {"a", "b", "c"})
        requests.append(new WatchingRequest(100, QString::fromLatin1(payload)));
    QList<int> statusesAtRead;
    // Links each request to its successor before they are queued, as the raw pointers may be
    // dangling once the loop has run.
    for (int at = 0; at < requests.size(); ++at) {
        requests[at]->next = at + 1 < requests.size() ? requests[at + 1] : nullptr;
        requests[at]->statusesAtRead = &statusesAtRead;
    }
    // Adding them in one call puts the three in the queue before the first round. The iterator
    // pair builds the list of base pointers that addRequests takes.
    collector.addRequests({requests.cbegin(), requests.cend()});
    QTRY_COMPARE(collector.removedIds.size(), 3);

    QCOMPARE(statusesAtRead, QList<int>({nextStatusAtRead, nextStatusAtRead, -1}));
    QCOMPARE(collector.removedResults, QStringList({"A", "B", "C"}));
    QCOMPARE(collector.sentDocuments.size(), 3);
    // The blank after "<Request" keeps the root tag "<RequestList" out of the count.
    for (const QString& document : std::as_const(collector.sentDocuments))
        QCOMPARE(document.count(QStringLiteral("<Request ")), 1);
    QVERIFY2(collector.activeCheckFailures.isEmpty(), qPrintable(collector.activeCheckFailures));
    // One hide for three rounds shows that the message stays up while requests are still waiting.
    QCOMPARE(collector.hideCount, 1);
}

// An answer that keeps its request pending at the server does not free its place while it waits
// to be read: the next request of the kind stays back until the server is done with it.
void tst_RequestScheduler::pendingAnswerInHandKeepsItsPlace()
{
    FakeServerCollector collector(true);
    collector.limits.insert(103, 1);
    collector.pendingTypes.insert(103);
    QPointer<EchoRequest> first = new EchoRequest(103, QStringLiteral("first"));
    QPointer<EchoRequest> second = new EchoRequest(103, QStringLiteral("second"));
    collector.addRequests({first.data(), second.data()});
    // The first status check comes after the pending answer was read, and the round after it
    // would have gone out before.
    QTRY_VERIFY(!collector.statusChecks.isEmpty());
    // A second document here would mean that the unread pending answer had been taken for a
    // finished one and its place given away.
    QCOMPARE(collector.sentDocuments.size(), 1);
    QCOMPARE(collector.statusChecks.first(), QList<int>{first->getId()});

    collector.released.insert(first->getId());
    // Released before it is sent, the second request is still answered "Pending" and completes at
    // the status check that follows.
    collector.released.insert(second->getId());
    QTRY_VERIFY(first.isNull() && second.isNull());
    QCOMPARE(collector.sentDocuments.size(), 2);
    QVERIFY(collector.sentDocuments.last().contains(QStringLiteral("second")));
}

// Settled means the server is done with the request: "Complete" and "Error" count, "Pending" does
// not. The rows pin how the scan copes with unusual but valid markup and with answers that break
// off.
void tst_RequestScheduler::settledRequestIdsOfAnAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<int>>("settled");
    QTest::newRow("complete, error and pending")
        << QByteArray("<?xml version=\"1.0\"?><RequestList><Request Id=\"1\" Status=\"Complete\"><Jobs/></Request>"
                      "<Request Id=\"2\" Status=\"Error\">no</Request><Request Id=\"3\" Status=\"Pending\"/></RequestList>")
        << QList<int>{1, 2};
    // Attributes may come in either order, in single quotes and with blanks around the equals
    // sign, and a '>' inside a value must not end the tag.
    QTest::newRow("quotes, blanks and a '>' in a value")
        << QByteArray("<RequestList>\n  <Request Note='a>b' Status = 'Complete'\n Id='7'/>\n</RequestList>")
        << QList<int>{7};
    // Requests count as direct children of the root alone: 8 sits in a comment, 5 is nested, and
    // the end tag inside CDATA must not close request 4 and expose 6.
    QTest::newRow("deeper requests, comments and CDATA are passed over")
        << QByteArray("<RequestList><!-- <Request Id=\"8\" Status=\"Complete\"/> -->"
                      "<Request Id=\"4\" Status=\"Complete\"><Request Id=\"5\" Status=\"Complete\"/>"
                      "<![CDATA[</Request><Request Id=\"6\" Status=\"Complete\"/>]]></Request></RequestList>")
        << QList<int>{4};
    // A missing status counts as settled, since it is not "Pending"; an id that is not a number is
    // dropped.
    QTest::newRow("no status, no number")
        << QByteArray("<RequestList><Request Id=\"9\"/><Request Id=\"x\" Status=\"Complete\"/></RequestList>")
        << QList<int>{9};
    QTest::newRow("another root") << QByteArray("<Answer><Request Id=\"1\" Status=\"Complete\"/></Answer>")
                                   << QList<int>{};
    QTest::newRow("cut short") << QByteArray("<RequestList><Request Id=\"1\" Status=\"Compl") << QList<int>{};
    // The start tag of request 2 is complete, so its id is reported although the document never
    // ends. A settled id is thus no proof that the answer as a whole can be read.
    QTest::newRow("cut short in an end tag")
        << QByteArray("<RequestList><Request Id=\"2\" Status=\"Complete\"><a></a") << QList<int>{2};
    QTest::newRow("cut short in a declaration") << QByteArray("<RequestList><!DOCTYPE x") << QList<int>{};
    QTest::newRow("empty") << QByteArray() << QList<int>{};
}

// Compared as sets, so the order of ids in a row has no meaning.
void tst_RequestScheduler::settledRequestIdsOfAnAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QList<int>, settled);
    const QSet<int> ids = settledRequestIds(answer);
    QCOMPARE(ids, QSet<int>(settled.cbegin(), settled.cend()));
}

// The second request of kind 104 finds its single place taken, while the request of kind 101
// queued behind it goes out and finishes first.
void tst_RequestScheduler::requestAddedWhileOthersRunWaitsForItsTurn()
{
    FakeServerCollector collector;
    collector.limits.insert(104, 1);
    collector.pendingTypes.insert(104);
    QPointer<EchoRequest> first = new EchoRequest(104, QStringLiteral("first"));
    collector.addRequest(first);
    QTRY_COMPARE(collector.getActiveRequestCount(104), 1);

    QPointer<EchoRequest> second = new EchoRequest(104, QStringLiteral("second"));
    QPointer<EchoRequest> other = new EchoRequest(101, QStringLiteral("other"));
    collector.addRequests({second, other});
    QTRY_VERIFY(other.isNull());
    QCOMPARE(collector.getWaitingRequest(second->getId()), second.data());

    collector.released.insert(first->getId());
    QTRY_VERIFY(first.isNull());
    QTRY_COMPARE(collector.getActiveRequestCount(104), 1);
    // A started request moves out of the waiting list, so it can no longer be looked up there.
    QVERIFY(collector.getWaitingRequest(second->getId()) == nullptr);
    collector.released.insert(second->getId());
    QTRY_VERIFY(second.isNull());
    QCOMPARE(collector.removedIds.size(), 3);
}

// Three children share two places. The third starts when the first completes, yet finished
// children stay alive until the whole group is done.
void tst_RequestScheduler::groupStartsChildrenByAdmissionAndLeavesAsOne()
{
    FakeServerCollector collector;
    collector.limits.insert(100, 2);
    collector.pendingTypes.insert(100);
    QPointer<RequestGroup> group = new RequestGroup(true, nullptr);
    QList<QPointer<EchoRequest>> children;
    for (int i = 0; i < 3; ++i) {
        children.append(new EchoRequest(100, QString::number(i), group));
        QVERIFY(group->appendRequest(children.last()));
    }
    // A request already in the group and a nested group are both refused.
    QVERIFY(!group->appendRequest(children.first()));
    QVERIFY(!group->appendRequest(new RequestGroup(false, group)));
    collector.addRequest(group);

    QTRY_COMPARE(collector.getActiveRequestCount(100), 2);
    // The group counts as active under its own kind, apart from its two running children.
    QCOMPARE(collector.getActiveRequestCount(RequestGroup::GroupType), 1);
    QCOMPARE(children.at(2)->getStatus(), int(BasicRequest::Waiting));
    QVERIFY(group->isPerform());

    collector.released.insert(children.at(0)->getId());
    QTRY_COMPARE(children.at(2)->getStatus(), int(BasicRequest::Sent));
    // Complete but not deleted: the result remains readable while its siblings are still running.
    QVERIFY(children.at(0));
    QVERIFY(children.at(0)->isComplete());
    QCOMPARE(children.at(0)->result, QStringLiteral("released"));

    collector.released.insert(children.at(1)->getId());
    collector.released.insert(children.at(2)->getId());
    QTRY_VERIFY(group.isNull());
    for (const QPointer<EchoRequest>& child : children)
        QVERIFY(child.isNull());
    // One notice for the group and none for its children.
    QCOMPARE(collector.removedIds.size(), 1);
    QVERIFY2(collector.activeCheckFailures.isEmpty(), qPrintable(collector.activeCheckFailures));
}

void tst_RequestScheduler::firstRoundAdmitsEachKindInQueueOrder_data()
{
    QTest::addColumn<QString>("queue"); // see schedulerQueueFromKinds
    QTest::addColumn<QString>("limits"); // "kind:limit", 100 for other kinds; groups are kind 0
    QTest::addColumn<QList<int>>("admitted"); // positions of the requests in the first round

    // Kind 100 has one place: position 0 takes it, 1 and 3 are refused, and the two requests of
    // kind 101 at 2 and 4 pass.
    QTest::newRow("a full kind does not hold back later kinds")
        << QStringLiteral("100 100 101 100 101") << QStringLiteral("100:1") << QList<int>{0, 2, 4};
    // Position 0 fills kind 100, so 1 and 3 wait inside the group. 101 at 2 and 102 at 4 start,
    // and 5 takes the second place of kind 101.
    QTest::newRow("a group's requests of a full kind wait while other kinds start")
        << QStringLiteral("100 [100 101 100 102] 101") << QStringLiteral("100:1 101:2") << QList<int>{0, 2, 4, 5};
    // The first two groups take both group places, so position 2 waits in the third group, while
    // 103 at position 3 needs no group place.
    QTest::newRow("groups beyond the group limit wait")
        << QStringLiteral("[100] [101] [102] 103") << QStringLiteral("0:2") << QList<int>{0, 1, 3};
    // The first group is let in, but its child finds kind 100 full. The group then gives its place
    // back, and the second group can start position 2 in the same pass.
    QTest::newRow("a group that starts nothing gives its place back")
        << QStringLiteral("100 [100] [101]") << QStringLiteral("0:1 100:1") << QList<int>{0, 2};
    // The first group occupies the one place of kind 0, which its own child of kind 0 also needs.
    // The child is refused, the place is returned, and position 1 starts.
    QTest::newRow("a group refused for its own request of the group kind gives its place back")
        << QStringLiteral("[0] [101]") << QStringLiteral("0:1") << QList<int>{1};
}

// Everything stays pending, so the first round shows exactly what one admission pass let start.
void tst_RequestScheduler::firstRoundAdmitsEachKindInQueueOrder()
{
    QFETCH(QString, queue);
    QFETCH(QString, limits);
    QFETCH(QList<int>, admitted);
    FakeServerCollector collector;
    for (const QString& limit : limits.split(QLatin1Char(' '))) {
        const QStringList kindAndLimit = limit.split(QLatin1Char(':'));
        collector.limits.insert(kindAndLimit.at(0).toInt(), kindAndLimit.at(1).toInt());
    }
    QList<int> leafIds;
    const QList<BasicRequest*> requests = schedulerQueueFromKinds(queue, leafIds);
    // The brackets are stripped so that grouped kinds are made pending too; a kind that completed
    // would free places and let further requests out.
    for (const QString& kind : QString(queue).remove(QLatin1Char('[')).remove(QLatin1Char(']')).split(QLatin1Char(' ')))
        collector.pendingTypes.insert(kind.toInt());
    collector.addRequests(requests);
    QTRY_VERIFY(!collector.sentDocuments.isEmpty());

    QDomDocument document;
    QVERIFY(document.setContent(collector.sentDocuments.first()));
    // Ids are turned into positions in the queue. The list is compared in order, so it also checks
    // that the document follows the queue.
    QList<int> sent;
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement())
        sent.append(int(leafIds.indexOf(element.attribute(QStringLiteral("Id")).toInt())));
    QCOMPARE(sent, admitted);
}

// With no child to wait for, the group is let go with its one removal notice and nothing is sent.
void tst_RequestScheduler::emptyGroupIsLetGo()
{
    FakeServerCollector collector;
    QPointer<RequestGroup> group = new RequestGroup(true, nullptr);
    collector.addRequest(group);
    QTRY_VERIFY(group.isNull());
    QCOMPARE(collector.removedIds.size(), 1);
    QVERIFY(collector.sentDocuments.isEmpty());
}

void tst_RequestScheduler::removedWaitingRequestIsForgotten()
{
    FakeServerCollector collector;
    collector.limits.insert(102, 1);
    collector.pendingTypes.insert(102);
    QPointer<EchoRequest> running = new EchoRequest(102, QStringLiteral("running"));
    collector.addRequest(running);
    QTRY_COMPARE(collector.getActiveRequestCount(102), 1);
    auto* waiting = new EchoRequest(102, QStringLiteral("waiting"));
    collector.addRequest(waiting);
    // Gives the scheduler a chance to admit the second request; the full kind must keep it
    // waiting.
    QCoreApplication::processEvents();

    collector.removeWaitingRequest(waiting->getId());
    QVERIFY(collector.getWaitingRequest(waiting->getId()) == nullptr);
    // A started request is not waiting and cannot be removed this way.
    collector.removeWaitingRequest(running->getId());
    // Removing a waiting request does not delete it, so the caller owns it again and has to delete
    // it.
    delete waiting;

    collector.released.insert(running->getId());
    QTRY_VERIFY(running.isNull());
    // The count covers the running request; one taken out of the queue gets no removal notice.
    QCOMPARE(collector.removedIds.size(), 1);
    QCOMPARE(collector.sentDocuments.size(), 1);
}

void tst_RequestScheduler::transportFailureLetsGoWithoutReport_data()
{
    admissionHoldsBackUntilRoomIsFree_data();
}

// A failed send still lets the request go with its notice, but shows no error.
void tst_RequestScheduler::transportFailureLetsGoWithoutReport()
{
    QFETCH(bool, background);
    FakeServerCollector collector(background);
    collector.transportUp = false;
    auto* request = new EchoRequest(103, QStringLiteral("x"));
    // Switched on so that the silence checked below comes from the kind of failure and not from
    // the flag.
    request->setReportErrors(true);
    QPointer<EchoRequest> watched = request;
    collector.addRequest(request);
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(collector.removedIds.size(), 1);
    QVERIFY(collector.errors.isEmpty());
}

// Three children of one group fail with the same reason, and the group yields a single report.
void tst_RequestScheduler::serverErrorIsReportedOncePerRequest()
{
    FakeServerCollector collector;
    collector.failingTypes.insert(101);
    QPointer<RequestGroup> group = new RequestGroup(true, nullptr);
    for (int i = 0; i < 3; ++i)
        group->appendRequest(new EchoRequest(101, QString::number(i), group));
    collector.addRequest(group);
    QTRY_VERIFY(group.isNull());
    QCOMPARE(collector.errors, QStringList{QStringLiteral("Server request: Job & flow unknown")});
}

// Same server error as before, but without setReportErrors the request is let go quietly.
void tst_RequestScheduler::serverErrorWithoutReportFlagStaysQuiet()
{
    FakeServerCollector collector;
    collector.failingTypes.insert(101);
    QPointer<EchoRequest> request = new EchoRequest(101, QStringLiteral("x"));
    collector.addRequest(request);
    QTRY_VERIFY(request.isNull());
    QVERIFY(collector.errors.isEmpty());
}

// An answer also fails the round when it is well-formed but has another root or does not mention
// the request that was sent.
void tst_RequestScheduler::unreadableAnswerFailsTheRound_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("not XML") << QStringLiteral("<RequestList><Request");
    QTest::newRow("other root") << QStringLiteral("<Answer/>");
    QTest::newRow("request not mentioned") << QStringLiteral("<RequestList><Request Id=\"0\" Status=\"Complete\"/></RequestList>");
    QTest::newRow("empty") << QString(QLatin1String(""));
}

// The "%1" in a row stands for the id of the request, which exists only once the test runs and
// fills it in.
void tst_RequestScheduler::brokenAnswerDeliversNothing_data()
{
    QList<QPair<const char*, QString>> answers;
    const QString complete = QStringLiteral("<Request Id=\"%1\" Status=\"Complete\"><Result>done</Result></Request>");
    // The request's own element is complete here and the break comes after it, so delivering while
    // still reading would let the result through.
    answers.append({"breaks off after the request's answer",
                    QStringLiteral("<RequestList>") + complete + QStringLiteral("<Request")});
    answers.append({"document type",
                    QStringLiteral("<!DOCTYPE RequestList><RequestList>") + complete + QStringLiteral("</RequestList>")});
    // If the entity were expanded, the content of a local file would end up in the result; the
    // test expects the result to stay empty.
    answers.append({"external entity",
                    QStringLiteral("<!DOCTYPE RequestList [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><RequestList>"
                                   "<Request Id=\"%1\" Status=\"Complete\"><Result>&e;</Result></Request></RequestList>")});
    answers.append({"entity the answer does not declare",
                    QStringLiteral("<RequestList><Request Id=\"%1\" Status=\"Complete\"><Result>&e;</Result></Request>"
                                   "</RequestList>")});
    // The enclosing RequestList, Request and Result come on top of the nested elements, which
    // takes the answer past the bound.
    answers.append({"result nested too deep",
                    QStringLiteral("<RequestList><Request Id=\"%1\" Status=\"Complete\"><Result>") + nestedElements(MaxXmlDepth)
                        + QStringLiteral("</Result></Request></RequestList>")});
    answers.append({"result element with 100,000 attributes",
                    QStringLiteral("<RequestList><Request Id=\"%1\" Status=\"Complete\"><Result>")
                        + FoundationTest::elementWithAttributes(100000) + QStringLiteral("</Result></Request></RequestList>")});
    answers.append({"error reason nested 100,000 deep",
                    QStringLiteral("<RequestList><Request Id=\"%1\" Status=\"Error\">")
                        + nestedElements(100000, QStringLiteral("why")) + QStringLiteral("</Request></RequestList>")});
    // Every answer with both transports: the sending thread's look at the answer must not let one through.
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("answer");
    for (bool background : {false, true}) {
        // The suffix keeps the row names distinct between the two transports.
        for (const auto& [name, answer] : std::as_const(answers))
            QTest::addRow("%s%s", name, background ? " (background transport)" : "") << background << answer;
    }
}

// An answer nested as deep as the bound allows arrives whole: the request's copy of its element
// keeps every level.
void tst_RequestScheduler::answerAtTheNestingBoundIsDeliveredWhole()
{
    // The request is created before the answer is written, because the answer has to contain its
    // id.
    FakeServerCollector collector;
    auto* request = new EchoRequest(104, QStringLiteral("x"));
    // RequestList, Request and Result take three levels, so MaxXmlDepth - 3 nested elements reach
    // the bound exactly. The call to arg applies to the first literal alone, not to the joined
    // text.
    collector.cannedAnswer = QStringLiteral("<RequestList><Request Id=\"%1\" Status=\"Complete\"><Result>")
                                 .arg(request->getId())
        + nestedElements(MaxXmlDepth - 3, QStringLiteral("deep")) + QStringLiteral("</Result></Request></RequestList>");
    collector.addRequest(request);
    QTRY_COMPARE(collector.removedResults, QStringList{QStringLiteral("deep")});
    QVERIFY(collector.errors.isEmpty());
}

// Nothing of an answer is delivered unless the whole answer reads well.
void tst_RequestScheduler::brokenAnswerDeliversNothing()
{
    QFETCH(bool, background);
    QFETCH(QString, answer);
    FakeServerCollector collector(background);
    auto* request = new EchoRequest(104, QStringLiteral("x"));
    request->setReportErrors(true);
    collector.cannedAnswer = answer.arg(request->getId());
    QPointer<EchoRequest> watched = request;
    collector.addRequest(request);
    QTRY_VERIFY(watched.isNull());
    // One entry without text: the removal was noticed, but no result had been stored.
    QCOMPARE(collector.removedResults, QStringList({QString()}));
    QCOMPARE(collector.errors.size(), 1);
}

// Unlike in brokenAnswerDeliversNothing, the answer is used as it stands, without the id of the
// request being filled in.
void tst_RequestScheduler::unreadableAnswerFailsTheRound()
{
    QFETCH(QString, answer);
    FakeServerCollector collector;
    collector.cannedAnswer = answer;
    auto* request = new EchoRequest(104, QStringLiteral("x"));
    request->setReportErrors(true);
    QPointer<EchoRequest> watched = request;
    collector.addRequest(request);
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(collector.removedIds.size(), 1);
    QCOMPARE(collector.errors.size(), 1);
}

// With a timeout of zero the pending request is overdue at once. It must be aborted a single time
// under its own id, reported, and then let go like any other.
void tst_RequestScheduler::overdueRequestIsAborted()
{
    FakeServerCollector collector;
    collector.setPendingTimeout(0);
    collector.pendingTypes.insert(103);
    auto* request = new EchoRequest(103, QStringLiteral("x"));
    request->setReportErrors(true);
    const int id = request->getId();
    QPointer<EchoRequest> watched = request;
    collector.addRequest(request);
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(collector.aborts, QList<QList<int>>{QList<int>{id}});
    QCOMPARE(collector.errors.size(), 1);
    QCOMPARE(collector.removedIds, QList<int>{id});
}

// The collector is created, used and deleted in a worker thread, and the hooks note the thread
// they run in. With the inline transport, the worker must be the one thread noted.
void tst_RequestScheduler::everythingRunsInTheSchedulersThread()
{
    // Earlier tests left the main thread in this static set.
    EchoRequest::threads.clear();
    QThread worker;
    // Moved to the worker so that a lambda invoked on it runs there, before a collector exists to
    // invoke on.
    QObject context;
    context.moveToThread(&worker);
    worker.start();
    FakeServerCollector* collector = nullptr;
    // Blocking calls make it possible to capture locals by reference, since they stay in place
    // until the lambda has returned.
    QMetaObject::invokeMethod(
        &context, [&] { collector = new FakeServerCollector; }, Qt::BlockingQueuedConnection);
    // Created in the worker, so its timers and requests live there.
    QMetaObject::invokeMethod(
        collector,
        [collector] {
            // Kind 100 is pending so that the child passes through a status check as well, while
            // the request of kind 104 is answered directly. Both paths thus leave their thread in
            // the set.
            collector->pendingTypes.insert(100);
            auto* group = new RequestGroup(true, nullptr);
            auto* child = new EchoRequest(100, QStringLiteral("child"), group);
            group->appendRequest(child);
            collector->addRequests({group, new EchoRequest(104, QStringLiteral("single"))});
            collector->released.insert(child->getId());
        },
        Qt::BlockingQueuedConnection);
    // Reads the count inside the worker, so the test thread does not touch the collector's records
    // itself. Two removals are expected: the group and the single request.
    QTRY_VERIFY([&] {
        int removed = 0;
        QMetaObject::invokeMethod(
            collector, [&] { removed = collector->removedIds.size(); }, Qt::BlockingQueuedConnection);
        return removed == 2;
    }());
    QSet<QThread*> threads;
    QMetaObject::invokeMethod(
        collector,
        [&] {
            // The set is copied out first, then the collector is deleted in its own thread, since
            // Qt timers cannot be stopped from another one. The worker's event loop has to be
            // running for this, so quit comes later.
            threads = collector->threads;
            delete collector;
        },
        Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
    // Compared as whole sets, so a single call from another thread would show up as an extra
    // entry.
    QCOMPARE(threads, QSet<QThread*>{&worker});
    QCOMPARE(EchoRequest::threads, QSet<QThread*>{&worker});
}

// Provides a QCoreApplication without a GUI, which is enough for the event loop that the scheduler
// and the QTRY macros rely on.
QTEST_GUILESS_MAIN(tst_RequestScheduler)
#include "tst_RequestScheduler.moc"
