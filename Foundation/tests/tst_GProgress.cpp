// Progressors and the default progress center.
#include "LocalizationTestSupport.h"

#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Localization/GProgressCenter.h"
#include "Foundation/Localization/GProgressor.h"

#include <QTest>

#include <thread>
#include <vector>

namespace {

// Counts hook calls, so a test can tell a real change from a repeated value that the progressor
// ignores.
class CountingProgressor : public GProgressor
{
public:
    int progressCalls = 0;
    int totalCalls = 0;
    int statusCalls = 0;

protected:
    void progressChanged() override { ++progressCalls; }
    void totalChanged() override { ++totalCalls; }
    void statusChanged() override { ++statusCalls; }
};

} // namespace

class tst_GProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_encodings = std::make_unique<EncodingsStarted>(); }
    void cleanupTestCase() { m_encodings.reset(); }

    void progressorHooks()
    {
        CountingProgressor progressor;
        QCOMPARE(progressor.current(), -1);
        QCOMPARE(progressor.total(), -1);
        // Current and total are both still -1, so there is nowhere to advance to and no hook runs.
        progressor.complete();
        QCOMPARE(progressor.progressCalls, 0);
        progressor.setTotal(10);
        // Setting the same total again is no change, so totalChanged() runs once for the two
        // calls.
        progressor.setTotal(10);
        QCOMPARE(progressor.totalCalls, 1);
        // Progress only moves forward: the first 3 counts as a change, while the second 3 and the
        // step back to 2 are ignored.
        progressor.advanceTo(3);
        progressor.advanceTo(3);
        progressor.advanceTo(2);
        QCOMPARE(progressor.current(), 3);
        QCOMPARE(progressor.progressCalls, 1);
        progressor.setStatusText(GString("Copying"));
        progressor.setStatusText(GString("Copying"));
        QCOMPARE(progressor.statusCalls, 1);
        // reset() returns current to -1 without calling progressChanged(). The total of 10
        // survives, which is why complete() can then advance to 10.
        progressor.reset();
        QCOMPARE(progressor.current(), -1);
        QCOMPARE(progressor.progressCalls, 1);
        progressor.complete();
        QCOMPARE(progressor.current(), 10);
        QCOMPARE(progressor.progressCalls, 2);
    }

    void weightedSubTasks()
    {
        GDefaultProgressCenter center;
        auto* progressor = new CountingProgressor;
        progressor->setTotal(200);
        center.setProgressor(progressor);
        // With no task open the fraction reads as finished.
        QCOMPARE(center.fraction(), 1.0);
        center.beginTask(1.0);
        // The argument is the share of the parent task that this one fills. Ending a 0.5 task
        // inside the 1.0 root gives 0.5, and half of the total of 200 is 100.
        center.beginTask(0.5);
        center.endTask();
        QCOMPARE(center.fraction(), 0.5);
        QCOMPARE(progressor->current(), 100);
        center.beginTask(0.25);
        center.beginTask(0.5);
        center.endTask();
        // (0.5 x 0.25 + 0.5) x 1.0
        QCOMPARE(center.fraction(), 0.625);
        // The open 0.25 task counts only through its finished half: 0.125 on top of the earlier
        // 0.5 gives 0.625, and 0.625 x 200 = 125.
        QCOMPARE(progressor->current(), 125);
        // Ends the 0.25 task and then the root. Ending the root removes this thread's stack and
        // moves the progressor to its full total, although the subtasks filled only 0.75 of it.
        center.endTask();
        center.endTask();
        QVERIFY(center.stacks().findStack() == nullptr);
        QCOMPARE(progressor->current(), 200);
    }

    void doneIsCapped()
    {
        GDefaultProgressCenter center;
        center.beginTask(1.0);
        // Three halves would add up to 1.5, so the fraction must stop at 1.0.
        for (int i = 0; i < 3; ++i) {
            center.beginTask(0.5);
            center.endTask();
        }
        QCOMPARE(center.fraction(), 1.0);
        center.endTask();
    }

    void abortRaisedOnce()
    {
        GDefaultProgressCenter center;
        center.requestAbort();
        // The pending request surfaces in the next beginTask(), which throws without leaving a
        // stack behind, so no endTask() belongs to it. The throw also uses up the request: the
        // same call succeeds right after.
        QVERIFY_THROWS_EXCEPTION(GAbortException, center.beginTask(0.0));
        QVERIFY(center.stacks().findStack() == nullptr);
        center.beginTask(0.0);
        center.endTask();
    }

    void scopeUsesTheProcessCenter()
    {
        auto* center = new GDefaultProgressCenter;
        // GProgressScope takes no center, so the test installs its own as the process-wide
        // instance before opening a scope.
        GProgressCenter::setInstance(center);
        {
            GProgressScope outer(1.0);
            QVERIFY(center->stacks().findStack() != nullptr);
            QCOMPARE(center->stacks().findStack()->count(), 1);
        }
        QVERIFY(center->stacks().findStack() == nullptr);
        center->requestAbort();
        // The constructor throws, so no scope object exists and no destructor will end a task.
        QVERIFY_THROWS_EXCEPTION(GAbortException, GProgressScope(0.0));
        GProgressCenter::setInstance(nullptr);
        QVERIFY(GProgressCenter::instance() == nullptr);
    }

    void spareStacksAreBounded()
    {
        GDefaultProgressCenter center;
        std::vector<std::thread> threads;
        // All six hold a stack at once, then give them back.
        std::atomic<int> started{0};
        // Each thread reports in through started and then holds its task until release is set.
        // Otherwise an early finisher could hand its stack to a later thread and fewer than six
        // would exist.
        std::atomic<bool> release{false};
        for (int i = 0; i < 6; ++i) {
            threads.emplace_back([&] {
                center.beginTask(1.0);
                ++started;
                while (!release)
                    std::this_thread::yield();
                center.endTask();
            });
        }
        while (started < 6)
            std::this_thread::yield();
        QCOMPARE(center.stacks().spareCount(), 0);
        release = true;
        for (std::thread& thread : threads)
            thread.join();
        // Joining first makes sure that all six endTask() calls are done. Of the six returned
        // stacks only MaxSpareStacks are kept.
        QCOMPARE(center.stacks().spareCount(), GTaskStackRegistry::MaxSpareStacks);
    }

    void tasksArePerThread()
    {
        GDefaultProgressCenter center;
        center.beginTask(1.0);
        center.beginTask(0.5);
        center.endTask();
        double otherFraction = 0.0;
        std::thread other([&] {
            // This root task lands on the other thread's own stack, so its fraction is 0.0 while
            // the first thread stands at 0.5.
            center.beginTask(1.0);
            otherFraction = center.fraction();
            center.endTask();
        });
        other.join();
        QCOMPARE(otherFraction, 0.0);
        QCOMPARE(center.fraction(), 0.5);
        center.endTask();
    }

private:
    std::unique_ptr<EncodingsStarted> m_encodings;
};

QTEST_GUILESS_MAIN(tst_GProgress)
#include "tst_GProgress.moc"
