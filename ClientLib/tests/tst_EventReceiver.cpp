/*
 * Checks how postResultEvent() finds a receiver for an event, queues the event for it, or frees it
 * when there is none. TestReceiver plays the process-wide receiver and names a target for each
 * type, Sink records what is delivered, and CountedErrorEvent shows when an event is destroyed.
 * The tests share one receiver and depend on their order: the first needs none to exist, the
 * second creates it, and the last destroys it.
 */
#include "ClientLib/Sources/ConnectionEvents.h"
#include "ClientLib/Sources/IEventReceiver.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/RequestEvents.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/TransferEvents.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <QThread>

#include <memory>

using namespace ClientLib09;

namespace {

// Hands each event type to the object registered for it; nothing while closing.
class TestReceiver : public IEventReceiver
{
public:
    // A type without an entry also gives null, because QHash::value() returns a default pointer,
    // so "not served" and "closing" look the same to the caller.
    QObject* getReceiver(int type) override { return closing ? nullptr : served.value(type); }

    QHash<int, QObject*> served;
    bool closing = false;
};

// Keeps what it was given, in order, with the thread it arrived on.
class Sink : public QObject
{
public:
    // Copies what it needs out of the event, since Qt deletes a posted event after delivery. The
    // casts rely on each type number belonging to one event class.
    bool event(QEvent* event) override
    {
        // QEvent::User is 1000 and the engine's numbers start at 1001, so Qt's own events take the
        // normal path and stay out of the record.
        if (event->type() < QEvent::User)
            return QObject::event(event);
        types.append(int(event->type()));
        threads.append(QThread::currentThread());
        if (event->type() == eventType(ErrorMessageEventType))
            texts.append(static_cast<ErrorMessageEvent*>(event)->message());
        if (event->type() == eventType(HeavyInfoArrivedEventType))
            texts.append(static_cast<HeavyInfoArrivedEvent*>(event)->heavyInfo().stamp);
        if (event->type() == eventType(AvailablePrefixListArrivedEventType))
            prefixes = static_cast<AvailablePrefixListArrivedEvent*>(event)->availablePrefixes();
        return true;
    }

