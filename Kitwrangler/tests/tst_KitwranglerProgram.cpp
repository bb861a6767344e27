// The Kitwrangler program from its command line: offscreen, with private XDG folders, installing
// into its own common folder.
#include "ProgramTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "Kitwrangler/Zip/ZipEntryPath.h"
#include "tests/KitwranglerFixtures/HttpFixture.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::GermanPack;
using KitwranglerTests::kLongNamesFolder;
using KitwranglerTests::kNewInVersion2;
using KitwranglerTests::LongNamesPack;
using KitwranglerTests::LogLines;
using KitwranglerTests::ReadAll;
using KitwranglerTests::RunLeftovers;
using KitwranglerTests::TreeOf;

namespace {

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

// The ways a run can go wrong that the table below tries.
enum Fault {
    KilledWritingNewPack,
    KilledWritingLongName,
    KilledWritingUpdate,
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
    UpdateListSpellsDroppedFileOtherwise,
};

// Version 2 of the German pack, whose file Client.qm replaces version 1's, which adds a file in a new
// folder, and whose last entry has a spoiled CRC, so that the run stops at the error dialog with files
// kept aside and made.
PackBlueprint spoiledUpdate()
{
    return GermanPack(2)
        .withFile(kNewInVersion2, "new in 2")
        .withDamagedFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Old.qm"), "spoiled");
}

// The folder and name of a file large enough that a run is caught while it writes it: 64 MiB of zeros,
// a small entry.
const QString kLargeFolder = QStringLiteral("Korvane/TorvexClient/Large");
const QString kLargeName = QStringLiteral("large.bin");
// As long as a file name may be: its temporary sibling's name has to be cut.
const QString kLongLargeName = QString(251, 'l') + QStringLiteral(".bin");

PackBlueprint withLargeFileLast(PackBlueprint pack, const QString& name = kLargeName)
{
    return pack.withFile(kLargeFolder + QLatin1Char('/') + name, QByteArray(64 * 1024 * 1024, '\0'));
}

// Version 2 of the German pack whose changed file Client.qm inflates short: its deflate stream ends
// before the declared size (a CRC checked only once the declared size was read would not see it).
PackBlueprint updateEndingEarly()
{
    PackBlueprint pack = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 2);
    return pack.withDamagedFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client.qm"),
        QByteArray(4096, 'v'), KitwranglerFixtures::ZipEntryBlueprint::Damage::EndsEarly);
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
        // A listed path names the file an entry of that name is written to.
        for (const QString& listed : Korvane::ReadFileList(storeFolder.filePath(manifest.chopped(4) + ".lst"))) {
            QVERIFY2(QFileInfo::exists(common + QLatin1Char('/') + Korvane::ZipEntryRelativePath(listed)),
                qPrintable(listed));
        }
    }
    QCOMPARE(store, installed);
    QCOMPARE(RunLeftovers(common), QStringList{});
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
    void logIsWrittenInUtf8();
    void multiPackInnerPacksAreInstalled();
    void uninstall_data();
    void uninstall();
    void everyRunTakesNamesAsLongAsMayBe_data();
    void everyRunTakesNamesAsLongAsMayBe();
    void upgradeToKeepsVersion9();
    void packWithUninstallIsNotInstalled();
    void langIsStoredByARunThatDoesNothing();
    void faultyRunsKeepDiskAndStore_data();
    void faultyRunsKeepDiskAndStore();
    void packReadingThroughTheProgram_data();
    void packReadingThroughTheProgram();
    void windowEndsOnTermination_data();
    void windowEndsOnTermination();
    void workFoldersOfEndedRunsGo();
    void writeFailuresSayWhy_data();
    void writeFailuresSayWhy();
    void problemsAreLoggedOnce_data();
    void problemsAreLoggedOnce();
    void packsNamingTheInstallersOwnFilesAreRefused_data();
    void packsNamingTheInstallersOwnFilesAreRefused();
    void nextStartActsOnlyOnItsOwnFiles();
    void packActsOnlyOnWhatItCarries_data();
    void packActsOnlyOnWhatItCarries();
    void runLockThatCannotBeTakenRefuses_data();
    void runLockThatCannotBeTakenRefuses();

private:
    using Launch = KitwranglerTests::ProgramRuns::Launch;
    int run(const QStringList& arguments) { return m_runs->run(arguments); }
    void start(QProcess& program, const QStringList& arguments, const Launch& launch = Launch())
    {
        m_runs->start(program, arguments, launch);
    }
    int finish(QProcess& program, int waitMs = 60000) { return m_runs->finish(program, waitMs); }
    void installApplication(const QString& file, const ApplicationBlueprint& blueprint);
    // Kills the program as soon as the temporary sibling of the large file (of that name) shows in
    // folder; false when the run was not caught writing it.
    bool killWhileWriting(QProcess& program, const QString& folder, const QString& name = kLargeName);
    QString emptyFolder() const { return m_runs->emptyFolder(); }
    QStringList workFolders() const { return m_runs->workFolders(); }

    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
    std::unique_ptr<KitwranglerTests::ProgramRuns> m_runs;
};

void tst_KitwranglerProgram::init()
{
    QVERIFY(KitwranglerTests::MakeProgramSandbox(m_sandbox, m_runs));
}

bool tst_KitwranglerProgram::killWhileWriting(QProcess& program, const QString& folder, const QString& name)
{
    // The hidden sibling ".<name>.part-<8 hex digits>", the name cut where it would not fit.
    const QRegularExpression part(QStringLiteral("^\\.(.+)\\.part-[0-9a-f]{8}$"));
    const auto isSibling = [&part, &name](const QString& file) {
        const QRegularExpressionMatch match = part.match(file);
        return match.hasMatch() && name.startsWith(match.captured(1));
    };
    QElapsedTimer waited;
    waited.start();
    bool caught = false;
    // Looked at without a pause: writing the file takes a fraction of a second.
    while (!caught && waited.elapsed() < 60000 && !program.waitForFinished(0)) {
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        caught = std::any_of(files.cbegin(), files.cend(), isSibling);
    }
    program.kill();
    program.waitForFinished();
    return caught;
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
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), GermanPack(1));
    QCOMPARE(run(arguments), 0);
    QCOMPARE(ReadAll(m_sandbox->common() + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")),
        QByteArray("v1"));
    QVERIFY(QFile::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")));
    QCOMPARE(LogLines(m_sandbox->path(QStringLiteral("packs/k.log"))), log);
}

void tst_KitwranglerProgram::newerVersionUpdates()
{
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), GermanPack(1));
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), GermanPack(2));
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
    QVERIFY(KitwranglerFixtures::WritePack(folder + QStringLiteral("/deDE.zelpack"), GermanPack(1)));
    QVERIFY(KitwranglerTests::WriteFile(folder + QStringLiteral("/junk.zelpack"), "junk"));
    QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + folder}), 0);
    QVERIFY(QFile::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")));
    QCOMPARE(LogLines(m_sandbox->path(QStringLiteral("packs/k.log"))),
        (QStringList{"Log is set", "junk.zelpack is not a pack!"}));
}

void tst_KitwranglerProgram::logIsWrittenInUtf8()
{
    // Chinese characters and a combining accent in a file's name, which the log names.
    const QString name = QString::fromUtf8("\u65e5\u672c\u8a9e-cafe\u0301.zelpack");
    const QString folder = m_sandbox->path(QStringLiteral("packs/found"));
    QVERIFY(KitwranglerTests::WriteFile(folder + QLatin1Char('/') + name, "junk"));
    QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + folder}), 0);
    QCOMPARE(ReadAll(m_sandbox->path(QStringLiteral("packs/k.log"))).split('\n').value(1).mid(14),
        (name + QStringLiteral(" is not a pack!")).toUtf8());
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

