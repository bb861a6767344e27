// Runs of the program that do not end as they began (killed at a point of their own, cut off by a
// power cut, out of room on the disk, meeting a folder they cannot write, or running beside another
// run) and what the next start makes of them: the store and the disk agree, and nothing of a run is
// left, or what is left stays named for a later start.
#include "ProgramTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Kitwrangler/Disk/PackLayout.h"
#include "Kitwrangler/Packs/PackFiles.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <optional>

using KitwranglerFixtures::ApplicationBlueprint;
using KitwranglerFixtures::PackBlueprint;
using KitwranglerTests::GermanPack;
using KitwranglerTests::kNewInVersion2;
using KitwranglerTests::LogLines;
using KitwranglerTests::LongNamesPack;
using KitwranglerTests::ReadAll;
using KitwranglerTests::RunLeftovers;
using KitwranglerTests::TreeOf;
using Launch = KitwranglerTests::ProgramRuns::Launch;

namespace {

const QString kGermanStrings = QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/");

// Version 2 of the German pack, whose last entry has a spoiled CRC: the run stops at the error dialog
// once Client.qm was replaced (kept aside) and, withNewFile, a file written in a folder it made.
PackBlueprint spoiledGermanUpdate(bool withNewFile)
{
    PackBlueprint pack = GermanPack(2);
    if (withNewFile)
        pack.withFile(kNewInVersion2, "new in 2");
    return pack.withDamagedFile(kGermanStrings + QStringLiteral("Old.qm"), "spoiled");
}

// Files in folders of their own: version 1 in Part0 to Part2, version 2 (every file changed) in Part1
// to Part3, so that an update replaces, adds and leaves behind files, and makes and empties folders.
const int kFolders = 3;
const int kFilesPerFolder = 20;
const int kFiles = kFolders * kFilesPerFolder;

// A pack for TorvexClient 10, which the uninstall of that version removes.
PackBlueprint manyFiles(int version, int filesPerFolder = kFilesPerFolder)
{
    PackBlueprint pack = PackBlueprint::languagePack(QStringLiteral("client10_de"), QStringLiteral("deDE"), version)
                             .withField(QStringLiteral("UniqueID"), QStringLiteral("client10_de"))
                             .withField(QStringLiteral("Target"), QStringLiteral("TorvexClient"))
                             .withField(QStringLiteral("TargetVersion"), QStringLiteral("10"));
    for (int folder = version - 1; folder < version - 1 + kFolders; ++folder) {
        for (int i = 0; i < filesPerFolder; ++i) {
            const QByteArray line = "version " + QByteArray::number(version) + " of " + QByteArray::number(i) + '\n';
            pack.withFile(QStringLiteral("Korvane/TorvexClient/Many/Part%1/file%2.txt").arg(folder).arg(i),
                line.repeated(1024 / line.size()));
        }
    }
    return pack;
}

ApplicationBlueprint client10()
{
    return {QStringLiteral("Torvex Client"), QStringLiteral("TorvexClient"), QStringLiteral("10"), QStringLiteral("0"),
        {{QStringLiteral("TorvexClient"), QStringLiteral("10")}}};
}

// What installing the pack leaves below the common folder: its files, its store entries and every
// folder of theirs, as TreeOf gives them.
QStringList installedTree(const PackBlueprint& pack)
{
    QSet<QString> tree;
    QStringList files = pack.fileNames();
    files << KitwranglerFixtures::ManifestEntryName(pack.key) << KitwranglerFixtures::FileListEntryName(pack.key);
    for (const QString& file : std::as_const(files)) {
        tree.insert(file);
        for (qsizetype slash = file.indexOf(QLatin1Char('/')); slash > 0; slash = file.indexOf(QLatin1Char('/'), slash + 1))
            tree.insert(file.left(slash + 1));
    }
    QStringList sorted(tree.cbegin(), tree.cend());
    sorted.sort();
    return sorted;
}

// Empty when the common folder holds the pack whole in the version the store names (versions[v - 1])
// and nothing else, or nothing of it while the store names none; else what is wrong. The installed
// applications' store is passed over, and so are the empty folders of another version, which an
// update leaves.
QString wholeOrGone(const QString& common, const QString& key, const QVector<PackBlueprint>& versions)
{
    const QString manifest = common + QStringLiteral("/Korvane/Packs/Installed/") + key + QStringLiteral(".man");
    const int installed = QFileInfo::exists(manifest) ? Korvane::ReadPackInfoFile(manifest).packVersion : 0;
    if (installed < 0 || installed > versions.size())
        return QStringLiteral("the store names version %1").arg(installed);
    QStringList tree = TreeOf(common);
    tree.removeIf([](const QString& path) { return path.startsWith(QLatin1String("Korvane/Applications/")); });
    const QStringList expected = installed == 0 ? QStringList() : installedTree(versions.at(installed - 1));
    if (installed == 0 && tree == QStringList{"Korvane/"} && QFileInfo::exists(common + QStringLiteral("/Korvane/Applications")))
        tree.clear();
    const QStringList files = tree.filter(QRegularExpression(QStringLiteral("[^/]$")));
    tree.removeIf([&](const QString& path) {
        if (!path.endsWith(QLatin1Char('/')) || expected.contains(path))
            return false;
        const bool empty = std::none_of(files.cbegin(), files.cend(), [&path](const QString& file) { return file.startsWith(path); });
        return empty && installed > 0
            && std::any_of(versions.cbegin(), versions.cend(), [&path](const PackBlueprint& other) { return installedTree(other).contains(path); });
    });
    if (tree != expected) {
        QStringList missing = expected;
        missing.removeIf([&tree](const QString& path) { return tree.contains(path); });
        QStringList extra = tree;
        extra.removeIf([&expected](const QString& path) { return expected.contains(path); });
        return QStringLiteral("the store names version %1; missing: %2; not of that version: %3")
            .arg(installed)
            .arg(missing.join(QStringLiteral(", ")), extra.join(QStringLiteral(", ")));
    }
    if (installed > 0) {
        for (const auto& [name, bytes] : versions.at(installed - 1).files) {
            if (ReadAll(common + QLatin1Char('/') + name) != bytes)
                return QStringLiteral("the store names version %1, but %2 is another version's").arg(installed).arg(name);
        }
    }
    return QString();
}

// The calls a kill counts, as strace names them.
const QString kRenames = QStringLiteral("rename,renameat,renameat2");
const QString kDeletions = QStringLiteral("unlink,unlinkat");
const QString kFolderRemovals = QStringLiteral("rmdir");
const QString kFlushes = QStringLiteral("syncfs,fsync,fdatasync");

// Runs the program under strace, which kills it (SIGKILL) as one of its threads enters one of calls
// for the count-th time.
Launch killedAt(const QString& calls, int count)
{
    return {{QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=") + calls, QStringLiteral("-e"),
                QStringLiteral("inject=%1:signal=KILL:when=%2").arg(calls).arg(count)},
        QString()};
}

// Runs the program under strace, which makes calls fail as each injection says ("<calls>:error=<errno>:
// when=<n>", the n-th call of each of those calls in a thread).
Launch failingAt(const QStringList& injections)
{
    QStringList wrapper = {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
        QStringLiteral("/dev/null")};
    for (const QString& injection : injections)
        wrapper << QStringLiteral("-e") << QStringLiteral("inject=") + injection;
    return {wrapper, QString()};
}

bool straceWorks()
{
    QProcess probe;
    probe.start(QStringLiteral("strace"), {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                              QStringLiteral("/dev/null"), QStringLiteral("true")});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// The journal a run left in the store, or an empty path.
QString leftJournal()
{
    const QDir store(Korvane::InstalledPacksFolder());
    const QStringList journals = store.entryList({QStringLiteral(".unfinished-*.journal")}, QDir::Files | QDir::Hidden);
    return journals.size() == 1 ? store.filePath(journals.first()) : QString();
}

// Which of the program's flows a row interrupts: of the pack of many files, or of the pack of long
// names (LongNamesPack).
enum InterruptedFlow { Install, Update, Uninstall, UpdateLongNames, UninstallLongNames };

// The versions of the pack the flow installs, updates or removes.
QVector<PackBlueprint> versionsOf(InterruptedFlow flow)
{
    if (flow == UpdateLongNames || flow == UninstallLongNames)
        return {LongNamesPack(1), LongNamesPack(2)};
    return {manyFiles(1), manyFiles(2)};
}

} // namespace

class tst_InterruptedRuns : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void killedAtAPointIsFinishedOnTheNextStart_data();
    void killedAtAPointIsFinishedOnTheNextStart();
    void fullDiskDoesNotStopTheNextStart();
    void removalThatCannotFinishIsUndone_data();
    void removalThatCannotFinishIsUndone();
    void updateThatCannotDropAFileStops_data();
    void updateThatCannotDropAFileStops();
    void whatTheNextStartCannotFinishStays_data();
    void whatTheNextStartCannotFinishStays();
    void powerCutStatesAreFinished_data();
    void powerCutStatesAreFinished();
    void runsOnOneFolderTakeTurns_data();
    void runsOnOneFolderTakeTurns();
    void runThatWaitedTakesTheFolderAsItFindsIt();
    void journalReachesTheDiskBeforeEachChange_data();
    void journalReachesTheDiskBeforeEachChange();
    void lockFileOfAnEarlierKilledRunGoes();
    void flushThatFailsKeepsTheJournal_data();
    void flushThatFailsKeepsTheJournal();

private:
    // Prepares the flow's common folder and pack; the flow's arguments.
    QStringList prepare(InterruptedFlow flow);
    // Waits for the end of a run that may have been killed (its work folder stays for the next start).
    static void waitForEnd(QProcess& program);

