// The Kitwrangler program from its command line: offscreen, with private XDG folders, installing
// into its own common folder.
#include "InstallerTestSupport.h"
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Sources/PackFiles.h"
#include "Kitwrangler/Sources/PackLayout.h"
#include "tests/KitwranglerFixtures/HttpFixture.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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

// The ways a run can go wrong that the table below tries.
enum Fault {
    UpdateWithoutList,
    UpdateWithListNotXml,
    UpdateWithEmptyList,
    TwoMultiPacksOfOneInnerName,
    DeclaresZip64EntryCount,
    Declares16BitEntryCount,
    TerminatedAtErrorDialog,
    KilledMidExtraction,
    NewPackEndsEarly,
    UpdateEndsEarly,
};

// Version 2 of the German pack, whose file Client.qm replaces version 1's and whose last entry has a
// spoiled CRC, so that the run stops at the error dialog with files kept aside.
PackBlueprint spoiledUpdate()
{
    return german(2).withDamagedFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Old.qm"), "spoiled");
}

// Version 2 of the German pack whose changed file Client.qm inflates short: its deflate stream ends
// before the declared size, which minizip's CRC check does not see.
PackBlueprint updateEndingEarly()
{
    PackBlueprint pack = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 2);
    return pack.withDamagedFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"),
        QByteArray(4096, 'v'), KitwranglerFixtures::ZipEntryBlueprint::Damage::EndsEarly);
}

// Files of the folder's tree that a run keeps only while it lasts: files kept aside, its journal and
// lock, and partly written files.
QStringList runLeftovers(const QString& folder)
{
    QStringList left;
    for (const QString& path : TreeOf(folder)) {
        if (path.contains(QLatin1String(".replaced-")) || path.contains(QLatin1String(".unfinished-"))
            || path.contains(QLatin1String(".part-")))
            left.append(path);
    }
    return left;
}

// Checks the common folder after a run: each "path=content" of files holds that content, no path of
// gone is there, the installed-packs store holds the "key=version" of installed, its lists name files
// that are there, and no run left anything of its own.
void checkCommonFolder(
    const QString& common, const QStringList& files, const QStringList& gone, const QStringList& installed)
{
    for (const QString& file : files) {
        const qsizetype equals = file.indexOf(QLatin1Char('='));
        QCOMPARE(ReadAll(common + QLatin1Char('/') + file.left(equals)), file.mid(equals + 1).toUtf8());
    }
    for (const QString& path : gone)
        QVERIFY2(!QFileInfo::exists(common + QLatin1Char('/') + path), qPrintable(path));
    QStringList store;
    const QDir storeFolder(Korvane::InstalledPacksFolder());
    for (const QString& manifest : storeFolder.entryList({QStringLiteral("*.man")}, QDir::Files, QDir::Name)) {
        store.append(manifest.chopped(4) + QLatin1Char('=')
            + QString::number(Korvane::ReadPackInfoFile(storeFolder.filePath(manifest)).packVersion));
        for (const QString& listed : Korvane::ReadFileList(storeFolder.filePath(manifest.chopped(4) + ".lst")))
            QVERIFY2(QFileInfo::exists(common + QLatin1Char('/') + listed), qPrintable(listed));
    }
    QCOMPARE(store, installed);
    QCOMPARE(runLeftovers(common), QStringList{});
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
    void faultyRunsKeepDiskAndStore_data();
    void faultyRunsKeepDiskAndStore();
    void packReadingThroughTheProgram_data();
    void packReadingThroughTheProgram();
    void windowEndsOnTermination_data();
    void windowEndsOnTermination();

private:
    int run(const QStringList& arguments);
    void start(QProcess& program, const QStringList& arguments);
    // Waits for the end; a program still running after waitMs is killed.
    int finish(QProcess& program, int waitMs = 60000);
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
    start(program, arguments);
    return finish(program);
}

void tst_KitwranglerProgram::start(QProcess& program, const QStringList& arguments)
{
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
}

