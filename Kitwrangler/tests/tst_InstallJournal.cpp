// An installation's journal: a run that ended without committing or undoing what it changed is undone
// on the next start (RestoreUnfinishedRuns), and an unreadable journal strands nothing.
#include "KitwranglerTestSupport.h"

#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Kitwrangler/Journal/EndedRuns.h"
#include "Kitwrangler/Journal/InstallJournal.h"
#include "Kitwrangler/Journal/RunLock.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>

#include <QMap>

#include <memory>
#include <QTest>

using KitwranglerTests::ReadAll;
using KitwranglerTests::TreeOf;
using KitwranglerTests::WriteFile;

class tst_InstallJournal : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unfinishedRunIsFinishedOnTheNextStart_data();
    void unfinishedRunIsFinishedOnTheNextStart();
    void killedRunIsUndoneOnTheNextStart_data();
    void killedRunIsUndoneOnTheNextStart();
    void keptFilesOfLongNamesComeBackToTheirOwn_data();
    void keptFilesOfLongNamesComeBackToTheirOwn();
    void journalThatCannotGrowTakesNoChange();
    void runThatCannotMarkItsEndIsUndone();
    void runKilledMidReplacementLeavesNothing_data();
    void runKilledMidReplacementLeavesNothing();
    void unreadableJournalStrandsNoKeptFile_data();
    void unreadableJournalStrandsNoKeptFile();
    void unreadableJournalWaitsWhenUnsure();
    void runsTakeTurns();
    void lockFilesOfEarlierVersionsGo();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_target;
};

void tst_InstallJournal::init()
{
    QVERIFY(KitwranglerTests::MakeScratchTarget(m_scratch, m_target));
}

void tst_InstallJournal::unfinishedRunIsFinishedOnTheNextStart_data()
{
    QTest::addColumn<bool>("committed"); // the run had finished and was discarding its kept files
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("restored"); // a.txt's kept file, and c.txt's, which no accepted entry names
    QTest::newRow("killed mid-run: restored") << false << QByteArray("old") << 2;
    QTest::newRow("killed while discarding: kept files go") << true << QByteArray("new") << 1;
}

void tst_InstallJournal::unfinishedRunIsFinishedOnTheNextStart()
{
    QFETCH(bool, committed);
    QFETCH(QByteArray, after);
    QFETCH(int, restored);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/a.txt"), "new"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-0"), "old"));
    // The journal is read as outside input: entries outside "Korvane/" or naming another file are refused.
    const QString outside = m_scratch->filePath(QStringLiteral("outer/outside.txt"));
    QVERIFY(WriteFile(outside, "new outside"));
    QVERIFY(WriteFile(m_scratch->filePath(QStringLiteral("outer/.outside.txt.replaced-0")), "old outside"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/b.txt"), "b"));
    // Kept for c.txt, not b.txt: no entry claims it, so it is found by its name and put back.
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.c.txt.replaced-0"), "c"));
    // Named as the entry's replacement, though it is not b.txt's temporary sibling: found by its own
    // name, as every temporary sibling is once no run is going.
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.b.txt.part-0123abcd"), "b part"));
    const QByteArray journal = QByteArray("{\"committed\": ") + (committed ? "true" : "false")
        + ", \"replaced\": [{\"path\": \"Korvane/a.txt\", \"aside\": \".a.txt.replaced-0\","
          " \"replacement\": \".b.txt.part-0123abcd\"},"
          " {\"path\": \"../outside.txt\", \"aside\": \".outside.txt.replaced-0\"},"
          " {\"path\": \"Korvane/b.txt\", \"aside\": \".c.txt.replaced-0\"}]}";
    QVERIFY(WriteFile(store + QStringLiteral("/.unfinished-0123456789abcdef.journal"), journal));

    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), restored);
    QCOMPARE(KitwranglerTests::ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), after);
    // The store, empty once the journal went, goes with it.
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/a.txt", "Korvane/b.txt", "Korvane/c.txt"}));
    QCOMPARE(KitwranglerTests::ReadAll(m_target + QStringLiteral("/Korvane/c.txt")), QByteArray("c"));
    QCOMPARE(KitwranglerTests::ReadAll(outside), QByteArray("new outside"));
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Refused")).size(), 2);
    // One line for each count, never one per file.
    QStringList restoredLines;
    if (!committed)
        restoredLines.append(QStringLiteral("Restored the files that an unfinished installation had replaced or removed (1)."));
    restoredLines.append(
        QStringLiteral("Restored the files kept aside by an unfinished installation that no journal names (1)."));
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Restored")), restoredLines);
}

