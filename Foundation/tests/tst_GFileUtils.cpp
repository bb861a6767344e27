// File utilities: existence and the relative-path error, creation, deletion, copying, attributes,
// dates, unique names and special folders.
#include "FilesTestSupport.h"

#include "Foundation/Core/GDateTime.h"
#include "Foundation/Exceptions/GSimpleExceptions.h"
#include "Foundation/Files/GFileTypeRegistry.h"
#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Files/PWin32FileUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

namespace {

// Gives the last path component, so that the patterns need not deal with the temporary directory.
QString uniqueName(const GPathName& created)
{
    return QFileInfo(nativeOf(created)).fileName();
}

// Reads the first run of digits as a 64-bit number, since ten or more digits can exceed an int.
// Leading zeros do no harm: "n_0042" gives 42. A name without digits gives 0.
qint64 digitsIn(const QString& name)
{
    return QRegularExpression(QStringLiteral("(\\d+)")).match(name).captured(1).toLongLong();
}

} // namespace

class tst_GFileUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_started = std::make_unique<StringTablesStarted>(); }
    void cleanupTestCase() { m_started.reset(); }
    // Runs before each test and each data row. Assigning the new directory destroys the previous
    // one together with its files, so no test finds leftovers of another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void relativePathsAreInvalid()
    {
        // The throwing calls report a relative path with code 40068, whereas fileExistsSafe()
        // turns the same mistake into false.
        const GPathName relative("some/file.txt");
        QCOMPARE(codeRaisedBy([&] { GFileUtils::fileExists(relative); }), 40068u);
        QCOMPARE(codeRaisedBy([&] { GFileUtils::createFolder(relative); }), 40068u);
        QCOMPARE(codeRaisedBy([&] { GFileUtils::deleteFolder(relative, -1, 10); }), 40068u);
        QVERIFY(!GFileUtils::fileExistsSafe(relative));
        QVERIFY(!GFileUtils::fileExistsSafe(GPathName()));
        // At this lower level an empty path counts as an existing folder, unlike the file check
        // just above.
        QVERIFY(PWin32FileUtils::folderExists(GPathName()));
    }

    void existence()
    {
        QVERIFY(writeFile(m_dir->filePath("file.txt"), "x"));
        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        QVERIFY(QFile::link(m_dir->filePath("file.txt"), m_dir->filePath("link.txt")));
        QVERIFY(GFileUtils::fileExists(pathOf(m_dir->filePath("file.txt"))));
        // A link to an existing file counts as that file.
        QVERIFY(GFileUtils::fileExists(pathOf(m_dir->filePath("link.txt"))));
        QVERIFY(!GFileUtils::folderExists(pathOf(m_dir->filePath("file.txt"))));
        QVERIFY(GFileUtils::folderExists(pathOf(m_dir->filePath("folder"))));
        QVERIFY(!GFileUtils::fileExists(pathOf(m_dir->filePath("folder"))));
        // A missing parent folder is an ordinary "no", not an error.
        QVERIFY(!GFileUtils::fileExists(pathOf(m_dir->filePath("none/deeper"))));
        // A symbolic link is not what isShortcut() looks for, although fileExists() follows it.
        QVERIFY(!GFileUtils::isShortcut(pathOf(m_dir->filePath("link.txt"))));
    }

    void foldersAreCreatedWithTheirParents()
    {
        const GPathName deep = pathOf(m_dir->filePath("a/b/c"));
        QVERIFY(GFileUtils::createFolder(deep));
        QVERIFY(QFileInfo(m_dir->filePath("a/b/c")).isDir());
        // False means that nothing was created because the folder is already there; it is not
        // raised as an error.
        QVERIFY(!GFileUtils::createFolder(deep));
        GPathName file = pathOf(m_dir->filePath("x/y/new.txt"));
        // The folders x and y do not exist yet, so createFile() has to make them first. The second
        // call returns false because the file is then present.
        QVERIFY(GFileUtils::createFile(file));
        QVERIFY(!GFileUtils::createFile(file));
        QCOMPARE(QFileInfo(nativeOf(file)).size(), qint64(0));
    }

    void createFileTakesTheRecordsExtension()
    {
        const GFileTypeRecord record(7007, GString("txt"), GBuffer("????"), GBuffer("TEXT"), 14);
        GPathName file = pathOf(m_dir->filePath("notes.dat"));
        QVERIFY(GFileUtils::createFile(file, &record, true));
        // The path is passed by reference and rewritten from notes.dat to notes.txt, so the caller
        // learns the name that was really used.
        QCOMPARE(nativeOf(file), m_dir->filePath("notes.txt"));
        QVERIFY(QFile::exists(m_dir->filePath("notes.txt")));
    }

    void uniqueNames_data()
    {
        QTest::addColumn<QString>("nameTemplate");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("digits");
        // Each X stands for one digit, so four X give a name such as report_0123.txt.
        QTest::newRow("marked run") << "report_XXXX.txt" << true << "^report_\\d{4}\\.txt$" << 4;
        QTest::newRow("first X") << "aXXb.txt" << true << "^a\\d{2}b\\.txt$" << 2;
        // Without any X five digits are added. For a file they go before the extension, as in
        // log01234.txt.
        QTest::newRow("file without X") << "log.txt" << true << "^log\\d{5}\\.txt$" << 5;
        QTest::newRow("folder without X") << "tmp" << false << "^tmp\\d{5}$" << 5;
        // A folder name has no extension to keep, so the digits follow the whole name: tmp.d01234,
        // not tmp01234.d.
        QTest::newRow("folder with dot") << "tmp.d" << false << "^tmp\\.d\\d{5}$" << 5;
        // Runs too long for a 32-bit counter keep their width.
        QTest::newRow("ten X") << "big_XXXXXXXXXX.txt" << true << "^big_\\d{10}\\.txt$" << 10;
        QTest::newRow("twelve X, folder") << "dirXXXXXXXXXXXX" << false << "^dir\\d{12}$" << 12;
        QTest::newRow("twenty X") << QString("n_") + QString(20, 'X') << true << "^n_\\d{20}$" << 20;
    }

    void uniqueNames()
    {
        QFETCH(QString, nameTemplate);
        QFETCH(bool, file);
        QFETCH(QString, pattern);
        QFETCH(int, digits);
        // The folder "made" does not exist in this row's fresh directory, so the first call also
        // has to create the parent.
        const GPathName templatePath = pathOf(m_dir->filePath("made/" + nameTemplate));
        GPathName first;
        GPathName second;
        if (file) {
            // Two calls with the same template, because the test compares the numbers of
            // consecutive names.
            GFileUtils::makeUniqueFileName(templatePath, first, nullptr, false);
            GFileUtils::makeUniqueFileName(templatePath, second, nullptr, false);
        } else {
            GFileUtils::makeUniqueFolderName(templatePath, first);
            GFileUtils::makeUniqueFolderName(templatePath, second);
        }
        const QRegularExpression expected(pattern);
        QVERIFY2(expected.match(uniqueName(first)).hasMatch(), qPrintable(uniqueName(first)));
        QVERIFY2(expected.match(uniqueName(second)).hasMatch(), qPrintable(uniqueName(second)));
        // The counter runs through at most nine digits.
        qint64 limit = 1;
        // Two digits give a limit of 100; ten, twelve and twenty digits all give 1,000,000,000.
        for (int i = 0; i < qMin(digits, 9); ++i)
            limit *= 10;
        // The second number is one more than the first and wraps at the limit: with two digits 99
        // is followed by 00. Without the remainder the test would fail whenever the counter
        // happened to stand at its last value.
        QCOMPARE(digitsIn(uniqueName(second)), (digitsIn(uniqueName(first)) + 1) % limit);
        const QFileInfo made(nativeOf(first));
        QCOMPARE(file ? made.isFile() : made.isDir(), true);
        // Names are made for the owner alone; a right for the group or for others makes the
        // comparison fail. A folder also needs the execute right, without which its owner could
        // not enter it.
        const QFileDevice::Permissions owner = file ? (QFile::ReadOwner | QFile::WriteOwner)
                                                    : (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // On Unix Qt also reports the rights of the current user as separate flags. They repeat
        // the owner's rights here and are masked out before comparing.
        QCOMPARE(made.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), owner);
    }

    void uniqueNamesRunOut()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("full"));
        // Takes every name the template n_XX can produce, from n_00 to n_99; the padding to two
        // places turns 7 into n_07.
        for (int i = 0; i < 100; ++i)
            QVERIFY(QDir(m_dir->filePath("full")).mkdir(QString("n_%1").arg(i, 2, 10, QLatin1Char('0'))));
        // Starts with a path on purpose: after the failure it must be empty, so that a caller
        // cannot go on with a stale name.
        GPathName created = pathOf(m_dir->filePath("full/stale"));
        QCOMPARE(codeRaisedBy([&] { GFileUtils::makeUniqueFolderName(pathOf(m_dir->filePath("full/n_XX")), created); }),
                 40063u);
        QVERIFY(created.isEmpty());
    }

    void uniqueNamesNeverFollowALink()
    {
        QVERIFY(QDir(m_dir->path()).mkdir("links"));
        // This file is not created, so the ten links below point to nothing.
        const QString outside = m_dir->filePath("outside.txt");
        // The links occupy s_0 to s_9, which are all the names that one X allows. A dangling link
        // has to count as a taken name, so the call runs out of names and raises 40063.
        for (int i = 0; i < 10; ++i)
            QVERIFY(QFile::link(outside, m_dir->filePath(QString("links/s_%1").arg(i))));
        GPathName created;
        QCOMPARE(codeRaisedBy([&] { GFileUtils::makeUniqueFileName(pathOf(m_dir->filePath("links/s_X")), created, nullptr, false); }),
                 40063u);
        // Opening a file through one of the links would have created their target.
        QVERIFY(!QFile::exists(outside));
    }

    void copyingWithoutOverwrite()
    {
        const QString source = m_dir->filePath("source.txt");
        const QString target = m_dir->filePath("target.txt");
        QVERIFY(writeFile(source, "new"));
        QVERIFY(writeFile(target, "old"));
        // Caught by hand instead of with codeRaisedBy(), because the system error and the message
        // text are checked as well as the code.
        try {
            GFileUtils::copyFile(pathOf(source), pathOf(target), false);
            QFAIL("no exception");
        } catch (const PWin32SystemException& exception) {
            QCOMPARE(exception.getCode(), 40073u);
            QCOMPARE(exception.systemError(), std::uint32_t(EEXIST));
            // Just the start of the message is compared; what follows the colon is left open.
            const QString prefix = QString("Copying %1 to %2: ").arg(source, target);
            QVERIFY2(fullMessage(exception).startsWith(prefix), qPrintable(fullMessage(exception)));
        }
        // The refused copy must leave the old content of the target untouched.
        QCOMPARE(readFile(target), QByteArray("old"));
        GFileUtils::copyFile(pathOf(source), pathOf(target), true);
        QCOMPARE(readFile(target), QByteArray("new"));
        // Neither "into" nor "into/new" exists, so copying creates the missing folders of the
        // target.
        GFileUtils::copyFile(pathOf(source), pathOf(m_dir->filePath("into/new/folder.txt")), false);
        QCOMPARE(readFile(m_dir->filePath("into/new/folder.txt")), QByteArray("new"));
    }

    void deletingFiles()
    {
        const QString readOnly = m_dir->filePath("read-only.txt");
        QVERIFY(writeFile(readOnly, "x"));
        GFileUtils::setReadOnly(pathOf(readOnly), true);
        QVERIFY(!(QFileInfo(readOnly).permissions() & QFile::WriteOwner));
        // The read-only attribute does not protect a file from deleteFile().
        QVERIFY(GFileUtils::deleteFile(pathOf(readOnly)));
        QVERIFY(!QFileInfo::exists(readOnly));

        QVERIFY(QDir(m_dir->path()).mkdir("folder"));
        // A folder is refused with false, and so is a missing file.
        QVERIFY(!GFileUtils::deleteFile(pathOf(m_dir->filePath("folder"))));
        QVERIFY(!GFileUtils::deleteFile(pathOf(m_dir->filePath("missing.txt"))));
        // The safe variant cares about the outcome: a file that is already missing counts as
        // deleted.
        QVERIFY(GFileUtils::deleteFileSafe(pathOf(m_dir->filePath("missing.txt"))));

        QVERIFY(QFile::link(m_dir->filePath("folder"), m_dir->filePath("folder-link")));
        // Deleting a link removes the link and not what it points to, so the folder must still be
        // there on the next line.
        QVERIFY(GFileUtils::deleteFile(pathOf(m_dir->filePath("folder-link"))));
        QVERIFY(QFileInfo(m_dir->filePath("folder")).isDir());
        // Here the safe variant does return false: a relative path is invalid, but it does not
        // raise.
        QVERIFY(!GFileUtils::deleteFileSafe(GPathName("relative.txt")));
    }

    void sameFile()
    {
        const QString file = m_dir->filePath("one.txt");
        QVERIFY(writeFile(file, "x"));
        // Both files hold the same byte, so a comparison by content would wrongly call them the
        // same.
        QVERIFY(writeFile(m_dir->filePath("two.txt"), "x"));
        QVERIFY(GFileUtils::isSameFile(pathOf(file), pathOf(file)));
        // Two spellings of one path have to be recognised as one file.
        QVERIFY(GFileUtils::isSameFile(pathOf(file), pathOf(m_dir->filePath("./one.txt"))));
        QVERIFY(!GFileUtils::isSameFile(pathOf(file), pathOf(m_dir->filePath("two.txt"))));
        // A missing file makes the answer false and raises nothing.
        QVERIFY(!GFileUtils::isSameFile(pathOf(file), pathOf(m_dir->filePath("missing.txt"))));
    }

    void fileDates()
    {
        const QString path = m_dir->filePath("dated.txt");
        QVERIFY(writeFile(path, "x"));
        QFile file(path);
        // QFile can set a file time only while the file is open.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC),
                                 QFileDevice::FileModificationTime));
        file.close();
        GDateTime date;
        GFileUtils::getModificationDate(pathOf(path), date);
        // The time was set in UTC and has to come back with the same parts; a shift to local time
        // would show in the hour wherever the zone differs from UTC.
        QCOMPARE(QList<int>({date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second()}),
                 QList<int>({2021, 3, 4, 5, 6, 7}));
        GDateTime created;
        GFileUtils::getCreationDate(pathOf(path), created);
        // A creation date cannot be chosen by the test, so a lower bound for the year has to do.
        QVERIFY(created.year() >= 2021);
        // For a missing file the date functions raise, and the exception carries the system's own
        // error number.
        QCOMPARE(systemErrorRaisedBy([&] { GFileUtils::getCreationDate(pathOf(m_dir->filePath("none")), created); }),
                 std::uint32_t(ENOENT));
    }

    void specialFolders_data()
    {
        // Read from the environment of the test run, so the expected paths follow wherever the
        // data folder has been put.
        const QString appData = qEnvironmentVariable("XDG_DATA_HOME");
        const QString executable = QCoreApplication::applicationFilePath();
        // The resource kinds are expected in a folder beside the executable, not in the working
        // directory.
        const QString resources = QFileInfo(executable).path() + "/Resources";
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("-8 application data") << -8 << appData;
        QTest::newRow("-4 application data") << -4 << appData;
        QTest::newRow("-6 library module") << -6 << executable;
        QTest::newRow("-5 executable") << -5 << executable;
        // The @ stands for this row's temporary directory, which is not known yet: Qt Test calls
        // the data function before init() runs for the row.
        QTest::newRow("-1 windows") << -1 << "@/windows";
        QTest::newRow("-7 system") << -7 << "@/system";
        QTest::newRow("7 CMap") << 7 << resources + "/CMap";
        QTest::newRow("11 resources") << 11 << resources;
        QTest::newRow("21 font metrics") << 21 << resources + "/FontMetrics";
        QTest::newRow("22 language files") << 22 << resources + "/lng";
        QTest::newRow("23 ICC") << 23 << resources + "/ICC";
        QTest::newRow("33 common prefs") << 33 << "@/common/Korvane Prefs Folder";
        QTest::newRow("35 user prefs") << 35 << appData + "/Korvane Prefs Folder";
        QTest::newRow("50 xml") << 50 << resources + "/xml";
        QTest::newRow("51 user data") << 51 << appData + "/Korvane";
        QTest::newRow("52 artwork") << 52 << resources + "/Artwork";
    }

    void specialFolders()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // By now init() has made the directory, so the placeholder can be filled in.
        expected.replace("@", m_dir->path());
        QVERIFY(QDir().mkpath(m_dir->filePath("common")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir->filePath("common")));
        qputenv("TORVEX_WINDOWS_FOLDER", QFile::encodeName(m_dir->filePath("windows")));
        qputenv("TORVEX_SYSTEM_FOLDER", QFile::encodeName(m_dir->filePath("system")));
        // Folders are cached once they have been looked up. Without clearing, a row could get a
        // path from an earlier row's directory, so this has to come after the variables are set
        // and before the look-up.
        GFileUtils::clearSpecialFolders();
        GPathName folder;
        GFileUtils::getSpecialFolder(folder, kind);
        QCOMPARE(nativeOf(folder), expected);
        // Asking for the common preferences folder must not create it.
        QVERIFY(!QFileInfo::exists(m_dir->filePath("common/Korvane Prefs Folder")));
    }

    void specialFoldersAreCachedUntilCleared()
    {
        QVERIFY(QDir().mkpath(m_dir->filePath("first")));
        QVERIFY(QDir().mkpath(m_dir->filePath("second")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir->filePath("first")));
        GFileUtils::clearSpecialFolders();
        GPathName folder;
        GFileUtils::getSpecialFolder(folder, GFileUtils::CommonPrefsFolder);
        // Changed without clearing the cache, so the next look-up must still answer with "first".
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir->filePath("second")));
        GFileUtils::getSpecialFolder(folder, GFileUtils::CommonPrefsFolder);
        QCOMPARE(nativeOf(folder), m_dir->filePath("first/Korvane Prefs Folder"));
        // After clearing, the variable is read anew and the answer moves on to "second".
        GFileUtils::clearSpecialFolders();
        GFileUtils::getSpecialFolder(folder, GFileUtils::CommonPrefsFolder);
        QCOMPARE(nativeOf(folder), m_dir->filePath("second/Korvane Prefs Folder"));
    }

    void temporaryAndDebugFolders()
    {
        GPathName temp;
        GFileUtils::getSpecialFolder(temp, GFileUtils::TempFolder);
        // The trailing slash demands a folder below the system's temporary folder; that shared
        // folder itself would not pass.
        QVERIFY2(nativeOf(temp).startsWith(QDir::tempPath() + "/"), qPrintable(nativeOf(temp)));
        const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Other users can reach the system's temporary folder, so this one must give no right at
        // all to the group or to others.
        QCOMPARE(QFileInfo(nativeOf(temp)).permissions() & others, QFileDevice::Permissions());
        GPathName debug;
        GFileUtils::getDebugFolder(debug);
        // The debug folder lies inside the same temporary folder, so both calls have to agree on
        // its path.
        QCOMPARE(nativeOf(debug), nativeOf(temp) + "/KorvaneDebug");
    }

    void undefinedKindsRaise()
    {
        GPathName folder("/stays");
        // 99 is not a defined kind. It raises 40010 instead of falling back to some default
        // folder.
        QCOMPARE(codeRaisedBy([&] { GFileUtils::getSpecialFolder(folder, 99); }), 40010u);
    }

private:
    // Keeps the string tables started from initTestCase() to cleanupTestCase().
    std::unique_ptr<StringTablesStarted> m_started;
    // Replaced by init() for each test; the directory on disk goes with the object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_GFileUtils)
#include "tst_GFileUtils.moc"