void tst_KitwranglerProgram::everyRunTakesNamesAsLongAsMayBe_data()
{
    QTest::addColumn<int>("before");      // the version installed first
    QTest::addColumn<QStringList>("then"); // the arguments of the run after it
    QTest::addColumn<int>("after");       // the version installed afterwards; 0: none
    const QStringList silentLog = {QStringLiteral("--silent"), QStringLiteral("--log=k.log")};
    QTest::newRow("update") << 1 << silentLog + QStringList{"long-2.zelpack"} << 2;
    QTest::newRow("downgrade") << 2 << silentLog + QStringList{"long-1.zelpack"} << 1;
    QTest::newRow("removal") << 1 << silentLog + QStringList{"--uninstall", "--app=TorvexClient", "--appversion=10"}
                             << 0;
}

// A run that replaces or removes files of names as long as a name may be keeps each aside under a
// hidden name of its own (two names that begin alike too), and the store and the disk agree after.
void tst_KitwranglerProgram::everyRunTakesNamesAsLongAsMayBe()
{
    QFETCH(int, before);
    QFETCH(QStringList, then);
    QFETCH(int, after);
    const QString common = m_sandbox->common();
    m_sandbox->pack(QStringLiteral("packs/long-1.zelpack"), LongNamesPack(1));
    m_sandbox->pack(QStringLiteral("packs/long-2.zelpack"), LongNamesPack(2));
    installApplication(QStringLiteral("client10.man"), client(QStringLiteral("10"), QStringLiteral("0")));
    QCOMPARE(run({QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("long-%1.zelpack").arg(before)}), 0);
    QCOMPARE(run(then), 0);

    // The files of the version installed after, and no other version's; no folder of them after a removal.
    QStringList files;
    const QStringList afterNames = after > 0 ? LongNamesPack(after).fileNames() : QStringList();
    if (after > 0) {
        for (const auto& [name, bytes] : LongNamesPack(after).files)
            files.append(name + QLatin1Char('=') + QString::fromUtf8(bytes));
    }
    QStringList gone = after > 0 ? QStringList() : QStringList{kLongNamesFolder};
    for (const int version : {1, 2}) {
        for (const QString& name : LongNamesPack(version).fileNames()) {
            if (!afterNames.contains(name) && !gone.contains(name))
                gone.append(name);
        }
    }
    checkCommonFolder(common, files, gone,
        after > 0 ? QStringList{QStringLiteral("client10_de=%1").arg(after)} : QStringList{});
    const QStringList log = LogLines(m_sandbox->path(QStringLiteral("packs/k.log")));
    QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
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
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), GermanPack(1));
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
    // What the run made goes: the file only version 2 has and the folder made for it.
    const QStringList madeByVersion2 = {kNewInVersion2, QFileInfo(kNewInVersion2).path()};
    QTest::newRow("SIGTERM at the error dialog") << int(TerminatedAtErrorDialog) << version1 << madeByVersion2
                                                 << QStringList{"lang_de=1"} << "Asked to end";
    QTest::newRow("SIGKILL mid-extraction, then a new start")
        << int(KilledMidExtraction) << version1 << madeByVersion2 << QStringList{"lang_de=1"}
        << "Restored the files that an unfinished installation had replaced or removed (1).";
    // The files written before the large one wait to be put in place with it: three written files.
    QTest::newRow("SIGKILL while a new pack's file is written, then a new start")
        << int(KilledWritingNewPack) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "Removed the files that an unfinished installation had written (3).";
    QTest::newRow("SIGKILL while a file of a 255-byte name is written, then a new start")
        << int(KilledWritingLongName) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "Removed the files that an unfinished installation had written (3).";
    QTest::newRow("SIGKILL while an update's file is written, then a new start")
        << int(KilledWritingUpdate) << version1 << (madeByVersion2 + QStringList{kLargeFolder})
        << QStringList{"lang_de=1"} << "Removed the files that an unfinished installation had written (3).";
    const QString endsEarly = "The entry " + strings + "Client.qm of deDE-2.zelpack ends after 2048 of its 4096 bytes.";
    // Nothing of the run stays, not even the folders it made.
    QTest::newRow("new pack whose entry ends early, SIGTERM at the error dialog")
        << int(NewPackEndsEarly) << QStringList{} << QStringList{"Korvane"} << QStringList{} << endsEarly;
    QTest::newRow("update whose changed entry ends early, SIGTERM at the error dialog")
        << int(UpdateEndsEarly) << version1 << QStringList{} << QStringList{"lang_de=1"} << endsEarly;
    // Version 2 lists Old.qm in other separators and does not hold it: its removal would delete the
    // file version 1 has, so it is refused before anything changes.
    QTest::newRow("update that lists a leftover in other words, SIGTERM at the error dialog")
        << int(UpdateListSpellsDroppedFileOtherwise) << version1 << QStringList{} << QStringList{"lang_de=1"}
        << "deDE-2.zelpack: its file list names Korvane\\TorvexClient\\i18n\\deDE\\Strings\\Old.qm, "
           "which the pack does not hold.";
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
    case KilledWritingNewPack:
    case KilledWritingLongName:
    case KilledWritingUpdate: {
        PackBlueprint pack = GermanPack(1);
        if (fault == KilledWritingUpdate) {
            QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
            pack = GermanPack(2).withFile(kNewInVersion2, "new in 2");
        }
        const QString large = fault == KilledWritingLongName ? kLongLargeName : kLargeName;
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), withLargeFileLast(pack, large));
        QProcess program;
        start(program, silentLog + QStringList{"deDE.zelpack"});
        QVERIFY2(killWhileWriting(program, common + QLatin1Char('/') + kLargeFolder, large),
            "the run was not caught writing");
        // Client.qm was written before: its new version waits under its temporary name.
        QVERIFY(!RunLeftovers(common).filter(QStringLiteral(".part-")).isEmpty());
        QVERIFY(!RunLeftovers(common).filter(strings + QStringLiteral(".Client.qm.part-")).isEmpty());
        // The next start puts the disk back to what the store says, and removes the killed run's work
        // folder (run() sees that none is left).
        QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + emptyFolder()}), 0);
        break;
    }
    case UpdateWithoutList:
    case UpdateWithListNotXml:
    case UpdateWithEmptyList: {
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
        PackBlueprint update = GermanPack(2);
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
        const QString de = m_sandbox->pack(QStringLiteral("de/lang.zelpack"), GermanPack(1));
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
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
        m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), spoiledUpdate());
        QProcess program;
        start(program, silentLog + QStringList{"deDE-2.zelpack"});
        // The spoiled entry opens the error dialog (its error logged) once Client.qm was replaced (kept
        // aside) and the new file written.
        QTRY_VERIFY_WITH_TIMEOUT(
            !LogLines(m_sandbox->path(QStringLiteral("packs/k.log"))).filter(QStringLiteral("Old.qm")).isEmpty(), 30000);
        QVERIFY(TreeOf(common).contains(strings + QStringLiteral(".Client.qm.replaced-0")));
        if (fault == TerminatedAtErrorDialog) {
            program.terminate();
            QCOMPARE(finish(program), 0);
        } else {
            program.kill();
            program.waitForFinished();
            QVERIFY(!RunLeftovers(common).isEmpty());
            QVERIFY(QFileInfo::exists(common + QLatin1Char('/') + kNewInVersion2));
            // The next start restores before it does anything else (here: discovers nothing), and
            // removes the killed run's work folder (run() sees that none is left).
            QCOMPARE(run({QStringLiteral("--log=k.log"), QStringLiteral("--discover=") + emptyFolder()}), 0);
        }
        break;
    }
    case NewPackEndsEarly:
    case UpdateEndsEarly:
    case UpdateListSpellsDroppedFileOtherwise: {
        if (fault != NewPackEndsEarly)
            QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
        if (fault == UpdateListSpellsDroppedFileOtherwise) {
            const QString windows = QStringLiteral("Korvane\\TorvexClient\\i18n\\deDE\\Strings\\");
            m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"),
                GermanPack(2).withListBytes(KitwranglerFixtures::FileListXml({windows + "Client.qm", windows + "Old.qm"})));
        } else {
            m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), updateEndingEarly());
        }
        QProcess program;
        start(program, silentLog + QStringList{"deDE-2.zelpack"});
        // The error is logged as its dialog opens, silent as the run is, and the run waits for an answer.
        const QString log = m_sandbox->path(QStringLiteral("packs/k.log"));
        QTRY_VERIFY_WITH_TIMEOUT(!LogLines(log).filter(logged).isEmpty(), 30000);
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
    const QStringList log = LogLines(m_sandbox->path(QStringLiteral("packs/k.log")));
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
    WrittenByBsdtar,
    Bzip2Entry,
    EncryptedEntry,
    AesEntry,
    DecomposedNames,
    DosFolderAttributeWithData,
    OverlappingEntries,
    Zip64BehindAStub,
    NameRecordsAmongTimesAndOwner,
    NameRecordsAroundZip64,
    NamesOf241And255Bytes,
    NameOf62KB,
};

