// The command line: option syntax, the option store, log sinks, the stored language and discover.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Startup/CommandLine.h"
#include "Kitwrangler/Startup/KitwranglerSettings.h"
#include "Kitwrangler/Startup/RunOptions.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerFixtures::PackBlueprint;
using Korvane::CommandLine;
using Korvane::RunOptions;

namespace {

PackBlueprint languagePack(const QString& language)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_") + language, language, 1);
}

// The options that differ from a fresh store, as "key=value" lines.
QStringList changedOptions(const RunOptions& options)
{
    QStringList changed;
    const auto text = [&changed](const char* key, const QString& value) {
        if (!value.isEmpty())
            changed.append(QString::fromLatin1(key) + QLatin1Char('=') + value);
    };
    text("app", options.applicationName);
    text("appversion", options.applicationVersion);
    text("appminorversion", options.applicationMinorVersion);
    text("showonly", options.showOnly);
    text("upgradeto", options.upgradeManifestPath);
    text("select", options.selectPatterns.join(QLatin1Char('|')));
    text("deselect", options.deselectPatterns.join(QLatin1Char('|')));
    if (options.parentWindowHandle != 0)
        text("parenthwnd", QString::number(options.parentWindowHandle));
    if (options.silent)
        changed.append(QStringLiteral("silent"));
    if (options.uninstall)
        changed.append(QStringLiteral("uninstall"));
    if (options.discover)
        changed.append(QStringLiteral("discover"));
    return changed;
}

} // namespace

class tst_KitwranglerCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void parseArgument_data();
    void parseArgument();
    void packFilesAreQueuedAsWritten();
    void logWithoutValueMakesNoSink();
    void silentBeforeOrAfterLog_data();
    void silentBeforeOrAfterLog();
    void everyLogOptionWritesItsFile();
    void langIsStoredAtOnce();
    void discover_data();
    void discover();
    void discoverOfMissingFolder();

private:
    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_KitwranglerCommandLine::initTestCase()
{
    Korvane::SetSettingsIdentity();
}

void tst_KitwranglerCommandLine::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
}

void tst_KitwranglerCommandLine::parseArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("value holding '='") << QStringList{"--app=Torvex=Client"} << QStringList{"app=Torvex=Client"};
    QTest::newRow("'=' right after --") << QStringList{"--=x", "--=", "--"} << QStringList{};
    QTest::newRow("empty value") << QStringList{"--app="} << QStringList{};
    QTest::newRow("unknown and miscased keys") << QStringList{"--App=x", "--colour=red", "--SILENT"} << QStringList{};
    QTest::newRow("single dash is no option") << QStringList{"-silent", "-app=x"} << QStringList{};
    QTest::newRow("silent with a value") << QStringList{"--silent=no"} << QStringList{"silent"};
    QTest::newRow("uninstall with a value") << QStringList{"--uninstall=1"} << QStringList{"uninstall"};
    QTest::newRow("application version") << QStringList{"--app=TorvexClient", "--appversion=10", "--appminorversion=2"}
                                         << QStringList{"app=TorvexClient", "appversion=10", "appminorversion=2"};
    QTest::newRow("later value wins") << QStringList{"--app=A", "--app=B"} << QStringList{"app=B"};
    QTest::newRow("patterns per occurrence") << QStringList{"--select=a.*", "--select=b", "--deselect=c[0-9]"}
                                             << QStringList{"select=a.*|b", "deselect=c[0-9]"};
    QTest::newRow("show only and upgrade") << QStringList{"--showonly=Language", "--upgradeto=/opt/app.man"}
                                           << QStringList{"showonly=Language", "upgradeto=/opt/app.man"};
    QTest::newRow("parent window") << QStringList{"--parenthwnd=4194305"} << QStringList{"parenthwnd=4194305"};
    QTest::newRow("parent window not a number") << QStringList{"--parenthwnd=0x10"} << QStringList{};
    QTest::newRow("parent window negative") << QStringList{"--parenthwnd=-5"} << QStringList{};
}

void tst_KitwranglerCommandLine::parseArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, options);
    RunOptions store;
    CommandLine commandLine(store);
    for (const QString& argument : std::as_const(arguments))
        commandLine.ParseArgument(argument);
    QCOMPARE(changedOptions(store), options);
    QVERIFY(commandLine.WindowMode());
    QVERIFY(commandLine.QueuedPacks().isEmpty());
    QCOMPARE(commandLine.LogSink(), nullptr);
}

void tst_KitwranglerCommandLine::packFilesAreQueuedAsWritten()
{
    const QString pack = m_sandbox->pack(QStringLiteral("deDE.zelpack"), languagePack(QStringLiteral("deDE")));
    const QString multi = m_sandbox->path(QStringLiteral("all.zelmpack"));
    QVERIFY(KitwranglerFixtures::WriteMultiPack(multi, {pack}));
    QVERIFY(KitwranglerTests::WriteFile(m_sandbox->path(QStringLiteral("notes.zelpack")), "not a zip"));
    QVERIFY(QDir::setCurrent(m_sandbox->folder()));

    RunOptions store;
    CommandLine commandLine(store);
    for (const char* argument : {"notes.zelpack", "missing.zelpack", "deDE.zelpack", "all.zelmpack"})
        commandLine.ParseArgument(QString::fromLatin1(argument));
    QCOMPARE(commandLine.QueuedPacks(), (QStringList{"deDE.zelpack", "all.zelmpack"}));
    QVERIFY(!commandLine.WindowMode());
    QCOMPARE(changedOptions(store), QStringList{});
}