int tst_KitwranglerProgram::finish(QProcess& program, int waitMs)
{
    if (!program.waitForFinished(waitMs)) {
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

void tst_KitwranglerProgram::faultyRunsKeepDiskAndStore_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("files");     // "path=content" below the common folder afterwards
    QTest::addColumn<QStringList>("gone");      // paths below the common folder that must not be there
    QTest::addColumn<QStringList>("installed"); // "key=version" of the installed-packs store
    QTest::addColumn<QString>("logged");        // a text of the log's errors, if any

    const QString strings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");
    const QStringList version1 = {strings + "Client.qm=v1", strings + "Old.qm=dropped in 2"};
    const QStringList keptOld = {strings + "Client.qm=v2", strings + "Old.qm=dropped in 2"};
    QTest::newRow("update to a pack without list") << int(UpdateWithoutList) << keptOld << QStringList{}
                                                   << QStringList{"lang_de=2"} << "cannot be read";
    QTest::newRow("update to a list that is not XML") << int(UpdateWithListNotXml) << keptOld << QStringList{}
                                                      << QStringList{"lang_de=2"} << "cannot be read";
    QTest::newRow("update to an empty list") << int(UpdateWithEmptyList) << QStringList{strings + "Client.qm=v2"}
                                             << QStringList{strings + "Old.qm"} << QStringList{"lang_de=2"}
                                             << QString();
    QTest::newRow("two multi-packs, one inner name")
        << int(TwoMultiPacksOfOneInnerName)
        << QStringList{strings + "Client.qm=v1", "Korvane/TorvexClient/i18n/frFR/Strings/Client.qm=fr"}
        << QStringList{} << QStringList{"lang_de=1", "lang_fr=1"} << QString();
    QTest::newRow("zip64 count of 0xFFFFFFFF over two entries")
        << int(DeclaresZip64EntryCount) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "its directory does not hold the entries its end record declares";
    QTest::newRow("16-bit count of 65535 over two entries")
        << int(Declares16BitEntryCount) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "its directory does not hold the entries its end record declares";
    QTest::newRow("SIGTERM at the error dialog") << int(TerminatedAtErrorDialog) << version1 << QStringList{}
                                                 << QStringList{"lang_de=1"} << "Asked to end";
    QTest::newRow("SIGKILL mid-extraction, then a new start")
        << int(KilledMidExtraction) << version1 << QStringList{} << QStringList{"lang_de=1"}
        << "after an unfinished installation";
    const QString endsEarly = "The entry " + strings + "Client.qm of deDE-2.zelpack ends after 2048 of its 4096 bytes.";
    QTest::newRow("new pack whose entry ends early, SIGTERM at the error dialog")
        << int(NewPackEndsEarly) << QStringList{} << QStringList{strings + "Client.qm"} << QStringList{} << endsEarly;
    QTest::newRow("update whose changed entry ends early, SIGTERM at the error dialog")
        << int(UpdateEndsEarly) << version1 << QStringList{} << QStringList{"lang_de=1"} << endsEarly;
}

void tst_KitwranglerProgram::faultyRunsKeepDiskAndStore()
{
    QFETCH(int, fault);
    QFETCH(QStringList, files);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, installed);
    QFETCH(QString, logged);
    const QString common = m_sandbox->common();
    const QString strings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");
    const QStringList silentLog = {QStringLiteral("--silent"), QStringLiteral("--log=k.log")};
    switch (Fault(fault)) {
    case UpdateWithoutList:
    case UpdateWithListNotXml:
    case UpdateWithEmptyList: {
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, german(1)));
        PackBlueprint update = german(2);
        if (fault == UpdateWithoutList)
            update.withoutList();
        else
            update.withListBytes(fault == UpdateWithListNotXml ? QByteArray("not a list") : QByteArray("<FileList/>"));
        m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), update);
        QCOMPARE(run(silentLog + QStringList{"deDE-2.zelpack"}), 0);
        break;
    }
    case TwoMultiPacksOfOneInnerName: {
        QVERIFY(QDir().mkpath(m_sandbox->path(QStringLiteral("de"))));
        QVERIFY(QDir().mkpath(m_sandbox->path(QStringLiteral("fr"))));
        const QString de = m_sandbox->pack(QStringLiteral("de/lang.zelpack"), german(1));
        const QString fr = m_sandbox->pack(QStringLiteral("fr/lang.zelpack"),
            PackBlueprint::languagePack(QStringLiteral("lang_fr"), QStringLiteral("frFR"), 1)
                .withFile(QStringLiteral("Korvane/TorvexClient/i18n/frFR/Strings/Client.qm"), "fr"));
        QVERIFY(KitwranglerFixtures::WriteMultiPack(m_sandbox->path(QStringLiteral("packs/a.zelmpack")), {de}));
        QVERIFY(KitwranglerFixtures::WriteMultiPack(m_sandbox->path(QStringLiteral("packs/b.zelmpack")), {fr}));
        // Selected by the inner packs' own file name, which the expansion keeps.
        QCOMPARE(run(silentLog + QStringList{"--select=lang.zelpack", "a.zelmpack", "b.zelmpack"}), 0);
        break;
    }
    case DeclaresZip64EntryCount:
    case Declares16BitEntryCount: {
        // Two entries and no manifest, as a pack made by another tool might come.
        const QString plain = m_sandbox->path(QStringLiteral("plain.zip"));
        QVERIFY(KitwranglerFixtures::WriteZip(plain,
            {KitwranglerFixtures::ZipEntryBlueprint::file("a.txt", "a"),
                KitwranglerFixtures::ZipEntryBlueprint::file("b.txt", "b")}));
        const bool zip64 = fault == DeclaresZip64EntryCount;
        const QByteArray crafted = KitwranglerFixtures::DeclaringEntryCount(ReadAll(plain), zip64 ? 0xffffffffu : 0xffffu, zip64);
        QVERIFY(!crafted.isEmpty());
        const QString found = m_sandbox->path(QStringLiteral("packs/found"));
        QVERIFY(QDir().mkpath(found));
        QVERIFY(KitwranglerTests::WriteFile(found + QStringLiteral("/crafted.zelpack"), crafted));
        QVERIFY(KitwranglerTests::WriteFile(found + QStringLiteral("/crafted.zelmpack"), crafted));
        QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + found}), 0);
        break;
    }
    case TerminatedAtErrorDialog:
    case KilledMidExtraction: {
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, german(1)));
        m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), spoiledUpdate());
        QProcess program;
        start(program, silentLog + QStringList{"deDE-2.zelpack"});
        // Client.qm is kept aside once it was replaced; the spoiled entry then opens the error dialog.
        QTRY_VERIFY_WITH_TIMEOUT(TreeOf(common).contains(strings + QStringLiteral(".Client.qm.replaced-0")), 30000);
        if (fault == TerminatedAtErrorDialog) {
            program.terminate();
            QCOMPARE(finish(program), 0);
        } else {
            program.kill();
            program.waitForFinished();
            QVERIFY(!runLeftovers(common).isEmpty());
            // A killed process cannot remove its work folder.
            const QDir tmp(m_sandbox->path(QStringLiteral("tmp")));
            for (const QString& left : tmp.entryList({QStringLiteral("Kitwrangler-*")}, QDir::Dirs))
                QVERIFY(QDir(tmp.filePath(left)).removeRecursively());
            // The next start restores before it does anything else (here: discovers nothing).
            const QString empty = m_sandbox->path(QStringLiteral("empty"));
            QVERIFY(QDir().mkpath(empty));
            QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + empty}), 0);
        }
        break;
    }
    case NewPackEndsEarly:
    case UpdateEndsEarly: {
        if (fault == UpdateEndsEarly)
            QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, german(1)));
        m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), updateEndingEarly());
        QProcess program;
        start(program, silentLog + QStringList{"deDE-2.zelpack"});
        // The error is logged as its dialog opens, silent as the run is, and the run waits for an answer.
        const QString log = m_sandbox->path(QStringLiteral("packs/k.log"));
        QTRY_VERIFY_WITH_TIMEOUT(!logLines(log).filter(logged).isEmpty(), 30000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QCOMPARE(finish(program), 0);
        break;
    }
    }
    checkCommonFolder(common, files, gone, installed);
    if (QTest::currentTestFailed())
        return;
    const QStringList log = logLines(m_sandbox->path(QStringLiteral("packs/k.log")));
    if (logged.isEmpty())
        QVERIFY2(log.filter(QStringLiteral("cannot be read")).isEmpty(), qPrintable(log.join('\n')));
    else
        QVERIFY2(!log.filter(logged).isEmpty(), qPrintable(log.join('\n')));
}