namespace {

// What a folder holds: files by their paths with their bytes, folders by "path/" with nothing.
QMap<QString, QByteArray> snapshotOf(const QString& folder)
{
    QMap<QString, QByteArray> snapshot;
    for (const QString& entry : TreeOf(folder))
        snapshot.insert(entry, entry.endsWith(QLatin1Char('/')) ? QByteArray() : ReadAll(folder + QLatin1Char('/') + entry));
    return snapshot;
}

// Puts the folder back to the snapshot, as a process killed at that moment would have left it.
bool restoreSnapshot(const QString& folder, const QMap<QString, QByteArray>& snapshot)
{
    if (!QDir(folder).removeRecursively() || !QDir().mkpath(folder))
        return false;
    for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        if (!(it.key().endsWith(QLatin1Char('/')) ? QDir().mkpath(path) : WriteFile(path, it.value())))
            return false;
    }
    return true;
}

// What a process killed now leaves: the folder's files, and the bytes of the one journal in store
// (empty when there is not one), which the snapshot leaves out.
struct KilledNow
{
    QMap<QString, QByteArray> files;
    QByteArray journal;
};

KilledNow killedNow(const QString& folder, const QString& store)
{
    KilledNow killed;
    const QStringList journals = QDir(store).entryList({QStringLiteral(".unfinished-*.journal")}, QDir::Files | QDir::Hidden);
    if (journals.size() == 1)
        killed.journal = ReadAll(store + QLatin1Char('/') + journals.first());
    killed.files = snapshotOf(folder);
    for (const QString& entry : killed.files.keys().filter(QStringLiteral(".unfinished-")))
        killed.files.remove(entry);
    return killed;
}

} // namespace

void tst_InstallJournal::killedRunIsUndoneOnTheNextStart_data()
{
    QTest::addColumn<bool>("committed"); // the run had committed and was discarding its kept files
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QByteArray>("replaced"); // Korvane/old.txt afterwards
    QTest::addColumn<int>("restored");
    QTest::newRow("killed mid-run: undone")
        << false << QStringList{"Korvane/", "Korvane/dropped.txt", "Korvane/old.txt"} << QByteArray("old") << 2;
    QTest::newRow("killed while committing: kept files go")
        << true
        << QStringList{"Korvane/", "Korvane/New/", "Korvane/New/Sub/", "Korvane/New/Sub/a.txt", "Korvane/old.txt"}
        << QByteArray("new") << 0;
}

// A run makes folders, writes a file anew, replaces a file, removes one and dies while it writes
// another: the next start deletes what it wrote and made and puts back what it kept aside, the
// temporary sibling it was writing included; after a commit only the kept files go.
void tst_InstallJournal::killedRunIsUndoneOnTheNextStart()
{
    QFETCH(bool, committed);
    QFETCH(QStringList, after);
    QFETCH(QByteArray, replaced);
    QFETCH(int, restored);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString korvane = m_target + QStringLiteral("/Korvane/");
    QVERIFY(WriteFile(korvane + QStringLiteral("old.txt"), "old"));
    QVERIFY(WriteFile(korvane + QStringLiteral("dropped.txt"), "dropped"));
    KilledNow killedAt;
    {
        Korvane::InstallJournal run(m_target, store);
        QCOMPARE(run.TryStart(), Korvane::InstallJournal::Start::Started);
        QVERIFY(run.MakeFolders(korvane + QStringLiteral("New/Sub")));
        QVERIFY(run.Announce(korvane + QStringLiteral("New/Sub/a.txt"), korvane + QStringLiteral("New/Sub/.a.txt.part-00000001"), false));
        QVERIFY(WriteFile(korvane + QStringLiteral("New/Sub/a.txt"), "a"));
        QVERIFY(run.Announce(korvane + QStringLiteral("old.txt"), korvane + QStringLiteral(".old.txt.part-00000002"), true));
        QVERIFY(run.MoveAside(korvane + QStringLiteral("old.txt")));
        QVERIFY(WriteFile(korvane + QStringLiteral("old.txt"), "new"));
        QVERIFY(run.Announce(korvane + QStringLiteral("dropped.txt"), QString(), true));
        QVERIFY(run.MoveAside(korvane + QStringLiteral("dropped.txt")));
        QVERIFY(run.Announce(korvane + QStringLiteral("New/b.txt"), korvane + QStringLiteral("New/.b.txt.part-00000003"), false));
        QVERIFY(WriteFile(korvane + QStringLiteral("New/.b.txt.part-00000003"), "half of b"));
        killedAt = killedNow(m_target, store);
        QVERIFY(!killedAt.journal.isEmpty());
    }
    // What the killed process leaves: the disk of that moment and its journal.
    QVERIFY(restoreSnapshot(m_target, killedAt.files));
    QVERIFY(WriteFile(store + QStringLiteral("/.unfinished-0123456789abcdef.journal"),
        committed ? killedAt.journal + "{\"kind\":\"committed\"}\n" : killedAt.journal));

    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), restored);
    QCOMPARE(TreeOf(m_target), after);
    QCOMPARE(ReadAll(korvane + QStringLiteral("old.txt")), replaced);
    if (!committed) {
        QCOMPARE(ReadAll(korvane + QStringLiteral("dropped.txt")), QByteArray("dropped"));
        QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Removed the files")),
            QStringList{"Removed the files that an unfinished installation had written (2)."});
    }
}

