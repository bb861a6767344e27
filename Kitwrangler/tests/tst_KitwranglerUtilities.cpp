// Logging, translations, language names, the common application-data folder, the text checks and
// the web addresses of the settings.
#include "KitwranglerTestSupport.h"

#include "Foundation/QtBridge/GflShellFolders.h"
#include "Kitwrangler/Catalogue/WebAddresses.h"
#include "Kitwrangler/Disk/CommonAppDataFolder.h"
#include "Kitwrangler/Disk/WorkFolder.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/PackLogger.h"
#include "Kitwrangler/Startup/Translations.h"
#include "Kitwrangler/Zip/TextChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerTests::ReadAll;
using KitwranglerTests::WriteFile;

class tst_KitwranglerUtilities : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loggerThreshold_data();
    void loggerThreshold();
    void loggerLineForm();
    void sinksReceiveMessagesWhileTheyLive();

    void languageDisplayName_data();
    void languageDisplayName();
    void translationsFromTheSharedFolder();
    void unknownLanguageInstallsNothing();

    void commonAppDataFolderIsTheClients_data();
    void commonAppDataFolderIsTheClients();
    void workFolderIsPrivate();

    void sanitizeFileName_data();
    void sanitizeFileName();
    void safeFileNameComponent_data();
    void safeFileNameComponent();
    void webAddresses_data();
    void webAddresses();
    void byteOrderMark_data();
    void byteOrderMark();
    void validUtf8_data();
    void validUtf8();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString logPath() const { return m_scratch->filePath(QStringLiteral("kitwrangler.log")); }
};

void tst_KitwranglerUtilities::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
}

void tst_KitwranglerUtilities::loggerThreshold_data()
{
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");
    QTest::newRow("information at 1") << 1 << 1 << true;
    QTest::newRow("not a pack at 1") << 1 << 2 << true;
    QTest::newRow("error at 1") << 1 << 3 << true;
    QTest::newRow("zip layer at 1") << 1 << -2 << false;
    QTest::newRow("not a pack at 3") << 3 << 2 << false;
    QTest::newRow("error at 3") << 3 << 3 << true;
}

void tst_KitwranglerUtilities::loggerThreshold()
{
    QFETCH(int, threshold);
    QFETCH(int, level);
    QFETCH(bool, written);
    Korvane::PackLogger logger(logPath(), threshold);
    Korvane::LogMessage(level, QStringLiteral("message"));
    QCOMPARE(QFileInfo::exists(logPath()), written);
}

void tst_KitwranglerUtilities::loggerLineForm()
{
    Korvane::PackLogger logger(logPath(), 1);
    Korvane::LogMessage(1, QStringLiteral("Log is set"), QStringLiteral("context is not written"));
    Korvane::LogMessage(3, QString::fromUtf8("caf\u00e9 \u65e5\u672c cafe\u0301"));
    Korvane::LogMessage(3, QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
    const QList<QByteArray> lines = ReadAll(logPath()).split('\n');
    QCOMPARE(lines.size(), 3);
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d: "));
    QVERIFY(time.match(QString::fromLatin1(lines.at(0))).hasMatch());
    QCOMPARE(lines.at(0).mid(14), QByteArray("Log is set"));
    // UTF-8: Chinese characters and a combining accent come through.
    QCOMPARE(lines.at(1).mid(14), QByteArray("caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC cafe\xCC\x81"));
    // A line ends at its first zero byte, its line end included.
    QCOMPARE(lines.at(2).mid(14), QByteArray("before"));
}

void tst_KitwranglerUtilities::sinksReceiveMessagesWhileTheyLive()
{
    KitwranglerTests::LogCapture first;
    {
        KitwranglerTests::LogCapture second;
        Korvane::LogMessage(2, QStringLiteral("both"));
        QCOMPARE(second.messages(), QStringList{"both"});
    }
    Korvane::LogDebug(QStringLiteral("zip"), QStringLiteral("ZipArchive::Next"));
    QCOMPARE(first.messages(), (QStringList{"both", "zip"}));
    QCOMPARE(first.lines.last().level, -2);
    QCOMPARE(first.lines.last().context, QStringLiteral("ZipArchive::Next"));
}

void tst_KitwranglerUtilities::languageDisplayName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("english") << "enUS" << "English";
    QTest::newRow("upper-case german") << "DEde" << "Deutsch";
    QTest::newRow("french") << "frFR" << QString::fromUtf8("Fran\u00e7ais");
    QTest::newRow("italian") << "itIT" << "Italiano";
    QTest::newRow("spanish") << "esES" << QString::fromUtf8("Espa\u00f1ol");
    QTest::newRow("japanese") << "jaJP" << QString::fromUtf8("\u65e5\u672c\u8a9e");
    QTest::newRow("chinese") << "zhCN" << QString::fromUtf8("\u4e2d\u6587");
    QTest::newRow("dutch") << "nlNL" << "Nederlands";
    QTest::newRow("empty") << "" << "English";
    QTest::newRow("unknown") << "ptBR" << "English";
    QTest::newRow("one letter") << "d" << "English";
}

