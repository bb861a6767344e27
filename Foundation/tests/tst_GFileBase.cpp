// File objects: deferred write opens, cached position and size, delete on close, sizes of unopened
// files.
#include "FilesTestSupport.h"

#include "Foundation/Core/GBuffer.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileBase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

// Runs GFile against real files and compares the state it caches with the bytes on disk. A typical
// test seeds a file, opens a GFile on its path, reads or writes, then checks position or size and
// reads the file back separately. All tests share one temporary directory for the whole run, so
// they are kept apart by file name alone, and "missing.bin" must not be created by any of them.
class tst_GFileBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }
    // Runs before each test function and data row; a failure here keeps that test from running on
    // an unusable directory.
    void init() { QVERIFY(m_dir.isValid()); }

    void readingNothingTouchesNothing()
    {
        GFile file(pathOf(m_dir.filePath("missing.bin")), false);
        GBuffer buffer("left over");
        // The file does not exist, so an attempt to open it would fail. A read of zero bytes has
        // to return before that point, yet it still empties the buffer.
        QCOMPARE(file.Read(buffer, 0), 0u);
        QVERIFY(buffer.isEmpty());
        QCOMPARE(file.GetCachedPosition(), std::int64_t(0));
        QVERIFY(!file.IsOpen());
    }

    void openingAMissingFileNamesIt()
    {
        const QString path = m_dir.filePath("missing.bin");
        GFile file(pathOf(path), false);
        try {
            // A read open is carried out at once, so the missing file is reported here and not at
            // the first read. The object must stay closed afterwards.
            file.Open(GFileRead);
            QFAIL("no exception");
        } catch (const PWin32SystemException& exception) {
            QCOMPARE(exception.getCode(), 40073u);
            QCOMPARE(exception.systemError(), std::uint32_t(ENOENT));
            QVERIFY2(fullMessage(exception).startsWith(path + ": "), qPrintable(fullMessage(exception)));
        }
        QVERIFY(!file.IsOpen());
    }

    void createOnARelativePathIsInvalid()
    {
        GFile file(GPathName("relative/file.bin"), false);
        QCOMPARE(codeRaisedBy([&] { file.Open(GFileWrite | GFileCreate); }), 40068u);
    }

    void writeOpenIsPutOffUntilTheFirstWrite()
    {
        const QString path = m_dir.filePath("deferred.bin");
        QVERIFY(writeFile(path, "abcdef"));
        GFile file(pathOf(path), false);
        // Without a create flag the write open is only noted: the object counts as open and can be
        // read while the reopen is pending. The first Write() carries it out and must keep the
        // position. After reading 3 bytes, "XY" lands at offset 3, turning "abcdef" into "abcXYf"
        // and leaving the position at 5.
        file.Open(GFileWrite);
        QVERIFY(file.IsOpen());
        QVERIFY(file.IsReopenPending());
        GBuffer head;
        QCOMPARE(file.Read(head, 3), 3u);
        QCOMPARE(head, GBuffer("abc"));
        QCOMPARE(file.Write(GBuffer("XY")), 2);
        QVERIFY(!file.IsReopenPending());
        QCOMPARE(file.GetPosition(), std::int64_t(5));
        QCOMPARE(readFile(path), QByteArray("abcXYf"));
    }

    void openRunsOnce()
    {
        const QString path = m_dir.filePath("once.bin");
        QVERIFY(writeFile(path, "abc"));
        GFile file(pathOf(path), false);
        file.Open(GFileRead);
        // A second Open() on an open object is ignored. Had it taken effect, the truncate flag
        // would have emptied the file.
        file.Open(GFileWrite | GFileCreateOrTruncate);
        QCOMPARE(readFile(path), QByteArray("abc"));
    }

    void createOpensMakeTheParentAndTruncate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");
        // Both rows write "NEW" over the 8 bytes "old tail". Without truncation the last 5 bytes
        // survive, giving "NEW tail".
        QTest::newRow("create when missing keeps the rest") << int(GFileWrite | GFileCreate) << QByteArray("NEW tail");
        QTest::newRow("create or truncate") << int(GFileWrite | GFileCreate | GFileCreateOrTruncate) << QByteArray("NEW");
    }

    void createOpensMakeTheParentAndTruncate()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, expected);
        const QString path = m_dir.filePath("made/by/open.bin");
        {
            // The path lies in folders that nothing else creates, so this open has to make them.
            // In the second row the file is left from the first, also 8 bytes long, and "old tail"
            // overwrites it completely. The block closes this object before the file is opened
            // again.
            GFile first(pathOf(path), false);
            first.Open(GFileWrite | GFileCreate);
            first.Write(GBuffer("old tail"));
        }
        GFile file(pathOf(path), false);
        file.Open(mode);
        // Opens with a create flag are not put off, unlike a plain GFileWrite.
        QVERIFY(!file.IsReopenPending());
        file.Write(GBuffer("NEW"));
        QCOMPARE(readFile(path), expected);
    }

    void writesGrowTheCachedSizeOnlyPastIt()
    {
        const QString path = m_dir.filePath("sizes.bin");
        GFile file(pathOf(path), false);
        file.Open(GFileWrite | GFileCreate);
        QCOMPARE(file.GetSize(), std::int64_t(0));
        file.Write(GBuffer("0123456789"));
        QCOMPARE(file.GetCachedSize(), std::int64_t(10));
        // This changes only the remembered position; the pending-seek flag makes the next write
        // move there first. "ab" then covers offsets 2 and 3 and ends at 4, inside the 10 bytes,
        // so the cached size stays.
        file.SetCachedPosition(2);
        file.SetSeekPending(true);
        file.Write(GBuffer("ab"));
        QCOMPARE(file.GetCachedSize(), std::int64_t(10));
        QCOMPARE(file.GetPosition(), std::int64_t(4));
        // Three bytes from offset 9 end at 12, past the cached size of 10, so the size grows to 12
        // and not by the full 3 bytes written.
        file.SetCachedPosition(9);
        file.SetSeekPending(true);
        file.Write(GBuffer("XYZ"));
        QCOMPARE(file.GetCachedSize(), std::int64_t(12));
        QCOMPARE(readFile(path), QByteArray("01ab45678XYZ"));
    }

    void anUnknownPositionIsAskedOnce()
    {
        const QString path = m_dir.filePath("position.bin");
        QVERIFY(writeFile(path, "abcdef"));
        GFile file(pathOf(path), false);
        file.Open(GFileRead);
        // A position of -1 means unknown, so the next read has to ask for the real one, here 0,
        // and caches 4 after its 4 bytes. The read after that asks for 10 bytes but gets the 2
        // that are left.
        file.SetCachedPosition(-1);
        GBuffer buffer;
        QCOMPARE(file.Read(buffer, 4), 4u);
        QCOMPARE(file.GetCachedPosition(), std::int64_t(4));
        QCOMPARE(file.Read(buffer, 10), 2u);
        QCOMPARE(buffer, GBuffer("ef"));
        QCOMPARE(file.GetPosition(), std::int64_t(6));
    }

    void deleteOnCloseRemovesTheFile()
    {
        const QString path = m_dir.filePath("temporary.bin");
        {
            // The second argument turns on deletion at close. The file stays visible while the
            // object lives and goes when the block ends, without an explicit close.
            GFile file(pathOf(path), true);
            file.Open(GFileWrite | GFileCreate);
            file.Write(GBuffer("scratch"));
            QVERIFY(QFile::exists(path));
            QVERIFY(file.GetLock() != nullptr);
        }
        QVERIFY(!QFile::exists(path));
    }

    void sizeOfUnopenedFiles()
    {
        const QString path = m_dir.filePath("sparse.bin");
        // 5368709120 bytes, more than 32 bits can hold. A size cut to 32 bits would come out as
        // 1073741824.
        constexpr qint64 fiveGiB = qint64(5) << 30;
        {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            // Sets the length without writing the data; the test is skipped where the file system
            // refuses it.
            if (!sparse.resize(fiveGiB))
                QSKIP("the file system holds no 5 GB file");
        }
        QCOMPARE(GFile(pathOf(path), false).GetSize(), std::int64_t(fiveGiB));
        // A missing file is answered with -1 and not with an exception, so callers must check for
        // it before using the size.
        QCOMPARE(GFile(pathOf(m_dir.filePath("none.bin")), false).GetSize(), std::int64_t(-1));
        QFile::remove(path);
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_GFileBase)
#include "tst_GFileBase.moc"
