/*
 * Tests how the file handler copies, removes and renames files, on real trees in a temporary
 * folder. Each test gets a new folder and a new ScriptedFileHandler, plants files, scripts
 * failures for chosen paths where it needs them, and then compares results, folder listings and
 * recorded reports. The listings show whether "._" companions follow their file and whether a
 * hidden ".~#~" name is left by a copy. Two derived handlers step in through overrides, one to
 * refuse a destination and one to race the copy.
 */
#include "FileHandlerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Remembers the destinations its hook was asked about and refuses them when told to.
class HookedFileHandler : public ScriptedFileHandler
{
public:
    // Answers with `accept` and changes nothing, although hookText is a writable reference. Each
    // name is appended, so the order of calls can be checked, while text and context keep only the
    // values of the last call.
    bool acceptFileDestination(const QString& name, const QFileInfo&, const QDir&, QString& hookText,
                               Context context) override
    {
        asked.append(name);
        seenHookText = hookText;
        seenContext = context;
        return accept;
    }

    // Lets every destination pass until a test sets it to false.
    bool accept = true;
    QStringList asked;
    QString seenHookText;
    Context seenContext = nullptr;
};

// Plants a link at the hidden name again right after the stale entry there was removed, as a
// process racing the copy could.
class HiddenNameRaceHandler : public ScriptedFileHandler
{
public:
    // Lets the real removal run first, because a link cannot be created while the old entry still
    // holds the name. The caller gets the true result of that removal and so goes on as if the
    // name were free.
    bool remove(const QString& path, bool flag) override
    {
        const bool removed = ScriptedFileHandler::remove(path, flag);
        if (path == hiddenPath)
            QFile::link(linkTarget, hiddenPath);
        return removed;
    }

    // Compared as plain text with the path given to remove(), so it must be spelled exactly as the
    // handler spells it.
    QString hiddenPath;
    QString linkTarget;
};

class tst_FileHandlerFileOperations : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedFileHandler> m_handler;

