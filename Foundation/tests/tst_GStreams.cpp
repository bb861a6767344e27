/*
 * Checks how memory, buffered and file streams move their position, and how data gets through them
 * unchanged. Reading, skipping, stepping back and returning to a mark report how far they really
 * moved, so the tests compare those counts as well as the bytes. Chunk sizes are kept tiny where a
 * test needs a position to cross a chunk boundary. File tests work in a temporary folder that is
 * removed with its local object. One member keeps the string tables started for the life of the
 * test object.
 */
#include "FilesTestSupport.h"
#include "StreamTestSupport.h"

#include "Foundation/Streams/GBufferedInStreamDecorator.h"
#include "Foundation/Streams/GFileInStream.h"
#include "Foundation/Streams/GFileOutStream.h"
#include "Foundation/Streams/GMemoryInStream.h"
#include "Foundation/Streams/GMemoryOutStream.h"
#include "Foundation/Streams/GStreamCopy.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <limits>
#include <memory>

class tst_GStreams : public QObject
{
    Q_OBJECT
private slots:
    void memoryUnreadAndMark()
    {
        const GBuffer source("abc");
        GMemoryInStream stream(source);
        QCOMPARE(readBytes(stream, 2), QByteArray("ab"));
        // Only two bytes have been read, so stepping back five stops at the start and reports 2.
        QCOMPARE(stream.unread(5), 2);
        stream.mark();
        QCOMPARE(readBytes(stream, 3), QByteArray("abc"));
        // The result is the distance moved back: from 3 to the mark at 0.
        QCOMPARE(stream.resetToMark(), 3);
        QCOMPARE(readBytes(stream, 3), QByteArray("abc"));
        // The first reset used up the mark, so a second one fails even though bytes were read in
        // between.
        QCOMPARE(stream.resetToMark(), -1);
        QCOMPARE(stream.size(), 3);
    }

    void readingPastTheEndGivesMinusOneAndAnEmptyBuffer()
    {
        const GBuffer source("xy");
        GMemoryInStream stream(source);
        // The old content shows that read replaces the buffer, and empties it when it returns -1.
        GBuffer out("stale");
        QCOMPARE(stream.read(out, 10), 2);
        QCOMPARE(stream.read(out, 10), -1);
        QCOMPARE(out.length(), 0);
        // At the end even a request for no bytes reports -1 rather than 0.
        QCOMPARE(stream.read(out, 0), -1);
    }

    void skipStopsAtTheEnd()
    {
        const GBuffer source("abcdef");
        GMemoryInStream stream(source);
        QCOMPARE(stream.skip(4), std::int64_t(4));
        // Two of six bytes are left, and the result is what was skipped, not what was asked for.
        QCOMPARE(stream.skip(10), std::int64_t(2));
        // A negative count does not move backwards; unread is the way back.
        QCOMPARE(stream.skip(-3), std::int64_t(0));
    }

    // A 64-bit count whose low 32 bits are small must not be cut to them.
    void hugeSkipCountsAreClamped()
    {
        const GBuffer source("abcdef");
        GMemoryInStream memory(source);
        // The low 32 bits of this count are 1, so cutting it to an int would skip one byte instead
        // of six.
        QCOMPARE(memory.skip((std::int64_t(1) << 32) + 1), std::int64_t(6));

        GMemoryInStream inner(source);
        GBufferedInStreamDecorator decorated(&inner, 4);
        // Cut to 32 bits, the largest 64-bit value would be -1 and skip nothing. The decorator
        // must also go on over its chunks of 4.
        QCOMPARE(decorated.skip(std::numeric_limits<std::int64_t>::max()), std::int64_t(6));
    }

    void memoryCloneReadsItsOwnCopy()
    {
        GBuffer source("hello");
        GMemoryInStream stream(source);
        QCOMPARE(readBytes(stream, 2), QByteArray("he"));
        stream.mark();
        std::unique_ptr<GInStream> clone(stream.clone());
        QVERIFY(clone);
        // The original stream reads the caller's buffer in place and sees the new letters, so that
        // buffer must outlive it. The clone still gives "llo" from its own copy.
        source = GBuffer("HELLO");
        QCOMPARE(readAll(*clone), QByteArray("llo"));
        // Position and mark are both carried over: the clone started at 2 with a mark at 2 and has
        // read three bytes since.
        QCOMPARE(static_cast<GMemoryInStream&>(*clone).resetToMark(), 3);
        QCOMPARE(readAll(stream), QByteArray("LLO"));
    }