void tst_InstallJournal::keptFilesOfLongNamesComeBackToTheirOwn_data()
{
    QTest::addColumn<bool>("recordsLost"); // a power cut left the journal's name, not its records
    QTest::addColumn<bool>("replaced");    // new files took their places; else they were removed
    QTest::addColumn<bool>("listed");      // the store's file list names them (and was kept aside too)
    QTest::addColumn<bool>("known");       // which file each kept file was kept for can be told
    QTest::newRow("records replayed, replaced") << false << true << false << true;
    QTest::newRow("records replayed, removed") << false << false << true << true;
    // Found by their names: a cut name's file is the one its folder holds or the store's lists name
    // whose hash the kept file's name carries.
    QTest::newRow("records lost, replaced") << true << true << false << true;
    QTest::newRow("records lost, removed, listed") << true << false << true << true;
    QTest::newRow("records lost, removed, named nowhere") << true << false << false << false;
}

// A run keeps aside files of names as long as a name may be, two of them alike in their first 246
// bytes (their kept files' names cut alike), and is killed: the next start puts each back over its own
// file. Where the file a kept file of a cut name was kept for cannot be told, it stays, the log says
// so, and no run starts over it.
void tst_InstallJournal::keptFilesOfLongNamesComeBackToTheirOwn()
{
    QFETCH(bool, recordsLost);
    QFETCH(bool, replaced);
    QFETCH(bool, listed);
    QFETCH(bool, known);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString list = store + QStringLiteral("/long.lst");
    const QString folder = QStringLiteral("Korvane/Long/");
    // The kept files of the first three have cut names; the 241-byte name's fits whole.
    const QStringList names = {QString(246, 's') + QStringLiteral("1.qm"), QString(246, 's') + QStringLiteral("2.qm"),
        QString(255, 'b'), QString(241, 'a')};
    const qsizetype cut = 3;
    QVERIFY(QDir().mkpath(store));
    QStringList listedPaths;
    for (const QString& name : names) {
        QVERIFY(WriteFile(m_target + QLatin1Char('/') + folder + name, "old " + name.right(4).toUtf8()));
        listedPaths.append(folder + name);
    }
    if (listed)
        QVERIFY(WriteFile(list, KitwranglerFixtures::FileListXml(listedPaths)));
    KilledNow killedAt;
    {
        Korvane::InstallJournal run(m_target, store);
        QCOMPARE(run.TryStart(), Korvane::InstallJournal::Start::Started);
        if (listed) {
            QVERIFY(run.Announce(list, QString(), true));
            QVERIFY(run.MoveAside(list));
        }
        for (const QString& name : names) {
            const QString path = m_target + QLatin1Char('/') + folder + name;
            QVERIFY(run.Announce(path, replaced ? m_target + QLatin1Char('/') + folder + QStringLiteral(".n.part-00000001") : QString(), true));
            QVERIFY2(run.MoveAside(path), qPrintable(name));
            if (replaced)
                QVERIFY(WriteFile(path, "new"));
        }
        killedAt = killedNow(m_target, store);
        QVERIFY(!killedAt.journal.isEmpty());
    }
    QVERIFY(restoreSnapshot(m_target, killedAt.files));
    const QString journalPath = store + QStringLiteral("/.unfinished-0123456789abcdef.journal");
    QVERIFY(WriteFile(journalPath, recordsLost ? QByteArray() : killedAt.journal));

    KitwranglerTests::LogCapture capture;
    const int restored = Korvane::RestoreUnfinishedRuns(m_target, store);
    const QStringList tree = TreeOf(m_target);
    if (!known) {
        QCOMPARE(restored, names.size() - cut);
        QCOMPARE(ReadAll(m_target + QLatin1Char('/') + folder + names.last()), "old " + names.last().right(4).toUtf8());
        QCOMPARE(tree.filter(QStringLiteral(".replaced-")).size(), cut);
        QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("which file it was kept for is not known")).size(), cut);
        QVERIFY(QFileInfo::exists(journalPath));
        Korvane::InstallJournal next(m_target, store);
        QCOMPARE(next.TryStart(), Korvane::InstallJournal::Start::Failed);
        return;
    }
    QCOMPARE(restored, names.size() + (listed ? 1 : 0));
    for (const QString& name : names)
        QCOMPARE(ReadAll(m_target + QLatin1Char('/') + folder + name), "old " + name.right(4).toUtf8());
    QStringList expected = {QStringLiteral("Korvane/"), folder};
    for (const QString& path : std::as_const(listedPaths))
        expected.append(path);
    if (listed) {
        expected.append({QStringLiteral("Korvane/Packs/"), QStringLiteral("Korvane/Packs/Installed/"),
            QStringLiteral("Korvane/Packs/Installed/long.lst")});
    }
    expected.sort();
    QCOMPARE(tree, expected);
}