// The file of the German pack that a shape below stores in its own way, and its bytes.
const QString kHelpFile = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Help/readme.txt");

// The pack's entries laid out byte by byte as Info-ZIP writes them, the entry named replaced by
// replacement.
QVector<KitwranglerFixtures::RawZipEntry> infoZipPackWith(
    const PackBlueprint& pack, const QString& name, const KitwranglerFixtures::RawZipEntry& replacement)
{
    QVector<KitwranglerFixtures::RawZipEntry> entries
        = KitwranglerFixtures::AsInfoZipWritesThem(KitwranglerFixtures::PackEntries(pack));
    for (KitwranglerFixtures::RawZipEntry& entry : entries) {
        if (entry.name == name.toUtf8())
            entry = replacement;
    }
    return entries;
}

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

    // Archives other tools write.
    QTest::newRow("written by bsdtar from ./Korvane") << int(WrittenByBsdtar) << version1 << QStringList{}
                                                      << QStringList{"lang_de=1"} << QString();
    const QString onlyPlain = "and only stored and deflated entries without encryption are read.";
    QTest::newRow("an entry compressed with BZip2")
        << int(Bzip2Entry) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "Refused the entry " + kHelpFile
            + ": it is compressed with BZip2 (method 12), and only stored and deflated entries are read.";
    QTest::newRow("an entry with the traditional encryption")
        << int(EncryptedEntry) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "Refused the entry " + kHelpFile + ": it is encrypted with the traditional zip encryption, " + onlyPlain;
    QTest::newRow("an entry encrypted with AES") << int(AesEntry) << QStringList{} << QStringList{"Korvane"}
                                                  << QStringList{}
                                                  << "Refused the entry " + kHelpFile + ": it is encrypted with AES, " + onlyPlain;
    // Written composed, and found by the list that names them decomposed.
    QTest::newRow("names and list in decomposed form")
        << int(DecomposedNames)
        << QStringList{strings + "Client.qm=v1", QString::fromUtf8("Korvane/TorvexClient/i18n/deDE/Men\u00fc/\u00dcber.qm=u")}
        << QStringList{} << QStringList{"lang_de=1"} << QString();
    QTest::newRow("a file with the MS-DOS folder attribute") << int(DosFolderAttributeWithData) << version1
                                                             << QStringList{} << QStringList{"lang_de=1"} << QString();
    QTest::newRow("entries whose data overlap (a zip bomb)")
        << int(OverlappingEntries) << QStringList{} << QStringList{"Korvane"} << QStringList{}
        << "deDE.zelpack is damaged: the data of its entries Korvane/TorvexClient/Bomb/part0 and "
           "Korvane/TorvexClient/Bomb/part1 overlap.";
    QTest::newRow("zip64 behind a stub") << int(Zip64BehindAStub) << version1 << QStringList{} << QStringList{"lang_de=1"}
                                         << QString();
    QTest::newRow("name records among times and owner records")
        << int(NameRecordsAmongTimesAndOwner) << version1 << QStringList{strings + "fallback-1.qm", strings + "fallback-2.qm"}
        << QStringList{"lang_de=1"} << QString();
    QTest::newRow("name records around zip64 records")
        << int(NameRecordsAroundZip64) << version1 << QStringList{strings + "fallback-1.qm", strings + "fallback-2.qm"}
        << QStringList{"lang_de=1"} << QString();
    QTest::newRow("names of 241 and 255 bytes")
        << int(NamesOf241And255Bytes)
        << QStringList{strings + QString(238, 'a') + ".qm=241", strings + QString(252, 'b') + ".qm=255"}
        << QStringList{} << QStringList{"lang_de=1"} << QString();
    QTest::newRow("a name of 62 KB") << int(NameOf62KB) << QStringList{} << QStringList{"Korvane"} << QStringList{}
                                     << "a name on its path is too long (63488 bytes, where a file or folder name may "
                                        "take 255).";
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
    PackBlueprint update = GermanPack(2).withFile(strings + QStringLiteral("New.qm"), "new in 2");
    if (shape == UpdateCountCut || shape == UpdateFileTwice)
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
    switch (PackShape(shape)) {
    case CountCut:
    case UpdateCountCut:
        // Both count fields, cut below the entries (the pack has 7 or 8).
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), shape == CountCut ? GermanPack(1) : update);
        QVERIFY(KitwranglerTests::WriteFile(packFile,
            KitwranglerFixtures::DeclaringEntryCount(ReadAll(packFile), shape == CountCut ? 4 : 5, false)));
        break;
    case ManifestTwice:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            GermanPack(1).withFile(KitwranglerFixtures::ManifestEntryName(QStringLiteral("lang_de")),
                KitwranglerFixtures::ManifestXml(GermanPack(9).manifest)));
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
        QVERIFY(KitwranglerFixtures::WriteZip64(packFile, KitwranglerFixtures::PackEntries(GermanPack(1)), form));
        break;
    }
    case Zip64MultiPack: {
        const QString inner = m_sandbox->path(QStringLiteral("lang.zelpack"));
        QVERIFY(KitwranglerFixtures::WriteZip64(
            inner, KitwranglerFixtures::PackEntries(GermanPack(1)), KitwranglerFixtures::Zip64Form::DataDescriptors));
        argument = QStringLiteral("german.zelmpack");
        QVERIFY(KitwranglerFixtures::WriteZip64(m_sandbox->path(QStringLiteral("packs/german.zelmpack")),
            {KitwranglerFixtures::ZipEntryBlueprint::file("lang.zelpack", ReadAll(inner))},
            KitwranglerFixtures::Zip64Form::Directory));
        break;
    }
    case SpoiledChecksum:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            GermanPack(1).withDamagedFile(strings + QStringLiteral("Broken.qm"), "spoiled"));
        break;
    case WrittenByBsdtar:
        QVERIFY(KitwranglerFixtures::WriteRawZip(
            packFile, KitwranglerFixtures::AsBsdtarWritesThem(KitwranglerFixtures::PackEntries(GermanPack(1)))));
        break;
    case Bzip2Entry:
    case EncryptedEntry:
    case AesEntry: {
        const PackBlueprint pack = GermanPack(1).withFile(kHelpFile, "help");
        KitwranglerFixtures::ZipEntryBlueprint encrypted = KitwranglerFixtures::ZipEntryBlueprint::file(kHelpFile.toUtf8(), "help");
        encrypted.password = "secret";
        const KitwranglerFixtures::RawZipEntry stored = shape == Bzip2Entry
            ? KitwranglerFixtures::Bzip2Entry(kHelpFile.toUtf8())
            : shape == AesEntry ? KitwranglerFixtures::AesEntry(kHelpFile.toUtf8(), "help")
                                : KitwranglerFixtures::AsInfoZipWritesThem({encrypted}).first();
        QVERIFY(KitwranglerFixtures::WriteRawZip(packFile, infoZipPackWith(pack, kHelpFile, stored)));
        break;
    }
    case DecomposedNames: {
        // As Info-ZIP zips a tree made on macOS: names and list in the file system's decomposed form.
        const QString decomposed = QString::fromUtf8("Korvane/TorvexClient/i18n/deDE/Men\u00fc/\u00dcber.qm")
                                       .normalized(QString::NormalizationForm_D);
        PackBlueprint pack = PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1)
                                 .withFile(strings + QStringLiteral("Client.qm"), "v1")
                                 .withFile(decomposed, "u");
        QVERIFY(KitwranglerFixtures::WriteRawZip(
            packFile, KitwranglerFixtures::AsInfoZipWritesThem(KitwranglerFixtures::PackEntries(pack))));
        break;
    }
    case DosFolderAttributeWithData: {
        QVector<KitwranglerFixtures::ZipEntryBlueprint> entries = KitwranglerFixtures::PackEntries(GermanPack(1));
        for (KitwranglerFixtures::ZipEntryBlueprint& entry : entries) {
            if (entry.name.endsWith("Client.qm"))
                entry.externalAttributes |= 0x10;
        }
        QVERIFY(KitwranglerFixtures::WriteZip(packFile, entries));
        break;
    }
    case OverlappingEntries:
        QVERIFY(KitwranglerTests::WriteFile(packFile,
            KitwranglerFixtures::OverlappingEntries(
                KitwranglerFixtures::RawEntriesOf(KitwranglerFixtures::PackEntries(GermanPack(1))),
                "Korvane/TorvexClient/Bomb/part", 16, QByteArray(1024 * 1024, '\0'))));
        break;
    case Zip64BehindAStub:
        // A stub put in front of a finished archive, its offsets not moved.
        QVERIFY(KitwranglerFixtures::WriteZip64(
            packFile, KitwranglerFixtures::PackEntries(GermanPack(1)), KitwranglerFixtures::Zip64Form::Directory));
        QVERIFY(KitwranglerTests::WriteFile(packFile, QByteArray("#!/bin/sh\nexit 0\n") + QByteArray(4096, '\x90') + ReadAll(packFile)));
        break;
    case NameRecordsAmongTimesAndOwner:
    case NameRecordsAroundZip64: {
        // Client.qm and Old.qm stored under other names, their own in name records: one behind the
        // other records, one in front of them.
        QVector<KitwranglerFixtures::ZipEntryBlueprint> entries = KitwranglerFixtures::PackEntries(GermanPack(1));
        int renamed = 0;
        for (KitwranglerFixtures::ZipEntryBlueprint& entry : entries) {
            if (!entry.name.endsWith("Client.qm") && !entry.name.endsWith("Old.qm"))
                continue;
            entry.extraField = KitwranglerFixtures::Utf8NameRecord(QString::fromUtf8(entry.name));
            entry.name = (strings + QStringLiteral("fallback-%1.qm").arg(++renamed)).toUtf8();
            entry.extraFieldAfterZip64 = renamed == 1;
        }
        if (shape == NameRecordsAroundZip64) {
            QVERIFY(KitwranglerFixtures::WriteZip64(packFile, entries, KitwranglerFixtures::Zip64Form::Directory));
        } else {
            QVector<KitwranglerFixtures::RawZipEntry> raw = KitwranglerFixtures::AsInfoZipWritesThem(entries);
            for (KitwranglerFixtures::RawZipEntry& entry : raw) {
                if (entry.name.endsWith("fallback-2.qm"))
                    entry.centralExtra = KitwranglerFixtures::Utf8NameRecord(strings + QStringLiteral("Old.qm"))
                        + KitwranglerFixtures::TimesRecord() + KitwranglerFixtures::OwnerRecord();
            }
            QVERIFY(KitwranglerFixtures::WriteRawZip(packFile, raw));
        }
        break;
    }
    case NamesOf241And255Bytes:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            GermanPack(1)
                .withFile(strings + QString(238, 'a') + QStringLiteral(".qm"), "241")
                .withFile(strings + QString(252, 'b') + QStringLiteral(".qm"), "255"));
        break;
    case NameOf62KB:
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"),
            GermanPack(1).withFile(QStringLiteral("Korvane/") + QString(62 * 1024, 'n'), "long"));
        break;
    }
    const QStringList arguments = {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), argument};
    const QString log = m_sandbox->path(QStringLiteral("packs/k.log"));
    const QStringList before = TreeOf(common);
    QProcess program;
    start(program, arguments);
    if (!logged.isEmpty()) {
        // Refused as a damaged entry is: logged as its error dialog opens, silent as the run is, and the
        // run waits for an answer.
        QTRY_VERIFY_WITH_TIMEOUT(!LogLines(log).filter(logged).isEmpty(), 30000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        // A pack refused whole is refused before the run writes anything.
        if (gone.contains(QStringLiteral("Korvane")) || shape == UpdateCountCut || shape == UpdateFileTwice)
            QCOMPARE(TreeOf(common), before);
        program.terminate();
    }
    // A pack the program cannot read leaves the window to open: a silent run that does not end fails.
    QCOMPARE(finish(program, 30000), 0);
    checkCommonFolder(common, files, gone, installed);
    if (QTest::currentTestFailed())
        return;
    const QStringList lines = LogLines(log);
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
    const QStringList log = LogLines(m_sandbox->path(QStringLiteral("packs/k.log")));
    QVERIFY2(!log.filter(QStringLiteral("Asked to end")).isEmpty(), qPrintable(log.join('\n')));
}