namespace {

// Packs read from a damaged or zip64 archive, given on the command line.
enum PackShape {
    CountCut,
    UpdateCountCut,
    ManifestTwice,
    UpdateFileTwice,
    Zip64Directory,
    Zip64LocalHeaders,
    Zip64DataDescriptors,
    Zip64MultiPack,
    SpoiledChecksum,
};

} // namespace

void tst_KitwranglerProgram::packReadingThroughTheProgram_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("files");     // "path=content" below the common folder afterwards
    QTest::addColumn<QStringList>("gone");      // paths below the common folder that must not be there
    QTest::addColumn<QStringList>("installed"); // "key=version" of the installed-packs store
    QTest::addColumn<QString>("logged"); // the error the run stops at (then SIGTERM), logged once; empty: none

    const QString strings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");
    const QStringList version1 = {strings + "Client.qm=v1", strings + "Old.qm=dropped in 2"};
    const QString disagrees = QStringLiteral("is damaged: its directory does not hold the entries its end record declares.");
    // Read up to a count cut short, the pack installed in part and the store said it was installed.
    QTest::newRow("count cut short") << int(CountCut) << QStringList{} << QStringList{"Korvane"} << QStringList{}
                                     << disagrees;
    // The update wrote none of its files, deleted the one it drops and recorded version 2.
    QTest::newRow("update, count cut short") << int(UpdateCountCut) << version1 << QStringList{strings + "New.qm"}
                                             << QStringList{"lang_de=1"} << disagrees;
    QTest::newRow("manifest twice") << int(ManifestTwice) << QStringList{} << QStringList{"Korvane"} << QStringList{}
                                    << "is damaged: it holds the entry Korvane/Packs/Installed/lang_de.man twice.";
    QTest::newRow("update, a file twice") << int(UpdateFileTwice) << version1 << QStringList{strings + "New.qm"}
                                          << QStringList{"lang_de=1"}
                                          << "is damaged: it holds the entry " + strings + "Client.qm twice.";
    QTest::newRow("zip64 records in the directory") << int(Zip64Directory) << version1 << QStringList{}
                                                    << QStringList{"lang_de=1"} << QString();
    QTest::newRow("zip64 records in the local headers") << int(Zip64LocalHeaders) << version1 << QStringList{}
                                                        << QStringList{"lang_de=1"} << QString();
    QTest::newRow("zip64 data descriptors") << int(Zip64DataDescriptors) << version1 << QStringList{}
                                            << QStringList{"lang_de=1"} << QString();
    QTest::newRow("zip64 multi-pack of a zip64 pack") << int(Zip64MultiPack) << version1 << QStringList{}
                                                      << QStringList{"lang_de=1"} << QString();
    QTest::newRow("spoiled checksum")
        << int(SpoiledChecksum) << QStringList{} << QStringList{strings + "Client.qm", strings + "Broken.qm"}
        << QStringList{}
        << "deDE.zelpack is damaged: its entry " + strings + "Broken.qm does not match its checksum.";
}

