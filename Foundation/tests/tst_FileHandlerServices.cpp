/*
 * Checks the smaller services of a file handler: size texts, free names, separator trimming, path
 * and volume queries, temporary names, reading, the default context, the trash and the shared
 * instance. Functions ending in _data fill a table, and the test of the same name then runs once
 * for each row. The temporary folder is renewed for every run, whereas a single handler serves the
 * whole class, so a test that changes the handler's state has to put it back.
 */
#include "FileHandlerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

class tst_FileHandlerServices : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Empty between cleanup() and the next init(), so path() may be used only while a test runs.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedFileHandler m_handler;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); QVERIFY(m_dir->isValid()); }
    void cleanup() { m_dir.reset(); }

    void formatSize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0 bytes";
        // Sizes stay in bytes up to 1999 and not just to 1023; from 2000 on kilobytes are used,
        // and 2000 / 1024 gives 1.95.
        QTest::newRow("below the bound") << qint64(1999) << "1999 bytes";
        QTest::newRow("first kilobytes") << qint64(2000) << "1.95 KB";
        // 1048000 / 1024 is 1023.4; with four digits before the point, no decimals are shown.
        QTest::newRow("four digits of kilobytes") << qint64(1048000) << "1023 KB";
        QTest::newRow("megabytes") << qint64(5) * 1024 * 1024 << "5 MB";
        // The casts come first so that the products are computed in 64 bits; 3 * 1024 * 1024 *
        // 1024 does not fit a 32-bit int.
        QTest::newRow("gigabytes") << qint64(3) * 1024 * 1024 * 1024 + qint64(512) * 1024 * 1024 << "3.5 GB";
        QTest::newRow("terabytes") << qint64(1500) * 1024 * 1024 * 1024 * 1024 << "1500 TB";
        // Terabytes are the last unit, so the number simply grows.
        QTest::newRow("beyond terabytes") << qint64(4000) * 1024 * 1024 * 1024 * 1024 << "4000 TB";
        QTest::newRow("negative") << qint64(-5) << "-5 bytes";
    }

    void formatSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        QCOMPARE(m_handler.formatSize(size), text);
    }

    void nextFreeName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Counting starts at 2, and the number goes in front of the last dot.
        QTest::newRow("suffix") << QStringList{"report.pdf"} << "report.pdf" << "report2.pdf";
        QTest::newRow("second taken") << QStringList{"report.pdf", "report2.pdf"} << "report.pdf" << "report3.pdf";
        QTest::newRow("no suffix") << QStringList{"archive"} << "archive" << "archive2";
        // The part before the only dot is empty, so the number comes first.
        QTest::newRow("only a suffix") << QStringList{".profile"} << ".profile" << "2.profile";
        QTest::newRow("two dots") << QStringList{} << "a.tar.gz" << "a.tar2.gz";
        // The name itself is not offered even when no such file exists; the answer still carries a
        // number.
        QTest::newRow("own name free") << QStringList{} << "new.txt" << "new2.txt";
    }

    void nextFreeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        for (const QString& entry : existing)
            writeFileMakingFolders(path(entry), "x");
        // A full path goes in, but only the bare file name comes back.
        QCOMPARE(m_handler.nextFreeName(path(name)), expected);
    }

    void trimSeparators_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("leading");
        QTest::addColumn<bool>("trailing");
        QTest::addColumn<bool>("toForward");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslashes kept as they are") << "\\a\\" << true << true << false << "a";
        QTest::newRow("to forward") << "/a/" << true << true << true << "a";
        // Conversion also reaches separators inside the path, so a\b becomes a/b.
        QTest::newRow("backslashes to forward") << "\\\\a\\b\\" << true << true << true << "a/b";
        QTest::newRow("leading only") << "//a//" << true << false << false << "a//";
        QTest::newRow("trailing only") << "//a//" << false << true << false << "//a";
        // The input is /\/a. Leading slashes are removed first, then leading backslashes; the
        // slash that this uncovers is not looked at again and stays.
        QTest::newRow("slashes before backslashes") << "/\\/a" << true << false << false << "/a";
    }

    void trimSeparators()
    {
        QFETCH(QString, input);
        QFETCH(bool, leading);
        QFETCH(bool, trailing);
        QFETCH(bool, toForward);
        QFETCH(QString, expected);
        QCOMPARE(m_handler.trimSeparators(input, leading, trailing, toForward), expected);
    }

    void isUncPath_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("unc");
        QTest::newRow("forward") << "//server/share" << true;
        QTest::newRow("backward") << "\\\\server\\share" << true;
        // Begins with two backslashes like a share, but the dot marks the device namespace and not
        // a server.
        QTest::newRow("device") << "\\\\.\\COM1" << false;
        QTest::newRow("two characters") << "//" << false;
        QTest::newRow("local") << "/home/user" << false;
    }

    void isUncPath()
    {
        QFETCH(QString, input);
        QFETCH(bool, unc);
        QCOMPARE(m_handler.isUncPath(input), unc);
    }

    void sameVolumeFollowsTheDevice()
    {
        QVERIFY(QDir().mkpath(path("a")));
        QVERIFY(QDir().mkpath(path("b")));
        QVERIFY(m_handler.isSameVolume(path("a"), path("b")));
        QVERIFY(!m_handler.isSameVolume(QStringLiteral("a"), QStringLiteral("b")));
        QVERIFY(!m_handler.isSameVolume(path("a"), path("missing")));
        // On Linux /proc is a file system of its own, so its device differs from that of the
        // temporary folder.
        QVERIFY(!m_handler.isSameVolume(path("a"), QStringLiteral("/proc")));
    }

    void tempFileNameIsFreeAndPrivate()
    {
        const QString name = m_handler.makeTempFileName(QStringLiteral("tmp"), QString());
        const QFileInfo info(name);
        // Only a name is produced; creating the file is left to the caller.
        QVERIFY(!info.exists());
        QVERIFY(QRegularExpression(QStringLiteral("^tmp_[0-9a-f]{5}$")).match(info.fileName()).hasMatch());
        // The temporary folder is a private one under TMPDIR, never the shared /tmp itself.
        const QFileInfo folder(info.absolutePath());
        // The added slash demands a folder below the temporary path; the path itself or a sibling
        // that merely starts with the same letters does not pass.
        QVERIFY(folder.absoluteFilePath().startsWith(QDir::tempPath() + QLatin1Char('/')));
        QCOMPARE(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Permissions are read through a link, so a link to a private folder would pass the check
        // above and has to be ruled out separately.
        QVERIFY(!folder.isSymLink());

        const QString inGivenFolder = m_handler.makeTempFileName(QStringLiteral("job"), m_dir->path());
        QCOMPARE(QFileInfo(inGivenFolder).absolutePath(), m_dir->path());
    }

    void tempFolderIsCreatedOnce()
    {
        // Only the last part, upload, goes into the name; some/where is neither created nor
        // searched. The second call has the same last part and must still get a folder of its own.
        const QString first = m_handler.makeTempFolder(QStringLiteral("some/where/upload"), m_dir->path());
        const QString second = m_handler.makeTempFolder(QStringLiteral("upload"), m_dir->path());
        QVERIFY(QFileInfo(first).isDir());
        QVERIFY(QFileInfo(second).isDir());
        QVERIFY(first != second);
        QCOMPARE(QFileInfo(first).absolutePath(), m_dir->path());
        QVERIFY(QRegularExpression(QStringLiteral("^upload_[0-9a-f]{5}$")).match(QFileInfo(first).fileName()).hasMatch());
        // A missing parent is not created; the failure shows as an empty string.
        QVERIFY(m_handler.makeTempFolder(QStringLiteral("x"), path("missing/folder")).isEmpty());
    }

    void readFile()
    {
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end after "a".
        writeFileMakingFolders(path("data.bin"), QByteArray("a\0b", 3));
        bool ok = false;
        QCOMPARE(m_handler.readFile(path("data.bin"), ok), QByteArray("a\0b", 3));
        QVERIFY(ok);

        ReportRecorder recorder;
        // ok is still true from the first read, so the next check proves that a failure sets it to
        // false.
        QCOMPARE(m_handler.readFile(path("missing.bin"), ok), QByteArray());
        QVERIFY(!ok);
        QCOMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first().level, -2);
        QCOMPARE(recorder.reports.first().operation, QStringLiteral("FileHandler::readFile"));
        QVERIFY(!recorder.reports.first().message.isEmpty());
    }

    void defaultContextFillsAnEmptyOne()
    {
        int host = 0;
        int other = 0;
        Korvane::FileHandler::Context empty = nullptr;
        // Holds only while the shared handler has no default context yet.
        QCOMPARE(m_handler.resolveContext(empty), nullptr);
        QCOMPARE(m_handler.setDefaultContext(&host), static_cast<void*>(&host));
        QCOMPARE(m_handler.resolveContext(empty), static_cast<void*>(&host));
        Korvane::FileHandler::Context given = &other;
        // A context that is given takes precedence over the default.
        QCOMPARE(m_handler.resolveContext(given), static_cast<void*>(&other));
        // host is a local variable, so the handler, which outlives this test, must not keep its
        // address.
        m_handler.setDefaultContext(nullptr);
    }

    void volumeQueries()
    {
        QVERIFY(m_handler.freeSpace(m_dir->path()) > 0);
        // The largest quint64 is the answer for failure. It would pass the check for a positive
        // number, so it is excluded here.
        QVERIFY(m_handler.freeSpace(m_dir->path()) != std::numeric_limits<quint64>::max());
        QCOMPARE(m_handler.freeSpace(path("missing/x")), std::numeric_limits<quint64>::max());
        QVERIFY(m_handler.isVolumeReady(QStringLiteral("/")));
    }

    void effectiveSuffixFollowsALink()
    {
        writeFileMakingFolders(path("target.pdf"), "%PDF");
        // The link's own name has no suffix, so "pdf" can only come from its target.
        QVERIFY(QFile::link(path("target.pdf"), path("shortcut")));
        QCOMPARE(m_handler.effectiveSuffix(path("shortcut")), QStringLiteral("pdf"));
        QCOMPARE(m_handler.effectiveSuffix(path("target.pdf")), QStringLiteral("pdf"));
    }

    void longPathIsTheNativePath()
    {
        QCOMPARE(m_handler.toLongPath(QStringLiteral("/a/b")), QDir::toNativeSeparators(QStringLiteral("/a/b")));
        // A relative path stays relative and is not completed with the current folder.
        QCOMPARE(m_handler.toLongPath(QStringLiteral("rel/x")), QDir::toNativeSeparators(QStringLiteral("rel/x")));
    }

    void deleteToRecycleBinMovesToTheTrash()
    {
        writeFileMakingFolders(path("old.txt"), "keep me in the trash");
        QVERIFY(m_handler.deleteToRecycleBin(path("old.txt")));
        QVERIFY(!QFileInfo::exists(path("old.txt")));
        QVERIFY(!m_handler.deleteToRecycleBin(path("missing.txt")));
    }

    void instanceIsOneHandlerForTheProcess()
    {
        // Comparing addresses shows that both calls give the same object, not merely an equal one.
        Korvane::FileHandler* first = &Korvane::FileHandler::instance();
        QCOMPARE(&Korvane::FileHandler::instance(), first);
        writeFileMakingFolders(path("gone.txt"), "x");
        QVERIFY(first->remove(path("gone.txt"), true));
        QVERIFY(!QFileInfo::exists(path("gone.txt")));
    }
};

// As Q_OBJECT stands in a .cpp, the moc output must be included after the class.
QTEST_GUILESS_MAIN(tst_FileHandlerServices)
#include "tst_FileHandlerServices.moc"
