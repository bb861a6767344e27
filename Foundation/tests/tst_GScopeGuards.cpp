/*
 * Checks that a critical section lock and the function-calling scope guards act once when their
 * scope ends, including when an exception is involved. The guards sit in inner blocks so that
 * their effect can be read after the destructor has run. Effects show up in g_calls, which init()
 * clears before each test, or in an int passed by pointer.
 */
#include "Foundation/Core/GScopeGuards.h"

#include <QTest>

#include <stdexcept>
#include <thread>

namespace {
int g_calls = 0;
void countCall() { ++g_calls; }
void throwingCall() { ++g_calls; throw std::runtime_error("dropped"); }
void addToArgument(void* argument) { ++*static_cast<int*>(argument); }
}

class tst_GScopeGuards : public QObject
{
    Q_OBJECT
private slots:
    void init() { g_calls = 0; }

    void lockIsReleasedOnceWhenAnExceptionLeavesTheScope()
    {
        GCriticalSection section;
        try {
            GCriticalSectionLock lock(&section);
            GCriticalSectionLock again(&section); // re-entrant for its owner
            throw std::runtime_error("leave");
        } catch (const std::runtime_error&) {
        }
        bool acquiredElsewhere = false;
        // Another thread has to try the lock: the section is re-entrant, so try_lock() here would
        // succeed even if still held.
        std::thread other([&] {
            acquiredElsewhere = section.try_lock();
            if (acquiredElsewhere)
                section.unlock();
        });
        other.join();
        QVERIFY(acquiredElsewhere);
    }

    void guardCallsItsFunctionAtScopeEnd()
    {
        { ScopeGuard0 guard(countCall); }
        QCOMPARE(g_calls, 1);

        int value = 41;
        { ScopeGuard1 guard(addToArgument, &value); }
        QCOMPARE(value, 42);
    }

    void throwingFunctionEndsTheScopeNormally()
    {
        bool reachedEnd = false;
        {
            // The exception must not escape the guard's destructor. The count rises before the
            // throw, so 1 proves the call was made.
            ScopeGuard0 guard(throwingCall);
            reachedEnd = true;
        }
        QVERIFY(reachedEnd);
        QCOMPARE(g_calls, 1);
    }

    void dismissedGuardsCallNothing()
    {
        int value = 0;
        {
            ScopeGuard0 guard0(countCall);
            ScopeGuard1 guard1(addToArgument, &value);
            guard0.dismiss();
            guard1.dismiss();
        }
        QCOMPARE(g_calls, 0);
        QCOMPARE(value, 0);
    }
};

QTEST_APPLESS_MAIN(tst_GScopeGuards)
#include "tst_GScopeGuards.moc"
