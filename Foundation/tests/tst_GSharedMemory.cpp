/*
 * Checks the naming of shared objects, the size limits of a block, and reading, writing and
 * locking through a stream. Most stream tests use StreamFixture, which puts the stream on an
 * in-process block and keeps a pointer to that block, so a test can inspect or damage its words
 * directly. Expected failures are compared by exception code through codeOf().
 */
#include "Foundation/Core/GString.h"
#include "Foundation/Exceptions/GCustomException.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Platform/GIPObjectNames.h"
#include "Foundation/Platform/GSharedMemoryStream.h"
#include "Foundation/Platform/GSharedMemoryView.h"
#include "InProcessBlock.h"
#include "LocalizationTestSupport.h"

#include <QTest>

namespace {
// A stream on a block of `total` bytes (data area total - 4) held by the test.
struct StreamFixture
{
    // The total includes the 4-byte size word, so StreamFixture(4 + 16) gives stream positions 0
    // to 16, with 16 being the end.
    explicit StreamFixture(std::int32_t total, const char* lockName = "TestBlock")
    {
        auto owned = std::make_unique<InProcessBlock>(total);
        block = owned.get();
        stream = std::make_unique<GSharedMemoryStream>(GBuffer(lockName), std::move(owned));
    }
    // Not owned: the block was moved into the stream and is valid only as long as the stream
    // lives.
    InProcessBlock* block;
    std::unique_ptr<GSharedMemoryStream> stream;
};

// Returns 0 when nothing is thrown, so a missing exception fails the comparison with the expected
// code. Exceptions not derived from GException pass through.
std::uint32_t codeOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const GException& e) {
        return e.getCode();
    }
    return 0;
}
}