void tst_KitwranglerProgram::packReadingThroughTheProgram()
{
    QFETCH(int, shape);
    QFETCH(QStringList, files);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, installed);
    QFETCH(QString, logged);
    const QString common = m_sandbox->common();
    const QString strings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");
    const QString packFile = m_sandbox->path(QStringLiteral("packs/deDE.zelpack"));
    QString argument = QStringLiteral("deDE.zelpack");
    PackBlueprint update = german(2).withFile(strings + QStringLiteral("New.qm"), "new in 2");
    if (shape == UpdateCountCut || shape == UpdateFileTwice)
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, german(1)));
    switch (PackShape(shape)) {
    case CountCut:
    case UpdateCountCut:
        // Both count fields, cut below the entries (the pack has 7 or 8).
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), shape == CountCut ? german(1) : update);
        QVERIFY(KitwranglerTests::WriteFile(packFile,
            KitwranglerFixtures::DeclaringEntryCount(ReadAll(packFile), shape == CountCut ? 4 : 5, false)));
        break;
    case ManifestTwice:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            german(1).withFile(KitwranglerFixtures::ManifestEntryName(QStringLiteral("lang_de")),
                KitwranglerFixtures::ManifestXml(german(9).manifest)));
        break;
    case UpdateFileTwice:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            update.withFile(strings + QStringLiteral("Client.qm"), "second copy"));
        break;
    case Zip64Directory:
    case Zip64LocalHeaders:
    case Zip64DataDescriptors: {
        const auto form = shape == Zip64Directory ? KitwranglerFixtures::Zip64Form::Directory
            : shape == Zip64LocalHeaders          ? KitwranglerFixtures::Zip64Form::LocalHeaders
                                                  : KitwranglerFixtures::Zip64Form::DataDescriptors;
        QVERIFY(KitwranglerFixtures::WriteZip64(packFile, KitwranglerFixtures::PackEntries(german(1)), form));
        break;
    }
    case Zip64MultiPack: {
        const QString inner = m_sandbox->path(QStringLiteral("lang.zelpack"));
        QVERIFY(KitwranglerFixtures::WriteZip64(
            inner, KitwranglerFixtures::PackEntries(german(1)), KitwranglerFixtures::Zip64Form::DataDescriptors));
        argument = QStringLiteral("german.zelmpack");
        QVERIFY(KitwranglerFixtures::WriteZip64(m_sandbox->path(QStringLiteral("packs/german.zelmpack")),
            {KitwranglerFixtures::ZipEntryBlueprint::file("lang.zelpack", ReadAll(inner))},
            KitwranglerFixtures::Zip64Form::Directory));
        break;
    }
    case SpoiledChecksum:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            german(1).withDamagedFile(strings + QStringLiteral("Broken.qm"), "spoiled"));
        break;
    }
    const QStringList arguments = {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), argument};
    const QString log = m_sandbox->path(QStringLiteral("packs/k.log"));
    QProcess program;
    start(program, arguments);
    if (!logged.isEmpty()) {
        // Refused as a damaged entry is: logged as its error dialog opens, silent as the run is, and the
        // run waits for an answer.
        QTRY_VERIFY_WITH_TIMEOUT(!logLines(log).filter(logged).isEmpty(), 30000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
    }
    // A pack the program cannot read leaves the window to open: a silent run that does not end fails.
    QCOMPARE(finish(program, 30000), 0);
    checkCommonFolder(common, files, gone, installed);
    if (QTest::currentTestFailed())
        return;
    const QStringList lines = logLines(log);
    if (logged.isEmpty())
        QCOMPARE(lines, QStringList{});
    else
        QVERIFY2(lines.filter(logged).size() == 1, qPrintable(lines.join('\n')));
}

