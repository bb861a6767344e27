// Folder iteration by kinds and descent, and folder-tree deletion that never follows a link.
#include "FilesTestSupport.h"

#include "Foundation/Files/GFileSystemIterator.h"
#include "Foundation/Files/GFileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Builds small folder trees, walks them with GFileSystemIterator or removes them with GFileUtils,
// and checks what was found or left. The iterator and the delete functions take the same pair of
// bit masks, one for the kinds of entry and one for the descent. Where links are involved, they
// lead to a second temporary directory whose file must survive.
class tst_GFileTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }
    void init()
    {
        // Replacing the pointer destroys the previous directory with its contents, so each test
        // and data row starts empty and names such as "tree" can be reused.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void kindsAndDescent_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("descent");
        QTest::addColumn<QStringList>("expected");
        // As the rows show, kinds 0x01 selects files, 0x02 folders and 0x08 adds hidden entries.
        // In descent, 0x02 enters subfolders and 0x08 adds hidden ones.
        QTest::newRow("files") << 0x01 << 0 << QStringList{"a.txt"};
        // 0x0B is 0x01 + 0x02 + 0x08, so ".hidden" itself is listed. Its content is not, because
        // descent 0x02 lacks the hidden bit.
        QTest::newRow("files, folders, hidden, descending") << 0x0B << 0x02
                                                           << QStringList{".h.txt", ".hidden", "a.txt", "s", "s/b.txt"};
        QTest::newRow("folders") << 0x02 << 0 << QStringList{"s"};
        QTest::newRow("descending, hidden folder not entered") << 0x01 << 0x02 << QStringList{"a.txt", "s/b.txt"};
        // The two masks work independently: 0x0A enters ".hidden" and finds "c.txt", while kinds
        // 0x01 leaves out both the hidden folder and ".h.txt".
        QTest::newRow("descending into hidden folders") << 0x01 << 0x0A
                                                        << QStringList{".hidden/c.txt", "a.txt", "s/b.txt"};
    }

    void kindsAndDescent()
    {
        QFETCH(int, kinds);
        QFETCH(int, descent);
        QFETCH(QStringList, expected);
        QVERIFY(writeFile(m_dir->filePath("a.txt"), "a"));
        QVERIFY(writeFile(m_dir->filePath(".h.txt"), "h"));
        QVERIFY(QDir().mkpath(m_dir->filePath("s")));
        QVERIFY(writeFile(m_dir->filePath("s/b.txt"), "b"));
        QVERIFY(QDir().mkpath(m_dir->filePath(".hidden")));
        QVERIFY(writeFile(m_dir->filePath(".hidden/c.txt"), "c"));

        QStringList found;
        int folderAt = -1;
        int contentAt = -1;
        for (GFileSystemIterator it(pathOf(m_dir->path()), kinds, descent); it != GFileSystemIterator::end(); it.advance()) {
            const QString entry = QDir(m_dir->path()).relativeFilePath(nativeOf(it.current()));
            // The size before the append is the index this entry is about to get.
            if (entry == "s")
                folderAt = found.size();
            if (entry == "s/b.txt")
                contentAt = found.size();
            found << entry;
        }
        // A folder must be reported before its content. The check applies only to rows that list
        // both, and it relies on indexes taken before the sort.
        if (folderAt >= 0 && contentAt >= 0)
            QVERIFY(folderAt < contentAt);
        // The order in which a file system lists entries is not fixed, so both sides are compared
        // sorted.
        found.sort();
        QCOMPARE(found, expected);
    }

    void emptyFolderIsAtItsEnd()
    {
        // Kinds -1 sets all bits, and descent 10 is 0x0A, subfolders including hidden ones. Even
        // so, an empty folder gives the end iterator at once, and a missing one does the same
        // without raising anything.
        QVERIFY(GFileSystemIterator(pathOf(m_dir->path()), -1, 10) == GFileSystemIterator::end());
        QVERIFY(GFileSystemIterator(pathOf(m_dir->filePath("missing")), -1, 10).atEnd());
    }

    void linksAreNotFollowed()
    {
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.filePath("kept.txt"), "k"));
        QVERIFY(QFile::link(outside.path(), m_dir->filePath("away")));
        QStringList found;
        for (GFileSystemIterator it(pathOf(m_dir->path()), -1, 10); !it.atEnd(); it.advance())
            found << QFileInfo(nativeOf(it.current())).fileName();
        // The link is reported as an entry of its own. Had the iterator entered it, "kept.txt"
        // would be in the list too.
        QCOMPARE(found, QStringList{"away"});
    }

    void treeWithHiddenReadOnlyAndLinkedEntries()
    {
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.filePath("kept.txt"), "k"));
        const QString root = m_dir->filePath("tree");
        QVERIFY(QDir().mkpath(root + "/sub/.hidden"));
        QVERIFY(writeFile(root + "/.dot", "d"));
        QVERIFY(writeFile(root + "/sub/.hidden/x", "x"));
        QVERIFY(writeFile(root + "/sub/read-only.txt", "r"));
        QVERIFY(QFile::setPermissions(root + "/sub/read-only.txt", QFile::ReadOwner));
        QVERIFY(QFile::link(outside.path(), root + "/sub/folder-link"));
        QVERIFY(QFile::link(outside.filePath("kept.txt"), root + "/file-link"));

        // With all kinds and full descent nothing may hold the root back: not the hidden entries,
        // the read-only file or the two links. The links are removed as entries, and the file they
        // lead to keeps its content.
        QVERIFY(GFileUtils::deleteFolderSafe(pathOf(root), -1, 10));
        QVERIFY(!QFileInfo::exists(root));
        QCOMPARE(readFile(outside.filePath("kept.txt")), QByteArray("k"));
    }

    void whatStaysIsReported()
    {
        const QString root = m_dir->filePath("tree");
        QVERIFY(QDir().mkpath(root + "/.hidden"));
        QVERIFY(writeFile(root + "/a.txt", "a"));
        QVERIFY(writeFile(root + "/.h.txt", "h"));
        // 0x03 lacks the hidden bit, so "a.txt" is deleted while ".h.txt" and ".hidden" stay. The
        // root is then not empty and remains, which the false result reports.
        QVERIFY(!GFileUtils::deleteFolder(pathOf(root), 0x03, 0x02));
        QVERIFY(!QFileInfo::exists(root + "/a.txt"));
        QVERIFY(QFileInfo::exists(root + "/.h.txt"));
        QVERIFY(QFileInfo(root + "/.hidden").isDir());
        QVERIFY(!GFileUtils::deleteFolderSafe(pathOf(root), 0x03, 0x02));
        QVERIFY(QFileInfo(root).isDir());
    }

    void dsStoreGoesWhateverTheKinds()
    {
        const QString root = m_dir->filePath("tree");
        QVERIFY(QDir().mkpath(root));
        QVERIFY(writeFile(root + "/.DS_Store", "junk"));
        // 0x02 asks for folders only and without hidden entries, yet ".DS_Store" is removed and
        // the call succeeds.
        QVERIFY(GFileUtils::deleteFolderContents(pathOf(root), 0x02, 0));
        QVERIFY(!QFileInfo::exists(root + "/.DS_Store"));
    }

    void nonDescendingDeletionTakesOnlyEmptyFolders()
    {
        const QString root = m_dir->filePath("tree");
        QVERIFY(QDir().mkpath(root + "/empty"));
        QVERIFY(QDir().mkpath(root + "/full"));
        QVERIFY(writeFile(root + "/full/x", "x"));
        // With descent 0 no subfolder is entered. "empty" can be removed as it is, while "full"
        // keeps its file and makes the call return false.
        QVERIFY(!GFileUtils::deleteFolderContents(pathOf(root), 0x03, 0));
        QVERIFY(!QFileInfo::exists(root + "/empty"));
        QVERIFY(QFileInfo::exists(root + "/full/x"));
    }

    void missingAndLinkedRoots()
    {
        // A missing root counts as a failure, reported through the result and not by an exception.
        QVERIFY(!GFileUtils::deleteFolder(pathOf(m_dir->filePath("missing")), -1, 10));
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.filePath("kept.txt"), "k"));
        QVERIFY(QFile::link(outside.path(), m_dir->filePath("root-link")));
        // When the root is itself a link, only the link is removed, and that counts as success.
        QVERIFY(GFileUtils::deleteFolder(pathOf(m_dir->filePath("root-link")), -1, 10));
        // isSymLink() looks at the link itself, whereas an existence check would follow it to the
        // target.
        QVERIFY(!QFileInfo(m_dir->filePath("root-link")).isSymLink());
        QCOMPARE(readFile(outside.filePath("kept.txt")), QByteArray("k"));
    }

private:
    std::unique_ptr<StringTablesStarted> m_started;
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_GFileTree)
#include "tst_GFileTree.moc"
