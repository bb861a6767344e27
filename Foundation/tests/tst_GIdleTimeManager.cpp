/*
 * Tests two timing pieces with a clock the tests move by hand: a stopwatch and a manager that runs
 * idle tasks in short bursts. Both take fakeClock, which returns g_now, so nothing depends on real
 * time. A burst test registers tasks, moves g_now forward and emits the periodic signal; the tasks
 * then move the same clock by their cost, which is how a burst comes to use up its time. The order
 * matters: time has to pass between adding a task and emitting, or no burst is due.
 */
#include "Foundation/Core/GSignal.h"
#include "Foundation/Platform/GIdleTimeManager.h"
#include "Foundation/Platform/GStopwatch.h"

#include <QTest>

namespace {
double g_now = 0.0;
double fakeClock()
{
    return g_now;
}

// Counts its runs; each run takes `cost` seconds of the fake clock and answers `keep` until
// `runsLeft` reaches 0.
class CountingTask : public GIdleTask
{
public:
    // The default of -1 makes a task that asks to run again after every run. With runsLeft 1, the
    // first run counts down to 0 and answers false.
    explicit CountingTask(double cost = 0.0, int runsLeft = -1) : cost(cost), runsLeft(runsLeft) {}
    bool runIdleTask() override
    {
        ++runs;
        g_now += cost;
        return runsLeft < 0 || --runsLeft > 0;
    }
    double cost;
    int runsLeft;
    int runs = 0;
};

void emitPeriodic()
{
    GSignal<GEmptyMessage>::get(GSignalIds::Periodic)->emitMessage(GEmptyMessage());
}
}

class tst_GIdleTimeManager : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function, so time spent in one test does not leak into the next.
    void init() { g_now = 100.0; }

    void stopwatchAccumulatesRunningTime()
    {
        GStopwatch watch(&fakeClock);
        QCOMPARE(watch.elapsed(), 0.0);
        watch.start();
        g_now += 2.0;
        QCOMPARE(watch.elapsed(), 2.0);
        watch.stop();
        g_now += 5.0;
        // A second stop must add nothing: the 5 seconds since the first one passed while the watch
        // was not running.
        watch.stop();
        QCOMPARE(watch.elapsed(), 2.0);
        watch.start();
        g_now += 1.0;
        QCOMPARE(watch.elapsed(), 3.0);
        watch.restart();
        QCOMPARE(watch.elapsed(), 0.0);
    }

    void systemClockNeverGoesBack()
    {
        const double first = GStopwatch::systemClock();
        QVERIFY(GStopwatch::systemClock() >= first);
    }

    void listensOnlyWhileItHasTasks()
    {
        GIdleTimeManager manager(&fakeClock);
        QVERIFY(!manager.isListening());
        CountingTask task;
        manager.addTask(&task);
        QVERIFY(manager.isListening());
        manager.removeTask(&task);
        QVERIFY(!manager.isListening());
    }

    void burstsAreAtMostEveryQuarterSecond()
    {
        GIdleTimeManager manager(&fakeClock);
        CountingTask task(0.03);
        manager.addTask(&task);
        emitPeriodic();
        QCOMPARE(task.runs, 0);
        // The emit at 100.0 came too early. At 100.25 a burst is due: two runs of 0.03 reach 0.06
        // s, past the 0.05 s limit. That leaves the clock at 100.31, and the next emit at 100.41
        // is again too early.
        g_now += 0.25;
        emitPeriodic();
        QCOMPARE(task.runs, 2);
        g_now += 0.1;
        emitPeriodic();
        QCOMPARE(task.runs, 2);
    }

    void burstRunsTasksInTurnForFiftyMilliseconds()
    {
        GIdleTimeManager manager(&fakeClock);
        CountingTask a(0.02), b(0.02);
        manager.addTask(&a);
        manager.addTask(&b);
        g_now += 0.25;
        emitPeriodic();
        // Index starts at 0, so b runs first; after 0.06 s the burst ends.
        QCOMPARE(b.runs, 2);
        QCOMPARE(a.runs, 1);
    }

    void slowTaskRunsOncePerBurst()
    {
        GIdleTimeManager manager(&fakeClock);
        CountingTask slow(0.2);
        manager.addTask(&slow);
        g_now += 0.3;
        emitPeriodic();
        // The limit is checked between runs, so a 0.2 s task is not cut short, but it gets no
        // second run.
        QCOMPARE(slow.runs, 1);
    }

    void taskAnsweringFalseIsRemovedAndManagerStopsListening()
    {
        GIdleTimeManager manager(&fakeClock);
        CountingTask once(0.0, 1);
        manager.addTask(&once);
        g_now += 0.3;
        emitPeriodic();
        QCOMPARE(once.runs, 1);
        QCOMPARE(manager.taskCount(), 0);
        QVERIFY(!manager.isListening());
    }

    void otherSignalsAreIgnored()
    {
        GIdleTimeManager manager(&fakeClock);
        CountingTask task(0.1);
        manager.addTask(&task);
        // A full second is enough for a burst, so the signal's id is what keeps the task from
        // running.
        g_now += 1.0;
        manager.receive(GSignalIds::Idle, GEmptyMessage());
        QCOMPARE(task.runs, 0);
    }
};

QTEST_GUILESS_MAIN(tst_GIdleTimeManager)
#include "tst_GIdleTimeManager.moc"
