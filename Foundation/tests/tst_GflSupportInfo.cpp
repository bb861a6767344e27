// The support report: the version block, the file and folder listings, the full report's blocks.
#include "FilesTestSupport.h"

#include "Foundation/Files/GFileUtils.h"
#include "Foundation/Framework/GBasicFrameworkLayer.h"
#include "Foundation/QtBridge/GflFlavorData.h"
#include "Foundation/QtBridge/GflSupportInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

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
    QVERIFY(writeFile(path, QByteArray(static_cast<int>(size), 'x')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QString listing(GflSupportInfo& info, const QString& folder, int depthLimit)
{
    GString text;
    info.appendFolderListing(text, pathOf(folder), 0, depthLimit);
    return qt(text);
}

QString win32(const QString& folder)
{
    GString text;
    pathOf(folder).getWin32Path(text);
    return qt(text);
}

} // namespace

class tst_GflSupportInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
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
        GString text("left over");
        gflSupportInfo()->getSupportInfo(text, nullptr, true);
        GString version;
        gflFlavorData()->getVersionText(version);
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
        GflSupportInfo::appendFileLine(text, pathOf(path), 1);
        QCOMPARE(qt(text), line);
    }

    void hugeFileSizePrintsEveryDigit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.bin");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(Q_INT64_C(12345678901)));
        file.close();
        QFile touch(path);
        QVERIFY(touch.open(QIODevice::ReadWrite));
        QVERIFY(touch.setFileTime(utc(2011, 10, 28, 20, 17, 44), QFileDevice::FileModificationTime));
        GString text;
        GflSupportInfo::appendFileLine(text, pathOf(path), 0);
        QCOMPARE(qt(text), QString("28/10/11 20:17:44  12345678901 big.bin\n"));
    }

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
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.takeFirst(), win32(root) + "\t");
        QCOMPARE(lines.takeFirst(), QString(" 05/03/12 09:07:03          10 a.dll"));
        // Sub-folders in directory order; check each one's block wherever it stands.
        QStringList resources = {"-Resources\t"};
        QStringList plugins = {"-Plugins\t", "  05/03/12 09:07:03           7 p.dll",
                               "--deep\t contains 2 files, size = 3"};
        QStringList expected = lines.first() == resources.first() ? resources + plugins : plugins + resources;
        QCOMPARE(lines, expected);
    }

    void unlistedFolderAtTheTopIsSummarised()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath("KorvaneDebug");
        QVERIFY(QDir().mkpath(root));
        makeFile(root + "/log.txt", 4, utc(2012, 3, 5, 9, 7, 3));
        QCOMPARE(listing(*gflSupportInfo(), root, 3), win32(root) + "\t contains 1 files, size = 4\n");
    }

    void missingFolderHasOnlyItsPathLine()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("Help");
        QCOMPARE(listing(*gflSupportInfo(), missing, 3), win32(missing) + "\t\n");
        QCOMPARE(listing(*gflSupportInfo(), missing, 0), win32(missing) + "\t contains no files.\n");
    }

    void fullReportHasEveryBlockInOrder()
    {
        GString text;
        gflSupportInfo()->getSupportInfo(text, nullptr, false);
        const QString report = qt(text);
        const QStringList marks = {"Application:\t",
                                   "Language:\tenUS\n",
                                   "Encoding:\t",
                                   "Installed Languages:",
                                   "GlobalSystemFolder:\t",
                                   "GlobalTempFolder:\t",
                                   "GlobalPreferences:\t",
                                   "UserPreferences:\t",
                                   "AppPath:\t",
                                   "DllPath:\t",
                                   "ResourcePath:\t",
                                   "\n*** Start Installed Module Files\n",
                                   "*** End Installed Module Files\n",
                                   "\n*** Start Installed Help Files on Windows\n",
                                   "*** End Installed Help Files on Windows\n",
                                   "\n*** Start System Prefs Files\n",
                                   "*** End System Prefs Files\n",
                                   "\n*** Start User Prefs Files\n",
                                   "Korvane Prefs Folder\t",
                                   "*** End User Prefs Files\n"};
        int from = 0;
        for (const QString& mark : marks) {
            const int at = report.indexOf(mark, from);
            QVERIFY2(at >= 0, qPrintable(mark));
            from = at + mark.size();
        }
        QVERIFY(report.contains("\n*** Running Processes visible for this user: *** \n"));
        QVERIFY(report.endsWith("*** End User Prefs Files\n"));
    }
};

QTEST_GUILESS_MAIN(tst_GflSupportInfo)
#include "tst_GflSupportInfo.moc"