    std::unique_ptr<KitwranglerTests::InstallerSandbox> m_sandbox;
    std::unique_ptr<KitwranglerTests::ProgramRuns> m_runs;
};

void tst_InterruptedRuns::init()
{
    QVERIFY(KitwranglerTests::MakeProgramSandbox(m_sandbox, m_runs));
}

QStringList tst_InterruptedRuns::prepare(InterruptedFlow flow)
{
    const QStringList silentLog = {QStringLiteral("--silent"), QStringLiteral("--log=k.log")};
    const QVector<PackBlueprint> versions = versionsOf(flow);
    switch (flow) {
    case Install:
        m_sandbox->pack(QStringLiteral("packs/many.zelpack"), versions.first());
        return silentLog + QStringList{QStringLiteral("many.zelpack")};
    case Update:
    case UpdateLongNames:
        KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), versions.first());
        m_sandbox->pack(QStringLiteral("packs/many-2.zelpack"), versions.last());
        return silentLog + QStringList{QStringLiteral("many-2.zelpack")};
    case Uninstall:
    case UninstallLongNames:
        KitwranglerFixtures::WriteInstalledPack(m_sandbox->common(), versions.first());
        KitwranglerTests::WriteFile(Korvane::InstalledApplicationsFolder() + QStringLiteral("/client10.man"), client10().xml());
        return silentLog
            + QStringList{QStringLiteral("--uninstall"), QStringLiteral("--app=TorvexClient"), QStringLiteral("--appversion=10")};
    }
    return QStringList();
}

void tst_InterruptedRuns::waitForEnd(QProcess& program)
{
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the run did not end");
    }
}

