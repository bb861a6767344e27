/*
 * Checks signals that are looked up by integer id, their receivers, and the queue of delayed
 * messages. Recorder logs each call as name@id, so tests compare both the number and the order of
 * calls. Signals outlive the test that created them, so tests mostly use ids of their own; 100 can
 * be reused because destroyed receivers leave their signals. Shutting down the queue also deletes
 * the signals, so the tests that do so create the queue again at the end.
 */
#include "Foundation/Core/GSignal.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {
using Signal = GSignal<GEmptyMessage>;

// Records its calls in a shared log and runs an optional action while it is called.
class Recorder : public GReceiver<GEmptyMessage>
{
public:
    Recorder(QString name, QStringList* log) : name(std::move(name)), log(log) {}
    void receive(int signalId, const GEmptyMessage&) override
    {
        *log << QStringLiteral("%1@%2").arg(name).arg(signalId);
        // Runs after the call is logged and while the emission is still under way, so the action
        // can edit connections or emit again in the middle of it.
        if (action)
            action();
    }
    QString name;
    QStringList* log;
    std::function<void()> action;
};

// Counts deliveries and deletions apart, so a message that was dropped can be told from one that
// was delivered. The counters must outlive the message.
class CountedMessage : public GDelayedMessageBase
{
public:
    CountedMessage(int* deliveries, int* deletions) : deliveries(deliveries), deletions(deletions) {}
    ~CountedMessage() override { ++*deletions; }
    void deliver() override { ++*deliveries; }
    int* deliveries;
    int* deletions;
};

void emitSignal(int id)
{
    // get() creates a signal that does not exist yet, so emitting an unused id is allowed.
    Signal::get(id)->emitMessage(GEmptyMessage());
}
}

class tst_GSignal : public QObject
{
    Q_OBJECT
private slots:
    void doubleConnectCallsTwice()
    {
        QStringList log;
        Recorder r("r", &log);
        r.connect(100);
        r.connect(100);
        emitSignal(100);
        QCOMPARE(log, QStringList({"r@100", "r@100"}));
        // Removes one of the two connections, not both.
        r.disconnect(100);
        log.clear();
        emitSignal(100);
        QCOMPARE(log, QStringList({"r@100"}));
    }