private slots:
    // Qt Test runs init() and cleanup() around every test function and every data row, so neither
    // files nor scripted failures carry over to the next one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_handler = std::make_unique<ScriptedFileHandler>();
    }

    void cleanup()
    {
        // The handler goes before the folder it worked in; destroying the QTemporaryDir then
        // deletes the whole tree.
        m_handler.reset();
        m_dir.reset();
    }

    void copyReplacesAnExistingDestination()
    {
        writeFileMakingFolders(path("src/report.pdf"), "new");
        // The old contents are longer than the new ones on purpose: writing "new" over the start
        // without truncating would leave "new contents".
        writeFileMakingFolders(path("dst/report.pdf"), "old contents");
        QString resultPath;
        QString hookText;
        QVERIFY(m_handler->copy(path("src/report.pdf"), path("dst/report.pdf"), resultPath, hookText, nullptr));
        QCOMPARE(readAll(path("dst/report.pdf")), QByteArray("new"));
        QCOMPARE(resultPath, QFileInfo(path("dst/report.pdf")).absoluteFilePath());
        // A single name in the listing shows that the copy left no hidden file beside its result.
        QCOMPARE(namesIn(path("dst")), QStringList{"report.pdf"});
        QCOMPARE(readAll(path("src/report.pdf")), QByteArray("new"));
    }

    void copyKeepsContentsAndPermissions_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QFileDevice::Permissions>("permissions");
        const QFileDevice::Permissions readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QTest::newRow("empty") << QByteArray() << (readWrite | QFileDevice::ReadGroup);
        // With no write bit at all, the copy has to receive its contents although its final
        // permissions forbid writing.
        QTest::newRow("read-only") << QByteArray("fixed") << QFileDevice::Permissions(QFileDevice::ReadOwner);
        QTest::newRow("executable") << QByteArray("#!/bin/sh\n")
                                    << (readWrite | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        // Wider than the usual umask lets a new file be.
        QTest::newRow("writable by all") << QByteArray(300 * 1024, 'x')
                                         << (readWrite | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther);
    }

    void copyKeepsContentsAndPermissions()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QFileDevice::Permissions, permissions);
        writeFileMakingFolders(path("src/file.bin"), contents);
        QVERIFY(QFile::setPermissions(path("src/file.bin"), permissions));
        QVERIFY(QDir().mkpath(path("dst")));
        QVERIFY(m_handler->copy(path("src/file.bin"), path("dst/file.bin")));
        QCOMPARE(namesIn(path("dst")), QStringList{"file.bin"});
        // In the last row this compares 300 * 1024 = 307200 bytes, so a copy that stopped after a
        // first small block would be noticed.
        QCOMPARE(readAll(path("dst/file.bin")), contents);
        // Compared with what the file system reports for the source, not with the fetched value:
        // QFile::permissions also sets bits for the current user, which the rows do not name.
        QCOMPARE(QFile::permissions(path("dst/file.bin")), QFile::permissions(path("src/file.bin")));
    }

    void copyNeverWritesThroughALinkAtTheHiddenName()
    {
        writeFileMakingFolders(path("src/report.pdf"), "new");
        writeFileMakingFolders(path("outside/victim.txt"), "untouched");
        QVERIFY(QDir().mkpath(path("dst")));
        HiddenNameRaceHandler handler;
        // The hidden name is the destination's name with ".~#~" in front, in the same folder. It
        // is made absolute to match the path that the handler passes to remove().
        handler.hiddenPath = QFileInfo(path("dst/.~#~report.pdf")).absoluteFilePath();
        handler.linkTarget = path("outside/victim.txt");
        // This first link plays the stale entry. The copy removes it, the handler's override
        // plants it again at once, and the copy then meets a link where it expects a free name.
        QVERIFY(QFile::link(handler.linkTarget, handler.hiddenPath));
        ReportRecorder recorder;
        // Failure is the wanted outcome: opening the hidden name for writing would follow the link
        // and put "new" into outside/victim.txt.
        QVERIFY(!handler.copy(path("src/report.pdf"), path("dst/report.pdf")));
        QVERIFY2(recorder.messages().last().startsWith("Can't copy file: " + handler.hiddenPath),
                 qPrintable(recorder.messages().last()));
        QCOMPARE(readAll(path("outside/victim.txt")), QByteArray("untouched"));
        // No report.pdf was made, and the planted entry is still a link rather than a file written
        // in its place.
        QCOMPARE(namesIn(path("dst")), QStringList{".~#~report.pdf"});
        QVERIFY(QFileInfo(handler.hiddenPath).isSymLink());
    }

    void aFailedCopyLeavesNothingBehind()
    {
        // Reading this file from its start fails: nothing is mapped at address 0.
        const QString unreadable = QStringLiteral("/proc/self/mem");
        QVERIFY(QDir().mkpath(path("dst")));
        ReportRecorder recorder;
        // The source can be opened and only reading it fails, so the copy breaks off after it has
        // begun. The empty folder below shows that the hidden dst/.~#~mem does not outlive the
        // failure.
        QVERIFY(!m_handler->copy(unreadable, path("dst/mem")));
        QVERIFY2(recorder.messages().last().startsWith("Can't copy file: " + QFileInfo(path("dst/.~#~mem")).absoluteFilePath()),
                 qPrintable(recorder.messages().last()));
        QCOMPARE(namesIn(path("dst")), QStringList());
    }

    void copyCarriesTheCompanionAlong()
    {
        writeFileMakingFolders(path("src/report.pdf"), "pdf");
        writeFileMakingFolders(path("src/._report.pdf"), "resource fork");
        QVERIFY(QDir().mkpath(path("dst")));
        // The copy changes the name as well, so the companion has to follow the new one:
        // ._report.pdf must arrive as ._renamed.pdf.
        QVERIFY(m_handler->copy(path("src/report.pdf"), path("dst/renamed.pdf")));
        QCOMPARE(namesIn(path("dst")), (QStringList{"._renamed.pdf", "renamed.pdf"}));
        QCOMPARE(readAll(path("dst/._renamed.pdf")), QByteArray("resource fork"));
    }

    void aCompanionHasNoCompanionOfItsOwn()
    {
        writeFileMakingFolders(path("src/._report.pdf"), "fork");
        writeFileMakingFolders(path("src/._._report.pdf"), "not a companion of the companion");
        QVERIFY(QDir().mkpath(path("dst")));
        // A name that already starts with "._" must not be prefixed again, or ._._report.pdf would
        // be taken for its companion and copied too.
        QVERIFY(m_handler->copy(path("src/._report.pdf"), path("dst/._report.pdf")));
        QCOMPARE(namesIn(path("dst")), QStringList{"._report.pdf"});
    }

    void copyRemovesAStaleHiddenFile()
    {
        writeFileMakingFolders(path("src/report.pdf"), "fresh");
        writeFileMakingFolders(path("dst/.~#~report.pdf"), "left over from a crash");
        ReportRecorder recorder;
        QVERIFY(m_handler->copy(path("src/report.pdf"), path("dst/report.pdf")));
        // The leftover is worth one report at level -1, but it does not stop the copy, which still
        // returns true.
        QCOMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first().level, -1);
        QCOMPARE(recorder.reports.first().operation, QStringLiteral("FileHandler::copyFile"));
        QCOMPARE(recorder.reports.first().message,
                 "Temporary 'hidden' file already exists: " + QFileInfo(path("dst/.~#~report.pdf")).absoluteFilePath());
        QCOMPARE(namesIn(path("dst")), QStringList{"report.pdf"});
        QCOMPARE(readAll(path("dst/report.pdf")), QByteArray("fresh"));
    }

    void copyOfAMissingSourceFails()
    {
        ReportRecorder recorder;
        QVERIFY(!m_handler->copy(path("missing.txt"), path("out.txt")));
        QCOMPARE(recorder.messages(), QStringList{"File does not exists: " + path("missing.txt")});
        // The missing source is reported by copy itself, whereas the leftover hidden file is
        // reported under copyFile.
        QCOMPARE(recorder.reports.first().operation, QStringLiteral("FileHandler::copy"));
        QVERIFY(!QFileInfo::exists(path("out.txt")));
    }

    void copyKeepsTheDestinationWhenItCannotBeReplaced()
    {
        writeFileMakingFolders(path("src/a.txt"), "new");
        writeFileMakingFolders(path("dst/a.txt"), "old");
        // The old destination can never be removed, so the new contents cannot take over its name.
        m_handler->failRemovals(path("dst/a.txt"), ScriptedFileHandler::Always);
        ReportRecorder recorder;
        QVERIFY(!m_handler->copy(path("src/a.txt"), path("dst/a.txt")));
        QCOMPARE(recorder.messages().last(),
                 "Can't copy file, a file with the same name existed: " + QFileInfo(path("dst/a.txt")).absoluteFilePath());
        QCOMPARE(readAll(path("dst/a.txt")), QByteArray("old"));
        // The copy that could not take its name goes with the failure.
        QCOMPARE(namesIn(path("dst")), QStringList{"a.txt"});
    }

    void removeOfAMissingPathCountsAsRemoved()
    {
        ReportRecorder recorder;
        // A path that is not there already is in the wanted state, so the call succeeds and the
        // report has level -1 only.
        QVERIFY(m_handler->remove(path("missing.txt"), true));
        QCOMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first().level, -1);
        QCOMPARE(recorder.reports.first().message, "File does not exists: " + path("missing.txt"));
        QCOMPARE(recorder.reports.first().operation, QStringLiteral("FileHandler::remove"));
    }

    void removeRetriesUntilTheFileGoes()
    {
        writeFileMakingFolders(path("locked.txt"), "busy");
        writeFileMakingFolders(path("._locked.txt"), "fork");
        // The first three removals are refused and the fourth goes through.
        m_handler->failRemovals(path("locked.txt"), 3);
        ReportRecorder recorder;
        QVERIFY(m_handler->remove(path("locked.txt"), true));
        QStringList expected;
        // Attempts are numbered from 0, so three refusals give the numbers 0, 1 and 2; the
        // successful fourth attempt reports nothing.
        for (int attempt = 0; attempt < 3; ++attempt)
            expected << QStringLiteral("Failed to delete file. Will try again after an interval. ( Attempt number %1) : %2. Injected failure")
                            .arg(attempt)
                            .arg(path("locked.txt"));
        QCOMPARE(recorder.messages(), expected);
        for (const RecordedReport& report : recorder.reports) {
            // Retries are reported at level -2, unlike the -1 of a missing path or a leftover
            // hidden file.
            QCOMPARE(report.level, -2);
            QCOMPARE(report.operation, QStringLiteral("FileHandler::removeFile"));
        }
        // The empty listing covers the companion too: ._locked.txt must go with its file.
        QCOMPARE(namesIn(m_dir->path()), QStringList());
    }

    void removeGivesUpAfterTwentyAttempts()
    {
        writeFileMakingFolders(path("stuck.txt"), "busy");
        writeFileMakingFolders(path("._stuck.txt"), "fork");
        m_handler->failRemovals(path("stuck.txt"), ScriptedFileHandler::Always);
        ReportRecorder recorder;
        QVERIFY(!m_handler->remove(path("stuck.txt"), true));
        // Twenty attempts, numbered 0 to 19, give one report each, and the final failure adds the
        // 21st. Index 19 is therefore the last attempt and index 20 the closing message.
        QCOMPARE(recorder.reports.size(), 21);
        QVERIFY(recorder.reports.at(19).message.contains(QStringLiteral("( Attempt number 19) : ")));
        QCOMPARE(recorder.reports.at(20).message, "Failed to remove file: " + path("stuck.txt"));
        // The file stays; its companion is removed all the same.
        QCOMPARE(namesIn(m_dir->path()), QStringList{"stuck.txt"});
    }

    void renameWithinAVolumeReplacesTheDestination()
    {
        writeFileMakingFolders(path("a.txt"), "moved");
        writeFileMakingFolders(path("._a.txt"), "fork");
        writeFileMakingFolders(path("sub/b.txt"), "replaced");
        QString resultPath;
        QString hookText;
        // Source and destination differ in folder and name, and the destination exists, so one
        // call covers moving, replacing and renaming the companion from ._a.txt to ._b.txt.
        QVERIFY(m_handler->rename(path("a.txt"), path("sub/b.txt"), resultPath, hookText, true, nullptr));
        QCOMPARE(resultPath, QFileInfo(path("sub/b.txt")).absoluteFilePath());
        QCOMPARE(readAll(path("sub/b.txt")), QByteArray("moved"));
        QCOMPARE(readAll(path("sub/._b.txt")), QByteArray("fork"));
        // With only the folder left at the top level, both a.txt and ._a.txt have really moved and
        // were not copied.
        QCOMPARE(namesIn(m_dir->path()), QStringList{"sub"});
    }

    void renameRetriesARefusedMove()
    {
        writeFileMakingFolders(path("a.txt"), "data");
        // Two refusals use up the attempts numbered 0 and 1; the third one moves the file.
        m_handler->failRenames(path("a.txt"), 2);
        ReportRecorder recorder;
        QVERIFY(m_handler->rename(path("a.txt"), path("b.txt"), true, nullptr));
        QCOMPARE(recorder.messages(),
                 (QStringList{"Failed to rename file. Will try again after an interval. ( Attempt number 0) : " + path("a.txt") + ".",
                              "Failed to rename file. Will try again after an interval. ( Attempt number 1) : " + path("a.txt") + "."}));
        QCOMPARE(recorder.reports.first().operation, QStringLiteral("FileHandler::renameFile"));
        QCOMPARE(readAll(path("b.txt")), QByteArray("data"));
        QVERIFY(!QFileInfo::exists(path("a.txt")));
    }

    void renameGivesUpAfterTwentyAttempts()
    {
        writeFileMakingFolders(path("a.txt"), "data");
        m_handler->failRenames(path("a.txt"), ScriptedFileHandler::Always);
        ReportRecorder recorder;
        QVERIFY(!m_handler->rename(path("a.txt"), path("b.txt"), true, nullptr));
        // The count is that of a failed removal: 20 attempts and one closing report.
        QCOMPARE(recorder.reports.size(), 21);
        // The closing message names the destination, while the reports of the single attempts name
        // the source.
        QCOMPARE(recorder.reports.last().message, "Can't create destination file: " + path("b.txt"));
        QCOMPARE(readAll(path("a.txt")), QByteArray("data"));
    }

    void renameAcrossVolumesCopiesThenRemoves()
    {
        writeFileMakingFolders(path("c/report.pdf"), "pdf");
        writeFileMakingFolders(path("c/._report.pdf"), "fork");
        QVERIFY(QDir().mkpath(path("d")));
        // The temporary folder lies on a single volume, so the handler is made to treat every path
        // as being on another one. That forces the way by copy and removal that a plain rename
        // would skip.
        m_handler->treatAllAsOtherVolume();
        QString resultPath;
        QString hookText;
        QVERIFY(m_handler->rename(path("c/report.pdf"), path("d/report.pdf"), resultPath, hookText, true, nullptr));
        QCOMPARE(resultPath, QFileInfo(path("d/report.pdf")).absoluteFilePath());
        // Both listings are needed: an empty source folder shows the removal, and the destination
        // shows that file and companion were copied before it.
        QCOMPARE(namesIn(path("c")), QStringList());
        QCOMPARE(namesIn(path("d")), (QStringList{"._report.pdf", "report.pdf"}));
    }

    void aFailedMoveAcrossVolumesKeepsTheSource()
    {
        writeFileMakingFolders(path("c/a.txt"), "source");
        QVERIFY(QDir().mkpath(path("d")));
        m_handler->treatAllAsOtherVolume();
        // The copy into d can succeed, but the source cannot be deleted afterwards, so the move as
        // a whole has to fail.
        m_handler->failRemovals(path("c/a.txt"), ScriptedFileHandler::Always);
        ReportRecorder recorder;
        QVERIFY(!m_handler->rename(path("c/a.txt"), path("d/a.txt"), true, nullptr));
        QCOMPARE(recorder.messages().last(), "Failed to remove file: " + path("c/a.txt"));
        QCOMPARE(recorder.reports.last().operation, QStringLiteral("FileHandler::renameFile"));
        QCOMPARE(readAll(path("c/a.txt")), QByteArray("source"));
        // The finished copy is taken back; otherwise the file would exist in both folders after a
        // move that was reported as failed.
        QCOMPARE(namesIn(path("d")), QStringList());
    }

    void aFailedCopyAcrossVolumesLeavesTheDestinationAlone()
    {
        writeFileMakingFolders(path("c/a.txt"), "source");
        writeFileMakingFolders(path("d/a.txt"), "already there");
        m_handler->treatAllAsOtherVolume();
        // This time the destination is what cannot be removed, so the copying step fails. The
        // source must then stay, since its contents have not arrived anywhere.
        m_handler->failRemovals(path("d/a.txt"), ScriptedFileHandler::Always);
        QVERIFY(!m_handler->rename(path("c/a.txt"), path("d/a.txt"), true, nullptr));
        QCOMPARE(readAll(path("c/a.txt")), QByteArray("source"));
        QCOMPARE(readAll(path("d/a.txt")), QByteArray("already there"));
    }

    void renameOntoItselfKeepsTheFile()
    {
        writeFileMakingFolders(path("a.txt"), "precious");
        writeFileMakingFolders(path("._a.txt"), "fork");
        ReportRecorder recorder;
        // Source and destination are the same entry, so clearing the destination before the move
        // would destroy the only copy of the file and of its companion.
        QVERIFY(m_handler->rename(path("a.txt"), path("a.txt"), true, nullptr));
        // Giving the file its own name as the new name leads to the same case through the other
        // call.
        QVERIFY(m_handler->renameAddPrefix(path("a.txt"), QStringLiteral("a.txt"), nullptr));
        QCOMPARE(readAll(path("a.txt")), QByteArray("precious"));
        QCOMPARE(readAll(path("._a.txt")), QByteArray("fork"));
        QCOMPARE(recorder.messages(), QStringList());
    }

    void renameEntryNeverOverwrites()
    {
        writeFileMakingFolders(path("a.txt"), "a");
        writeFileMakingFolders(path("b.txt"), "b");
        // Unlike rename, renameEntry refuses an existing destination instead of replacing it. The
        // system's rename on POSIX would overwrite b.txt without a word, so a plain call to it
        // would not pass here.
        QVERIFY(!m_handler->renameEntry(path("a.txt"), path("b.txt")));
        QCOMPARE(readAll(path("b.txt")), QByteArray("b"));
        QVERIFY(m_handler->renameEntry(path("a.txt"), path("c.txt")));
        QCOMPARE(readAll(path("c.txt")), QByteArray("a"));
    }

    void renameAddPrefixOfAFile()
    {
        writeFileMakingFolders(path("job.pdf"), "pdf");
        // The second argument is the complete new name, not just the part to put in front, and the
        // file stays in its folder.
        QVERIFY(m_handler->renameAddPrefix(path("job.pdf"), QStringLiteral("0042_job.pdf"), nullptr));
        QCOMPARE(namesIn(m_dir->path()), QStringList{"0042_job.pdf"});
    }

    void renameAddPrefixOfAFolderReplacesAnExistingEntry()
    {
        writeFileMakingFolders(path("job/page.pdf"), "new");
        // The existing folder holds a file of another name, so merging the two folders instead of
        // replacing the old one would leave old.pdf beside page.pdf.
        writeFileMakingFolders(path("0042_job/old.pdf"), "old");
        ReportRecorder recorder;
        QVERIFY(m_handler->renameAddPrefix(path("job"), QStringLiteral("0042_job"), nullptr));
        QCOMPARE(recorder.reports.size(), 1);
        // Replacing the folder is reported at level -1 and the call still succeeds.
        QCOMPARE(recorder.reports.first().level, -1);
        QCOMPARE(recorder.reports.first().message,
                 "Destination directory already exists: " + QFileInfo(path("0042_job")).absoluteFilePath());
        QCOMPARE(namesIn(m_dir->path()), QStringList{"0042_job"});
        QCOMPARE(namesIn(path("0042_job")), QStringList{"page.pdf"});
    }

    void renameAddPrefixOfAMissingPathFails()
    {
        ReportRecorder recorder;
        // A missing path is a failure here, while remove() counts it as done.
        QVERIFY(!m_handler->renameAddPrefix(path("missing"), QStringLiteral("x"), nullptr));
        QCOMPARE(recorder.messages(), QStringList{"File or folder does not exists: " + path("missing")});
    }

    void aRefusingHookStopsSilently()
    {
        HookedFileHandler handler;
        handler.accept = false;
        writeFileMakingFolders(path("a.txt"), "a");
        int host = 0;
        // Both calls below pass nullptr as context, and the hook must then receive this default.
        // The address of a local variable serves as a value that is easy to recognise.
        handler.setDefaultContext(&host);
        ReportRecorder recorder;
        QString resultPath;
        QString hookText = QStringLiteral("from the host");
        QVERIFY(!handler.copy(path("a.txt"), path("b.txt"), resultPath, hookText, nullptr));
        QVERIFY(!handler.rename(path("a.txt"), path("b.txt"), resultPath, hookText, true, nullptr));
        // The hook sees different forms of the destination: copy hands it the bare file name,
        // rename the path as the caller gave it.
        QCOMPARE(handler.asked, (QStringList{"b.txt", path("b.txt")}));
        QCOMPARE(handler.seenHookText, hookText);
        QCOMPARE(handler.seenContext, static_cast<void*>(&host));
        // A refusal is a decision of the hook and not an error, so both calls return false without
        // any report.
        QCOMPARE(recorder.reports.size(), 0);
        QCOMPARE(namesIn(m_dir->path()), QStringList{"a.txt"});
    }

    void copyWithAccessRepairsTheSource()
    {
        writeFileMakingFolders(path("ro.txt"), "read only");
        // The owner keeps read access only, so the file could be copied as it is; the test is
        // about what happens to the source.
        QVERIFY(QFile::setPermissions(path("ro.txt"), QFileDevice::ReadOwner));
        QVERIFY(m_handler->copyWithAccess(path("ro.txt"), path("copy.txt"), nullptr));
        // The source itself has become writable for the user running the test, so a caller must
        // expect this call to change the permissions of the file it copies from.
        QVERIFY(QFile::permissions(path("ro.txt")) & QFileDevice::WriteUser);
        QCOMPARE(readAll(path("copy.txt")), QByteArray("read only"));
    }
};

QTEST_GUILESS_MAIN(tst_FileHandlerFileOperations)
#include "tst_FileHandlerFileOperations.moc"