    void decoratorStepsBackIntoThePreviousChunkOnly()
    {
        const GBuffer source("abcdefghij");
        GMemoryInStream inner(source);
        GBufferedInStreamDecorator stream(&inner, 4);
        QCOMPARE(readBytes(stream, 6), QByteArray("abcdef"));
        // With chunks of 4, position 6 lies in "efgh". Going back five reaches position 1, inside
        // the previous chunk "abcd".
        QCOMPARE(stream.unread(5), 5);
        QCOMPARE(readBytes(stream, 5), QByteArray("bcdef"));

        stream.rewind();
        QCOMPARE(readBytes(stream, 9), QByteArray("abcdefghi"));
        // Position 9 lies in the last chunk "ij", and the previous one starts at 4. Only five of
        // the eight steps are possible, as "abcd" is no longer held.
        QCOMPARE(stream.unread(8), 5);
        QCOMPARE(readBytes(stream, 5), QByteArray("efghi"));
        QCOMPARE(readBytes(stream, 5), QByteArray("j"));
        QCOMPARE(readBytes(stream, 5), QByteArray());
    }

    void decoratorMarkAndReset()
    {
        const GBuffer source("0123456789");
        GMemoryInStream inner(source);
        GBufferedInStreamDecorator stream(&inner, 3);
        // No mark has been set yet.
        QCOMPARE(stream.resetToMark(), -1);
        QCOMPARE(readBytes(stream, 2), QByteArray("01"));
        stream.mark();
        // The mark at 2 is in chunk "012" while these bytes run into "345", so the reset has to
        // work across a chunk change.
        QCOMPARE(readBytes(stream, 3), QByteArray("234"));
        QCOMPARE(stream.resetToMark(), 3);
        QCOMPARE(readBytes(stream, 4), QByteArray("2345"));
        // The decorator does not support cloning and says so with null, so callers must check the
        // result.
        QVERIFY(stream.clone() == nullptr);
    }

    // Peeking shows the bytes ahead in the stream's memory without moving; skipping moves past them
    // like reading, marks included.
    void peekAndSkip()
    {
        const GBuffer source("abcdefghij");
        GMemoryInStream memory(source);
        GMemoryInStream inner(source);
        GBufferedInStreamDecorator decorated(&inner, 4);
        // Peek hands out a pointer and a count; the bytes are copied at once, so later moves of
        // the stream cannot affect the comparison.
        const auto peeked = [](GBufferedInStream& stream) {
            const char* bytes = nullptr;
            const int count = stream.peek(bytes);
            return QByteArray(bytes, count);
        };
        QCOMPARE(peeked(memory), QByteArray("abcdefghij"));
        // A peek shows only what is in memory: the memory stream has all ten bytes there, the
        // decorator one chunk of 4.
        QCOMPARE(peeked(decorated), QByteArray("abcd"));
        QCOMPARE(decorated.skip(6), std::int64_t(6));
        // Position 6 is in the middle of "efgh", so just the rest of that chunk is visible.
        QCOMPARE(peeked(decorated), QByteArray("gh"));
        decorated.mark();
        QCOMPARE(decorated.skip(3), std::int64_t(3));
        QCOMPARE(decorated.resetToMark(), 3);
        QCOMPARE(readBytes(decorated, 4), QByteArray("ghij"));
        QCOMPARE(peeked(decorated), QByteArray());
        // At the end the last chunk is still held, so stepping back makes its bytes visible again.
        QCOMPARE(decorated.unread(2), 2);
        QCOMPARE(peeked(decorated), QByteArray("ij"));
    }