void tst_InterruptedRuns::killedAtAPointIsFinishedOnTheNextStart_data()
{
    QTest::addColumn<int>("flow");
    QTest::addColumn<QString>("calls"); // that the run is killed at
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("recoveryCalls"); // that the next start is killed at too; empty: not killed
    QTest::addColumn<int>("recoveryCount");
    // Points drawn from fixed seeds, so that a row fails again where it failed. An installation puts
    // each file in place by a rename, an update keeps the old one aside first, an uninstall keeps
    // every file aside and deletes them all once the store no longer names the pack.
    const struct
    {
        const char* name;
        InterruptedFlow flow;
        QString calls;
        int lowest;
        int highest;
        QString recoveryCalls;
    } rows[] = {
        {"installation", Install, kRenames, 1, kFiles + 2, QString()},
        {"installation", Install, kRenames, 1, kFiles + 2, QString()},
        {"update", Update, kRenames, 4, 2 * kFiles + kFilesPerFolder, QString()},
        {"update", Update, kRenames, 4, 2 * kFiles + kFilesPerFolder, QString()},
        {"uninstall", Uninstall, kDeletions, 1, kFiles + 2, QString()},
        {"uninstall", Uninstall, kDeletions, 1, kFiles + 2, QString()},
        {"uninstall", Uninstall, kRenames, 1, kFiles + 2, QString()},
        {"update, then the next start", Update, kRenames, 4, 2 * kFiles, kRenames},
        {"update, then the next start", Update, kRenames, 4, 2 * kFiles, kDeletions},
        // The pack of long names: an update keeps four files aside and puts five in place, removes one
        // and replaces the store's two (14 renames); an uninstall keeps its five and the store's two
        // aside, and deletes them with the journal and the application's manifest.
        {"update of long names", UpdateLongNames, kRenames, 1, 14, QString()},
        {"update of long names", UpdateLongNames, kRenames, 1, 14, QString()},
        {"uninstall of long names", UninstallLongNames, kRenames, 1, 7, QString()},
        {"uninstall of long names", UninstallLongNames, kDeletions, 1, 9, QString()},
    };
    quint32 seed = 146;
    for (const auto& row : rows) {
        QRandomGenerator random(++seed);
        const int count = random.bounded(row.lowest, row.highest + 1);
        const int recoveryCount = random.bounded(1, kFiles / 4);
        QString name = QStringLiteral("%1 killed at %2 %3 (seed %4)").arg(QLatin1String(row.name), row.calls.section(QLatin1Char(','), 0, 0)).arg(count).arg(seed);
        if (!row.recoveryCalls.isEmpty())
            name += QStringLiteral(", killed at %1 %2").arg(row.recoveryCalls.section(QLatin1Char(','), 0, 0)).arg(recoveryCount);
        QTest::newRow(qPrintable(name)) << int(row.flow) << row.calls << count << row.recoveryCalls << recoveryCount;
    }
    // The next start removes the folders a killed installation made, and only then its journal.
    QTest::newRow("installation killed at rename 30, the next start at its first folder removal")
        << int(Install) << kRenames << 30 << kFolderRemovals << 1;
    // Killed as the journal's name first goes to the disk: the folders made for it (the store, in a
    // common folder that had none) go with it.
    QTest::newRow("installation killed at its journal's first flush") << int(Install) << kFlushes << 1 << QString() << 0;
    // An uninstall removes the emptied folders Part2, Part1 and Part0 (and tries Many twice), then
    // Many and TorvexClient; once its journal is gone, the store and then Packs.
    QTest::newRow("uninstall killed at rmdir 6 (a folder above those it emptied)")
        << int(Uninstall) << kFolderRemovals << 6 << QString() << 0;
    QTest::newRow("uninstall killed at rmdir 10 (the store, its journal gone)")
        << int(Uninstall) << kFolderRemovals << 10 << QString() << 0;
    QTest::newRow("uninstall killed at rmdir 11 (above the store)") << int(Uninstall) << kFolderRemovals << 11 << QString() << 0;
    // Killed as the file only version 2 has goes in place, the four it replaced aside (three of cut
    // names, two of them cut alike); the next start killed as it puts the second back.
    QTest::newRow("update of long names killed at rename 9, the next start at rename 2")
        << int(UpdateLongNames) << kRenames << 9 << kRenames << 2;
}

