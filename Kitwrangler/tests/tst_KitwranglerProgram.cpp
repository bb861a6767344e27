// The Kitwrangler program from its command line: offscreen, with private XDG folders, installing
// into its own common folder.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Sources/PackLayout.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::ReadAll;
using KitwranglerTests::TreeOf;

namespace {

PackBlueprint german(int version)
{
    PackBlueprint pack = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version)
                        .withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"),
                            "v" + QByteArray::number(version));
    if (version == 1)
        pack.withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Old.qm"), "dropped in 2");
    return pack;
}

// A pack for the target and its version, in German.
PackBlueprint packFor(const QString& key, const QString& target, const QString& targetVersion)
{
    return PackBlueprint::languagePack(key, QStringLiteral("deDE"), 1)
        .withField(QStringLiteral("UniqueID"), key)
        .withField(QStringLiteral("Target"), target)
        .withField(QStringLiteral("TargetVersion"), targetVersion)
        .withFile(QStringLiteral("Korvane/") + target + QLatin1Char('/') + key + QStringLiteral(".qm"), "texts");
}

ApplicationBlueprint client(const QString& major, const QString& minor)
{
    return {QStringLiteral("Torvex Client"), QStringLiteral("TorvexClient"), major, minor,
        {{QStringLiteral("TorvexClient"), major}}};
}

// The log's lines without their time stamps ("hh:mm:ss.zzz: ").
QStringList logLines(const QString& path)
{
    QStringList lines;
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d: "));
    for (const QString& line : QString::fromLatin1(ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = stamp.match(line);
        lines.append(match.hasMatch() ? line.mid(match.capturedLength()) : QStringLiteral("no time stamp: ") + line);
    }
    return lines;
}

} // namespace

class tst_KitwranglerProgram : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void silentInstallWithLog_data();
    void silentInstallWithLog();
    void newerVersionUpdates();
    void discoverInstallsNewPacksWithoutQuestions();
    void multiPackInnerPacksAreInstalled();
    void uninstall_data();
    void uninstall();
    void upgradeToKeepsVersion9();
    void packWithUninstallIsNotInstalled();
    void langIsStoredByARunThatDoesNothing();

private:
    int run(const QStringList& arguments);
    void installApplication(const QString& file, const ApplicationBlueprint& blueprint);

    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
};

void tst_KitwranglerProgram::init()
{
    m_sandbox = std::make_unique<KitwranglerTests::InstallerSandbox>();
    QVERIFY(m_sandbox->isValid());
    for (const char* folder : {"common", "config", "data", "tmp", "packs"})
        QVERIFY(QDir(m_sandbox->folder()).mkpath(QString::fromLatin1(folder)));
}

int tst_KitwranglerProgram::run(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_sandbox->common());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_sandbox->path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_sandbox->path(QStringLiteral("data")));
    environment.insert(QStringLiteral("TMPDIR"), m_sandbox->path(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(m_sandbox->path(QStringLiteral("packs")));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KITWRANGLER_PROGRAM), arguments);
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        qWarning("Kitwrangler did not end (waiting for a dialog?)");
        return -1;
    }
    // The private work folder is gone with the process.
    const QStringList left
        = QDir(m_sandbox->path(QStringLiteral("tmp"))).entryList({QStringLiteral("Kitwrangler*")}, QDir::AllEntries);
    if (!left.isEmpty()) {
        qWarning("work folder left behind: %s", qPrintable(left.join(", ")));
        return -2;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3;
}

void tst_KitwranglerProgram::installApplication(const QString& file, const ApplicationBlueprint& blueprint)
{
    QVERIFY(KitwranglerTests::WriteFile(Korvane::InstalledApplicationsFolder() + QLatin1Char('/') + file, blueprint.xml()));
}

void tst_KitwranglerProgram::silentInstallWithLog_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("log");
    // The log's threshold is 3 once silent is given: only a sink made before it notes "Log is set".
    QTest::newRow("silent first") << QStringList{"--silent", "--log=k.log", "deDE.zelpack"} << QStringList{};
    QTest::newRow("log first") << QStringList{"--log=k.log", "--silent", "deDE.zelpack"} << QStringList{"Log is set"};
}

void tst_KitwranglerProgram::silentInstallWithLog()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, log);
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), german(1));
    QCOMPARE(run(arguments), 0);
    QCOMPARE(ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")),
        QByteArray("v1"));
    QVERIFY(QFile::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")));
    QCOMPARE(logLines(m_sandbox->path(QStringLiteral("packs/k.log"))), log);
}

void tst_KitwranglerProgram::newerVersionUpdates()
{
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), german(1));
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), german(2));
    QCOMPARE(run({QStringLiteral("--silent"), QStringLiteral("deDE.zelpack")}), 0);
    const QString strings = m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/");
    QVERIFY(QFile::exists(strings + QStringLiteral("Old.qm")));
    QCOMPARE(run({QStringLiteral("--silent"), QStringLiteral("deDE-2.zelpack")}), 0);
    QCOMPARE(ReadAll(strings + QStringLiteral("Client.qm")), QByteArray("v2"));
    QVERIFY(!QFile::exists(strings + QStringLiteral("Old.qm")));
}

void tst_KitwranglerProgram::discoverInstallsNewPacksWithoutQuestions()
{
    const QString folder = m_sandbox->path(QStringLiteral("packs/found"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(KitwranglerFixtures::WritePack(folder + QStringLiteral("/deDE.zelpack"), german(1)));
    QVERIFY(KitwranglerTests::WriteFile(folder + QStringLiteral("/junk.zelpack"), "junk"));
    QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + folder}), 0);
    QVERIFY(QFile::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")));
    QCOMPARE(logLines(m_sandbox->path(QStringLiteral("packs/k.log"))),
        (QStringList{"Log is set", "junk.zelpack is not a pack!"}));
}