    // Receivers a, b, c on one signal; b edits the connections while it is called.
    void editsDuringEmission_data()
    {
        // edit names the receiver that b disconnects, or "+d" to connect d. first is the expected
        // call order of the emission in which the edit happens, second that of the next one.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("b disconnects itself") << "b" << QStringList{"a", "b", "c"} << QStringList{"a", "c"};
        // c has not been reached yet, so the running emission already skips it. In the next row a
        // has had its call, so its removal shows only in second.
        QTest::newRow("b disconnects c") << "c" << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("b disconnects a") << "a" << QStringList{"a", "b", "c"} << QStringList{"b", "c"};
        // A receiver connected during the emission is appended and still called by that same
        // emission.
        QTest::newRow("b connects d") << "+d" << QStringList{"a", "b", "c", "d"}
                                      << QStringList{"a", "b", "c", "d"};
    }
    void editsDuringEmission()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        // Static, so that each data row gets a fresh id and starts on a signal without
        // connections.
        static int nextId = 200;
        const int id = nextId++;
        QStringList log;
        Recorder a("a", &log), b("b", &log), c("c", &log), d("d", &log);
        a.connect(id);
        b.connect(id);
        c.connect(id);
        std::map<QString, Recorder*> byName{{"a", &a}, {"b", &b}, {"c", &c}};
        b.action = [&] {
            if (edit == "+d")
                d.connect(id);
            else
                byName[edit]->disconnect(id);
            b.action = nullptr;
        };
        emitSignal(id);
        // Strips the id, turning "a@200" into "a", so the rows need not know which id they run on.
        QCOMPARE(log.replaceInStrings(QStringLiteral("@%1").arg(id), QString()), first);
        log.clear();
        emitSignal(id);
        QCOMPARE(log.replaceInStrings(QStringLiteral("@%1").arg(id), QString()), second);
    }

    void receiverMayEmitTheSameSignalAgain()
    {
        QStringList log;
        Recorder r("r", &log);
        r.action = [&] {
            // Cleared before the nested emission; otherwise each call would emit again without
            // end.
            r.action = nullptr;
            emitSignal(301);
        };
        r.connect(301);
        emitSignal(301);
        QCOMPARE(log, QStringList({"r@301", "r@301"}));
    }

    void emittingAnUnknownIdCreatesAnEmptySignal()
    {
        // findExisting() looks without creating, so it can show that 302 was unused before the
        // emission.
        QVERIFY(!Signal::findExisting(302));
        emitSignal(302);
        QVERIFY(Signal::findExisting(302));
        QCOMPARE(Signal::get(302)->id(), 302);
    }

    void destroyedReceiverLeavesEverySignal()
    {
        QStringList log;
        Recorder stays("stays", &log);
        stays.connect(100);
        stays.connect(101);
        {
            // Its destructor runs at the end of the block and must take it out of both signals, or
            // the emissions below would call a dead object.
            Recorder goes("goes", &log);
            goes.connect(100);
            goes.connect(101);
        }
        emitSignal(100);
        emitSignal(101);
        QCOMPARE(log, QStringList({"stays@100", "stays@101"}));
    }

    void disconnectingAnUnknownIdOnlyCreatesTheSignal()
    {
        QStringList log;
        Recorder r("r", &log);
        r.connect(303);
        QVERIFY(!Signal::findExisting(304));
        r.disconnect(304);
        QVERIFY(Signal::findExisting(304));
        emitSignal(303);
        QCOMPARE(log, QStringList({"r@303"}));
    }

    void concurrentFirstUseCreatesOneSignal()
    {
        std::atomic<bool> go{false};
        std::vector<Signal*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&, i] {
                // Threads wait here so that they reach get() as close together as possible. Each
                // writes only its own element of a vector sized beforehand, so the results need no
                // lock.
                while (!go) {
                }
                seen[i] = Signal::get(305);
            });
        }
        go = true;
        for (std::thread& t : threads)
            t.join();
        for (Signal* signal : seen)
            QCOMPARE(signal, Signal::findExisting(305));
    }

    void emissionsFromSeveralThreads()
    {
        std::atomic<int> calls{0};
        class Counter : public GReceiver<GEmptyMessage>
        {
        public:
            // Connected before any thread starts, so no emission is missed: 4 threads x 1000
            // emissions = 4000 calls. The count is atomic because receive() runs on several
            // threads at once.
            explicit Counter(std::atomic<int>* calls) : calls(calls) { connect(306); }
            void receive(int, const GEmptyMessage&) override { ++*calls; }
            std::atomic<int>* calls;
        } counter(&calls);
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([] {
                for (int n = 0; n < 1000; ++n)
                    emitSignal(306);
            });
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(calls.load(), 4000);
    }

    void delayedMessagesAreDiscardedAtShutdown()
    {
        int deliveries = 0;
        int deletions = 0;
        GDelayedMessageQueue::create();
        // The queue takes over the message: the test never deletes it, and the destructor count
        // shows when the queue does.
        GDelayedMessageQueue::post(new CountedMessage(&deliveries, &deletions));
        GDelayedMessageQueue::post(new CountedMessage(&deliveries, &deletions));
        QCOMPARE(deletions, 0);
        GDelayedMessageQueue::shutdown();
        QCOMPARE(deletions, 2);
        // Without a queue a posted message is dropped at once.
        GDelayedMessageQueue::post(new CountedMessage(&deliveries, &deletions));
        QCOMPARE(deletions, 3);
        QCOMPARE(deliveries, 0);
        GDelayedMessageQueue::create();
    }

    void shutdownDeletesEverySignal()
    {
        QStringList log;
        // On the heap so that the test can destroy it at a chosen moment, after its signal has
        // been deleted and replaced.
        auto r = std::make_unique<Recorder>("r", &log);
        r->connect(307);
        GDelayedMessageQueue::shutdown();
        QVERIFY(!Signal::findExisting(307));
        emitSignal(307); // a fresh, empty signal
        QVERIFY(log.isEmpty());
        // The destructor must cope with a signal that does not know this receiver.
        r.reset(); // lists 307, whose fresh signal does not list it
        GDelayedMessageQueue::create();
    }
};

QTEST_GUILESS_MAIN(tst_GSignal)
#include "tst_GSignal.moc"