// A run killed at any point leaves, after the next start (killed itself, and the one after it), the pack
// whole in the version the store names, or nothing of it with the store naming none; and nothing of
// the runs. What the start puts back is logged in one line, not one per file.
void tst_InterruptedRuns::killedAtAPointIsFinishedOnTheNextStart()
{
    QFETCH(int, flow);
    QFETCH(QString, calls);
    QFETCH(int, count);
    QFETCH(QString, recoveryCalls);
    QFETCH(int, recoveryCount);
    if (!straceWorks())
        QSKIP("strace cannot trace the program here (it is missing, or tracing is not allowed).");
    const QStringList arguments = prepare(InterruptedFlow(flow));
    QProcess killed;
    m_runs->start(killed, arguments, killedAt(calls, count));
    waitForEnd(killed);
    if (!recoveryCalls.isEmpty()) {
        QProcess recovery;
        m_runs->start(recovery, {QStringLiteral("--log=recovery.log"), QStringLiteral("--discover=") + m_runs->emptyFolder()},
            killedAt(recoveryCalls, recoveryCount));
        waitForEnd(recovery);
    }
    QCOMPARE(m_runs->plainStart(), 0);

    const QString wrong = wholeOrGone(m_sandbox->common(), QStringLiteral("client10_de"), versionsOf(InterruptedFlow(flow)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QStringList log = LogLines(m_runs->log());
    const QRegularExpression perFile(QStringLiteral("^Restored .* after an unfinished installation\\.$"));
    QVERIFY2(log.filter(perFile).isEmpty(), qPrintable(log.join('\n')));
    QVERIFY2(log.filter(QStringLiteral("Restored the files")).size() <= 1, qPrintable(log.join('\n')));
}

// The update stops at its error dialog, out of room for its last file, and is killed there. The next
// start, with the disk still full (no file may grow), puts the installed version back and removes the
// killed run's work folder: telling that run ended writes nothing.
void tst_InterruptedRuns::fullDiskDoesNotStopTheNextStart()
{
    const QString common = m_sandbox->common();
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"),
        GermanPack(2).withFile(kNewInVersion2, "new in 2").withFile(QStringLiteral("Korvane/TorvexClient/Large/large.bin"),
            QByteArray(200000, 'l')));
    {
        FoundationTest::FileSizeLimit limit(100000);
        if (!limit.active())
            QSKIP("This system cannot limit the size of a file.");
    }
    QProcess killed;
    {
        const FoundationTest::FileSizeLimit limit(100000);
        m_runs->start(killed, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("deDE-2.zelpack")});
    }
    QTRY_VERIFY_WITH_TIMEOUT(!LogLines(m_runs->log()).filter(QStringLiteral("File too large")).isEmpty(), 30000);
    killed.kill();
    killed.waitForFinished();
    QVERIFY(!RunLeftovers(common).filter(QStringLiteral(".replaced-")).isEmpty());
    QVERIFY(QFileInfo::exists(common + QLatin1Char('/') + kNewInVersion2));

    QProcess next;
    {
        const FoundationTest::FileSizeLimit full(0);
        m_runs->start(next, {QStringLiteral("--discover=") + m_runs->emptyFolder()});
    }
    // No work folder is left: the killed run's went too.
    QCOMPARE(m_runs->finish(next), 0);
    const QString wrong = wholeOrGone(common, QStringLiteral("lang_de"), {GermanPack(1), GermanPack(2)});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(Korvane::ReadPackInfoFile(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")).packVersion, 1);
}

void tst_InterruptedRuns::removalThatCannotFinishIsUndone_data()
{
    QTest::addColumn<QString>("how");        // what stops it: a small disk, a folder that cannot be written, an
                                             // immutable file, a list
    QTest::addColumn<int>("free");           // KiB left on the small disk
    QTest::addColumn<QString>("readOnly");   // the folder made read-only, or the file immutable, below the common folder
    QTest::addColumn<QString>("why");        // what the log says; %1, where it stands: the common folder the run sees
    QTest::addColumn<bool>("removed");
    // 1,002 records of about 120 bytes (the files, the pack's manifest and list) do not fit.
    const QString noSpace = QStringLiteral(".journal: there is no space left on the disk.");
    QTest::newRow("a full disk") << "small disk" << 0 << QString() << noSpace << false;
    QTest::newRow("8 KiB free") << "small disk" << 8 << QString() << noSpace << false;
    QTest::newRow("64 KiB free") << "small disk" << 64 << QString() << noSpace << false;
    QTest::newRow("512 KiB free: removed") << "small disk" << 512 << QString() << QString() << true;
    QTest::newRow("a read-only folder of the pack")
        << "read-only" << 0 << "Korvane/TorvexClient/Many/Part1"
        << "Can't delete %1/Korvane/TorvexClient/Many/Part1/file0.txt: moving it aside to .file0.txt.replaced-0 "
           "failed: Permission denied, as the folder %1/Korvane/TorvexClient/Many/Part1 cannot be written."
        << false;
    QTest::newRow("an immutable file of the pack")
        << "immutable" << 0 << "Korvane/TorvexClient/Many/Part1/file3.txt"
        << "Can't delete %1/Korvane/TorvexClient/Many/Part1/file3.txt: moving it aside to .file3.txt.replaced-0 "
           "failed: Operation not permitted, as it is marked immutable."
        << false;
    QTest::newRow("a read-only store")
        << "read-only" << 0 << "Korvane/Packs/Installed" << "the folder %1/Korvane/Packs/Installed cannot be written."
        << false;
    // Which files are the pack's is not known: removing its store entry would leave them unnamed.
    QTest::newRow("a file list that does not read")
        << "spoiled list" << 0 << QString()
        << "Its file list %1/Korvane/Packs/Installed/client10_de.lst cannot be read, so which files are its is not known."
        << false;
    QTest::newRow("a read-only store of applications")
        << "read-only" << 0 << "Korvane/Applications/Installed"
        << "Can't remove Torvex Client 10.0: its manifest %1/Korvane/Applications/Installed/client10.man cannot be "
           "deleted, as the folder %1/Korvane/Applications/Installed cannot be written. Nothing was removed."
        << false;
    // In a folder that can be written (on Windows: a read-only file).
    QTest::newRow("an immutable manifest of the application")
        << "immutable" << 0 << "Korvane/Applications/Installed/client10.man"
        << "Can't remove Torvex Client 10.0: its manifest %1/Korvane/Applications/Installed/client10.man cannot be "
           "deleted, as it is marked immutable. Nothing was removed."
        << false;
}

// An uninstall that cannot remove every file of the pack, its store entry and the application's
// manifest (no room for its journal, a folder it cannot write, a file no one may delete) removes
// nothing: the pack stays whole and installed, and so does the manifest; the log says why (what was
// tried and what the system answered), and the next start has nothing to do.
void tst_InterruptedRuns::removalThatCannotFinishIsUndone()
{
    QFETCH(QString, how);
    QFETCH(int, free);
    QFETCH(QString, readOnly);
    QFETCH(QString, why);
    QFETCH(bool, removed);
    const QString common = m_sandbox->common();
    const PackBlueprint pack = manyFiles(1, how == QLatin1String("small disk") ? 334 : kFilesPerFolder);
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, pack));
    const QString manifest = QStringLiteral("/Korvane/Applications/Installed/client10.man");
    QVERIFY(KitwranglerTests::WriteFile(common + manifest, client10().xml()));
    Launch launch;
    QString seen = common;  // the common folder, as the run sees it
    QString after = common; // where the disk is looked at afterwards
    std::unique_ptr<KitwranglerTests::Immutable> immutable;
    if (how == QLatin1String("small disk")) {
        seen = m_sandbox->path(QStringLiteral("small"));
        after = m_sandbox->path(QStringLiteral("after"));
        const std::optional<Launch> small
            = KitwranglerTests::OnSmallDisk(QStringLiteral("16m"), seen, common, after, free);
        if (!small)
            QSKIP("No file system of its own can be mounted for a run here (unshare with a mount namespace).");
        launch = *small;
    } else if (how == QLatin1String("spoiled list")) {
        QVERIFY(KitwranglerTests::WriteFile(common + QStringLiteral("/Korvane/Packs/Installed/client10_de.lst"), "<FileList><File>"));
    } else if (how == QLatin1String("immutable")) {
        immutable = std::make_unique<KitwranglerTests::Immutable>(common + QLatin1Char('/') + readOnly);
        if (!immutable->active())
            QSKIP("This user cannot mark a file immutable (it takes the superuser and a file system that keeps the mark).");
    } else {
        const std::optional<Launch> unprivileged = KitwranglerTests::ReadOnlyForRuns(common + QLatin1Char('/') + readOnly);
        if (!unprivileged)
            QSKIP("This user writes into read-only folders, and no user namespace can be made here.");
        launch = *unprivileged;
    }
    const QStringList before = TreeOf(common);

    QCOMPARE(m_runs->run({QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("--uninstall"),
                             QStringLiteral("--app=TorvexClient"), QStringLiteral("--appversion=10")},
                 launch),
        0);
    if (how == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(common + QLatin1Char('/') + readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QStringList log = LogLines(m_runs->log());
    const QString wrong = wholeOrGone(after, QStringLiteral("client10_de"), {pack});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QLatin1Char('\n') + log.join('\n')));
    QCOMPARE(QFileInfo::exists(after + QStringLiteral("/Korvane/Packs/Installed/client10_de.man")), !removed);
    QCOMPARE(QFileInfo::exists(after + manifest), !removed);
    QCOMPARE(RunLeftovers(after), QStringList{});
    if (removed) {
        QVERIFY2(log.filter(QStringLiteral("Can't")).isEmpty(), qPrintable(log.join('\n')));
        return;
    }
    QCOMPARE(TreeOf(after), before);
    // A full disk's rows name the journal, whose name is random, by its end alone: no folder in them.
    const QString told = why.contains(QLatin1String("%1")) ? why.arg(seen) : why;
    QVERIFY2(log.filter(told).size() == 1, qPrintable(log.join('\n')));
    if (!readOnly.contains(QLatin1String("Applications/Installed"))) {
        QVERIFY2(log.filter(QStringLiteral("Can't remove the pack 'deDE language'.")).size() == 1, qPrintable(log.join('\n')));
        QVERIFY2(log.filter(QStringLiteral("Kept the manifest ") + seen + manifest).size() == 1, qPrintable(log.join('\n')));
    }

    // The next start, on a disk with room and folders it may write, finds nothing to do.
    QCOMPARE(m_runs->run({QStringLiteral("--log=next.log"), QStringLiteral("--discover=") + m_runs->emptyFolder()},
                 {{}, after}),
        0);
    QCOMPARE(TreeOf(after), before);
    QCOMPARE(LogLines(m_runs->log(QStringLiteral("next.log"))), QStringList{"Log is set"});
}

