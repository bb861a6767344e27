// The support report: the version block, the file and folder listings, the full report's blocks.
#include "FilesTestSupport.h"

#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflSupportInfo.h"
#include "Foundation/QtBridge/GflTranslators.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Flavour data with a constant build date, so that the version block can be compared word for
// word. Product name and cryptic name differ here, which shows up a mix-up of the two in the
// report.
class FixedDateFlavorData : public GflFlavorData
{
public:
    FixedDateFlavorData()
        : GflFlavorData(GBuffer("Korvane TorvexClient"), GBuffer("TorvexClient"), GBuffer("Kestrel"), GBuffer(""),
                        GBuffer("CL"), 10, 200, 4, 0, 280346, 1, GString(""))
    {
    }
    void getBuildDate(GString& date) const override { date = GString("Oct 28 2011 20:17:44"); }
};

// A file of `size` bytes modified at the given UTC time.
void makeFile(const QString& path, qint64 size, const QDateTime& modified)
{
    // The size is narrowed to int and the content is built in memory, so this suits small files
    // only. A failing QVERIFY marks the test as failed but leaves just this helper; the calling
    // test runs on.
    QVERIFY(writeFile(path, QByteArray(static_cast<int>(size), 'x')));
    QFile file(path);
    // Setting the time needs an open file. ReadWrite keeps the content, where WriteOnly alone
    // would cut the file to zero bytes and spoil the size under test.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    // The listings print times in UTC: 9:07:03 given here is expected back as 09:07:03, whatever
    // the time zone of the machine.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString listing(GflSupportInfo& info, const QString& folder, int depthLimit)
{
    GString text;
    // Starts at depth 0, the level at which the folder is written with its full path and without
    // leading dashes.
    info.appendFolderListing(text, pathOf(folder), 0, depthLimit);
    return qt(text);
}

// A folder as the report writes it: with this platform's separators.
QString native(const QString& folder)
{
    return QDir::toNativeSeparators(folder);
}

// The folder of the settings file of that scope, as the program names it.
QString settingsFolder(QSettings::Scope scope)
{
    // The QSettings object is made only to ask for its file name. The result depends on the
    // organization and application names in effect at the time of the call.
    return QFileInfo(QSettings(scope, QCoreApplication::organizationName(), QCoreApplication::applicationName()).fileName())
        .path();
}

// The lines between the report's start and end markers of a listing.
QStringList listingIn(const QString& report, const QString& what)
{
    // The start marker includes the line break before it and the one after it, so the text cut out
    // below begins with the first listed line.
    const QString start = "\n*** Start " + what + "\n";
    const int from = report.indexOf(start);
    const int to = report.indexOf("*** End " + what + "\n");
    // A missing end marker gives -1, which is below any valid start and is caught by the second
    // test. The single line returned then makes the caller's comparison fail with a readable text.
    if (from < 0 || to < from)
        return {"no listing of " + what};
    return report.mid(from + start.size(), to - from - start.size()).split('\n', Qt::SkipEmptyParts);
}

// The lines of the full report that start with the label, without it.
QStringList valuesOf(const QString& report, const QString& label)
{
    QStringList values;
    for (const QString& line : report.split('\n')) {
        // The label must stand at the start of the line, so "Language:\t" does not pick up
        // "Installed Languages:\t". Callers include the tab in the label, which leaves the bare
        // value.
        if (line.startsWith(label))
            values.append(line.mid(label.size()));
    }
    return values;
}

} // namespace

