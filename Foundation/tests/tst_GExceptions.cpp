// Exceptions, their per-thread contexts and the system-error checks.
#include "LocalizationTestSupport.h"

#include "Foundation/Core/GTable.h"
#include "Foundation/Exceptions/GCustomException.h"
#include "Foundation/Exceptions/GExceptionContext.h"
#include "Foundation/Exceptions/GMemoryException.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Exceptions/PWin32SystemException.h"
#include "Foundation/Files/GPathName.h"

#include <QTest>

#include <cerrno>
#include <cstring>
#include <thread>

namespace {

// Returns the text with the captured context in front, as in "/outer: Invalid path". For an
// exception without a context it equals what messageText() returns.
QString fullText(const GException& exception)
{
    GLocalizedMessage message;
    exception.getFullMessage(message);
    return textOf(message);
}

// Leaves the context out, so comparing it with fullText() shows which part of the text comes from
// a guard.
QString messageText(const GException& exception)
{
    GString text;
    exception.getMessage(text);
    return qt(text);
}

// Lets an expectation follow the platform's own way of writing a path instead of fixing the
// separators in the test.
QString platformForm(const char* path)
{
    GString platform;
    GPathName(path).getPlatformPath(platform);
    return qt(platform);
}

} // namespace

// Builds exceptions under different guards and compares their texts, then covers the custom and
// system exceptions. A guard puts its context on the current thread's stack for as long as it
// lives, and an exception picks the context up when it is constructed. Each guard must therefore
// be declared before the exception that should carry it.
class tst_GExceptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }

    void noContextWithoutGuard()
    {
        // No guard is alive here, so the context is empty and both texts are the same.
        const GSimpleException exception(40068);
        QVERIFY(exception.context().isEmpty());
        QCOMPARE(fullText(exception), QString("Invalid path"));
        QCOMPARE(messageText(exception), QString("Invalid path"));
        QCOMPARE(exception.getCode(), 40068u);
    }

    void pathGuardNamesThePath()
    {
        const GPathName folder("/data/in");
        GExceptionContextGuard guard(folder);
        const GSimpleException exception(40068);
        QCOMPARE(fullText(exception), platformForm("/data/in") + ": Invalid path");
        QCOMPARE(messageText(exception), QString("Invalid path"));
    }

    void twoPathGuard()
    {
        const GPathName source("/in/a.txt");
        const GPathName target("/out/a.txt");
        // The number 40076 selects the wording that joins both paths, "Copying /in/a.txt to
        // /out/a.txt". The exception's own code, 40065, supplies the words after the colon.
        GExceptionContextGuard guard(40076, source, target);
        const GSimpleException exception(40065);
        QCOMPARE(fullText(exception), QString("Copying /in/a.txt to /out/a.txt: Destination file already exists"));
    }

    void innermostGuardWinsAndUnwindingPops()
    {
        const GPathName outer("/outer");
        const GPathName inner("/outer/inner");
        GExceptionContextGuard outerGuard(outer);
        QString caught;
        try {
            GExceptionContextGuard innerGuard(inner);
            // Unwinding destroys innerGuard before the handler runs. The text read there still
            // names "/outer/inner" because the exception took its context while that guard was
            // alive.
            throw GSimpleException(40010);
        } catch (const GException& exception) {
            caught = fullText(exception);
        }
        QCOMPARE(caught, QString("/outer/inner: File or directory not found or incomplete path name"));
        // With the inner context popped, only outerGuard's entry is left, so the next exception is
        // prefixed with "/outer".
        QCOMPARE(GExceptionContextRegistry::currentStack().count(), 1);
        QCOMPARE(fullText(GSimpleException(40068)), QString("/outer: Invalid path"));
    }

    void copyKeepsItsContext()
    {
        // Declared outside the block so that the copy outlives the path, the guard and the
        // original. Whatever the full text shows afterwards must come from the copy itself.
        std::unique_ptr<GSimpleException> copy;
        {
            const GPathName path("/kept");
            GExceptionContextGuard guard(path);
            const GSimpleException original(40068);
            copy = std::make_unique<GSimpleException>(original);
        }
        QCOMPARE(fullText(*copy), QString("/kept: Invalid path"));
    }

    void memoryExceptionCapturesNothing()
    {
        const GPathName path("/somewhere");
        GExceptionContextGuard guard(path);
        const GMemoryException exception;
        // A guard is active, yet this type takes no context, so its full message has no path in
        // front. The text of what() is a separate one, "bad allocation" instead of "Out of
        // memory".
        QVERIFY(exception.context().isEmpty());
        QCOMPARE(fullText(exception), QString("Out of memory"));
        QCOMPARE(QString(exception.what()), QString("bad allocation"));
    }

    void contextsArePerThread()
    {
        const GPathName first("/thread/one");
        const GPathName second("/thread/two");
        QString texts[2];
        // Each thread writes only its own element of texts, so no lock is needed. The array is
        // read only after both joins.
        auto run = [&texts](int index, const GPathName& path) {
            GExceptionContextGuard guard(path);
            texts[index] = fullText(GSimpleException(40068));
        };
        // std::cref is needed because std::thread copies its arguments. The referenced paths must
        // stay alive until the joins, which they do as locals of this function.
        std::thread one(run, 0, std::cref(first));
        std::thread two(run, 1, std::cref(second));
        one.join();
        two.join();
        QCOMPARE(texts[0], QString("/thread/one: Invalid path"));
        QCOMPARE(texts[1], QString("/thread/two: Invalid path"));
        // Both guards lived on the other threads, so the stack of the thread running the test
        // stays empty.
        QVERIFY(GExceptionContextRegistry::currentStack().isEmpty());
    }

    void abortAndCustomExceptions()
    {
        QCOMPARE(messageText(GAbortException()), QString("Action has been canceled"));
        const GString text("The system's own words");
        QCOMPARE(messageText(GCustomException(2450, &text)), QString("The system's own words"));
        // A null text makes the exception fall back to "General Exception" for the same code that
        // carried the caller's words above.
        QCOMPARE(messageText(GCustomException(2450, nullptr)), QString("General Exception"));
        const GCustomException original(2450, &text);
        const GCustomException copy(original);
        QCOMPARE(messageText(copy), QString("The system's own words"));
    }

    void systemErrorText()
    {
        const PWin32SystemException exception(ENOENT);
        // The code is 40073 whatever the system error is; the error number itself is read through
        // systemError(). The message is the system's own wording, without a line break at its end.
        QCOMPARE(exception.getCode(), 40073u);
        QCOMPARE(messageText(exception), QString::fromLocal8Bit(std::strerror(ENOENT)));
        QVERIFY(!messageText(exception).endsWith("\n"));
    }

    void systemChecks()
    {
        // Zero stands for success and must return quietly; an exception here would escape the
        // function and fail the test.
        PWin32SystemException::throwIfError(0);
        try {
            PWin32SystemException::throwIfError(EACCES);
            QFAIL("no exception");
        } catch (const PWin32SystemException& exception) {
            QCOMPARE(exception.systemError(), static_cast<std::uint32_t>(EACCES));
        }
        // A failed result alone raises nothing: with errno at 0, check(false) returns and
        // checkHandle(-1) hands back -1. Clearing errno first matters, since an earlier call may
        // have left a value in it.
        errno = 0;
        PWin32SystemException::check(false);
        QCOMPARE(PWin32SystemException::checkHandle(-1), -1);
        QCOMPARE(PWin32SystemException::checkHandle(3), 3);
        errno = EBADF;
        QVERIFY_THROWS_EXCEPTION(PWin32SystemException, PWin32SystemException::checkHandle(-1));
        // Set again because the call and the test macro above may have changed errno, and the
        // outcome of check(false) depends on it.
        errno = EBADF;
        QVERIFY_THROWS_EXCEPTION(PWin32SystemException, PWin32SystemException::check(false));
    }

    // The rows differ in the facility bits, 16 to 26: 0x80070005 holds 7, the Win32 facility, and
    // 0x80004005 holds 0. S_FALSE is a success code in COM, but here it is expected to raise 40071
    // like other non-zero values outside the Win32 facility.
    void hresults_data()
    {
        QTest::addColumn<qint64>("hresult");
        QTest::addColumn<int>("raised"); // 0 none, 1 system exception, 2 simple exception 40071
        QTest::newRow("ok") << qint64(0) << 0;
        QTest::newRow("win32 facility") << qint64(0x80070005) << 1;
        QTest::newRow("other facility") << qint64(0x80004005) << 2;
        QTest::newRow("S_FALSE") << qint64(1) << 2;
    }
    void hresults()
    {
        QFETCH(qint64, hresult);
        QFETCH(int, raised);
        // The column is 64 bits wide because 0x80070005 does not fit a signed 32-bit integer.
        // Going through the unsigned type keeps the bit pattern and gives -2147024891.
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(hresult));
        int seen = 0;
        try {
            PWin32SystemException::throwIfFailed(value);
        } catch (const PWin32SystemException& exception) {
            seen = 1;
            // The exception keeps the whole value, 0x80070005, and not just the error number 5 in
            // its low 16 bits.
            QCOMPARE(exception.systemError(), static_cast<std::uint32_t>(hresult));
        } catch (const GSimpleException& exception) {
            seen = 2;
            QCOMPARE(exception.getCode(), 40071u);
        }
        QCOMPARE(seen, raised);
    }

private:
    // Held from initTestCase() to cleanupTestCase(), so one start of the string tables serves all
    // test functions.
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GExceptions)
#include "tst_GExceptions.moc"