namespace {

// Version v of a pack whose files are Client.qm ("v<v>") and a file only that version has, in a folder
// of its own ("Only<v>"), which an update or a downgrade from that version removes.
PackBlueprint droppingPack(int version)
{
    return PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), version)
        .withFile(kGermanStrings + QStringLiteral("Client.qm"), "v" + QByteArray::number(version))
        .withFile(QStringLiteral("Korvane/TorvexClient/Only%1/only.txt").arg(version), "only in " + QByteArray::number(version));
}

} // namespace

void tst_InterruptedRuns::updateThatCannotDropAFileStops_data()
{
    QTest::addColumn<int>("installed");
    QTest::addColumn<int>("version"); // of the pack file
    QTest::addColumn<bool>("multiPack");
    QTest::newRow("update") << 1 << 2 << false;
    QTest::newRow("downgrade") << 2 << 1 << false;
    QTest::newRow("update from a multi-pack") << 1 << 2 << true;
}

// An update (or downgrade, or one pack of a multi-pack) whose installed version has a file the new one
// does not, in a folder it cannot write, stops at its error dialog, saying why; ended there (SIGTERM,
// as Revert), the installed version is whole as it was.
void tst_InterruptedRuns::updateThatCannotDropAFileStops()
{
    QFETCH(int, installed);
    QFETCH(int, version);
    QFETCH(bool, multiPack);
    const QString common = m_sandbox->common();
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, droppingPack(installed)));
    QString file = m_sandbox->pack(QStringLiteral("packs/de.zelpack"), droppingPack(version));
    if (multiPack) {
        QVERIFY(KitwranglerFixtures::WriteMultiPack(m_sandbox->path(QStringLiteral("packs/all.zelmpack")), {file}));
        file = m_sandbox->path(QStringLiteral("packs/all.zelmpack"));
    }
    const QString kept = common + QStringLiteral("/Korvane/TorvexClient/Only%1").arg(installed);
    const std::optional<Launch> launch = KitwranglerTests::ReadOnlyForRuns(kept);
    if (!launch)
        QSKIP("This user writes into read-only folders, and no user namespace can be made here.");

    QProcess program;
    m_runs->start(program, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), file}, *launch);
    const QString why = QStringLiteral("Can't delete %1/only.txt: moving it aside to .only.txt.replaced-0 failed: "
                                       "Permission denied, as the folder %1 cannot be written.")
                            .arg(kept);
    QTRY_VERIFY2_WITH_TIMEOUT(LogLines(m_runs->log()).contains(why), qPrintable(LogLines(m_runs->log()).join('\n')), 30000);
    // It waits for an answer.
    QTest::qWait(200);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QCOMPARE(m_runs->finish(program), 0);
    QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString wrong = wholeOrGone(common, QStringLiteral("lang_de"), {droppingPack(1), droppingPack(2)});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(Korvane::ReadPackInfoFile(common + QStringLiteral("/Korvane/Packs/Installed/lang_de.man")).packVersion, installed);
    QCOMPARE(LogLines(m_runs->log()).filter(why).size(), 1);
}

void tst_InterruptedRuns::whatTheNextStartCannotFinishStays_data()
{
    QTest::addColumn<bool>("readOnly"); // else the journal is spoiled in its middle
    QTest::newRow("a folder it cannot write") << true;
    QTest::newRow("a journal unreadable in its middle") << false;
}