    QList<int> types;
    QList<QThread*> threads;
    QStringList texts;
    QStringList prefixes;
};

// Each test that uses this sets it to 0 first. A plain int is enough, as counted events are
// created and posted on the test's thread only.
int destroyedEvents = 0;

class CountedErrorEvent : public ErrorMessageEvent
{
public:
    using ErrorMessageEvent::ErrorMessageEvent;
    // The only sign that a dropped event was freed rather than leaked.
    ~CountedErrorEvent() override { ++destroyedEvents; }
};

HeavyJobInfo09 heavyWithStamp(const QString& stamp)
{
    HeavyJobInfo09 heavy;
    heavy.stamp = stamp;
    return heavy;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the later ones use m_first without
// checking it. Running one of them alone would find it null.
class tst_EventReceiver : public QObject
{
    Q_OBJECT

private slots:
    void eventsAreDroppedBeforeAnyReceiverExists();
    void firstReceiverWins();
    void resultEventsReachTheirReceiver();
    void unservedTypeIsFreedUndelivered();
    void eventsWhileClosingAreFreedUndelivered();
    void postingFromAWorkerThreadDeliversOnTheReceiversThread();
    void eventTypes();
    void destroyedReceiverLeavesNoneBehind();

private:
    std::unique_ptr<TestReceiver> m_first;
    // Belongs to the thread that creates the test object, which is where posted events are
    // delivered to it.
    Sink m_sink;
};

void tst_EventReceiver::eventsAreDroppedBeforeAnyReceiverExists()
{
    QVERIFY(!IEventReceiver::instance());
    destroyedEvents = 0;
    postResultEvent(new CountedErrorEvent(QStringLiteral("lost")));
    // Checked without processing events: with no receiver, the event is deleted inside the call
    // itself.
    QCOMPARE(destroyedEvents, 1);
}

void tst_EventReceiver::firstReceiverWins()
{
    m_first = std::make_unique<TestReceiver>();
    QCOMPARE(IEventReceiver::instance(), m_first.get());
    {
        // A second receiver neither replaces the first while it lives nor clears the registration
        // when it is destroyed at the end of this block.
        TestReceiver second;
        QCOMPARE(IEventReceiver::instance(), m_first.get());
    }
    QCOMPARE(IEventReceiver::instance(), m_first.get());
    // Covers 1026 to 1036, both ends included, so the tests below get every result type in the one
    // sink unless they remove an entry.
    for (int type = ReleaseTransferedJobEventType; type <= ErrorMessageEventType; ++type)
        m_first->served.insert(type, &m_sink);
}

void tst_EventReceiver::resultEventsReachTheirReceiver()
{
    m_sink.types.clear();
    m_sink.texts.clear();
    postResultEvent(new UserJobsArrivedEvent(101, QStringLiteral("ann"), {}, {}, {}, {}));
    postResultEvent(new AvailablePrefixListArrivedEvent(101, QStringList{QString()}, {}));
    postResultEvent(new HeavyInfoArrivedEvent(QStringLiteral("101_P1"), heavyWithStamp(QStringLiteral("one"))));
    // Same key as the event before it: both must arrive, in order, and not be merged into one.
    postResultEvent(new HeavyInfoArrivedEvent(QStringLiteral("101_P1"), heavyWithStamp(QStringLiteral("two"))));
    postResultEvent(new ErrorMessageEvent(QStringLiteral("server: gone")));
    QVERIFY(m_sink.types.isEmpty()); // posted, not sent
    QCoreApplication::processEvents();

    // The numbers follow the order of posting, with 1030 twice for the two heavy infos.
    QCOMPARE(m_sink.types, QList<int>({1031, 1033, 1030, 1030, 1036}));
    QCOMPARE(m_sink.prefixes, QStringList{QString()});
    QCOMPARE(m_sink.texts, QStringList({"one", "two", "server: gone"}));
}

void tst_EventReceiver::unservedTypeIsFreedUndelivered()
{
    m_sink.types.clear();
    m_first->served.remove(ErrorMessageEventType);
    destroyedEvents = 0;
    postResultEvent(new CountedErrorEvent(QStringLiteral("nobody listens")));
    QCOMPARE(destroyedEvents, 1);
    // A type that is still registered shows that the missing entry stops only its own events; the
    // sink must end up with 1026 alone.
    postResultEvent(new ReleaseTransferedJobEvent(QStringLiteral("still served")));
    QCoreApplication::processEvents();
    QCOMPARE(m_sink.types, QList<int>({1026}));
    // Put back because the following tests share this receiver.
    m_first->served.insert(ErrorMessageEventType, &m_sink);
}

void tst_EventReceiver::eventsWhileClosingAreFreedUndelivered()
{
    m_sink.types.clear();
    m_first->closing = true;
    destroyedEvents = 0;
    postResultEvent(new CountedErrorEvent(QStringLiteral("too late")));
    // The receiver is asked at the time of posting, so the event is gone before the event loop
    // runs, and opening the receiver again later could not bring it back.
    QCOMPARE(destroyedEvents, 1);
    QCoreApplication::processEvents();
    QVERIFY(m_sink.types.isEmpty());
    m_first->closing = false;
}

void tst_EventReceiver::postingFromAWorkerThreadDeliversOnTheReceiversThread()
{
    m_sink.types.clear();
    m_sink.threads.clear();
    std::unique_ptr<QThread> worker(QThread::create([] {
        postResultEvent(new FinishDownloadJobEvent(QStringLiteral("job"), QStringLiteral("/tmp/job")));
    }));
    worker->start();
    // wait() blocks this thread without running its event loop, so the event stays queued until
    // processEvents() below and is delivered here, not in the worker.
    QVERIFY(worker->wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(m_sink.types, QList<int>({1027}));
    QCOMPARE(m_sink.threads, QList<QThread*>({QThread::currentThread()}));
}

// Pins each event class to its number, so that a renumbered or shifted enum value is noticed.
// These events are never posted; the shared pointers free them.
void tst_EventReceiver::eventTypes()
{
    const QList<QPair<std::shared_ptr<QEvent>, int>> events = {
        {std::make_shared<SetupConnectionEvent>(), 1001},
        {std::make_shared<ReConnectionEvent>(), 1002},
        {std::make_shared<CheckConnectionEvent>(), 1003},
        {std::make_shared<FinalizeConnectionEvent>(), 1004},
        {std::make_shared<PushJobsEvent>(QList<PushJobRecord>{}), 1008},
        {std::make_shared<ReleaseTransferedJobEvent>(QString()), 1026},
        {std::make_shared<FinishDownloadJobEvent>(QString(), QString()), 1027},
        {std::make_shared<AdditionalDataArrivedEvent>(1, QMap<QString, JobFileInfo>{}, QStringList{}), 1028},
        {std::make_shared<MetadataArrivedEvent>(1, QMap<QString, QString>{}, QStringList{}), 1029},
        {std::make_shared<HeavyInfoArrivedEvent>(QString(), HeavyJobInfo09{}), 1030},
        {std::make_shared<UserJobsArrivedEvent>(1, QString(), QStringList{}, QStringList{}, QStringList{},
                                                QList<JobInfo09>{}), 1031},
        {std::make_shared<SubmitPointsArrivedEvent>(1, QList<SubmitPointRecord>{}), 1032},
        {std::make_shared<AvailablePrefixListArrivedEvent>(1, QStringList{}, QStringList{}), 1033},
        {std::make_shared<UnableProcessingEvent>(QStringList{}), 1035},
        {std::make_shared<ErrorMessageEvent>(QString()), 1036},
        {std::make_shared<AddMetadataRequestEvent>(QStringList{}, QStringList{}), 1101},
        {std::make_shared<AddHeavyInfoRequestEvent>(QString()), 1102},
        {std::make_shared<AddRequestEvent>(), 1103},
        {std::make_shared<AddUserJobsRequestEvent>(QStringList{}, QStringList{}), 1104},
        {std::make_shared<UpdateHeavyInfoLayoutEvent>(QStringList{}), 1105},
    };
    for (const auto& [event, type] : events)
        QCOMPARE(int(event->type()), type);
}

// A receiver that goes away takes itself out: results are dropped, never posted to freed memory, and
// the next receiver becomes the process's.
void tst_EventReceiver::destroyedReceiverLeavesNoneBehind()
{
    // This must be the last test, as it destroys the receiver the others share.
    m_first.reset();
    QVERIFY(!IEventReceiver::instance());
    destroyedEvents = 0;
    postResultEvent(new CountedErrorEvent(QStringLiteral("lost")));
    QCOMPARE(destroyedEvents, 1);
    // With the old receiver gone the place is free again, so this one takes it, unlike the second
    // receiver in firstReceiverWins().
    TestReceiver next;
    QCOMPARE(IEventReceiver::instance(), &next);
}

// Supplies a QCoreApplication without a GUI, which processEvents() needs to deliver the posted
// events.
QTEST_GUILESS_MAIN(tst_EventReceiver)
#include "tst_EventReceiver.moc"