void tst_KitwranglerUtilities::languageDisplayName()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(Korvane::LanguageDisplayName(code), name);
}

void tst_KitwranglerUtilities::translationsFromTheSharedFolder()
{
    const QString common = m_scratch->filePath(QStringLiteral("common"));
    KitwranglerTests::UseCommonAppDataFolder(common);
    const QString strings = common + QStringLiteral("/Korvane/Kitwrangler/i18n/deDE/Strings");
    QVERIFY(QDir().mkpath(strings));
    const QString source = strings + QStringLiteral("/Kitwrangler_de.ts");
    QVERIFY(WriteFile(source,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"de_DE\">"
        "<context><name>KitwranglerApplication</name><message><source>Korvane Kit Wrangler</source>"
        "<translation>Korvane Kit-Verwalter</translation></message></context></TS>"));
    QProcess lrelease;
    lrelease.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease"),
        {QStringLiteral("-silent"), source, QStringLiteral("-qm"), strings + QStringLiteral("/Kitwrangler_de.qm")});
    QVERIFY(lrelease.waitForFinished() && lrelease.exitCode() == 0);

    Korvane::InstallTranslations(QStringLiteral("Kitwrangler"), QStringLiteral("deDE"),
        {QStringLiteral("Kitwrangler*.qm")}, QString());
    QCOMPARE(QCoreApplication::translate("KitwranglerApplication", "Korvane Kit Wrangler"),
        QStringLiteral("Korvane Kit-Verwalter"));
}

void tst_KitwranglerUtilities::unknownLanguageInstallsNothing()
{
    KitwranglerTests::UseCommonAppDataFolder(m_scratch->filePath(QStringLiteral("empty-common")));
    Korvane::InstallTranslations(QStringLiteral("Kitwrangler"), QStringLiteral("xxXX"),
        {QStringLiteral("Kitwrangler*.qm")}, QStringLiteral("sub"));
    QCOMPARE(QCoreApplication::translate("FileDownloader", "Unknown scheme"), QStringLiteral("Unknown scheme"));
}

void tst_KitwranglerUtilities::commonAppDataFolderIsTheClients_data()
{
    QTest::addColumn<QString>("dataDirs"); // "%S" stands for the scratch folder
    QTest::newRow("first writable") << "%S/missing:%S/shared:%S/other";
    QTest::newRow("relative entries skipped") << "relative/dir:%S/shared";
    QTest::newRow("none writable: the user's data folder") << "%S/missing";
}

void tst_KitwranglerUtilities::commonAppDataFolderIsTheClients()
{
    QFETCH(QString, dataDirs);
    QVERIFY(QDir().mkpath(m_scratch->filePath(QStringLiteral("shared"))));
    QVERIFY(QDir().mkpath(m_scratch->filePath(QStringLiteral("other"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(QString(dataDirs).replace(QStringLiteral("%S"), m_scratch->path())));
    QVERIFY(!Korvane::CommonAppDataFolder().isEmpty());
    QCOMPARE(Korvane::CommonAppDataFolder(), gflCommonAppDataFolder());
}

void tst_KitwranglerUtilities::workFolderIsPrivate()
{
    const QString folder = Korvane::WorkFolder();
    QVERIFY(folder.startsWith(QDir::tempPath() + QLatin1Char('/')));
    QCOMPARE(Korvane::WorkFolder(), folder);
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                 | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
        QFile::Permissions());
}

void tst_KitwranglerUtilities::sanitizeFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sanitized");
    QTest::newRow("tab and question mark") << "a\tb?.txt" << "a_b_.txt";
    QTest::newRow("every replaced character") << QString::fromUtf8("*?\"<>|\x7f\ufffd\ufffc") << "_________";
    QTest::newRow("decomposed is composed") << QString::fromUtf8("Cafe\u0301") << QString::fromUtf8("Caf\u00e9");
    QTest::newRow("separators and colon stay") << "C:\\a/b" << "C:\\a/b";
}

void tst_KitwranglerUtilities::sanitizeFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, sanitized);
    QCOMPARE(Korvane::SanitizeFileName(name), sanitized);
}