// A run's start removes the work folders of the runs that ended without removing them (killed), and
// leaves alone the one of a run that is still going.
void tst_KitwranglerProgram::workFoldersOfEndedRunsGo()
{
    // Two packs of their own: the first run stops at the error dialog, the second waits for it.
    m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), GermanPack(1).withDamagedFile(QStringLiteral("Korvane/x.qm"), "x"));
    m_sandbox->pack(QStringLiteral("packs/frFR.zelpack"),
        PackBlueprint::languagePack(QStringLiteral("lang_fr"), QStringLiteral("frFR"), 1)
            .withDamagedFile(QStringLiteral("Korvane/y.qm"), "y"));
    const auto waitingFor = [this](QProcess& program, const QString& pack, const QString& logged) {
        const QString log = pack + QStringLiteral(".log");
        start(program, {QStringLiteral("--silent"), QStringLiteral("--log=") + log, pack});
        QTRY_VERIFY_WITH_TIMEOUT(!LogLines(m_sandbox->path(QStringLiteral("packs/") + log)).filter(logged).isEmpty(), 30000);
    };
    QProcess live;
    waitingFor(live, QStringLiteral("deDE.zelpack"), QStringLiteral("Korvane/x.qm"));
    const QStringList liveFolders = workFolders();
    QVERIFY(!liveFolders.isEmpty());
    QProcess killed;
    waitingFor(killed, QStringLiteral("frFR.zelpack"), QStringLiteral("Waiting for another installation"));
    killed.kill();
    killed.waitForFinished();
    QVERIFY(workFolders().size() > liveFolders.size());
    // A work folder without a lock (as earlier versions made them) may be a live run's.
    const QString lockless = m_sandbox->path(QStringLiteral("tmp/Kitwrangler-Ab12Cd"));
    QVERIFY(KitwranglerTests::WriteFile(lockless + QStringLiteral("/XXXXXX/de.zelpack"), "x"));

    QProcess next;
    start(next, {QStringLiteral("--discover=") + emptyFolder()});
    QVERIFY(next.waitForFinished(60000));
    QCOMPARE(next.exitCode(), 0);
    QStringList left = workFolders();
    QStringList expected = liveFolders + QStringList{QFileInfo(lockless).fileName()};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QVERIFY(QDir(lockless).removeRecursively());

    live.terminate();
    QCOMPARE(finish(live), 0);
    QCOMPARE(TreeOf(m_sandbox->common()), QStringList{});
}