// An update killed as it puts its files in place leaves its new files' temporary siblings (in Part3, a
// folder it made) and, past the first files of Part3, new files in place. A next start that cannot
// finish it (it cannot write Part3, or the journal does not read in its middle) leaves the journal
// for a later start and says what is left and why; once the start can, it finishes the run.
void tst_InterruptedRuns::whatTheNextStartCannotFinishStays()
{
    QFETCH(bool, readOnly);
    if (!straceWorks())
        QSKIP("strace cannot trace the program here (it is missing, or tracing is not allowed).");
    const QString common = m_sandbox->common();
    const QString part3 = common + QStringLiteral("/Korvane/TorvexClient/Many/Part3");
    QProcess killed;
    // Part1 and Part2 take two renames a file (aside, then in place), Part3 one.
    m_runs->start(killed, prepare(Update), killedAt(kRenames, readOnly ? 1 : 4 * kFilesPerFolder + 5));
    waitForEnd(killed);
    const QString journal = leftJournal();
    QVERIFY(!journal.isEmpty());
    QVERIFY(!RunLeftovers(part3).isEmpty());
    Launch launch;
    if (readOnly) {
        const std::optional<Launch> unprivileged = KitwranglerTests::ReadOnlyForRuns(part3);
        if (!unprivileged)
            QSKIP("This user writes into read-only folders, and no user namespace can be made here.");
        launch = *unprivileged;
    } else {
        QByteArray bytes = ReadAll(journal);
        const qsizetype middle = bytes.indexOf('\n', bytes.size() / 2) + 1;
        QVERIFY(middle > 0 && middle < bytes.size() - 1);
        bytes.insert(middle, "{\"kind\":\"new\",\"pa\n");
        QVERIFY(KitwranglerTests::WriteFile(journal, bytes));
    }
    const QStringList left = TreeOf(part3);

    QCOMPARE(m_runs->run({QStringLiteral("--log=next.log"), QStringLiteral("--discover=") + m_runs->emptyFolder()}, launch), 0);
    QCOMPARE(leftJournal(), journal);
    QCOMPARE(TreeOf(part3), readOnly ? left : left.filter(QRegularExpression(QStringLiteral("^file\\d+\\.txt$"))));
    QVERIFY(!TreeOf(part3).isEmpty());
    const QStringList log = LogLines(m_runs->log(QStringLiteral("next.log")));
    if (readOnly) {
        // One line for the folder, not one for each file: the journal names them.
        const QString notDeleted = QStringLiteral("Could not delete the files in %1 that an unfinished installation "
                                                  "left (%2): Permission denied, as the folder %1 cannot be written.")
                                       .arg(part3)
                                       .arg(kFilesPerFolder);
        QVERIFY2(log.filter(QStringLiteral("Could not delete")) == QStringList{notDeleted}, qPrintable(log.join('\n')));
        QVERIFY2(log.contains(QStringLiteral("Kept the unfinished installation's journal %1 for a later start: not every "
                                             "file could be put back or deleted (the log says which).")
                                  .arg(journal)),
            qPrintable(log.join('\n')));
        QVERIFY(QFile::setPermissions(part3, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Once it can, a start finishes the run.
        QCOMPARE(m_runs->plainStart(), 0);
        const QString wrong = wholeOrGone(common, QStringLiteral("client10_de"), versionsOf(Update));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    } else {
        QVERIFY2(log.filter(QStringLiteral("The unfinished installation's journal %1 could not be read").arg(journal)).size() == 1,
            qPrintable(log.join('\n')));
        QVERIFY2(!log.filter(QStringLiteral("it is kept for a later start")).isEmpty(), qPrintable(log.join('\n')));
        // What only it names stays findable: a later start keeps it too.
        QCOMPARE(m_runs->plainStart(), 0);
        QCOMPARE(leftJournal(), journal);
    }
}

namespace {

// What a power cut may leave of a journal.
enum PowerCutDamage {
    LastRecordCut,  // the last record's line cut in its middle
    RecordsLost,    // nothing of it on the disk but its name
};

} // namespace

void tst_InterruptedRuns::powerCutStatesAreFinished_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<bool>("withNewFile"); // the update writes a file in a folder it makes
    QTest::addColumn<QString>("logged");
    // Every complete record is replayed: the new file and its folder go, the kept file comes back.
    QTest::newRow("the last record cut off") << int(LastRecordCut) << true << "is cut off";
    // The renames reached the disk, the journal's records did not: the kept file is found by its name.
    QTest::newRow("the records lost, the renames on the disk")
        << int(RecordsLost) << false << "Restored the files kept aside by an unfinished installation that no journal names (1).";
}

// An update stopped at its error dialog is killed, and its journal damaged as a power cut damages it:
// the next start puts the installed version back all the same.
void tst_InterruptedRuns::powerCutStatesAreFinished()
{
    QFETCH(int, damage);
    QFETCH(bool, withNewFile);
    QFETCH(QString, logged);
    const QString common = m_sandbox->common();
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), spoiledGermanUpdate(withNewFile));
    QProcess killed;
    m_runs->start(killed, {QStringLiteral("--silent"), QStringLiteral("--log=k.log"), QStringLiteral("deDE-2.zelpack")});
    QTRY_VERIFY_WITH_TIMEOUT(!LogLines(m_runs->log()).filter(QStringLiteral("Old.qm")).isEmpty(), 30000);
    killed.kill();
    killed.waitForFinished();
    QVERIFY(TreeOf(common).contains(kGermanStrings + QStringLiteral(".Client.qm.replaced-0")));
    QCOMPARE(QFileInfo::exists(common + QLatin1Char('/') + kNewInVersion2), withNewFile);

    const QString journalPath = leftJournal();
    QVERIFY(!journalPath.isEmpty());
    QByteArray journal = ReadAll(journalPath);
    if (damage == LastRecordCut) {
        const qsizetype lastLine = journal.lastIndexOf('\n', journal.size() - 2) + 1;
        QVERIFY(journal.size() - lastLine > 4);
        journal.truncate(lastLine + (journal.size() - lastLine) / 2);
    } else {
        journal.clear();
    }
    QVERIFY(KitwranglerTests::WriteFile(journalPath, journal));

    QCOMPARE(m_runs->plainStart(), 0);
    const QString wrong = wholeOrGone(common, QStringLiteral("lang_de"), {GermanPack(1), GermanPack(2)});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QStringList log = LogLines(m_runs->log());
    QVERIFY2(!log.filter(logged).isEmpty(), qPrintable(log.join('\n')));
}

void tst_InterruptedRuns::runsOnOneFolderTakeTurns_data()
{
    QTest::addColumn<bool>("killed"); // else asked to end (SIGTERM), which reverts it
    QTest::newRow("the first run is killed") << true;
    QTest::newRow("the first run is asked to end") << false;
}

// A run that finds another changing the common folder waits for it, saying so, and goes on once it
// ended, however it ended: it never works over a run that may yet be undone.
void tst_InterruptedRuns::runsOnOneFolderTakeTurns()
{
    QFETCH(bool, killed);
    const QString common = m_sandbox->common();
    QVERIFY(KitwranglerFixtures::WriteInstalledPack(common, GermanPack(1)));
    m_sandbox->pack(QStringLiteral("packs/deDE-2.zelpack"), spoiledGermanUpdate(true));
    m_sandbox->pack(QStringLiteral("packs/deDE-3.zelpack"), GermanPack(3));
    QProcess first;
    m_runs->start(first, {QStringLiteral("--silent"), QStringLiteral("--log=first.log"), QStringLiteral("deDE-2.zelpack")});
    QTRY_VERIFY_WITH_TIMEOUT(!LogLines(m_runs->log(QStringLiteral("first.log"))).filter(QStringLiteral("Old.qm")).isEmpty(), 30000);
    QProcess second;
    m_runs->start(second, {QStringLiteral("--silent"), QStringLiteral("--log=second.log"), QStringLiteral("deDE-3.zelpack")});
    const QString waiting
        = QStringLiteral("Waiting for another installation in %1 to end (at most 10 min).").arg(common);
    const QString secondLog = m_runs->log(QStringLiteral("second.log"));
    QTRY_VERIFY2_WITH_TIMEOUT(LogLines(secondLog).contains(waiting), qPrintable(LogLines(secondLog).join('\n')), 30000);
    QTest::qWait(500);
    QCOMPARE(second.state(), QProcess::Running);
    // The first run's replacement is as it left it.
    QCOMPARE(ReadAll(common + QLatin1Char('/') + kGermanStrings + QStringLiteral("Client.qm")), QByteArray("v2"));
    if (killed)
        first.kill();
    else
        first.terminate();
    first.waitForFinished();
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The start after both.
    QCOMPARE(m_runs->plainStart(), 0);

    const QString wrong = wholeOrGone(common, QStringLiteral("lang_de"), {GermanPack(1), GermanPack(2), GermanPack(3)});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(Korvane::ReadPackInfoFile(Korvane::InstalledPacksFolder() + QStringLiteral("/lang_de.man")).packVersion, 3);
    const QStringList log = LogLines(m_runs->log(QStringLiteral("second.log")));
    QCOMPARE(log.filter(QStringLiteral("Waiting for another installation")).size(), 1);
    // A killed first run is finished by the second, before it changes anything.
    QCOMPARE(log.filter(QStringLiteral("Restored the files that an unfinished installation had replaced")).size(),
        killed ? 1 : 0);
}

