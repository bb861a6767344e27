/*
 * Runs the folder operations of a file handler (copy, remove, cleanup, rename and making writable)
 * against real folders and compares what is left on disk with what is expected. Each test builds
 * its input below a fresh temporary folder that init() makes and cleanup() removes, then calls a
 * ScriptedFileHandler or a local subclass of it. The subclasses look at the folder, or make a
 * deletion fail, in the middle of an operation. ReportRecorder objects gather the handler's
 * reports, so a test that checks messages creates its recorder before the call it watches.
 */
#include "FileHandlerTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Records what the destination folder holds when the hidden copy takes its final name.
class WatchingFileHandler : public ScriptedFileHandler
{
public:
    // Lists the folder while the operation is still under way, which shows intermediate names that
    // are gone again once copy() or remove() returns.
    void beginRename(const QString& path) override
    {
        // This is an exact string comparison, so watchedFolder must be written the way the handler
        // passes it. The tests therefore set it through QFileInfo::absoluteFilePath(); another
        // spelling of the same folder would record nothing.
        if (path == watchedFolder)
            seenBeforeRename.append(namesIn(path));
    }

    QString watchedFolder;
    // Holds one listing for each matching call, in call order, so the number of entries also tells
    // how many renames were begun in the watched folder.
    QList<QStringList> seenBeforeRename;
};

class tst_FileHandlerFolderOperations : public QObject
{
    Q_OBJECT

private:
    // Only joins the name to the temporary folder and creates nothing, so it serves equally for
    // sources, for destinations and for entries that must be missing.
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // A folder with a dot-file, a companion, nested and empty subfolders.
    void makeTree(const QString& root)
    {
        writeFileMakingFolders(root + "/a.txt", "a");
        writeFileMakingFolders(root + "/.hidden", "dot");
        writeFileMakingFolders(root + "/._a.txt", "fork");
        writeFileMakingFolders(root + "/sub/b.txt", "b");
        writeFileMakingFolders(root + "/sub/.config/c", "c");
        QVERIFY(QDir().mkpath(root + "/empty"));
        QVERIFY(QDir().mkpath(root + "/sub/.emptyhidden"));
    }

    // Gives the tree as sorted paths relative to root, so that trees in different places can be
    // compared. It covers names only; contents need a check of their own.
    static QStringList treeOf(const QString& root)
    {
        QStringList entries;
        // Hidden entries must be asked for, or .hidden, ._a.txt and .config would be missing from
        // both sides of a comparison and their loss would go unnoticed. Links are listed but not
        // entered, as FollowSymlinks is not set.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        // Cuts off root and the slash after it: with root "/t/job", "/t/job/sub/b.txt" becomes
        // "sub/b.txt". Root must therefore come without a trailing slash.
        while (it.hasNext())
            entries.append(it.next().mid(root.size() + 1));
        // QDirIterator promises no order, so the list is sorted before it is compared.
        entries.sort();
        return entries;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedFileHandler> m_handler;

private slots:
    // Qt Test calls this before each test function and each data row, so no test sees files or
    // scripted failures of another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_handler = std::make_unique<ScriptedFileHandler>();
    }

    void cleanup()
    {
        // The handler goes first, while the folder it worked in still exists.
        m_handler.reset();
        m_dir.reset();
    }