void tst_KitwranglerProgram::writeFailuresSayWhy_data()
{
    QTest::addColumn<QString>("how"); // what stops the write
    QTest::addColumn<QString>("why"); // %1: the common folder the run sees
    QTest::newRow("a full disk (a small file system of its own)")
        << "small disk" << ": there is no space left on the disk.";
    QTest::newRow("a folder that cannot be written")
        << "read-only folder"
        << "Can't write %1/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm: the folder "
           "%1/Korvane/TorvexClient/i18n/deDE/Strings cannot be written.";
    // Where no file system can be made, the system's own words for a file larger than it allows.
    QTest::newRow("a file-size limit") << "file-size limit"
                                       << "Can't write %1/" + kLargeFolder + "/large.bin: File too large.";
}

// An update that cannot write says why in the error dialog and the log, and SIGTERM at that dialog
// leaves the installed version as it was.
void tst_KitwranglerProgram::writeFailuresSayWhy()
{
    QFETCH(QString, how);
    QFETCH(QString, why);
    const QString common = m_sandbox->common();
    const QString strings = common + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
    PackBlueprint update = GermanPack(2);
    Launch launch;
    QString seen = common; // the common folder, as the run sees it
    QString after = common; // where the disk is looked at afterwards
    if (how == QLatin1String("small disk")) {
        // Forty small files fit the free space the pack asks for, but each takes a page of its own.
        for (int i = 0; i < 40; ++i)
            update.withFile(QStringLiteral("Korvane/TorvexClient/Extra/%1.txt").arg(i), QByteArray(100, 'x'));
        // A file system of 64 KiB for the run alone.
        seen = m_sandbox->path(QStringLiteral("small"));
        after = m_sandbox->path(QStringLiteral("after"));
        const std::optional<Launch> small = KitwranglerTests::OnSmallDisk(QStringLiteral("64k"), seen, common, after);
        if (!small)
            QSKIP("No file system of its own can be mounted for a run here (unshare with a mount namespace).");
        launch = *small;
    } else if (how == QLatin1String("read-only folder")) {
        const std::optional<Launch> unprivileged = KitwranglerTests::ReadOnlyForRuns(strings);
        if (!unprivileged)
            QSKIP("This user writes into read-only folders, and no user namespace can be made here.");
        launch = *unprivileged;
    } else {
        update.withFile(kLargeFolder + QStringLiteral("/large.bin"), QByteArray(200000, 'l'));
    }
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), update);
    std::unique_ptr<FoundationTest::FileSizeLimit> limit;
    if (how == QLatin1String("file-size limit")) {
        limit = std::make_unique<FoundationTest::FileSizeLimit>(100000);
        if (!limit->active())
            QSKIP("This system cannot limit the size of a file.");
    }

    QProcess program;
    start(program, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("deDE-2.zelpack")}, launch);
    limit.reset(); // the run keeps the limit it started with
    // The error is logged as its dialog opens, and the run waits for an answer.
    const QString log = m_sandbox->path(QStringLiteral("packs/k.log"));
    const QString expected = why.arg(seen);
    QTRY_VERIFY2_WITH_TIMEOUT(!LogLines(log).filter(expected).isEmpty(), qPrintable(LogLines(log).join('\n')), 30000);
    QCOMPARE(LogLines(log).filter(expected).size(), 1);
    program.terminate();
    QCOMPARE(finish(program), 0);
    QFile::setPermissions(strings, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(ReadAll(after + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client.qm")), QByteArray("v1"));
    QCOMPARE(Korvane::ReadPackInfoFile(after + QStringLiteral("/Korvane/Packs/Installed/lang_de.man")).packVersion, 1);
    QCOMPARE(RunLeftovers(after), QStringList{});
    QVERIFY(!QFileInfo::exists(after + QStringLiteral("/Korvane/TorvexClient/Extra")));
    QVERIFY(!QFileInfo::exists(after + QLatin1Char('/') + kLargeFolder));
}

void tst_KitwranglerProgram::problemsAreLoggedOnce_data()
{
    QTest::addColumn<bool>("multiPack");
    QTest::addColumn<QString>("named"); // what the log names
    QTest::newRow("a multi-pack's spoiled inner pack") << true << "fr.zelpack";
    QTest::newRow("a damaged pack") << false << "crafted.zelpack";
}

// What is wrong with a file given on the command line is logged once, though the file is looked at
// both as it is queued and as it is installed.
void tst_KitwranglerProgram::problemsAreLoggedOnce()
{
    QFETCH(bool, multiPack);
    QFETCH(QString, named);
    QString file;
    if (multiPack) {
        const QString germanFile = m_sandbox->pack(QStringLiteral("de.zelpack"), GermanPack(1));
        const QString frenchFile = m_sandbox->pack(QStringLiteral("fr.zelpack"),
            PackBlueprint::languagePack(QStringLiteral("lang_fr"), QStringLiteral("frFR"), 1)
                .withFile(QStringLiteral("Korvane/TorvexClient/i18n/frFR/Strings/Client.qm"), "fr"));
        KitwranglerFixtures::ZipEntryBlueprint spoiled = KitwranglerFixtures::ZipEntryBlueprint::file("fr.zelpack", ReadAll(frenchFile));
        spoiled.damage = KitwranglerFixtures::ZipEntryBlueprint::Damage::Crc;
        file = QStringLiteral("all.zelmpack");
        QVERIFY(KitwranglerFixtures::WriteZip(m_sandbox->path(QStringLiteral("packs/") + file),
            {KitwranglerFixtures::ZipEntryBlueprint::file("de.zelpack", ReadAll(germanFile)), spoiled}));
    } else {
        // A directory that declares more entries than it holds, found in a folder (named alone, a
        // file that is no pack leaves the run in window mode).
        const QString plain = m_sandbox->pack(QStringLiteral("plain.zelpack"), GermanPack(1));
        file = QStringLiteral("--discover=") + m_sandbox->path(QStringLiteral("packs/found"));
        QVERIFY(KitwranglerTests::WriteFile(m_sandbox->path(QStringLiteral("packs/found/") + named),
            KitwranglerFixtures::DeclaringEntryCount(ReadAll(plain), 0xffffu, false)));
    }
    const QString logFile = m_sandbox->path(QStringLiteral("packs/k.log"));
    QProcess program;
    start(program, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), file});
    if (!multiPack) {
        // Read as a pack, its installation refuses it: logged as its error dialog opens, silent as the
        // run is, and the run waits for an answer.
        QTRY_VERIFY_WITH_TIMEOUT(!LogLines(logFile).filter(QStringLiteral("is damaged")).isEmpty(), 30000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
    }
    QCOMPARE(finish(program, 30000), 0);
    const QStringList log = LogLines(logFile);
    QVERIFY2(log.filter(named).size() == 1, qPrintable(log.join('\n')));
    QCOMPARE(QFileInfo::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")), multiPack);
}

namespace {

// The kinds of run a pack is given to.
enum RunKind { InstallRun, UpdateRun, DowngradeRun, MultiPackRun };

} // namespace

void tst_KitwranglerProgram::packsNamingTheInstallersOwnFilesAreRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("entry"); // the entry the pack carries besides the German pack's
    QTest::addColumn<QString>("named"); // the name on its path that the refusal names
    const QString help = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Help/");
    const QString journal = QStringLiteral(".unfinished-00000000deadbeef.journal");
    const QString store = QStringLiteral("Korvane/Packs/Installed/");
    QTest::newRow("a journal") << int(InstallRun) << store + journal << journal;
    QTest::newRow("an earlier version's lock file") << int(InstallRun) << store + journal + ".lock" << journal + ".lock";
    QTest::newRow("the run lock file") << int(InstallRun) << "Korvane/.kitwrangler-run.lock" << ".kitwrangler-run.lock";
    QTest::newRow("a kept file") << int(InstallRun) << help + ".readme.txt.replaced-0" << ".readme.txt.replaced-0";
    QTest::newRow("a kept file in capitals") << int(InstallRun) << help + ".README.TXT.REPLACED-0"
                                             << ".README.TXT.REPLACED-0";
    QTest::newRow("a temporary sibling") << int(InstallRun) << help + ".data.bin.part-0000abcd" << ".data.bin.part-0000abcd";
    QTest::newRow("a folder named as a temporary sibling")
        << int(InstallRun) << help + ".Help.part-0000abcd/readme.txt" << ".Help.part-0000abcd";
    QTest::newRow("an update with a kept file") << int(UpdateRun) << help + ".readme.txt.replaced-0"
                                                << ".readme.txt.replaced-0";
    QTest::newRow("an update with a journal") << int(UpdateRun) << store + journal << journal;
    QTest::newRow("a downgrade with a temporary sibling")
        << int(DowngradeRun) << help + ".data.bin.part-0000abcd" << ".data.bin.part-0000abcd";
    QTest::newRow("a multi-pack's pack with a journal") << int(MultiPackRun) << store + journal << journal;
    // Names Windows, for which packs are made, opens as the installer's own files: it drops the dots and
    // blanks that end a name, and a name's "::$DATA" stream is the file itself.
    QTest::newRow("the run lock file ending in a dot")
        << int(InstallRun) << "Korvane/.kitwrangler-run.lock." << ".kitwrangler-run.lock.";
    QTest::newRow("a kept file ending in a blank") << int(InstallRun) << help + ".readme.txt.replaced-0 "
                                                   << ".readme.txt.replaced-0 ";
    QTest::newRow("a journal ending in dots and blanks") << int(InstallRun) << store + journal + ". ." << journal + ". .";
    QTest::newRow("a journal's data stream") << int(InstallRun) << store + journal + "::$DATA" << journal + "::$DATA";
    QTest::newRow("an update with a stream of a temporary sibling")
        << int(UpdateRun) << help + ".data.bin.part-0000abcd:more" << ".data.bin.part-0000abcd:more";
}

// A pack carrying a file or folder named as the installer names its own files (which the next start
// would take for its own and act on) is refused before anything is written, for every kind of run,
// as a pack with an entry leading outside is: logged as its error dialog opens, silent as the run is.
void tst_KitwranglerProgram::packsNamingTheInstallersOwnFilesAreRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(QString, named);
    const QString common = m_sandbox->common();
    const QString help = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Help/");
    const int installed = kind == UpdateRun ? 1 : kind == DowngradeRun ? 2 : 0;
    if (installed > 0)
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(installed)));
    const PackBlueprint pack = GermanPack(kind == UpdateRun ? 2 : 1)
                                   .withFile(help + QStringLiteral("readme.txt"), "readme")
                                   .withFile(entry, "the pack's");
    QString argument = QStringLiteral("deDE.zelpack");
    if (kind == MultiPackRun) {
        const QString inner = m_sandbox->pack(QStringLiteral("de.zelpack"), pack);
        argument = QStringLiteral("german.zelmpack");
        QVERIFY(KitwranglerFixtures::WriteMultiPack(m_sandbox->path(QStringLiteral("packs/") + argument), {inner}));
    } else {
        m_sandbox->pack(QStringLiteral("packs/") + argument, pack);
    }
    const QStringList before = TreeOf(common);
    const QString log = m_runs->log();
    QProcess program;
    start(program, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), argument});
    const QString refusal = "Refused the entry " + entry + ": " + named
        + " is a name the installer gives its own files (journals, locks, kept and temporary files).";
    QTRY_VERIFY_WITH_TIMEOUT(!LogLines(log).filter(refusal).isEmpty(), 30000);
    QTest::qWait(500);
    QCOMPARE(program.state(), QProcess::Running); // at the error dialog
    QCOMPARE(TreeOf(common), before);
    program.terminate();
    QCOMPARE(finish(program), 0);
    QCOMPARE(TreeOf(common), before);
    const QStringList lines = LogLines(log);
    QVERIFY2(lines.filter(refusal).size() == 1, qPrintable(lines.join('\n')));
    QVERIFY2(lines.filter(QStringLiteral("Refused")).size() == 1, qPrintable(lines.join('\n')));
}