void tst_KitwranglerProgram::windowEndsOnTermination_data()
{
    QTest::addColumn<bool>("applicationsListed"); // else the site answers 404 to both lists
    QTest::addColumn<QString>("awaited");         // the request after which the signal comes
    QTest::newRow("at the applications-list box, while the window is built")
        << false << QStringLiteral("GET /scripts/getAppsInfo");
    QTest::newRow("while the pack list downloads in the background")
        << true << QStringLiteral("GET /scripts/getPackInfo");
}

// A log-out ends the window as it ends an installation: at once, starting nothing new.
void tst_KitwranglerProgram::windowEndsOnTermination()
{
    QFETCH(bool, applicationsListed);
    QFETCH(QString, awaited);
    QTemporaryDir served;
    QVERIFY(served.isValid());
    if (applicationsListed) {
        QVERIFY(KitwranglerTests::WriteFile(served.filePath(QStringLiteral("getAppsInfo.xml")),
            KitwranglerFixtures::ApplicationListXml({client(QStringLiteral("10"), QStringLiteral("0"))})));
        QVERIFY(KitwranglerTests::WriteFile(served.filePath(QStringLiteral("getPackInfo.delay")), "60000"));
    }
    KitwranglerFixtures::HttpFixture site;
    QVERIFY2(site.start(served.path()), qPrintable(site.errorString()));
    {
        QSettings settings(m_sandbox->path(QStringLiteral("config/Korvane/Kitwran.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("PackServerAddress"), site.url(QStringLiteral("/")));
        settings.setValue(QStringLiteral("CommunitySiteAddress"), site.url(QStringLiteral("/community")));
    }

    QProcess program;
    start(program, {QStringLiteral("--log=k.log")});
    QTRY_VERIFY_WITH_TIMEOUT(site.requests().contains(awaited), 30000);
    QTest::qWait(1000); // the box shows, or the wait for the download runs
    const QStringList requestsBefore = site.requests();
    program.terminate();
    QCOMPARE(finish(program, 30000), 0);
    QCOMPARE(site.requests(), requestsBefore);
    const QStringList log = logLines(m_sandbox->path(QStringLiteral("packs/k.log")));
    QVERIFY2(!log.filter(QStringLiteral("Asked to end")).isEmpty(), qPrintable(log.join('\n')));
}

QTEST_GUILESS_MAIN(tst_KitwranglerProgram)
#include "tst_KitwranglerProgram.moc"