void tst_KitwranglerCommandLine::logWithoutValueMakesNoSink()
{
    KitwranglerTests::LogCapture capture;
    RunOptions store;
    CommandLine commandLine(store);
    commandLine.ParseArgument(QStringLiteral("--log"));
    commandLine.ParseArgument(QStringLiteral("--log="));
    QCOMPARE(commandLine.LogSink(), nullptr);
    QCOMPARE(capture.messages(), (QStringList{"Log is set", "Log is set"}));
    QCOMPARE(capture.lines.first().level, 1);
}

void tst_KitwranglerCommandLine::silentBeforeOrAfterLog_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("logged");
    // A sink made before silent writes "Log is set" while its threshold is still 1.
    QTest::newRow("silent first") << QStringList{"--silent", "--log=%1"} << QByteArray();
    QTest::newRow("silent after") << QStringList{"--log=%1", "--silent"} << QByteArray("Log is set\n");
    QTest::newRow("no silent") << QStringList{"--log=%1"} << QByteArray("Log is set\n");
}

void tst_KitwranglerCommandLine::silentBeforeOrAfterLog()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, logged);
    const QString logFile = m_sandbox->path(QStringLiteral("k.log"));
    RunOptions store;
    CommandLine commandLine(store);
    for (const QString& argument : std::as_const(arguments))
        commandLine.ParseArgument(argument.arg(logFile));
    QVERIFY(commandLine.LogSink());
    QCOMPARE(commandLine.LogSink()->Level(), store.silent ? 3 : 1);
    const QByteArray written = KitwranglerTests::ReadAll(logFile);
    // "hh:mm:ss.zzz: " in front of each line.
    QCOMPARE(written.isEmpty() ? written : written.mid(14), logged);
}

void tst_KitwranglerCommandLine::everyLogOptionWritesItsFile()
{
    const QString first = m_sandbox->path(QStringLiteral("first.log"));
    const QString second = m_sandbox->path(QStringLiteral("second.log"));
    {
        RunOptions store;
        CommandLine commandLine(store);
        commandLine.ParseArgument(QStringLiteral("--log=") + first);
        commandLine.ParseArgument(QStringLiteral("--log=") + second);
        Korvane::LogMessage(3, QStringLiteral("an error"));
    }
    Korvane::LogMessage(3, QStringLiteral("after the run"));
    QCOMPARE(KitwranglerTests::ReadAll(first).count('\n'), 3);
    QCOMPARE(KitwranglerTests::ReadAll(second).count('\n'), 2);
    QVERIFY(!KitwranglerTests::ReadAll(first).contains("after the run"));
}

void tst_KitwranglerCommandLine::langIsStoredAtOnce()
{
    Korvane::SetDefaultLanguage(QStringLiteral("enUS"));
    RunOptions store;
    CommandLine commandLine(store);
    commandLine.ParseArgument(QStringLiteral("--lang=deDE"));
    QCOMPARE(Korvane::DefaultLanguage(), QStringLiteral("deDE"));
    QCOMPARE(QSettings(QStringLiteral("Korvane"), QStringLiteral("Kitwran")).value("DefaultLanguage").toString(),
        QStringLiteral("deDE"));
    QVERIFY(commandLine.WindowMode());
}

void tst_KitwranglerCommandLine::discover_data()
{
    QTest::addColumn<QString>("given"); // relative to the discovered folder
    QTest::newRow("folder") << QString();
    QTest::newRow("file inside it") << QStringLiteral("/readme.txt");
}

void tst_KitwranglerCommandLine::discover()
{
    QFETCH(QString, given);
    QDir(m_sandbox->folder()).mkpath(QStringLiteral("packs/nested.zelpack"));
    const QString folder = m_sandbox->path(QStringLiteral("packs"));
    const QString german
        = m_sandbox->pack(QStringLiteral("packs/b_deDE.zelpack"), languagePack(QStringLiteral("deDE")));
    const QString french
        = m_sandbox->pack(QStringLiteral("packs/c_frFR.zelpack"), languagePack(QStringLiteral("frFR")));
    QVERIFY(KitwranglerFixtures::WriteMultiPack(folder + QStringLiteral("/a_all.zelmpack"), {french}));
    m_sandbox->pack(QStringLiteral("packs/d_deDE.zip"), languagePack(QStringLiteral("deDE")));
    QVERIFY(KitwranglerTests::WriteFile(folder + QStringLiteral("/junk.zelpack"), "junk"));
    QVERIFY(KitwranglerTests::WriteFile(folder + QStringLiteral("/readme.txt"), "text"));

    KitwranglerTests::LogCapture capture;
    RunOptions store;
    CommandLine commandLine(store);
    commandLine.ParseArgument(QStringLiteral("--discover=") + folder + given);
    QCOMPARE(commandLine.QueuedPacks(), (QStringList{folder + "/a_all.zelmpack", german, french}));
    QVERIFY(store.discover);
    QVERIFY(!commandLine.WindowMode());
    QStringList notPacks; // the zip layer's own complaints (level -2) aside
    for (const auto& line : std::as_const(capture.lines)) {
        if (line.level >= 0)
            notPacks.append(QStringLiteral("%1 %2").arg(line.level).arg(line.message));
    }
    QCOMPARE(notPacks, QStringList{"2 junk.zelpack is not a pack!"});
}

void tst_KitwranglerCommandLine::discoverOfMissingFolder()
{
    RunOptions store;
    CommandLine commandLine(store);
    commandLine.ParseArgument(QStringLiteral("--discover=") + m_sandbox->path(QStringLiteral("missing")));
    QVERIFY(store.discover);
    QVERIFY(!commandLine.WindowMode());
    QVERIFY(commandLine.QueuedPacks().isEmpty());
}

QTEST_GUILESS_MAIN(tst_KitwranglerCommandLine)
#include "tst_KitwranglerCommandLine.moc"