class tst_GSharedMemory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }

    void namePrefixes()
    {
        QCOMPARE(GIPObjectNames::mutexScopePrefix().toStdString(), std::string("Global\\"));
        QCOMPARE(GIPObjectNames::kindPrefix(0).toStdString(), std::string("ZelDef"));
        QCOMPARE(GIPObjectNames::kindPrefix(1).toStdString(), std::string("ZelMtx"));
        QCOMPARE(GIPObjectNames::kindPrefix(2).toStdString(), std::string("ZelShD"));
        QCOMPARE(GIPObjectNames::kindPrefix(3).toStdString(), std::string("ZelShL"));
        // Kinds outside 0 to 3 give an empty prefix instead of an error.
        QVERIFY(GIPObjectNames::kindPrefix(4).isEmpty());
        QVERIFY(GIPObjectNames::kindPrefix(-1).isEmpty());
    }

    void openingAMissingBlockFailsWithTheSystemText()
    {
        try {
            GSharedMemoryStream stream(GBuffer("Global\\"), GBuffer("NoSuchBlock"));
            QFAIL("opened a block nobody created");
        } catch (const GCustomException& e) {
            QCOMPARE(e.getCode(), 2450u);
            GString text;
            e.getMessage(text);
            QCOMPARE(qt(text), QString::fromLocal8Bit(std::strerror(ENOENT)));
        }
    }

    void usableSizeIsClampedToTheMappedBytes_data()
    {
        // mapped is the real byte count and sizeWord is what the block claims about itself. The
        // usable size is the smaller of the two less 4 for the size word, and not below 0: 64 and
        // 100000 give 60, 64 and 20 give 16, 64 and 2 give 0.
        QTest::addColumn<int>("mapped");
        QTest::addColumn<int>("sizeWord");
        QTest::addColumn<int>("usable");
        QTest::newRow("honest") << 64 << 64 << 60;
        QTest::newRow("claims more") << 64 << 100000 << 60;
        QTest::newRow("claims less") << 64 << 20 << 16;
        QTest::newRow("negative") << 64 << -5 << 0;
        QTest::newRow("below the size word") << 64 << 2 << 0;
    }
    void usableSizeIsClampedToTheMappedBytes()
    {
        QFETCH(int, mapped);
        QFETCH(int, sizeWord);
        QFETCH(int, usable);
        InProcessBlock block(static_cast<std::size_t>(mapped), sizeWord);
        QCOMPARE(block.size(), usable);
    }

    void bytesAndIntegersRoundTrip()
    {
        StreamFixture f(4 + 32);
        f.stream->writeInt32(-7);
        f.stream->writeByteString(GBuffer("hello"));
        // 4 bytes for the integer, 4 for the string's length and 5 for its text.
        QCOMPARE(f.stream->position(), 13);
        f.stream->setPosition(0);
        QCOMPARE(f.stream->readInt32(), -7);
        GBuffer text;
        f.stream->readByteString(text);
        QCOMPARE(text.toStdString(), std::string("hello"));
        // Word 0 of the block is the first data word, the one at stream position 0, not the size
        // word.
        QCOMPARE(f.block->wordAt(0), -7);
    }

    void atTheEndNothingIsReadAndPositionStays()
    {
        StreamFixture f(4 + 16);
        f.stream->setPosition(16);
        char byte;
        // At the end the raw byte calls report a count of 0, while the integer calls throw and
        // leave the position alone.
        QCOMPARE(f.stream->readBytes(&byte, 1), 0);
        QCOMPARE(codeOf([&] { f.stream->readInt32(); }), 40161u);
        QCOMPARE(f.stream->position(), 16);
        QCOMPARE(codeOf([&] { f.stream->writeInt32(1); }), 40160u);
        // setPosition() accepts a negative value; the write that follows stores nothing.
        f.stream->setPosition(-1);
        QCOMPARE(f.stream->writeBytes("x", 1), 0);
    }

    void byteStringThatFitsOnlyWithoutItsLengthFails()
    {
        StreamFixture f(4 + 20);
        f.stream->setPosition(10);
        // 10 bytes are left. The ten characters would fit alone but not with their 4-byte length,
        // which has its own code. Eleven characters do not fit even alone and give the general
        // write error.
        QCOMPARE(codeOf([&] { f.stream->writeByteString(GBuffer("0123456789")); }), 40164u);
        QCOMPARE(f.stream->position(), 10);
        // The lock must be given back on the failing path too.
        QCOMPARE(f.stream->lockDepth(), 0);
        QCOMPARE(codeOf([&] { f.stream->writeByteString(GBuffer("0123456789A")); }), 40160u);
    }

    void damagedLengthsAreRefused_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("negative") << -1;
        QTest::newRow("past the end") << 100;
    }
    void damagedLengthsAreRefused()
    {
        QFETCH(int, length);
        StreamFixture f(4 + 16);
        // Plants the length where readByteString() expects it. Neither -1 nor 100 can be right in
        // a 16-byte data area.
        f.block->setWordAt(0, length);
        GBuffer bytes;
        QCOMPARE(codeOf([&] { f.stream->readByteString(bytes); }), 40161u);
        // A refused string is not half consumed: the position is back before its length.
        QCOMPARE(f.stream->position(), 0);
    }

    void nestedLockingTakesTheMutexOnce()
    {
        StreamFixture f(4 + 16, "NestedLock");
        f.stream->lock();
        f.stream->lock();
        f.stream->lock();
        QCOMPARE(f.stream->lockDepth(), 3);
        // Same kind and name as the fixture's lock, so both objects stand for one mutex. It is
        // only created here and locked after the stream has let go.
        GIPMutex other(GIPObjectNames::SharedMemoryLock, GBuffer("NestedLock"));
        f.stream->unlock();
        f.stream->unlock();
        QCOMPARE(f.stream->lockDepth(), 1);
        f.stream->unlock();
        QCOMPARE(f.stream->lockDepth(), 0);
        // Released for good: another holder on the same name gets it without waiting.
        other.lock();
        other.unlock();
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
};

QTEST_GUILESS_MAIN(tst_GSharedMemory)
#include "tst_GSharedMemory.moc"