    void copyFolderReproducesTheTree()
    {
        // The companion of the folder itself, ._job, lies beside job and not in it, so makeTree()
        // does not cover it.
        makeTree(path("src/job"));
        writeFileMakingFolders(path("src/._job"), "folder fork");
        QVERIFY(QDir().mkpath(path("dst")));
        WatchingFileHandler handler;
        handler.setRetryIntervals(0, 0);
        handler.watchedFolder = QFileInfo(path("dst")).absoluteFilePath();
        QString resultPath;
        QString hookText;
        QVERIFY(handler.copy(path("src/job"), path("dst/job"), resultPath, hookText, nullptr));
        QCOMPARE(resultPath, QFileInfo(path("dst/job")).absoluteFilePath());
        QCOMPARE(treeOf(path("dst/job")), treeOf(path("src/job")));
        QCOMPARE(readAll(path("dst/job/sub/.config/c")), QByteArray("c"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(namesIn(path("dst")), (QStringList{"._job", "job"}));
        // Only the hidden folder stood at the destination until the final rename; the companion
        // follows the folder.
        QCOMPARE(handler.seenBeforeRename,
                 (QList<QStringList>{QStringList{".~#~job"}, QStringList{".~#~._job", "job"}}));
    }

    // An existing destination is replaced and not merged: old.txt would show up in the listing if
    // the old folder had only been filled up.
    void copyFolderReplacesAnExistingFolder()
    {
        writeFileMakingFolders(path("src/job/new.txt"), "new");
        writeFileMakingFolders(path("dst/job/old.txt"), "old");
        QVERIFY(m_handler->copy(path("src/job"), path("dst/job")));
        QCOMPARE(treeOf(path("dst")), (QStringList{"job", "job/new.txt"}));
    }

    void copyFolderRemovesAStaleHiddenFolder()
    {
        writeFileMakingFolders(path("src/job/a.txt"), "a");
        // Stands for the remains of an interrupted copy under the hidden name that a copy to
        // dst/job uses. If its content were kept, partial.txt would end up in the finished job
        // folder.
        writeFileMakingFolders(path("dst/.~#~job/partial.txt"), "half");
        ReportRecorder recorder;
        QVERIFY(m_handler->copy(path("src/job"), path("dst/job")));
        QCOMPARE(recorder.messages(), QStringList{"Destination 'hidden' directory already exists: "
                                                  + QFileInfo(path("dst/.~#~job")).absoluteFilePath()});
        QCOMPARE(treeOf(path("dst")), (QStringList{"job", "job/a.txt"}));
    }

    // A file of the tree does not fit (as on a full disk): the destination folder holds nothing of
    // the attempt, neither under the final name nor under the hidden one.
    void aFailedCopyLeavesNothingBehind()
    {
        makeTree(path("src/job"));
        // At 200000 bytes this file exceeds the limit of 100000 set below, while the few bytes of
        // each file from makeTree() fit. The copy thus fails inside sub, with other parts of the
        // tree able to succeed.
        writeFileMakingFolders(path("src/job/sub/z.bin"), QByteArray(200000, 'z'));
        QVERIFY(QDir().mkpath(path("dst")));
        ReportRecorder recorder;
        {
            // The limit is confined to this block, so it covers the copy but not the checks that
            // follow.
            const FoundationTest::FileSizeLimit limit(100000);
            if (!limit.active())
                QSKIP("This system cannot limit the size of a file.");
            QVERIFY(!m_handler->copy(path("src/job"), path("dst/job")));
        }
        // The report names the source subfolder whose copy failed, not the file z.bin in it.
        QVERIFY2(recorder.messages().contains("Can't copy dir: " + QFileInfo(path("src/job/sub")).absoluteFilePath()),
                 qPrintable(recorder.messages().join('\n')));
        QCOMPARE(treeOf(path("dst")), QStringList());
    }

    void removeOfAnEmptyFolderUsesNoHiddenName()
    {
        QVERIFY(QDir().mkpath(path("parent/empty")));
        WatchingFileHandler handler;
        handler.watchedFolder = QFileInfo(path("parent")).absoluteFilePath();
        ReportRecorder recorder;
        QVERIFY(handler.remove(path("parent/empty"), true));
        QCOMPARE(namesIn(path("parent")), QStringList());
        // The hook fires once for the parent, and at that moment the folder is still listed under
        // its own name.
        QCOMPARE(handler.seenBeforeRename, QList<QStringList>{QStringList{"empty"}});
        QCOMPARE(recorder.reports.size(), 0);
    }

    void aFolderThatCannotBeEmptiedStaysUnderItsHiddenName()
    {
        writeFileMakingFolders(path("parent/Project/keep.txt"), "locked");
        writeFileMakingFolders(path("parent/Project/go.txt"), "free");
        QVERIFY(QDir().mkpath(path("parent/Project/sub")));
        ReportRecorder recorder;
        // The attempts are made through the hidden name the folder gets first.
        class LockingHandler : public ScriptedFileHandler
        {
        protected:
            // Fails for one file at every attempt and leaves the others to the base class. It
            // compares the bare file name because the full path contains digits of the hidden
            // folder name that the test cannot know beforehand.
            bool removeFileOnce(const QString& file, QString& errorText) override
            {
                if (QFileInfo(file).fileName() == QLatin1String("keep.txt")) {
                    errorText = QStringLiteral("Injected failure");
                    return false;
                }
                return ScriptedFileHandler::removeFileOnce(file, errorText);
            }
        } handler;
        // keep.txt is tried 20 times, so the pauses between attempts are set to zero.
        handler.setRetryIntervals(0, 0);
        // Success is expected although keep.txt survives: the name Project is free again, and only
        // the hidden folder checked below remains.
        QVERIFY(handler.remove(path("parent/Project"), true));
        const QStringList left = namesIn(path("parent"));
        QCOMPARE(left.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\.~#~_del_Proj\\d{1,2}$")).match(left.first()).hasMatch(),
                 qPrintable(left.first()));
        // One stuck file does not stop the rest: go.txt and sub are gone.
        QCOMPARE(namesIn(path("parent/" + left.first())), QStringList{"keep.txt"});
        const QString hiddenPath = QFileInfo(path("parent/" + left.first())).absoluteFilePath();
        // Attempts are numbered from 0, so index 19 holds the twentieth and last one. The three
        // reports after it climb from the file, through the folder's content, to the folder
        // itself.
        QCOMPARE(recorder.messages().at(19),
                 "Failed to delete file. Will try again after an interval. ( Attempt number 19) : "
                     + hiddenPath + "/keep.txt. Injected failure");
        QCOMPARE(recorder.messages().at(20), "Failed to remove file: " + hiddenPath + "/keep.txt");
        QCOMPARE(recorder.messages().at(21), QStringLiteral("Can't remove file: keep.txt"));
        QCOMPARE(recorder.reports.at(21).operation, QStringLiteral("FileHandler::removeFolder"));
        QCOMPARE(recorder.messages().at(22), "Can't remove subfolder: " + left.first());
    }

    void removeFolderNameForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hiddenPattern");
        // "Project" has seven characters; without the last three, "Proj" is left, followed by one
        // or two digits.
        QTest::newRow("long name loses three characters") << "Project" << "^\\.~#~_del_Proj\\d{1,2}$";
        QTest::newRow("three characters stay") << "abc" << "^\\.~#~_del_abc\\d{1,2}$";
        // The prefix is taken off before the name is shortened, so the result has the same form as
        // in the first row.
        QTest::newRow("prefix is not repeated") << ".~#~_del_Project" << "^\\.~#~_del_Proj\\d{1,2}$";
    }

    void removeFolderNameForms()
    {
        QFETCH(QString, name);
        QFETCH(QString, hiddenPattern);
        writeFileMakingFolders(path("parent/" + name + "/file.txt"), "x");
        class NameWatcher : public ScriptedFileHandler
        {
        public:
            // Notes the name of the folder at the moment its file is deleted. Afterwards the
            // folder is gone and its hidden name could no longer be read.
            bool removeFileOnce(const QString& file, QString& errorText) override
            {
                folders.append(QFileInfo(file).dir().dirName());
                return ScriptedFileHandler::removeFileOnce(file, errorText);
            }
            QStringList folders;
        } handler;
        QVERIFY(handler.remove(path("parent/" + name), true));
        // The single file is deleted at the first attempt, so exactly one name is recorded.
        QCOMPARE(handler.folders.size(), 1);
        QVERIFY2(QRegularExpression(hiddenPattern).match(handler.folders.first()).hasMatch(),
                 qPrintable(handler.folders.first()));
        QCOMPARE(namesIn(path("parent")), QStringList());
    }

    void removeNeverFollowsALink()
    {
        writeFileMakingFolders(path("outside/precious.txt"), "keep");
        writeFileMakingFolders(path("tree/own.txt"), "own");
        // QFile::link takes the target first and the link second. The three links cover a way out
        // of the tree, a loop back to its root, and a link that is itself the thing to remove.
        QVERIFY(QFile::link(path("outside"), path("tree/link-to-outside")));
        QVERIFY(QFile::link(path("tree"), path("tree/cycle")));
        QVERIFY(QFile::link(path("outside"), path("alias")));
        QVERIFY(m_handler->remove(path("tree"), true));
        QVERIFY(m_handler->remove(path("alias"), true));
        // The tree and the alias are gone, while the folder both links pointed to keeps its file.
        QCOMPARE(namesIn(m_dir->path()), QStringList{"outside"});
        QCOMPARE(readAll(path("outside/precious.txt")), QByteArray("keep"));
    }

    void cleanupFolderWithAPattern()
    {
        writeFileMakingFolders(path("work/a.tmp"), "1");
        writeFileMakingFolders(path("work/b.tmp.bak"), "2");
        writeFileMakingFolders(path("work/keep.txt"), "3");
        writeFileMakingFolders(path("work/tmpdir/x"), "4");
        // The pattern may match anywhere in a name, so b.tmp.bak goes too. The folder tmpdir stays
        // because no dot stands before its "tmp".
        QVERIFY(m_handler->cleanupFolder(path("work"), QRegularExpression(QStringLiteral("\\.tmp"))));
        QCOMPARE(namesIn(path("work")), (QStringList{"keep.txt", "tmpdir"}));
        // Without a pattern everything inside goes, subfolders with content included, but the
        // folder itself is kept.
        QVERIFY(m_handler->cleanupFolder(path("work")));
        QCOMPARE(namesIn(path("work")), QStringList());
        QVERIFY(QFileInfo(path("work")).isDir());
    }

    void cleanupFolderReportsWhatStays()
    {
        writeFileMakingFolders(path("work/stuck.txt"), "1");
        writeFileMakingFolders(path("work/free.txt"), "2");
        m_handler->failRemovals(path("work/stuck.txt"), ScriptedFileHandler::Always);
        ReportRecorder recorder;
        QVERIFY(!m_handler->cleanupFolder(path("work")));
        // Only the last message is compared, as reports of the failed attempts come before it.
        QCOMPARE(recorder.messages().last(), "File can not be removed: " + QFileInfo(path("work/stuck.txt")).absoluteFilePath());
        QCOMPARE(namesIn(path("work")), QStringList{"stuck.txt"});

        ReportRecorder missing;
        QVERIFY(!m_handler->cleanupFolder(path("nowhere")));
        QCOMPARE(missing.messages(), QStringList{"Can't find folder: " + path("nowhere")});
    }

    void renameFolderWithinAVolume()
    {
        makeTree(path("src/job"));
        writeFileMakingFolders(path("src/._job"), "fork");
        writeFileMakingFolders(path("dst/job/old.txt"), "replaced");
        // Taken before the call, because the source folder no longer exists afterwards.
        const QStringList before = treeOf(path("src/job"));
        QString resultPath;
        QString hookText;
        QVERIFY(m_handler->rename(path("src/job"), path("dst/job"), resultPath, hookText, true, nullptr));
        QCOMPARE(resultPath, QFileInfo(path("dst/job")).absoluteFilePath());
        // Equality with the old listing also proves that old.txt of the replaced folder is gone.
        QCOMPARE(treeOf(path("dst/job")), before);
        QCOMPARE(namesIn(path("dst")), (QStringList{"._job", "job"}));
        QCOMPARE(namesIn(path("src")), QStringList());
    }

    void renameFolderRetries()
    {
        writeFileMakingFolders(path("src/job/a.txt"), "a");
        // One scripted failure gives one report, numbered 0, and the next attempt succeeds.
        m_handler->failRenames(path("src/job"), 1);
        ReportRecorder recorder;
        QVERIFY(m_handler->rename(path("src/job"), path("moved"), true, nullptr));
        QCOMPARE(recorder.messages(), QStringList{"Failed to rename folder. Will try again after an interval. ( Attempt number 0) : "
                                                  + path("src/job") + "."});
        QCOMPARE(recorder.reports.first().operation, QStringLiteral("FileHandler::renameFolder"));
        QCOMPARE(treeOf(path("moved")), QStringList{"a.txt"});
    }

    void renameFolderAcrossVolumes()
    {
        makeTree(path("c/job"));
        const QStringList before = treeOf(path("c/job"));
        QVERIFY(QDir().mkpath(path("d")));
        // Both folders lie in the same temporary folder, so the handler is told to treat them as
        // separate volumes. The outcome must match a plain move: a complete tree at the target and
        // no source.
        m_handler->treatAllAsOtherVolume();
        QVERIFY(m_handler->rename(path("c/job"), path("d/job"), true, nullptr));
        QCOMPARE(treeOf(path("d/job")), before);
        QCOMPARE(namesIn(path("c")), QStringList());
    }

    void renameFolderOntoItselfKeepsIt()
    {
        writeFileMakingFolders(path("job/a.txt"), "a");
        // Source and target are the same folder here, so clearing the target first, as for a
        // foreign folder, would destroy the only copy.
        QVERIFY(m_handler->rename(path("job"), path("job"), true, nullptr));
        QVERIFY(m_handler->renameAddPrefix(path("job"), QStringLiteral("job"), nullptr));
        QCOMPARE(treeOf(path("job")), QStringList{"a.txt"});
    }

    void makeWritableLeavesLinkTargetsAlone()
    {
        writeFileMakingFolders(path("outside/locked.txt"), "x");
        QVERIFY(QFile::setPermissions(path("outside/locked.txt"), QFileDevice::ReadOwner));
        writeFileMakingFolders(path("tree/sub/ro.txt"), "y");
        QVERIFY(QFile::setPermissions(path("tree/sub/ro.txt"), QFileDevice::ReadOwner));
        // Changing permissions through a link acts on its target, so treating link.txt as an
        // ordinary file would unlock outside/locked.txt. The cycle link would lead a walk that
        // follows links back to the start.
        QVERIFY(QFile::link(path("outside/locked.txt"), path("tree/link.txt")));
        QVERIFY(QFile::link(path("tree"), path("tree/sub/cycle")));
        QVERIFY(m_handler->makeWritable(path("tree")));
        QVERIFY(QFile::permissions(path("tree/sub/ro.txt")) & QFileDevice::WriteUser);
        // The masked result must be the empty flag set, meaning that the owner's write bit is
        // still off.
        QCOMPARE(QFile::permissions(path("outside/locked.txt")) & QFileDevice::WriteOwner, QFileDevice::Permissions());
        QVERIFY(!m_handler->makeWritable(path("missing")));
    }
};

// Q_OBJECT is used in a .cpp here, so the moc output has to be included below the class. The main
// function runs without a GUI application.
QTEST_GUILESS_MAIN(tst_FileHandlerFolderOperations)
#include "tst_FileHandlerFolderOperations.moc"