// A pack an earlier version installed whose files are named as the installer names its own (a journal
// naming another application's file, a kept file beside a file of the pack, a temporary sibling) is
// left as it is by the next start, which finishes a run that was killed all the same.
void tst_KitwranglerProgram::nextStartActsOnlyOnItsOwnFiles()
{
    const QString common = m_sandbox->common();
    const QString other = QStringLiteral("Korvane/OtherApp/settings.xml");
    QVERIFY(KitwranglerTests::WriteFile(common + QLatin1Char('/') + other, "another application's"));
    const QString journal = QStringLiteral("Korvane/Packs/Installed/.unfinished-00000000deadbeef.journal");
    const PackBlueprint earlier = PackBlueprint::languagePack(QStringLiteral("earlier"), QStringLiteral("frFR"), 1)
                                      .withFile(journal, "{\"kind\":\"new\",\"path\":\"" + other.toUtf8() + "\"}\n")
                                      .withFile(QStringLiteral("Korvane/App/readme.txt"), "readme")
                                      .withFile(QStringLiteral("Korvane/App/.readme.txt.replaced-0"), "not the readme")
                                      .withFile(QStringLiteral("Korvane/App/data.bin"), "data")
                                      .withFile(QStringLiteral("Korvane/App/.data.bin.part-0000abcd"), "the pack's own");
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, earlier));
    // A run of this version killed at an error dialog, with a file kept aside and files written.
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), spoiledUpdate());
    QProcess program;
    start(program, {QStringLiteral("--silent"), QStringLiteral("--log=killed.log"), QStringLiteral("deDE-2.zelpack")});
    const QString killedLog = m_runs->log(QStringLiteral("killed.log"));
    QTRY_VERIFY_WITH_TIMEOUT(!LogLines(killedLog).filter(QStringLiteral("Old.qm")).isEmpty(), 30000);
    program.kill();
    program.waitForFinished();
    QVERIFY(QFileInfo::exists(common + QLatin1Char('/') + kNewInVersion2));

    QCOMPARE(m_runs->plainStart(), 0);
    const QString strings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");
    QCOMPARE(ReadAll(common + QLatin1Char('/') + strings + QStringLiteral("Client.qm")), QByteArray("v1"));
    QVERIFY(!QFileInfo::exists(common + QLatin1Char('/') + kNewInVersion2));
    QCOMPARE(ReadAll(common + QLatin1Char('/') + other), QByteArray("another application's"));
    for (const auto& [name, bytes] : earlier.files)
        QCOMPARE(ReadAll(common + QLatin1Char('/') + name), bytes);
    // Nothing of the killed run stays, its lock file neither; the pack's own files do.
    QCOMPARE(RunLeftovers(common),
        (QStringList{"Korvane/App/.data.bin.part-0000abcd", "Korvane/App/.readme.txt.replaced-0", journal}));
    QVERIFY(!QFileInfo::exists(common + QStringLiteral("/.kitwrangler-run.lock")));
    const QStringList lines = LogLines(m_runs->log());
    const QString restored = QStringLiteral("Restored the files that an unfinished installation had replaced or removed (1).");
    QVERIFY2(lines.filter(restored).size() == 1, qPrintable(lines.join('\n')));
    const QString left = "Left " + common + QLatin1Char('/') + journal + " alone: an installed pack's file list names it";
    QVERIFY2(lines.filter(left).size() == 1, qPrintable(lines.join('\n')));
}

