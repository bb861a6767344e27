/*
 * Builds small folder trees on disk and checks what Korvane::FileHandler answers when it counts,
 * measures, lists and searches them. Before each test function init makes a fresh temporary
 * directory, the test writes its own files below it through path, and cleanup deletes the lot, so
 * no test sees the files of another. The handler is one object for the whole run. Expected values
 * are literals worked out from the files written in the same function, so a change to a tree means
 * recounting them.
 */
#include "FileHandlerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_FileHandlerTreeQueries : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Held by pointer so that init can replace it between tests; null before the first init and
    // after each cleanup, so path may be called only inside a test.
    std::unique_ptr<QTemporaryDir> m_dir;
    Korvane::FileHandler m_handler;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Destroying the QTemporaryDir removes the directory together with everything the test wrote.
    void cleanup() { m_dir.reset(); }

    void counts_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("children");
        // The starting folder counts as an entry but not as its own child: data, one.txt, two.txt
        // and empty make 4 entries, of which 3 are children.
        QTest::newRow("two files and an empty folder") << "data" << 4 << 2 << 3;
        QTest::newRow("a single file") << "data/one.txt" << 1 << 1 << 1;
        // A path that does not exist still counts as one entry, though it has no files and no
        // children.
        QTest::newRow("a missing path") << "missing" << 1 << 0 << 0;
        // Entries are nested, a, b, deep.txt and top.txt; the hidden file is left out. Children
        // are the direct ones, a and top.txt.
        QTest::newRow("nested tree") << "nested" << 5 << 2 << 2;
    }

    void counts()
    {
        QFETCH(QString, target);
        QFETCH(int, entries);
        QFETCH(int, files);
        QFETCH(int, children);
        writeFileMakingFolders(path("data/one.txt"), "1");
        writeFileMakingFolders(path("data/two.txt"), "22");
        QVERIFY(QDir().mkpath(path("data/empty")));
        writeFileMakingFolders(path("nested/a/b/deep.txt"), "x");
        writeFileMakingFolders(path("nested/top.txt"), "x");
        writeFileMakingFolders(path("nested/.hidden"), "not counted");
        QCOMPARE(m_handler.countEntries(path(target)), entries);
        QCOMPARE(m_handler.countFiles(path(target)), files);
        QCOMPARE(m_handler.countChildren(path(target)), children);
    }

    void sizes()
    {
        writeFileMakingFolders(path("report.pdf"), "12345");
        // A name with "._" in front marks the companion of the file beside it. With the flag set
        // the total is 5 + 3 = 8 bytes, and a companion has no companion of its own, hence 0.
        writeFileMakingFolders(path("._report.pdf"), "123");
        QCOMPARE(m_handler.totalSize(path("report.pdf"), true), qint64(8));
        QCOMPARE(m_handler.totalSize(path("report.pdf"), false), qint64(5));
        QCOMPARE(m_handler.companionSize(path("report.pdf")), qint64(3));
        QCOMPARE(m_handler.companionSize(path("._report.pdf")), qint64(0));

        // Hidden files do count towards a folder's size, 4 + 2 + 1 = 7, while countFiles passes
        // over them and finds only a.
        writeFileMakingFolders(path("tree/a"), "1234");
        writeFileMakingFolders(path("tree/.hidden"), "12");
        writeFileMakingFolders(path("tree/sub/._b"), "1");
        QCOMPARE(m_handler.totalSize(path("tree"), false), qint64(7));
        QCOMPARE(m_handler.countFiles(path("tree")), 1);
    }

    void listEntries()
    {
        writeFileMakingFolders(path("data/a.txt"), "a");
        writeFileMakingFolders(path("data/sub/b.txt"), "b");
        // The flags choose files, folders and relative paths, in that order. The result is sorted
        // because this test is not about order.
        QStringList relativeFiles = m_handler.listEntries(path("data"), true, false, true);
        relativeFiles.sort();
        QCOMPARE(relativeFiles, (QStringList{"a.txt", "sub/b.txt"}));
        QCOMPARE(m_handler.listEntries(path("data"), false, true, false),
                 QStringList{QFileInfo(path("data/sub")).absoluteFilePath()});
        // A file given as the starting point lists itself: by bare name when relative, otherwise
        // as the path that was passed in.
        QCOMPARE(m_handler.listEntries(path("data/a.txt"), true, false, true), QStringList{"a.txt"});
        QCOMPARE(m_handler.listEntries(path("data/a.txt"), true, false, false), QStringList{path("data/a.txt")});
    }

    void listingIsBreadthFirst()
    {
        writeFileMakingFolders(path("data/z/deep.txt"), "d");
        writeFileMakingFolders(path("data/top.txt"), "t");
        // Left unsorted, since the order is what is checked: the file directly in data must come
        // before the one a level deeper.
        const QStringList files = m_handler.listEntries(path("data"), true, false, true);
        QCOMPARE(files, (QStringList{"top.txt", "z/deep.txt"}));
    }

    void searches()
    {
        writeFileMakingFolders(path("root/first/Reports/x.txt"), "x");
        writeFileMakingFolders(path("root/manual.PDF"), "pdf");
        writeFileMakingFolders(path("root/level1/level2/deep.txt"), "deep");
        // Names are compared without regard to case and folders count as hits, so "reports" finds
        // the folder Reports.
        QCOMPARE(m_handler.findEntry(path("root"), QStringLiteral("reports")),
                 QFileInfo(path("root/first/Reports")).absoluteFilePath());
        QCOMPARE(m_handler.findEntry(path("root"), QStringLiteral("nothing")), QString());
        QCOMPARE(m_handler.findEntry(path("missing"), QStringLiteral("x.txt")), QString());
        QCOMPARE(m_handler.findEntryMatching(path("root"), QStringLiteral("*.pdf")),
                 QFileInfo(path("root/manual.PDF")).absoluteFilePath());
        QCOMPARE(m_handler.findEntryMatching(path("root"), QStringLiteral("*.doc")), QString());
        // The third argument limits the depth. deep.txt lies two folders below root, so 1 stops
        // short of it, 2 reaches it and 0 sets no limit.
        QCOMPARE(m_handler.findFile(path("root"), QStringLiteral("DEEP.txt"), 1, 0), QString());
        QCOMPARE(m_handler.findFile(path("root"), QStringLiteral("DEEP.txt"), 2, 0),
                 QFileInfo(path("root/level1/level2/deep.txt")).absoluteFilePath());
        QCOMPARE(m_handler.findFile(path("root"), QStringLiteral("deep.txt"), 0, 0),
                 QFileInfo(path("root/level1/level2/deep.txt")).absoluteFilePath());
        // Folders never match a file search.
        QCOMPARE(m_handler.findFile(path("root"), QStringLiteral("level2"), 0, 0), QString());
    }

    void canReadAllFiles()
    {
        writeFileMakingFolders(path("tree/a.txt"), "a");
        QVERIFY(QDir().mkpath(path("empty")));
        QVERIFY(m_handler.canReadAllFiles(path("tree")));
        // With no file to fail on, the answer is true, for an empty folder and for a missing one
        // alike.
        QVERIFY(m_handler.canReadAllFiles(path("empty")));
        QVERIFY(m_handler.canReadAllFiles(path("missing")));
    }

    void walksDoNotEnterLinks()
    {
        writeFileMakingFolders(path("tree/a.txt"), "a");
        writeFileMakingFolders(path("outside/far.txt"), "far away");
        // loop points back at its own parent, so a walk that followed it would go round in
        // circles; out leads to a file beyond the tree.
        QVERIFY(QFile::link(path("tree"), path("tree/loop")));
        QVERIFY(QFile::link(path("outside"), path("tree/out")));
        // Links count as entries but not as files: tree, a.txt, loop and out make 4, with one file
        // of one byte.
        QCOMPARE(m_handler.countEntries(path("tree")), 4);
        QCOMPARE(m_handler.countFiles(path("tree")), 1);
        QCOMPARE(m_handler.totalSize(path("tree"), false), qint64(1));
        QCOMPARE(m_handler.findEntry(path("tree"), QStringLiteral("far.txt")), QString());
        QCOMPARE(m_handler.findFile(path("tree"), QStringLiteral("far.txt"), 0, 0), QString());
        // Even with folders asked for, the links to folders are left out of the listing.
        QCOMPARE(m_handler.listEntries(path("tree"), true, true, true), QStringList{"a.txt"});
    }
};

QTEST_GUILESS_MAIN(tst_FileHandlerTreeQueries)
#include "tst_FileHandlerTreeQueries.moc"