void tst_KitwranglerProgram::multiPackInnerPacksAreInstalled()
{
    const QString client = m_sandbox->pack(QStringLiteral("packs/client.zelpack"),
        packFor(QStringLiteral("client_de"), QStringLiteral("TorvexClient"), QStringLiteral("10")));
    const QString designer = m_sandbox->pack(QStringLiteral("packs/designer.zelpack"),
        packFor(QStringLiteral("designer_de"), QStringLiteral("Designer"), QStringLiteral("3")));
    QVERIFY(KitwranglerFixtures::WriteMultiPack(
        m_sandbox->path(QStringLiteral("packs/german.zelmpack")), {client, designer}));
    QVERIFY(QFile::remove(client));
    QVERIFY(QFile::remove(designer));
    QCOMPARE(run({QStringLiteral("--silent"), QStringLiteral("german.zelmpack")}), 0);
    QCOMPARE(QDir(Korvane::InstalledPacksFolder()).entryList({QStringLiteral("*.man")}, QDir::Files),
        (QStringList{"client_de.man", "designer_de.man"}));
    QVERIFY(QFile::exists(m_sandbox->common() + QStringLiteral("/Korvane/Designer/designer_de.qm")));
    // run() checked that the extracted copies went with the work folder.
}

void tst_KitwranglerProgram::uninstall_data()
{
    QTest::addColumn<QStringList>("minor"); // the option, if any
    QTest::addColumn<QStringList>("manifestsLeft");
    QTest::addColumn<QStringList>("packsLeft");
    QTest::newRow("every minor version") << QStringList{} << QStringList{"client9.man"}
                                         << QStringList{"client9_de.man"};
    QTest::newRow("minor version 1") << QStringList{"--appminorversion=1"}
                                     << QStringList{"client10-0.man", "client9.man"}
                                     << QStringList{"client10_de.man", "client9_de.man"};
}

void tst_KitwranglerProgram::uninstall()
{
    QFETCH(QStringList, minor);
    QFETCH(QStringList, manifestsLeft);
    QFETCH(QStringList, packsLeft);
    installApplication(QStringLiteral("client10-0.man"), client(QStringLiteral("10"), QStringLiteral("0")));
    installApplication(QStringLiteral("client10-1.man"), client(QStringLiteral("10"), QStringLiteral("1")));
    installApplication(QStringLiteral("client9.man"), client(QStringLiteral("9"), QStringLiteral("0")));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(),
        packFor(QStringLiteral("client10_de"), QStringLiteral("TorvexClient"), QStringLiteral("10"))));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(),
        packFor(QStringLiteral("client9_de"), QStringLiteral("TorvexClient"), QStringLiteral("9"))));
    QCOMPARE(run(QStringList{"--silent", "--uninstall", "--app=TorvexClient", "--appversion=10"} + minor), 0);
    QCOMPARE(QDir(Korvane::InstalledApplicationsFolder()).entryList(QDir::Files, QDir::Name), manifestsLeft);
    QCOMPARE(
        QDir(Korvane::InstalledPacksFolder()).entryList({QStringLiteral("*.man")}, QDir::Files, QDir::Name), packsLeft);
}

void tst_KitwranglerProgram::upgradeToKeepsVersion9()
{
    installApplication(QStringLiteral("client9.man"), client(QStringLiteral("9"), QStringLiteral("0")));
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(),
        packFor(QStringLiteral("client9_de"), QStringLiteral("TorvexClient"), QStringLiteral("9"))));
    QVERIFY(KitwranglerTests::WriteFile(m_sandbox->path(QStringLiteral("packs/client10.man")),
        client(QStringLiteral("10"), QStringLiteral("0")).xml()));
    QCOMPARE(run({QStringLiteral("--silent"), QStringLiteral("--upgradeto=client10.man")}), 0);
    QCOMPARE(QDir(Korvane::InstalledApplicationsFolder()).entryList(QDir::Files, QDir::Name),
        (QStringList{"client10.man", "client9.man"}));
    QVERIFY(QFile::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/client9_de.man")));
}

void tst_KitwranglerProgram::packWithUninstallIsNotInstalled()
{
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), german(1));
    QCOMPARE(run({QStringLiteral("deDE.zelpack"), QStringLiteral("--uninstall"), QStringLiteral("--app=Nothing"),
                 QStringLiteral("--appversion=1")}),
        0);
    QCOMPARE(TreeOf(m_sandbox->common()), QStringList{});
}

void tst_KitwranglerProgram::langIsStoredByARunThatDoesNothing()
{
    // Discovering an empty folder installs nothing (window mode is tested in-process).
    QCOMPARE(run({QStringLiteral("--lang=deDE"), QStringLiteral("--app=TorvexClient"),
                 QStringLiteral("--showonly=Language"), QStringLiteral("--discover=") + m_sandbox->path("packs"),
                 QStringLiteral("notes.txt")}),
        0);
    const QString settings = m_sandbox->path(QStringLiteral("config/Korvane/Kitwran.conf"));
    QVERIFY2(ReadAll(settings).contains("DefaultLanguage=deDE"), ReadAll(settings).constData());
    QCOMPARE(TreeOf(m_sandbox->common()), QStringList{});
}

QTEST_GUILESS_MAIN(tst_KitwranglerProgram)
#include "tst_KitwranglerProgram.moc"