namespace {

// How a pack that names what it does not carry comes: a file of the program's to install, or installed
// by an earlier version (that did not look at its list).
enum CraftedPackKind { CraftedFile, InstalledEarlier, InstalledEarlierThenUpdated };

// The other pack the crafted one meets: three files in a folder of their own and its store record,
// for an application of its own.
const QString kOtherKey = QStringLiteral("other");

PackBlueprint otherPack()
{
    return packFor(kOtherKey, QStringLiteral("OtherApp"), QStringLiteral("1"))
        .withFile(QStringLiteral("Korvane/OtherApp/Data/a.txt"), "a of the other pack")
        .withFile(QStringLiteral("Korvane/OtherApp/Data/b.txt"), "b of the other pack");
}

ApplicationBlueprint applicationOf(const QString& name, const QString& target, const QString& targetVersion)
{
    return {name, name, QStringLiteral("1"), QStringLiteral("0"), {{target, targetVersion}}};
}

// Every file of the other pack (its store record too) and its bytes, as "path=bytes".
QStringList otherPackOnDisk(const QString& common)
{
    QStringList files;
    const PackBlueprint other = otherPack();
    QStringList names = other.fileNames();
    names << KitwranglerFixtures::ManifestEntryName(kOtherKey) << KitwranglerFixtures::FileListEntryName(kOtherKey);
    for (const QString& name : std::as_const(names)) {
        const QString path = common + QLatin1Char('/') + name;
        const QString bytes = QFileInfo::exists(path) ? QString::fromUtf8(ReadAll(path)) : QStringLiteral("(missing)");
        files.append(name + QLatin1Char('=') + bytes);
    }
    return files;
}

} // namespace

void tst_KitwranglerProgram::packActsOnlyOnWhatItCarries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("listed"); // what the crafted pack's list names besides its own file
    QTest::addColumn<QString>("entry");      // an entry it carries besides its own file; empty: none
    QTest::addColumn<QString>("logged");     // %1: the common folder
    const QString otherFile = QStringLiteral("Korvane/OtherApp/Data/a.txt");
    const QString otherManifest = KitwranglerFixtures::ManifestEntryName(kOtherKey);
    const QString otherList = KitwranglerFixtures::FileListEntryName(kOtherKey);
    const QString unowned = QStringLiteral("Korvane/Notes/notes.txt");
    const auto listRefused = [](const QString& listed) {
        return "crafted.zelpack: its file list names " + listed + ", which the pack does not hold.";
    };
    const auto entryRefused = [](const QString& entry) {
        return "Refused the entry " + entry
            + ": it would replace %1/Korvane/Packs/Installed/other.lst, the record of the installed pack 'deDE language'.";
    };
    QTest::newRow("a list naming another pack's file")
        << int(CraftedFile) << QStringList{otherFile} << QString() << listRefused(otherFile);
    QTest::newRow("a list naming another pack's manifest")
        << int(CraftedFile) << QStringList{otherManifest} << QString() << listRefused(otherManifest);
    QTest::newRow("a list naming a file no pack has")
        << int(CraftedFile) << QStringList{unowned} << QString() << listRefused(unowned);
    QTest::newRow("an entry in place of another pack's list")
        << int(CraftedFile) << QStringList{} << otherList << entryRefused(otherList);
    // Windows opens this name as the other pack's list.
    const QString asWindowsReadsIt = QStringLiteral("Korvane/Packs/Installed/Other.LST. ");
    QTest::newRow("an entry in place of another pack's list, as Windows reads its name")
        << int(CraftedFile) << QStringList{} << asWindowsReadsIt << entryRefused(asWindowsReadsIt);
    const QString left = QStringLiteral("Left 3 files that the list of the pack crafted names: they are another "
                                        "installed pack's (its list names them too, or they are its record in the "
                                        "store): ")
        + otherFile + ", " + otherManifest + ", " + otherList + ".";
    QTest::newRow("an earlier version's install, removed")
        << int(InstalledEarlier) << QStringList{otherFile, otherManifest, otherList} << QString() << left;
    QTest::newRow("an earlier version's install, updated and removed")
        << int(InstalledEarlierThenUpdated) << QStringList{otherFile, otherManifest, otherList} << QString() << left;
}

// A pack acts only on what it carries. A pack whose list names a file it does not carry (another
// pack's file or store record, a file no pack has), or with an entry that would replace another
// installed pack's store record, is refused before anything is written: its removal would delete what
// its list names, and the other pack could no longer be removed. A pack an earlier version installed
// with such a list is updated and removed without touching the other pack's files. Every file of the
// other pack is there after, and the other pack is removed whole after all.
void tst_KitwranglerProgram::packActsOnlyOnWhatItCarries()
{
    QFETCH(int, kind);
    QFETCH(QStringList, listed);
    QFETCH(QString, entry);
    QFETCH(QString, logged);
    const QString common = m_sandbox->common();
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, otherPack()));
    installApplication(QStringLiteral("other.man"),
        applicationOf(QStringLiteral("OtherApp"), QStringLiteral("OtherApp"), QStringLiteral("1")));
    installApplication(QStringLiteral("crafted.man"),
        applicationOf(QStringLiteral("CraftedApp"), QStringLiteral("CraftedApp"), QStringLiteral("1")));
    const QString unowned = common + QStringLiteral("/Korvane/Notes/notes.txt");
    QVERIFY(KitwranglerTests::WriteFile(unowned, "no pack's"));
    const QStringList otherBefore = otherPackOnDisk(common);
    QVERIFY(!otherBefore.join('\n').contains(QLatin1String("(missing)")));

    PackBlueprint crafted = packFor(QStringLiteral("crafted"), QStringLiteral("CraftedApp"), QStringLiteral("1"));
    const QString ownFile = QStringLiteral("Korvane/CraftedApp/crafted.qm");
    crafted.withListBytes(KitwranglerFixtures::FileListXml(QStringList{ownFile} + listed));
    if (!entry.isEmpty())
        crafted.withFile(entry, KitwranglerFixtures::FileListXml({}));
    m_sandbox->pack(QStringLiteral("packs/crafted.zelpack"), crafted);
    const QString log = m_runs->log();
    const QStringList silentLog = {QStringLiteral("--silent"), QStringLiteral("--log=k.log")};
    if (kind == CraftedFile) {
        const QStringList before = TreeOf(common);
        QProcess program;
        start(program, silentLog + QStringList{QStringLiteral("crafted.zelpack")});
        const QString refusal = logged.contains(QLatin1String("%1")) ? logged.arg(common) : logged;
        QTRY_VERIFY2_WITH_TIMEOUT(!LogLines(log).filter(refusal).isEmpty(), qPrintable(LogLines(log).join('\n')), 30000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running); // at the error dialog
        program.terminate();
        QCOMPARE(finish(program), 0);
        QCOMPARE(TreeOf(common), before);
        QCOMPARE(LogLines(log).filter(refusal).size(), 1);
    } else {
        // As an earlier version left it: the pack's file, and its list as it came.
        QVERIFY(KitwranglerTests::WriteFile(common + QLatin1Char('/') + ownFile, "texts"));
        QVERIFY(KitwranglerTests::WriteFile(common + QLatin1Char('/') + KitwranglerFixtures::ManifestEntryName(crafted.key),
            KitwranglerFixtures::ManifestXml(crafted.manifest)));
        QVERIFY(KitwranglerTests::WriteFile(common + QLatin1Char('/') + KitwranglerFixtures::FileListEntryName(crafted.key),
            KitwranglerFixtures::FileListXml(QStringList{ownFile} + listed)));
        if (kind == InstalledEarlierThenUpdated) {
            // Version 2 lists only its own file: what version 1 listed besides are leftovers.
            m_sandbox->pack(QStringLiteral("packs/crafted-2.zelpack"),
                packFor(QStringLiteral("crafted"), QStringLiteral("CraftedApp"), QStringLiteral("1"))
                    .withField(QStringLiteral("PackVersion"), QStringLiteral("2")));
            QCOMPARE(run(silentLog + QStringList{QStringLiteral("crafted-2.zelpack")}), 0);
            QCOMPARE(Korvane::ReadPackInfoFile(Korvane::InstalledPacksFolder() + QStringLiteral("/crafted.man")).packVersion, 2);
            QCOMPARE(otherPackOnDisk(common), otherBefore);
        }
    }
    // The crafted pack's application goes, and with it whatever of the pack is installed.
    QCOMPARE(run(silentLog + QStringList{"--uninstall", "--app=CraftedApp", "--appversion=1"}), 0);
    QVERIFY(!QFileInfo::exists(common + QLatin1Char('/') + ownFile));
    QVERIFY(!QFileInfo::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/crafted.man")));
    QCOMPARE(otherPackOnDisk(common), otherBefore);
    QCOMPARE(ReadAll(unowned), QByteArray("no pack's"));
    if (kind != CraftedFile) {
        const QStringList lines = LogLines(log);
        QVERIFY2(lines.filter(logged).size() == 1, qPrintable(lines.join('\n')));
    }
    // The other pack is removed whole after all.
    QCOMPARE(run(silentLog + QStringList{"--uninstall", "--app=OtherApp", "--appversion=1"}), 0);
    QStringList gone;
    for (const QString& file : otherPackOnDisk(common))
        gone.append(file.section(QLatin1Char('='), 0, 0) + QStringLiteral("=(missing)"));
    QCOMPARE(otherPackOnDisk(common), gone);
    QCOMPARE(ReadAll(unowned), QByteArray("no pack's"));
}