// A record that does not fit (a full disk) is taken back whole and refuses its change; the journal
// still reads, and takes the next record once there is room.
void tst_InstallJournal::journalThatCannotGrowTakesNoChange()
{
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString korvane = m_target + QStringLiteral("/Korvane/");
    Korvane::InstallJournal run(m_target, store);
    QCOMPARE(run.TryStart(), Korvane::InstallJournal::Start::Started);
    QVERIFY(run.MakeFolders(korvane + QStringLiteral("New")));
    const QStringList journals
        = QDir(store).entryList({QStringLiteral(".unfinished-*.journal")}, QDir::Files | QDir::Hidden);
    QCOMPARE(journals.size(), 1);
    const QString journalPath = store + QLatin1Char('/') + journals.first();
    const QByteArray before = ReadAll(journalPath);
    {
        const FoundationTest::FileSizeLimit limit(before.size() + 20);
        if (!limit.active())
            QSKIP("This system cannot limit the size of a file.");
        QVERIFY(!run.Announce(korvane + QStringLiteral("New/a-file-whose-record-does-not-fit.txt"),
            korvane + QStringLiteral("New/.a-file-whose-record-does-not-fit.txt.part-00000001"), false));
        QVERIFY(!run.MakeFolders(korvane + QStringLiteral("New/Sub")));
    }
    QCOMPARE(ReadAll(journalPath), before);
    QVERIFY(!QFileInfo::exists(korvane + QStringLiteral("New/Sub")));
    QVERIFY(run.MakeFolders(korvane + QStringLiteral("New/Sub")));
    QVERIFY(ReadAll(journalPath).startsWith(before));
    QVERIFY(ReadAll(journalPath).endsWith("\"path\":\"Korvane/New/Sub\"}\n"));
}