// The tests share one framework layer, one flavour object and one report object. QTest runs the
// functions in the order they are declared, and the last two change the installed translators and
// XDG_DATA_DIRS for the whole process, so new tests belong above them.
class tst_GflSupportInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The framework comes up before anything is registered; cleanupTestCase takes the three
        // steps back in reverse order.
        QVERIFY(GBasicFrameworkLayer::Initialize());
        gflSetFlavorData(new FixedDateFlavorData);
        gflSetSupportInfo(new GflSupportInfo);
    }
    void cleanupTestCase()
    {
        gflSetSupportInfo(nullptr);
        gflSetFlavorData(nullptr);
        GBasicFrameworkLayer::Terminate();
    }

    void briefReportIsTheVersionBlock()
    {
        // The old content must be gone afterwards: the report replaces the string it is given.
        GString text("left over");
        // The last argument chooses the brief report, which ends after the version block.
        gflSupportInfo()->getSupportInfo(text, nullptr, true);
        GString version;
        gflFlavorData()->getVersionText(version);
        // The two empty entries at the end stand for two line breaks after the product code:
        // splitting "CL\n\n" gives "CL", "" and "".
        const QStringList expected = {"Application:\tKorvane TorvexClient",
                                      "BuildDate:\tOct 28 2011 20:17:44",
                                      "BuildType:\t4",
                                      "BuildNumber:\t280346",
                                      "Version:\t" + qt(version) + " Build 280346",
                                      "Cryptic name:\tKestrel",
                                      "Productcode:\tCL",
                                      "",
                                      ""};
        QCOMPARE(qt(text).split('\n'), expected);
    }

    void fileLines_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("line");
        // The date is day, month, two-digit year, so 5 March 2012 becomes 05/03/12. Sizes are
        // aligned to the right: 123 here and 0 in the next row end in the same column.
        QTest::newRow("small") << qint64(123) << " 05/03/12 09:07:03         123 f.bin\n";
        QTest::newRow("empty") << qint64(0) << " 05/03/12 09:07:03           0 f.bin\n";
    }
    void fileLines()
    {
        QFETCH(qint64, size);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.bin");
        makeFile(path, size, utc(2012, 3, 5, 9, 7, 3));
        GString text;
        // Depth 1 puts one blank before the date; hugeFileSizePrintsEveryDigit uses depth 0 and
        // expects none.
        GflSupportInfo::appendFileLine(text, pathOf(path), 1);
        QCOMPARE(qt(text), line);
    }

    void hugeFileSizePrintsEveryDigit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The size is beyond 32 bits, so a count cut to an int or an unsigned int would print
        // other digits. resize sets the length without the test holding the bytes in memory, which
        // makeFile would do.
        QVERIFY(file.resize(Q_INT64_C(12345678901)));
        file.close();
        QFile touch(path);
        QVERIFY(touch.open(QIODevice::ReadWrite));
        // Set only after the resized file was closed, because changing the length also changes the
        // modification time.
        QVERIFY(touch.setFileTime(utc(2011, 10, 28, 20, 17, 44), QFileDevice::FileModificationTime));
        GString text;
        GflSupportInfo::appendFileLine(text, pathOf(path), 0);
        QCOMPARE(qt(text), QString("28/10/11 20:17:44  12345678901 big.bin\n"));
    }

    // With limit 2 the root (depth 0) and Plugins (depth 1) are listed file by file, while deep
    // (depth 2) is at the limit and gets a summary: x and y make 2 files, 1 + 2 = 3 bytes.
    // Resources gets its heading only, so neither r.png nor inner may appear.
    void folderListingDescendsToItsLimitAndSkipsUnlistedFolders()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("Program");
        QVERIFY(QDir().mkpath(root + "/Resources/inner"));
        QVERIFY(QDir().mkpath(root + "/Plugins/deep"));
        makeFile(root + "/a.dll", 10, utc(2012, 3, 5, 9, 7, 3));
        makeFile(root + "/Resources/r.png", 5, utc(2012, 3, 5, 9, 7, 3));
        makeFile(root + "/Plugins/p.dll", 7, utc(2012, 3, 5, 9, 7, 3));
        makeFile(root + "/Plugins/deep/x", 1, utc(2012, 3, 5, 9, 7, 3));
        makeFile(root + "/Plugins/deep/y", 2, utc(2012, 3, 5, 9, 7, 3));

        const QString text = listing(*gflSupportInfo(), root, 2);
        QStringList lines = text.split('\n');
        // The text ends with a line break, so the split leaves one empty entry at the end.
        QCOMPARE(lines.takeLast(), QString());
        // Only the folder asked for is written with its full path; those below it show a dash for
        // each level and their own name.
        QCOMPARE(lines.takeFirst(), native(root) + "\t");
        QCOMPARE(lines.takeFirst(), QString(" 05/03/12 09:07:03          10 a.dll"));
        // Sub-folders in directory order; check each one's block wherever it stands.
        QStringList resources = {"-Resources\t"};
        QStringList plugins = {"-Plugins\t", "  05/03/12 09:07:03           7 p.dll",
                               "--deep\t contains 2 files, size = 3"};
        // The first remaining line tells which block came first. The whole blocks are then
        // compared, so a stray line in either of them still fails.
        QStringList expected = lines.first() == resources.first() ? resources + plugins : plugins + resources;
        QCOMPARE(lines, expected);
    }

    void unlistedFolderAtTheTopIsSummarised()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("KorvaneDebug");
        QVERIFY(QDir().mkpath(root));
        makeFile(root + "/log.txt", 4, utc(2012, 3, 5, 9, 7, 3));
        // The limit of 3 would leave room to list log.txt, yet this folder gets only the count and
        // the sum of the sizes.
        QCOMPARE(listing(*gflSupportInfo(), root, 3), native(root) + "\t contains 1 files, size = 4\n");
    }

    void missingFolderIsSaidToBeMissing()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("Help");
        QCOMPARE(listing(*gflSupportInfo(), missing, 3), native(missing) + "\t does not exist.\n");
        // The limit of 0 must not hide that the folder is missing: it is expected to read the same
        // as with limit 3.
        QCOMPARE(listing(*gflSupportInfo(), missing, 0), native(missing) + "\t does not exist.\n");
        // An empty folder is there, and says so.
        QVERIFY(QDir().mkpath(missing));
        // Same path and same limit as the check before, now with the folder in place, so the two
        // texts tell a missing folder from an empty one.
        QCOMPARE(listing(*gflSupportInfo(), missing, 0), native(missing) + "\t contains no files.\n");
    }

    void fullReportHasEveryBlockInOrder()
    {
#ifdef Q_OS_WIN
        const QString helpFilesStart = "\n*** Start Installed Help Files on Windows\n";
        const QString helpFilesEnd = "*** End Installed Help Files on Windows\n";
        const QString userPrefsFolder = "Korvane Prefs Folder\t";
#else
        const QString helpFilesStart = "\n*** Start Installed Help Files\n";
        const QString helpFilesEnd = "*** End Installed Help Files\n";
        const QString userPrefsFolder = native(settingsFolder(QSettings::UserScope)) + "\t";
#endif
        GString text;
        // Passing false asks for the full report, which starts with the same version block.
        gflSupportInfo()->getSupportInfo(text, nullptr, false);
        const QString report = qt(text);
        // Marks are listed in the order the report must write them. Those that begin or end with a
        // line break also pin down where a line starts or ends.
        const QStringList marks = {"Application:\t",
                                   "Language:\tenUS\n",
                                   "Encoding:\t",
                                   "Installed Languages:\t",
                                   "GlobalSystemFolder:\t",
                                   "GlobalTempFolder:\t",
                                   "GlobalPreferences:\t",
                                   "UserPreferences:\t",
                                   "AppPath:\t",
                                   "DllPath:\t",
                                   "ResourcePath:\t",
                                   "\n*** Start Installed Module Files\n",
                                   "*** End Installed Module Files\n",
                                   helpFilesStart,
                                   helpFilesEnd,
                                   "\n*** Start System Prefs Files\n",
                                   "*** End System Prefs Files\n",
                                   "\n*** Start User Prefs Files\n",
                                   userPrefsFolder,
                                   "*** End User Prefs Files\n"};
        int from = 0;
        for (const QString& mark : marks) {
            const int at = report.indexOf(mark, from);
            QVERIFY2(at >= 0, qPrintable(mark));
            // The next search starts behind this mark, so a block in the wrong place is not found,
            // and a text that occurs twice cannot serve for two marks.
            from = at + mark.size();
        }
        // The process list is checked for its presence only; its place among the other blocks is
        // left open.
        QVERIFY(report.contains("\n*** Running Processes visible for this user: *** \n"));
        QVERIFY(report.endsWith("*** End User Prefs Files\n"));
    }

    void reportTellsThisPlatformsOwnTexts()
    {
        GString text;
        gflSupportInfo()->getSupportInfo(text, nullptr, false);
        const QString report = qt(text);
        for (const char* label : {"GlobalSystemFolder:\t", "GlobalTempFolder:\t", "GlobalPreferences:\t",
                                  "UserPreferences:\t", "AppPath:\t", "DllPath:\t", "ResourcePath:\t"}) {
            const QStringList values = valuesOf(report, label);
            // Exactly one line for each label: a missing line gives 0, a repeated one gives 2.
            QCOMPARE(values.size(), 1);
            // Turning the separators to "/" and back must change nothing. On Windows a path that
            // mixes both kinds, such as "C:\a/b", would come back as "C:\a\b" and fail.
            QCOMPARE(values.first(), QDir::toNativeSeparators(QDir::fromNativeSeparators(values.first())));
        }
        // The language line is label, tab and value as every other line.
        QCOMPARE(valuesOf(report, "Installed Languages:\t"), QStringList({"1 enUS"}));
        // The program's own process is in the list, under its file's name.
        const int processes = report.indexOf("\n*** Running Processes visible for this user: *** \n");
        QVERIFY(processes >= 0);
        // Cuts the block at its first blank line. The marker begins with a line break, so the
        // split yields an empty entry and the heading first; mid(2) drops both and leaves the
        // process names.
        const QStringList names = report.mid(processes).section("\n\n", 0, 0).split('\n').mid(2);
        QVERIFY2(names.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()), qPrintable(names.join(',')));