    void decoratorReadsEveryByteWhateverTheSteps_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("step");
        QTest::newRow("chunk 1") << 1 << 7;
        // Steps of 3 and chunks of 4 end together only every 12 bytes, so reads start at different
        // places within a chunk.
        QTest::newRow("chunk 4 step 3") << 4 << 3;
        // The request is larger than a chunk and than the whole text of 3000 bytes.
        QTest::newRow("chunk 1024 step 5000") << 1024 << 5000;
    }
    void decoratorReadsEveryByteWhateverTheSteps()
    {
        QFETCH(int, chunk);
        QFETCH(int, step);
        QByteArray text;
        // The letters repeat every 26 bytes, which does not divide 1024, so a lost or repeated
        // chunk would change the text.
        for (int i = 0; i < 3000; ++i)
            text += char('a' + i % 26);
        const GBuffer source = bufferOf(text);
        GMemoryInStream inner(source);
        GBufferedInStreamDecorator stream(&inner, chunk);
        QCOMPARE(readAll(stream, step), text);
    }

    void fileStreamClonesReadIndependently()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("data.bin");
        QVERIFY(writeFile(path, "0123456789"));
        GFileInStream stream(pathOf(path));
        QCOMPARE(stream.size(), std::int64_t(10));
        QCOMPARE(readBytes(stream, 3), QByteArray("012"));
        std::unique_ptr<GInStream> clone(stream.clone());
        // The clone starts at the original's position 3, and its reads leave that position alone,
        // as the next line shows.
        QCOMPARE(readBytes(*clone, 4), QByteArray("3456"));
        QCOMPARE(readBytes(stream, 2), QByteArray("34"));
        std::unique_ptr<GInStream> second(clone->clone());
        // The second clone must keep working after the stream it was made from is gone.
        clone.reset();
        QCOMPARE(readAll(*second), QByteArray("789"));
        QCOMPARE(stream.skip(std::numeric_limits<std::int64_t>::max()), std::int64_t(5));
        GBuffer out;
        QCOMPARE(stream.read(out, 4), -1);
        stream.rewind();
        QCOMPARE(readAll(stream, 3), QByteArray("0123456789"));
    }

    void fileStreamClonesOnTwoThreads()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("big.bin");
        QByteArray bytes;
        // Multiplying by 7 runs through all 256 byte values before repeating.
        for (int i = 0; i < 200000; ++i)
            bytes += char(i * 7);
        QVERIFY(writeFile(path, bytes));
        GFileInStream stream(pathOf(path));
        std::unique_ptr<GInStream> clone(stream.clone());
        QByteArray fromThread;
        // The lambda captures by reference, so the clone and the result must stay alive until wait
        // returns. The thread does not run before start.
        std::unique_ptr<QThread> thread(QThread::create([&] { fromThread = readAll(*clone, 1000); }));
        thread->start();
        const QByteArray here = readAll(stream, 999);
        thread->wait();
        // Comparisons come after wait because a failing one leaves the function, which must not
        // happen while the thread still uses these locals.
        QCOMPARE(here, bytes);
        QCOMPARE(fromThread, bytes);
    }

    void fileInStreamOfAMissingFileThrows()
    {
        QTemporaryDir folder;
        QVERIFY_THROWS_EXCEPTION(PWin32SystemException, GFileInStream(pathOf(folder.filePath("none"))));
    }

    void fileOutStreamCreatesFoldersAndTruncates()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a/b/out.txt");
        {
            GFileOutStream out(pathOf(path), true);
            // The folders a and b do not exist yet; the stream has to create them.
            QCOMPARE(out.write(GBuffer("long old content")), 16);
        }
        QCOMPARE(readFile(path), QByteArray("long old content"));
        {
            GFileOutStream out(pathOf(path), true);
            QCOMPARE(out.write(GBuffer()), 0);
            QCOMPARE(out.write(GBuffer("xyz")), 3);
            // From position 3 this goes back to 1, so "Q" overwrites the y and the size stays 3.
            QCOMPARE(out.seekBy(-2), std::int64_t(-2));
            out.write(GBuffer("Q"));
            QCOMPARE(out.size(), std::int64_t(3));
            out.rewind();
            out.write(GBuffer("A"));
        }
        QCOMPARE(readFile(path), QByteArray("AQz"));
        {
            // With false the old content is kept and writing starts at the front: only the first
            // byte changes.
            GFileOutStream out(pathOf(path), false);
            out.write(GBuffer("B"));
        }
        QCOMPARE(readFile(path), QByteArray("BQz"));
    }

    void copyStreamPoursEverything()
    {
        QByteArray text(250000, 'q');
        // One different byte in a uniform text reveals data that arrives in the wrong place.
        text[123456] = 'Z';
        const GBuffer source = bufferOf(text);
        GMemoryInStream input(source);
        GBuffer target("head:");
        GMemoryOutStream output(target);
        QCOMPARE(copyStream(input, output), 250000);
        // The output stream adds to what the target buffer already holds.
        QCOMPARE(bytesOf(target), "head:" + text);
        // The position is at the end of the target already, so moving forward gives 0.
        QCOMPARE(output.seekBy(10), std::int64_t(0));
    }

private:
    // As a member it is ready before the first test runs and goes away after the last.
    StringTablesStarted m_started;
};

QTEST_GUILESS_MAIN(tst_GStreams)
#include "tst_GStreams.moc"