// A run whose journal cannot take the mark that it committed (a full disk) must not discard what it
// kept: it is undone instead, the file it wrote deleted, the folder it made removed and the files it
// kept aside put back, and says so.
void tst_InstallJournal::runThatCannotMarkItsEndIsUndone()
{
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString korvane = m_target + QStringLiteral("/Korvane/");
    QVERIFY(WriteFile(korvane + QStringLiteral("old.txt"), "old"));
    QVERIFY(WriteFile(korvane + QStringLiteral("dropped.txt"), "dropped"));
    QVERIFY(QDir().mkpath(store));
    const QStringList before = TreeOf(m_target);
    Korvane::InstallJournal run(m_target, store);
    QCOMPARE(run.TryStart(), Korvane::InstallJournal::Start::Started);
    QVERIFY(run.MakeFolders(korvane + QStringLiteral("New")));
    const QString written = korvane + QStringLiteral("New/.a.txt.part-00000001");
    QVERIFY(run.Announce(korvane + QStringLiteral("New/a.txt"), written, false));
    QVERIFY(WriteFile(written, "a"));
    QVERIFY(run.Place(korvane + QStringLiteral("New/a.txt")));
    const QString replacement = korvane + QStringLiteral(".old.txt.part-00000002");
    QVERIFY(run.Announce(korvane + QStringLiteral("old.txt"), replacement, true));
    QVERIFY(WriteFile(replacement, "new"));
    QVERIFY(run.Place(korvane + QStringLiteral("old.txt")));
    QCOMPARE(run.PlacePending(), QString());
    QVERIFY(run.Announce(korvane + QStringLiteral("dropped.txt"), QString(), true));
    QVERIFY(run.MoveAside(korvane + QStringLiteral("dropped.txt")));
    const QStringList journals
        = QDir(store).entryList({QStringLiteral(".unfinished-*.journal")}, QDir::Files | QDir::Hidden);
    QCOMPARE(journals.size(), 1);
    {
        const FoundationTest::FileSizeLimit limit(QFileInfo(store + QLatin1Char('/') + journals.first()).size());
        if (!limit.active())
            QSKIP("This system cannot limit the size of a file.");
        run.Commit();
    }
    QCOMPARE(TreeOf(m_target), before);
    QCOMPARE(ReadAll(korvane + QStringLiteral("old.txt")), QByteArray("old"));
    QCOMPARE(ReadAll(korvane + QStringLiteral("dropped.txt")), QByteArray("dropped"));
    QVERIFY2(run.Error().endsWith(QStringLiteral("The run could not be marked finished, so it was undone.")),
        qPrintable(run.Error()));
}

void tst_InstallJournal::runKilledMidReplacementLeavesNothing_data()
{
    QTest::addColumn<bool>("movedAside"); // the old file had been renamed aside when the run died
    QTest::newRow("killed while the replacement was written") << false;
    QTest::newRow("killed between the two renames") << true;
}

// A run dies while it replaces a file (the new version is being written, or the old one is aside and
// the new one not yet renamed into place): the next start restores the old file and deletes the
// temporary sibling the journal names, and those no journal names (a run whose record the power cut
// lost left them).
void tst_InstallJournal::runKilledMidReplacementLeavesNothing()
{
    QFETCH(bool, movedAside);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString path = m_target + QStringLiteral("/Korvane/a.txt");
    const QString replacement = m_target + QStringLiteral("/Korvane/.a.txt.part-0123abcd");
    QVERIFY(WriteFile(path, "old"));
    QByteArray journal;
    {
        Korvane::InstallJournal replaced(m_target, store);
        QCOMPARE(replaced.TryStart(), Korvane::InstallJournal::Start::Started);
        QVERIFY(replaced.Announce(path, replacement, true));
        const QStringList journals = QDir(store).entryList(
            {QStringLiteral(".unfinished-*.journal")}, QDir::Files | QDir::Hidden);
        QCOMPARE(journals.size(), 1);
        journal = ReadAll(store + QLatin1Char('/') + journals.first());
    }
    // What the killed run leaves: its journal, the old file where the moment had it, its replacement.
    QVERIFY(WriteFile(store + QStringLiteral("/.unfinished-0123456789abcdef.journal"), journal));
    QVERIFY(WriteFile(movedAside ? m_target + QStringLiteral("/Korvane/.a.txt.replaced-0") : path, "old"));
    QVERIFY(WriteFile(replacement, "new"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.part-89abcdef"), "not named"));

    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), movedAside ? 1 : 0);
    QCOMPARE(ReadAll(path), QByteArray("old"));
    // The folders made for the journal went with it.
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/a.txt"}));
}

void tst_InstallJournal::unreadableJournalStrandsNoKeptFile_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<QString>("logged"); // what the log says of the journal
    const QString unreadable = QStringLiteral("could not be read");
    QTest::newRow("larger than any journal") << QByteArray(16 * 1024 * 1024 + 1, ' ') << unreadable;
    QTest::newRow("not JSON") << QByteArray("{\"committed\": false, \"replaced\": [{\"path\"") << unreadable;
    QTest::newRow("no list of replaced files") << QByteArray("{\"committed\": false}") << unreadable;
    QTest::newRow("not an object") << QByteArray("[]") << unreadable;
    QTest::newRow("a record after one that does not read")
        << QByteArray("{\"kind\":\"made\",\"pa\n{\"kind\":\"made\",\"path\":\"Korvane/Sub\"}\n") << unreadable;
    // The records before it are replayed; the kept files no record names are looked for all the same.
    QTest::newRow("the last record cut off")
        << QByteArray("{\"kind\":\"made\",\"path\":\"Korvane/Sub\"}\n{\"kind\":\"new\",\"pa") << "is cut off";
    QTest::newRow("the last record's bytes zeros (a power cut)")
        << QByteArray("{\"kind\":\"made\",\"path\":\"Korvane/Sub\"}\n") + QByteArray(60, '\0') << "is cut off";
}