// The first run, held up while it changes the folder, updates the pack once it goes on; the second,
// which waited meanwhile, installs the first version again: it removes what the second version has
// that the first has not, as the store lists it once the second run holds the folder.
void tst_InterruptedRuns::runThatWaitedTakesTheFolderAsItFindsIt()
{
    if (!straceWorks())
        QSKIP("strace cannot trace the program here (it is missing, or tracing is not allowed).");
    const QString common = m_sandbox->common();
    QProcess first;
    // Held up for five seconds as it puts its third file in place.
    const Launch heldUp{{QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                            QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=") + kRenames,
                            QStringLiteral("-e"), QStringLiteral("inject=%1:delay_enter=5000000:when=3").arg(kRenames)},
        QString()};
    m_runs->start(first, prepare(Update), heldUp);
    m_sandbox->pack(QStringLiteral("packs/many.zelpack"), manyFiles(1));
    QTRY_VERIFY_WITH_TIMEOUT(!leftJournal().isEmpty(), 30000);
    QProcess second;
    m_runs->start(second, {QStringLiteral("--silent"), QStringLiteral("--log=second.log"), QStringLiteral("many.zelpack")});
    QTRY_VERIFY_WITH_TIMEOUT(
        !LogLines(m_runs->log(QStringLiteral("second.log"))).filter(QStringLiteral("Waiting")).isEmpty(), 30000);
    QVERIFY(first.waitForFinished(60000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(m_runs->finish(second), 0);

    const QString wrong = wholeOrGone(common, QStringLiteral("client10_de"), {manyFiles(1), manyFiles(2)});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(Korvane::ReadPackInfoFile(Korvane::InstalledPacksFolder() + QStringLiteral("/client10_de.man")).packVersion, 1);
}

namespace {

// What one traced call did, from a line strace writes with -f -y: "<pid> name(args) = result".
struct Call
{
    QString name;
    QStringList paths; // the paths its arguments name, file descriptors by their files
};

std::optional<Call> callOf(const QString& line)
{
    static const QRegularExpression shape(QStringLiteral("^\\d+\\s+(\\w+)\\((.*)$"));
    // A file descriptor's file, or a quoted path; never the working folder AT_FDCWD stands for.
    static const QRegularExpression path(QStringLiteral("(?<!AT_FDCWD)<(/[^>]*)>|\"(/[^\"]*)\""));
    const QRegularExpressionMatch match = shape.match(line);
    if (!match.hasMatch() || line.contains(QLatin1String("= -1 ")))
        return std::nullopt;
    Call call{match.captured(1), {}};
    for (auto it = path.globalMatch(match.captured(2)); it.hasNext();) {
        const QRegularExpressionMatch named = it.next();
        call.paths.append(named.captured(1).isEmpty() ? named.captured(2) : named.captured(1));
    }
    return call;
}

// The changes below common/Korvane that came before what announced them reached the disk: a folder
// made, a file renamed or deleted (but a temporary one, and the installed applications' store, which
// is written whole or not at all) while no journal was made or the journal held a record not flushed
// since (or its own name not flushed since it was made), and a written file renamed into place before
// its bytes were flushed.
QStringList changesBeforeTheirFlush(const QStringList& trace, const QString& common)
{
    const QString korvane = common + QStringLiteral("/Korvane/");
    const auto isJournal = [](const QString& path) { return path.contains(QLatin1String("/.unfinished-")) && path.endsWith(QLatin1String(".journal")); };
    const auto isPart = [](const QString& path) { return path.contains(QLatin1String(".part-")); };
    // A call another thread interrupted is written in two lines ("<unfinished ...>", then
    // "<... name resumed>"): they are joined, at the place of the first.
    QStringList calls;
    QHash<QString, qsizetype> unfinished; // by thread
    static const QRegularExpression resumed(QStringLiteral("^(\\d+)\\s+<\\.\\.\\. \\w+ resumed>(.*)$"));
    for (const QString& line : trace) {
        const QString thread = line.section(QLatin1Char(' '), 0, 0);
        if (line.endsWith(QLatin1String(" <unfinished ...>"))) {
            unfinished.insert(thread, calls.size());
            calls.append(line.chopped(int(qstrlen(" <unfinished ...>"))));
        } else if (const QRegularExpressionMatch match = resumed.match(line); match.hasMatch() && unfinished.contains(thread)) {
            calls[unfinished.take(thread)] += match.captured(2);
        } else {
            calls.append(line);
        }
    }
    QStringList wrong;
    bool journalMade = false;
    bool journalUnflushed = false;
    QSet<QString> partsUnflushed;
    for (const QString& line : std::as_const(calls)) {
        const std::optional<Call> call = callOf(line);
        if (!call || call->paths.isEmpty())
            continue;
        const QString& first = call->paths.first();
        const QString& last = call->paths.last();
        if (call->name == QLatin1String("syncfs")) {
            journalUnflushed = false;
            partsUnflushed.clear();
        } else if (call->name == QLatin1String("fsync") || call->name == QLatin1String("fdatasync")) {
            if (isJournal(first))
                journalUnflushed = false;
            partsUnflushed.remove(first);
        } else if (call->name.startsWith(QLatin1String("write")) || call->name.startsWith(QLatin1String("pwrite"))) {
            if (isJournal(first))
                journalUnflushed = true;
            else if (isPart(first))
                partsUnflushed.insert(first);
        } else if (call->name == QLatin1String("openat") && isJournal(last) && line.contains(QLatin1String("O_CREAT"))) {
            journalMade = true;
            journalUnflushed = true; // its name, until its folder is flushed
        } else if (call->name.startsWith(QLatin1String("mkdir")) || call->name.startsWith(QLatin1String("rename"))
            || (call->name.startsWith(QLatin1String("unlink")) && !isPart(first))) {
            if (!last.startsWith(korvane) || isJournal(last) || last.startsWith(korvane + QStringLiteral("Applications/")))
                continue;
            if (!journalMade || journalUnflushed)
                wrong.append(QStringLiteral("before the journal's flush: ") + line);
            if (call->name.startsWith(QLatin1String("rename")) && partsUnflushed.contains(first))
                wrong.append(QStringLiteral("before the file's flush: ") + line);
        }
    }
    return wrong;
}

} // namespace

void tst_InterruptedRuns::journalReachesTheDiskBeforeEachChange_data()
{
    QTest::addColumn<int>("flow");
    QTest::newRow("update (the worker's run)") << int(Update);
    QTest::newRow("uninstall (a removal)") << int(Uninstall);
}

// Traced as the program runs: each change below the common folder comes after its journal record
// reached the disk, and a written file is put in place only once its bytes did. (A power cut then
// leaves nothing the next start does not know of.)
void tst_InterruptedRuns::journalReachesTheDiskBeforeEachChange()
{
    QFETCH(int, flow);
    if (!straceWorks())
        QSKIP("strace cannot trace the program here (it is missing, or tracing is not allowed).");
    const QStringList arguments = prepare(InterruptedFlow(flow));
    const QString traceFile = m_sandbox->path(QStringLiteral("trace.txt"));
    const QString calls = QStringLiteral("write,pwrite64,fsync,fdatasync,syncfs,openat,mkdir,mkdirat,") + kRenames
        + QLatin1Char(',') + kDeletions;
    const Launch traced{{QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-qq"),
                            QStringLiteral("-s"), QStringLiteral("0"), QStringLiteral("-o"), traceFile,
                            QStringLiteral("-e"), QStringLiteral("trace=") + calls},
        QString()};
    QCOMPARE(m_runs->run(arguments, traced), 0);
    const QStringList trace = QString::fromUtf8(ReadAll(traceFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(trace.filter(QRegularExpression(QStringLiteral("^\\d+\\s+(rename|unlink)"))).size() >= kFiles,
        "the run was not traced");
    const QStringList wrong = changesBeforeTheirFlush(trace, m_sandbox->common());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join('\n')));
    const QString state = wholeOrGone(m_sandbox->common(), QStringLiteral("client10_de"), {manyFiles(1), manyFiles(2)});
    QVERIFY2(state.isEmpty(), qPrintable(state));
}

// A run of an earlier version killed between taking its journal's lock file and making the journal
// left the lock file alone: the next start removes it (and the store it leaves empty).
void tst_InterruptedRuns::lockFileOfAnEarlierKilledRunGoes()
{
    const QString lock = Korvane::InstalledPacksFolder() + QStringLiteral("/.unfinished-0123456789abcdef.journal.lock");
    // As QLockFile writes it: the process id (of no process), the program and the host.
    QVERIFY(KitwranglerTests::WriteFile(lock, "2147483646\nKitwrangler\nhost\n"));
    QVERIFY(KitwranglerTests::WriteFile(m_sandbox->common() + QStringLiteral("/Korvane/Other/kept.txt"), "kept"));
    QCOMPARE(m_runs->plainStart(), 0);
    QCOMPARE(TreeOf(m_sandbox->common()), (QStringList{"Korvane/", "Korvane/Other/", "Korvane/Other/kept.txt"}));
}

void tst_InterruptedRuns::flushThatFailsKeepsTheJournal_data()
{
    QTest::addColumn<int>("flow");
    QTest::addColumn<QStringList>("injections"); // for the run; for the start after a killed update
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("removed"); // the pack is gone afterwards; else whole in the version installed
    const QString eio = QStringLiteral("(Input/output error)");
    // Its flushes: the journal's name as it is made, what the run changed before it is marked
    // committed, and what the commit deleted before the journal goes.
    QTest::newRow("an uninstall's commit, as what it deleted is flushed")
        << int(Uninstall) << QStringList{"syncfs:error=EIO:when=3"}
        << "The deletion of the files the run kept aside could not be made to reach the disk " + eio
            + ": its journal " << true;
    // The tenth file cannot be moved aside, so the removal is undone; its second flush is the undo's.
    QTest::newRow("an uninstall undone, as what it put back is flushed")
        << int(Uninstall) << QStringList{"rename,renameat,renameat2:error=EACCES:when=10", "syncfs:error=EIO:when=2"}
        << "What the run put back could not be made to reach the disk " + eio + ": its journal " << false;
    // An update killed as it puts its files in place; the next start's only flush is of what it undid.
    QTest::newRow("the next start's undo of a killed update, as what it put back is flushed")
        << int(Update) << QStringList{"syncfs:error=EIO:when=1"}
        << "for a later start: what finishing it changed could not be made to reach the disk " + eio + "." << false;
}

// A flush that fails (the disk answers EIO) as a run ends, committed or undone, or as the next start
// finishes an ended run, leaves it unknown whether what was done reached the disk: the journal stays,
// the log says why, and the start after it finishes the run.
void tst_InterruptedRuns::flushThatFailsKeepsTheJournal()
{
    QFETCH(int, flow);
    QFETCH(QStringList, injections);
    QFETCH(QString, logged);
    QFETCH(bool, removed);
    if (!straceWorks())
        QSKIP("strace cannot trace the program here (it is missing, or tracing is not allowed).");
    const QStringList arguments = prepare(InterruptedFlow(flow));
    QString log = m_runs->log();
    if (flow == Update) {
        QProcess killed;
        m_runs->start(killed, arguments, killedAt(kRenames, kFiles));
        waitForEnd(killed);
        QVERIFY(!leftJournal().isEmpty());
        log = m_runs->log(QStringLiteral("next.log"));
        QCOMPARE(m_runs->run({QStringLiteral("--log=next.log"), QStringLiteral("--discover=") + m_runs->emptyFolder()},
                     failingAt(injections)),
            0);
    } else {
        QCOMPARE(m_runs->run(arguments, failingAt(injections)), 0);
    }
    QVERIFY2(!leftJournal().isEmpty(), qPrintable(LogLines(log).join('\n')));
    QVERIFY2(!LogLines(log).filter(logged).isEmpty(), qPrintable(LogLines(log).join('\n')));

    QCOMPARE(m_runs->plainStart(QStringLiteral("after.log")), 0);
    QCOMPARE(leftJournal(), QString());
    const QString wrong = wholeOrGone(m_sandbox->common(), QStringLiteral("client10_de"), versionsOf(InterruptedFlow(flow)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(QFileInfo::exists(Korvane::InstalledPacksFolder() + QStringLiteral("/client10_de.man")), !removed);
    QCOMPARE(RunLeftovers(m_sandbox->common()), QStringList{});
}

QTEST_GUILESS_MAIN(tst_InterruptedRuns)
#include "tst_InterruptedRuns.moc"