void tst_KitwranglerUtilities::safeFileNameComponent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("component");
    QTest::newRow("an ordinary name") << "deDE language" << "deDE language";
    QTest::newRow("folders up") << "../../escape" << "___.._escape";
    QTest::newRow("absolute") << "/etc/passwd" << "_etc_passwd";
    QTest::newRow("drive and backslashes") << "C:\\Windows\\x" << "C__Windows_x";
    QTest::newRow("hidden") << ".profile" << "_profile";
    QTest::newRow("dots alone") << ".." << "__";
    QTest::newRow("dots inside stay") << "v1.2 tools" << "v1.2 tools";
    QTest::newRow("sanitized first") << "a?b*" << "a_b_";
    QTest::newRow("empty") << "" << "_";
}

void tst_KitwranglerUtilities::safeFileNameComponent()
{
    QFETCH(QString, name);
    QFETCH(QString, component);
    QCOMPARE(Korvane::SafeFileNameComponent(name), component);
}

void tst_KitwranglerUtilities::webAddresses_data()
{
    QTest::addColumn<QString>("packServer"); // empty: not set
    QTest::addColumn<QString>("communitySite");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("defaults") << ""
                              << ""
                              << QStringList{"https://www.korvane.example/scripts/getPackInfo",
                                     "https://www.korvane.example/scripts/getAppsInfo",
                                     "https://www.meridale.example/en/Get%20Applications.aspx"};
    QTest::newRow("set, with trailing slashes")
        << "http://127.0.0.1:8080/"
        << "https://mirror.example/meridale//"
        << QStringList{"http://127.0.0.1:8080/scripts/getPackInfo", "http://127.0.0.1:8080/scripts/getAppsInfo",
               "https://mirror.example/meridale/en/Get%20Applications.aspx"};
}

void tst_KitwranglerUtilities::webAddresses()
{
    QFETCH(QString, packServer);
    QFETCH(QString, communitySite);
    QFETCH(QStringList, addresses);
    Korvane::SetSettingsIdentity();
    QSettings settings;
    settings.clear();
    if (!packServer.isEmpty())
        settings.setValue(QStringLiteral("PackServerAddress"), packServer);
    if (!communitySite.isEmpty())
        settings.setValue(QStringLiteral("CommunitySiteAddress"), communitySite);
    const Korvane::WebAddresses web = Korvane::WebAddresses::FromSettings();
    QCOMPARE((QStringList{web.packList, web.applicationsList, web.applicationsPage}), addresses);
}

void tst_KitwranglerUtilities::byteOrderMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mark");
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << true;
    QTest::newRow("mark and text") << QByteArray("\xEF\xBB\xBFx") << true;
    QTest::newRow("two bytes") << QByteArray("\xEF\xBB") << false;
    QTest::newRow("other bytes") << QByteArray("abc") << false;
}

void tst_KitwranglerUtilities::byteOrderMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mark);
    QCOMPARE(Korvane::HasUtf8Bom(bytes), mark);
}

void tst_KitwranglerUtilities::validUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ascii") << QByteArray("plain") << true;
    QTest::newRow("two-byte form") << QByteArray("\xC3\xA9") << true;
    QTest::newRow("four-byte form") << QByteArray("\xF0\x9F\x98\x80") << true;
    QTest::newRow("lone continuation") << QByteArray("\x82") << false;
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("truncated") << QByteArray("\xE6\x97") << false;
}

void tst_KitwranglerUtilities::validUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(Korvane::IsValidUtf8(bytes), valid);
    QVERIFY(!Korvane::IsValidInCodec("no-such-codec", bytes));
}

QTEST_GUILESS_MAIN(tst_KitwranglerUtilities)
#include "tst_KitwranglerUtilities.moc"