// A journal that cannot be read says nothing of its kept files: they are found by their hidden names
// below "Korvane/" (checked as journal entries are), put back, and the temporary siblings found there
// deleted; the journal stays for a later start, as only it names the files its run wrote anew. So are
// those of a journal whose last record was cut off, whose other records are replayed, and which goes.
void tst_InstallJournal::unreadableJournalStrandsNoKeptFile()
{
    QFETCH(QByteArray, journal);
    QFETCH(QString, logged);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString journalPath = store + QStringLiteral("/.unfinished-0123456789abcdef.journal");
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/a.txt"), "new"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-0"), "old"));
    // Moved aside, its replacement not yet in place; a temporary sibling that was being written.
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/Sub/.b.txt.replaced-2"), "old b"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/Sub/.c.txt.part-0123abcd"), "half of c"));
    // Not below "Korvane/", or not a kept file's name: left alone.
    QVERIFY(WriteFile(m_scratch->filePath(QStringLiteral("outer/.outside.txt.replaced-0")), "old outside"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/.top.txt.replaced-0"), "old top"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.c.txt.replaced-x"), "c"));
    // Beyond a symbolic link: not the installation's.
    const QString elsewhere = m_scratch->filePath(QStringLiteral("elsewhere"));
    QVERIFY(WriteFile(elsewhere + QStringLiteral("/.d.txt.replaced-0"), "d"));
    QVERIFY(QFile::link(elsewhere, m_target + QStringLiteral("/Korvane/Linked")));
    QVERIFY(WriteFile(journalPath, journal));

    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 2);
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("old"));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/Sub/b.txt")), QByteArray("old b"));
    QStringList tree = {".top.txt.replaced-0", "Korvane/", "Korvane/.c.txt.replaced-x", "Korvane/Linked@",
        "Korvane/Sub/", "Korvane/Sub/b.txt", "Korvane/a.txt"};
    if (logged != QLatin1String("is cut off")) {
        tree.append({"Korvane/Packs/", "Korvane/Packs/Installed/", "Korvane/Packs/Installed/.unfinished-0123456789abcdef.journal"});
        tree.sort();
    }
    QCOMPARE(TreeOf(m_target), tree);
    QCOMPARE(TreeOf(elsewhere), QStringList{".d.txt.replaced-0"});
    QCOMPARE(capture.messagesAt(3).filter(journalPath), capture.messagesAt(3).filter(logged));
    QCOMPARE(capture.messagesAt(3).filter(journalPath).size(), 1);
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Restored")),
        QStringList{"Restored the files kept aside by an unfinished installation that no journal names (2)."});
}

// While another installation runs, its kept files are only known from its journal; and of two kept
// versions of one file, which is the original is not known: the unreadable journal stays for a later
// start, the log says why, nothing it might have named is touched, and no run starts over it.
void tst_InstallJournal::unreadableJournalWaitsWhenUnsure()
{
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString unreadable = store + QStringLiteral("/.unfinished-0123456789abcdef.journal");
    const auto unsure = [&] {
        QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/a.txt"), "new"));
        QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-0"), "old"));
        QVERIFY(WriteFile(unreadable, "not a journal"));
    };
    {
        // A run of this version holds the folder.
        Korvane::InstallJournal running(m_target, store);
        QCOMPARE(running.TryStart(), Korvane::InstallJournal::Start::Started);
        unsure();
        KitwranglerTests::LogCapture capture;
        QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 0);
        QVERIFY(QFileInfo::exists(unreadable));
        QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("new"));
        QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("another installation is running there")).size(), 1);
    }
    {
        // An earlier version's run, holding the lock file beside its journal.
        QLockFile earlierVersion(unreadable + QStringLiteral(".lock"));
        QVERIFY(earlierVersion.tryLock(0));
        KitwranglerTests::LogCapture capture;
        QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 0);
        QVERIFY(QFileInfo::exists(unreadable));
        QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("new"));
        QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("earlier version is running")).size(), 1);
    }

    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-1"), "older"));
    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 0);
    QVERIFY(QFileInfo::exists(unreadable));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("new"));
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("more than one")).size(), 1);
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("for a later start")).size(), 1);
    // Nor does a run start over it: undone later, the journal could undo that run's files.
    Korvane::InstallJournal next(m_target, store);
    QCOMPARE(next.TryStart(), Korvane::InstallJournal::Start::Failed);
    QVERIFY2(next.StartError().contains(QStringLiteral("could not be undone")), qPrintable(next.StartError()));
    QVERIFY(QFileInfo::exists(unreadable));
}