#ifndef Q_OS_WIN
        // The sandbox runs every test in the C.UTF-8 locale.
        QCOMPARE(valuesOf(report, "Encoding:\t"), QStringList({"UTF-8"}));
        // Linux adds " (deleted)" to the path of a running program whose file was removed, and
        // shows programs started from memory as "memfd:". Neither belongs in a list of file names.
        for (const QString& name : names)
            QVERIFY2(!name.contains(" (deleted)") && !name.startsWith("memfd:"), qPrintable(name));
        // The last entry is a single backslash, so one Windows path separator anywhere in the
        // report is enough to fail.
        for (const char* windowsOnly : {"on Windows", "pagefile", "\\"})
            QVERIFY2(!report.contains(windowsOnly), windowsOnly);
        QCOMPARE(valuesOf(report, "Processor Architecture:\t").size(), 1);
        QVERIFY(!valuesOf(report, "Processor Architecture:\t").first().contains('('));
#endif
    }

#ifndef Q_OS_WIN
    // Runs last: it installs (English) translators over a translation tree of its own.
    void reportNamesTheFoldersTheProgramReads()
    {
        QTemporaryDir common;
        QVERIFY(common.isValid());
        const QString root = common.path() + "/Korvane/TorvexClient/10";
        QVERIFY(QDir().mkpath(root + "/frFR/Strings"));
        QVERIFY(QDir().mkpath(root + "/frFR/Docs"));
        makeFile(root + "/frFR/Docs/home.htm", 12, utc(2012, 3, 5, 9, 7, 3));
        makeFile(root + "/frFR/Strings/Client_frFR.qm", 34, utc(2012, 3, 5, 9, 7, 3));
        // Has to be set before the translators are installed, as the folder tree is looked up
        // through it. The variable stays set for the rest of the process, and the next test points
        // it to its own folder.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(common.path()));
        QString inEffect;
        gflInstallTranslators("TorvexClient", "10", "English", {}, false, QString(), inEffect);
        // Compared with the canonical path, because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(gflTranslationsRoot(), QFileInfo(root).canonicalFilePath());
        // Makes sure the user's settings folder is there, so its heading below is the plain path
        // and not the "does not exist" line.
        QVERIFY(QDir().mkpath(settingsFolder(QSettings::UserScope)));

        GString text;
        gflSupportInfo()->getSupportInfo(text, nullptr, false);
        const QString report = qt(text);
        // The interface languages installed, after the string tables' languages.
        QCOMPARE(valuesOf(report, "Installed Languages:\t"), QStringList({"2 enUS, frFR"}));
        // No resources folder lies beside the program: its resources are built in.
        QCOMPARE(valuesOf(report, "ResourcePath:\t"), QStringList({"built into the program"}));
        // The help pages where gflFindDocFile reads them: the language folders.
        const QStringList docs = {"--Docs\t", "   05/03/12 09:07:03          12 home.htm"};
        const QStringList strings = {"--Strings\t", "   05/03/12 09:07:03          34 Client_frFR.qm"};
        const QStringList help = listingIn(report, "Installed Help Files");
        // Dashes before a folder give its depth: none for the root, one for frFR, two for Docs and
        // Strings. Files take blanks instead, one level deeper than their folder, hence the three
        // in front of home.htm.
        const QStringList head = {gflTranslationsRoot() + "\t", "-frFR\t"};
        // Sub-folders in directory order.
        QVERIFY2(help == head + docs + strings || help == head + strings + docs, qPrintable(help.join('\n')));
        // The settings files' folders, which the program reads, instead of the prefs folders it does
        // not; the system's is not there in the sandbox, and the report says so.
        QVERIFY(!QFileInfo::exists(settingsFolder(QSettings::SystemScope)));
        QCOMPARE(listingIn(report, "System Prefs Files"),
                 QStringList{settingsFolder(QSettings::SystemScope) + "\t does not exist."});
        // Only the heading is compared, since the folder may hold files of its own. value(0) gives
        // an empty string for an empty list, so the check fails in the normal way and does not
        // read past the end.
        QCOMPARE(listingIn(report, "User Prefs Files").value(0), settingsFolder(QSettings::UserScope) + "\t");
        QVERIFY(!report.contains("Prefs Folder"));
        QVERIFY(!report.contains("/Help\t"));
        // Translations of the chosen language were not installed: the interface shows English.
        QCOMPARE(valuesOf(report, "Language:\t"), QStringList({"enUS"}));
    }

    // Runs after every other: it installs German translators for good.
    void reportGivesTheLanguageTheInterfaceShows()
    {
        QTemporaryDir common;
        QVERIFY(common.isValid());
        // The path has the same shape as the tree in the test before: product, major version,
        // language folder, Strings.
        const QString strings = common.path() + "/Korvane/TorvexClient/10/deDE/Strings";
        QVERIFY(QDir().mkpath(strings));
        // A real translation file is needed here, since the language has to take effect and not
        // merely be found as a folder.
        QVERIFY(QFile::copy(QStringLiteral(TRANSLATION_FIXTURES "/Common_deDE.qm"), strings + "/Common_deDE.qm"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(common.path()));
        QString inEffect;
        gflInstallTranslators("TorvexClient", "10", "Deutsch", {"Common*.qm"}, false, QString(), inEffect);
        // Confirms that German was really taken up. Without this, a failed installation would only
        // show later as a wrong language line in the report.
        QCOMPARE(inEffect, QStringLiteral("Deutsch"));

        GString text;
        gflSupportInfo()->getSupportInfo(text, nullptr, false);
        // The report gives the language code deDE, not the name "Deutsch" with which the language
        // was chosen.
        QCOMPARE(valuesOf(qt(text), "Language:\t"), QStringList({"deDE"}));
    }
#endif
};

// Runs the tests with a QCoreApplication and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(tst_GflSupportInfo)
#include "tst_GflSupportInfo.moc"