void tst_KitwranglerProgram::runLockThatCannotBeTakenRefuses_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<bool>("fifo"); // in place of the lock file; else a folder
    QTest::newRow("an installation, a folder in place") << "install" << false;
    QTest::newRow("a removal, a folder in place") << "removal" << false;
    QTest::newRow("the next start after a killed run, a folder in place") << "next start" << false;
    QTest::newRow("an installation, a FIFO in place") << "install" << true;
    QTest::newRow("the next start after a killed run, a FIFO in place") << "next start" << true;
}

// Where the run lock cannot be taken at all (a network file system without locks; here a folder or a
// FIFO in place of its file), no run goes ahead and none waits for it: the installation's error
// dialog and the log say why (what is in the lock's place), a removal removes nothing and says why,
// and the next start leaves an ended run's journal for a later start, saying why.
void tst_KitwranglerProgram::runLockThatCannotBeTakenRefuses()
{
    QFETCH(QString, run);
    QFETCH(bool, fifo);
    const QString common = m_sandbox->common();
    const QString lockFile = common + QStringLiteral("/.kitwrangler-run.lock");
    if (fifo) {
        QVERIFY(QDir().mkpath(common));
        QProcess mkfifo;
        mkfifo.start(QStringLiteral("mkfifo"), {lockFile});
        QVERIFY(mkfifo.waitForFinished(30000) && mkfifo.exitCode() == 0);
    } else {
        QVERIFY(QDir().mkpath(lockFile));
    }
    const QString inPlace = fifo ? QStringLiteral("a FIFO, a socket or a device") : QStringLiteral("a folder");
    const QString cannot = QStringLiteral("run lock %1 cannot be taken: %2 is in its place.").arg(lockFile, inPlace);
    const QString log = m_runs->log();
    if (run == QLatin1String("install")) {
        m_sandbox->pack(QStringLiteral("packs/deDE.zelpack"), GermanPack(1));
        const QStringList before = TreeOf(common);
        QProcess program;
        start(program, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("deDE.zelpack")});
        const QString refused = QStringLiteral("Can't change %1: its ").arg(common) + cannot;
        QTRY_VERIFY2_WITH_TIMEOUT(!LogLines(log).filter(refused).isEmpty(), qPrintable(LogLines(log).join('\n')), 30000);
        QTest::qWait(500);
        QCOMPARE(program.state(), QProcess::Running); // at the error dialog
        program.terminate();
        QCOMPARE(finish(program), 0);
        QCOMPARE(TreeOf(common), before);
        QCOMPARE(LogLines(log).filter(refused).size(), 1);
        QVERIFY(LogLines(log).filter(refused).first().endsWith(QStringLiteral(" Nothing was changed.")));
        QCOMPARE(LogLines(log).filter(QStringLiteral("Waiting for another installation")), QStringList{});
    } else if (run == QLatin1String("removal")) {
        installApplication(QStringLiteral("client9.man"), client(QStringLiteral("9"), QStringLiteral("0")));
        const PackBlueprint pack = packFor(QStringLiteral("client9_de"), QStringLiteral("TorvexClient"), QStringLiteral("9"));
        QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, pack));
        QCOMPARE(this->run({QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("--uninstall"),
                     QStringLiteral("--app=TorvexClient"), QStringLiteral("--appversion=9")}),
            0);
        QCOMPARE(ReadAll(common + QStringLiteral("/Korvane/TorvexClient/client9_de.qm")), QByteArray("texts"));
        QVERIFY(QFileInfo::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/client9_de.man")));
        QVERIFY(QFileInfo::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/client9_de.lst")));
        QVERIFY2(LogLines(log).filter(cannot).size() == 1, qPrintable(LogLines(log).join('\n')));
        QCOMPARE(LogLines(log).filter(QStringLiteral("Waiting for another installation")), QStringList{});
    } else {
        // What a run killed after making a folder leaves.
        const QString journal = Korvane::InstalledPacksFolder() + QStringLiteral("/.unfinished-0123456789abcdef.journal");
        QVERIFY(KitwranglerTests::WriteFile(journal, "{\"kind\":\"made\",\"path\":\"Korvane/Made\"}\n"));
        QVERIFY(QDir().mkpath(common + QStringLiteral("/Korvane/Made")));
        QCOMPARE(m_runs->plainStart(), 0);
        QVERIFY(QFileInfo::exists(journal));
        QVERIFY(QFileInfo::exists(common + QStringLiteral("/Korvane/Made")));
        const QString left = QStringLiteral("Left the journals in %1 alone: the ").arg(Korvane::InstalledPacksFolder());
        QVERIFY2(LogLines(log).filter(left + cannot).size() == 1, qPrintable(LogLines(log).join('\n')));
        // Once the lock can be taken, the next start finishes that run.
        QVERIFY(fifo ? QFile::remove(lockFile) : QDir().rmdir(lockFile));
        QCOMPARE(m_runs->plainStart(QStringLiteral("after.log")), 0);
        QVERIFY(!QFileInfo::exists(journal));
        QVERIFY(!QFileInfo::exists(common + QStringLiteral("/Korvane/Made")));
    }
}

QTEST_GUILESS_MAIN(tst_KitwranglerProgram)
#include "tst_KitwranglerProgram.moc"