// A run that finds another holding the folder says once that it waits, starts as soon as the other
// ended, gives up when the time is up (saying so), and stops waiting when it is cancelled.
void tst_InstallJournal::runsTakeTurns()
{
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    auto first = std::make_unique<Korvane::InstallJournal>(m_target, store);
    QCOMPARE(first->TryStart(), Korvane::InstallJournal::Start::Started);
    QVERIFY(first->MakeFolders(m_target + QStringLiteral("/Korvane/First")));
    Korvane::InstallJournal second(m_target, store);
    QStringList told;
    const auto tell = [&told](const QString& message) { told.append(message); };
    int pauses = 0;
    const auto pause = [&pauses](int ms) {
        ++pauses;
        QThread::msleep(ulong(ms));
        return true;
    };

    QCOMPARE(Korvane::StartWhenFree(second, 600, tell, pause), Korvane::InstallJournal::Start::Failed);
    QCOMPARE(told,
        QStringList{QStringLiteral("Waiting for another installation in %1 to end (at most 1 min).").arg(m_target)});
    QVERIFY(pauses >= 2);
    QCOMPARE(second.StartError(),
        QStringLiteral("Another installation in %1 did not end within 1 min: nothing was changed.").arg(m_target));
    QVERIFY(!second.MakeFolders(m_target + QStringLiteral("/Korvane/Second")));

    told.clear();
    QCOMPARE(Korvane::StartWhenFree(second, 60000, tell, [](int) { return false; }), Korvane::InstallJournal::Start::Busy);
    QCOMPARE(told.size(), 1);

    // The first run commits while the second waits: the second starts at its next try.
    told.clear();
    pauses = 0;
    QCOMPARE(Korvane::StartWhenFree(second, 60000, tell,
                 [&](int) {
                     if (++pauses == 3)
                         first.reset();
                     return true;
                 }),
        Korvane::InstallJournal::Start::Started);
    QCOMPARE(pauses, 3);
    QCOMPARE(told.size(), 1);
    QVERIFY(second.MakeFolders(m_target + QStringLiteral("/Korvane/Second")));
    told.clear();
    Korvane::InstallJournal third(m_target, store);
    QCOMPARE(Korvane::StartWhenFree(third, 60000, tell, [](int) { return false; }), Korvane::InstallJournal::Start::Busy);
    second.Commit();
    QCOMPARE(Korvane::StartWhenFree(third, 60000, tell, [](int) { return false; }), Korvane::InstallJournal::Start::Started);
}

// Earlier versions held a lock file beside each journal: one a killed run left without its journal
// goes, and one an earlier version's live run holds stays.
void tst_InstallJournal::lockFilesOfEarlierVersionsGo()
{
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString stale = store + QStringLiteral("/.unfinished-0123456789abcdef.journal.lock");
    const QString held = store + QStringLiteral("/.unfinished-fedcba9876543210.journal.lock");
    QVERIFY(WriteFile(stale, "4242\nKitwrangler\nhost\n"));
    QVERIFY(QDir().mkpath(store));
    QLockFile live(held);
    QVERIFY(live.tryLock(0));
    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 0);
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(QFileInfo::exists(held));
    live.unlock();
    Korvane::InstallJournal run(m_target, store);
    QCOMPARE(run.TryStart(), Korvane::InstallJournal::Start::Started);
    // The run's own lock file is there while the run holds it, and goes with its lock.
    QCOMPARE(TreeOf(m_target),
        (QStringList{".kitwrangler-run.lock", "Korvane/", "Korvane/Packs/", "Korvane/Packs/Installed/"}));
    run.Commit();
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/Packs/", "Korvane/Packs/Installed/"}));
}

QTEST_GUILESS_MAIN(tst_InstallJournal)
#include "tst_InstallJournal.moc"
