// The unzip worker: its signals, the answers to errors (retry, skip, abort, revert) and refused packs.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Install/UnzipThread.h"
#include "tests/KitwranglerFixtures/PackFixtures.h"
#include "tests/KitwranglerFixtures/ZipWriter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerFixtures::ZipEntryBlueprint;
using KitwranglerTests::ReadAll;
using KitwranglerTests::TreeOf;
using KitwranglerTests::WriteFile;
using Korvane::UnzipThread;

namespace {

// Runs a worker to its end, answering each NotifyError with the next scripted choice (Abort when
// the script is used up), and records what it signalled.
struct Run
{
    QStringList events; // "init <n>", "progress <index> <name>", "error <text>", "done"
    int progressSignals = 0;
    int errorSignals = 0;
    bool completed = false;
};

Run runWorker(const QString& archive, const QString& target, QList<int> answers, bool expectEntries = false)
{
    UnzipThread worker(archive, target);
    if (expectEntries)
        worker.ExpectEntries();
    QSignalSpy progress(&worker, &UnzipThread::Progress);
    QSignalSpy errors(&worker, &UnzipThread::NotifyError);
    Run run;
    QEventLoop loop;
    QObject::connect(&worker, &UnzipThread::InitProgress, &loop,
        [&run](int count) { run.events.append(QStringLiteral("init %1").arg(count)); });
    QObject::connect(&worker, &UnzipThread::Progress, &loop, [&run](int index, const QString& name) {
        run.events.append(QStringLiteral("progress %1 %2").arg(index).arg(name));
    });
    QObject::connect(&worker, &UnzipThread::NotifyError, &loop, [&](const QString& error) {
        run.events.append(QStringLiteral("error ") + error);
        worker.Answer(answers.isEmpty() ? int(UnzipThread::Abort) : answers.takeFirst());
    });
    QObject::connect(&worker, &UnzipThread::DoneProgress, &loop, [&] {
        run.events.append(QStringLiteral("done"));
        loop.quit();
    });
    worker.start();
    loop.exec();
    worker.wait();
    run.progressSignals = int(progress.size());
    run.errorSignals = int(errors.size());
    run.completed = worker.Completed();
    return run;
}

// A file the worker cannot replace: read-only, as the read-only attribute stops writing on Windows.
void makeReadOnly(const QString& path, const QByteArray& bytes)
{
    QVERIFY(WriteFile(path, bytes));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
}

} // namespace

class tst_UnzipThread : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nothingToExtract_data();
    void nothingToExtract();
    void realPackIsInstalled();
    void retriesThenSkip();
    void revertDeletesInReverseOrderAndRestores();
    void revertKeepsFoldersThatAreNotEmpty();
    void abortKeepsTheFiles();
    void storeIsWrittenLastAndKeptOnAbort();
    void hostilePackWritesNothing_data();
    void hostilePackWritesNothing();
    void damagedDirectoryWritesNothing_data();
    void damagedDirectoryWritesNothing();
    void storeWaitsForEveryListedFile_data();
    void storeWaitsForEveryListedFile();
    void fileThatCannotBePutInPlaceIsAsked_data();
    void fileThatCannotBePutInPlaceIsAsked();

private:
    QString archive() const { return m_scratch->filePath(QStringLiteral("pack.zelpack")); }
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_target;
};

void tst_UnzipThread::init()
{
    QVERIFY(KitwranglerTests::MakeScratchTarget(m_scratch, m_target));
}

void tst_UnzipThread::nothingToExtract_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("expectEntries"); // the archive was read as a pack before
    QTest::addColumn<QString>("error");      // %1: the archive
    QTest::newRow("empty archive") << true << false << QString();
    QTest::newRow("empty archive of a pack that was read") << true << true
                                                           << "%1 holds no entries. It has changed since it was read.";
    QTest::newRow("missing archive") << false << false << QString();
    QTest::newRow("missing archive of a pack that was read") << false << true
                                                             << "Can't open %1. It is missing or corrupt.";
}

void tst_UnzipThread::nothingToExtract()
{
    QFETCH(bool, exists);
    QFETCH(bool, expectEntries);
    QFETCH(QString, error);
    if (exists)
        QVERIFY(KitwranglerFixtures::WriteZip(archive(), {}));
    const Run run = runWorker(archive(), m_target, {}, expectEntries);
    if (error.isEmpty()) {
        QCOMPARE(run.events, (QStringList{"init 0", "done"}));
        QVERIFY(run.completed);
    } else {
        QCOMPARE(run.events, (QStringList{"init 0", "error " + error.arg(archive()), "done"}));
        QVERIFY(!run.completed);
    }
    QCOMPARE(TreeOf(m_target), QStringList{});
}

void tst_UnzipThread::realPackIsInstalled()
{
    KitwranglerFixtures::PackBlueprint blueprint =
        KitwranglerFixtures::PackBlueprint::languagePack(QStringLiteral("lang_de"), QStringLiteral("deDE"), 1);
    blueprint.withFile(QStringLiteral("Korvane/TorvexClient/i18n/deDE/Strings/Client_de.qm"), "translations");
    QVERIFY(KitwranglerFixtures::WritePack(archive(), blueprint));

    const Run run = runWorker(archive(), m_target, {});
    QCOMPARE(run.errorSignals, 0);
    QVERIFY(run.completed);
    QCOMPARE(run.events.first(), QStringLiteral("init 6"));
    QCOMPARE(run.events.at(1), QStringLiteral("progress 0 Korvane/"));
    QCOMPARE(run.progressSignals, 6);
    QCOMPARE(TreeOf(m_target),
        (QStringList{"Korvane/", "Korvane/Packs/", "Korvane/Packs/Installed/", "Korvane/Packs/Installed/lang_de.lst",
            "Korvane/Packs/Installed/lang_de.man", "Korvane/TorvexClient/", "Korvane/TorvexClient/i18n/",
            "Korvane/TorvexClient/i18n/deDE/", "Korvane/TorvexClient/i18n/deDE/Strings/",
            "Korvane/TorvexClient/i18n/deDE/Strings/Client_de.qm"}));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/TorvexClient/i18n/deDE/Strings/Client_de.qm")),
        QByteArray("translations"));
}

void tst_UnzipThread::retriesThenSkip()
{
    makeReadOnly(m_target + QStringLiteral("/Korvane/locked.txt"), "old");
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::file("Korvane/a.txt", "a"), ZipEntryBlueprint::file("Korvane/locked.txt", "new"),
            ZipEntryBlueprint::file("Korvane/c.txt", "c")}));

    const Run run = runWorker(archive(), m_target,
        {UnzipThread::Retry, UnzipThread::Retry, UnzipThread::Retry, UnzipThread::Skip});
    const QString error = QStringLiteral("error Can't write %1/Korvane/locked.txt: the file is read-only.").arg(m_target);
    const QString locked = QStringLiteral("progress 1 Korvane/locked.txt");
    QCOMPARE(run.events, (QStringList{"init 3", "progress 0 Korvane/a.txt", locked, error, locked, error, locked, error,
                             locked, error, "progress 2 Korvane/c.txt", "done"}));
    QCOMPARE(run.errorSignals, 4);
    QVERIFY2(run.completed, "a skipped entry still completes the run");
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/locked.txt")), QByteArray("old"));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/c.txt")), QByteArray("c"));
}

void tst_UnzipThread::revertDeletesInReverseOrderAndRestores()
{
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/b.txt"), "installed version"));
    makeReadOnly(m_target + QStringLiteral("/Korvane/d.txt"), "read-only");
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::folder("Korvane/a/"), ZipEntryBlueprint::file("Korvane/a/x.txt", "x"),
            ZipEntryBlueprint::file("Korvane/a/y.txt", "y"), ZipEntryBlueprint::file("Korvane/b.txt", "update"),
            ZipEntryBlueprint::folder("Korvane/c/"), ZipEntryBlueprint::file("Korvane/d.txt", "d"),
            ZipEntryBlueprint::file("Korvane/e.txt", "never reached")}));

    const Run run = runWorker(archive(), m_target, {UnzipThread::Revert});
    QVERIFY(!run.completed);
    QCOMPARE(run.events.mid(run.events.size() - 6),
        (QStringList{"progress 4 Korvane/c/", "progress 3 Korvane/b.txt", "progress 2 Korvane/a/y.txt",
            "progress 1 Korvane/a/x.txt", "progress 0 Korvane/a/", "done"}));
    // The replaced file is back; the failed entry is as it was; nothing else of the run stays.
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/b.txt")), QByteArray("installed version"));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/d.txt")), QByteArray("read-only"));
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/b.txt", "Korvane/d.txt"}));
}

void tst_UnzipThread::revertKeepsFoldersThatAreNotEmpty()
{
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/shared/other.txt"), "another pack's"));
    makeReadOnly(m_target + QStringLiteral("/Korvane/locked.txt"), "old");
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::folder("Korvane/"), ZipEntryBlueprint::folder("Korvane/shared/"),
            ZipEntryBlueprint::file("Korvane/shared/mine.txt", "m"), ZipEntryBlueprint::file("Korvane/locked.txt", "new")}));

    runWorker(archive(), m_target, {UnzipThread::Revert});
    QCOMPARE(TreeOf(m_target),
        (QStringList{"Korvane/", "Korvane/locked.txt", "Korvane/shared/", "Korvane/shared/other.txt"}));
}

void tst_UnzipThread::abortKeepsTheFiles()
{
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/b.txt"), "installed version"));
    makeReadOnly(m_target + QStringLiteral("/Korvane/locked.txt"), "old");
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::file("Korvane/a.txt", "a"), ZipEntryBlueprint::file("Korvane/b.txt", "update"),
            ZipEntryBlueprint::file("Korvane/locked.txt", "new"), ZipEntryBlueprint::file("Korvane/z.txt", "z")}));

    const Run run = runWorker(archive(), m_target, {UnzipThread::Abort});
    QCOMPARE(run.events.last(), QStringLiteral("done"));
    QCOMPARE(run.errorSignals, 1);
    QVERIFY(!run.completed);
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/a.txt", "Korvane/b.txt", "Korvane/locked.txt"}));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/b.txt")), QByteArray("update"));
}

void tst_UnzipThread::storeIsWrittenLastAndKeptOnAbort()
{
    // The store's list cannot be replaced; the manifest already was when the list fails.
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed/");
    QVERIFY(WriteFile(store + QStringLiteral("k.man"), "old manifest"));
    makeReadOnly(store + QStringLiteral("k.lst"), "old list");
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::file("Korvane/Packs/Installed/k.man", "new manifest"),
            ZipEntryBlueprint::file("Korvane/Packs/Installed/k.lst", "new list"),
            ZipEntryBlueprint::file("Korvane/a.txt", "a")}));

    const Run run = runWorker(archive(), m_target, {UnzipThread::Abort});
    QVERIFY(!run.completed);
    QCOMPARE(run.events.filter(QStringLiteral("progress")),
        (QStringList{"progress 2 Korvane/a.txt", "progress 0 Korvane/Packs/Installed/k.man",
            "progress 1 Korvane/Packs/Installed/k.lst", "progress 0 Korvane/Packs/Installed/k.man"}));
    QCOMPARE(ReadAll(store + QStringLiteral("k.man")), QByteArray("old manifest"));
    QCOMPARE(ReadAll(store + QStringLiteral("k.lst")), QByteArray("old list"));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("a"));
    QCOMPARE(TreeOf(m_target), (QStringList{"Korvane/", "Korvane/Packs/", "Korvane/Packs/Installed/",
                                   "Korvane/Packs/Installed/k.lst", "Korvane/Packs/Installed/k.man", "Korvane/a.txt"}));
}

void tst_UnzipThread::hostilePackWritesNothing_data()
{
    QTest::addColumn<ZipEntryBlueprint>("hostile");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("answer");
    QTest::newRow("outside Korvane/") << ZipEntryBlueprint::file("Other/x.txt", "x")
                                      << "Refused the entry Other/x.txt: pack entries must lie below Korvane/." << 1;
    QTest::newRow("climbs out") << ZipEntryBlueprint::file("Korvane/../../x.txt", "x")
                                << "Refused the entry Korvane/../../x.txt: its path leads outside the target folder."
                                << 2;
    QTest::newRow("absolute") << ZipEntryBlueprint::file("/tmp/x.txt", "x")
                              << "Refused the entry /tmp/x.txt: its path leads outside the target folder." << 4;
    QTest::newRow("symbolic link") << ZipEntryBlueprint::symlink("Korvane/link", "/etc")
                                   << "Refused the entry Korvane/link: it is a symbolic link." << 3;
    QTest::newRow("one name twice") << ZipEntryBlueprint::file("Korvane/FIRST.txt", "again")
                                    << "<pack> is damaged: it holds the entry Korvane/FIRST.txt twice." << 2;
}

void tst_UnzipThread::hostilePackWritesNothing()
{
    QFETCH(ZipEntryBlueprint, hostile);
    QFETCH(QString, error);
    QFETCH(int, answer);
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::folder("Korvane/"), ZipEntryBlueprint::file("Korvane/first.txt", "f"), hostile,
            ZipEntryBlueprint::file("Korvane/last.txt", "l")}));

    const Run run = runWorker(archive(), m_target, {answer});
    QCOMPARE(run.events, (QStringList{"init 4", QStringLiteral("error ") + error.replace("<pack>", archive()), "done"}));
    QVERIFY2(!run.completed, "whatever the answer, a refused pack does not complete");
    QCOMPARE(TreeOf(m_scratch->path()), (QStringList{"outer/", "outer/common/", "pack.zelpack"}));
}

void tst_UnzipThread::damagedDirectoryWritesNothing_data()
{
    QTest::addColumn<quint64>("count"); // declared in place of the three entries
    QTest::addColumn<bool>("zip64");
    QTest::addColumn<int>("answer");
    QTest::newRow("count lower, in both 16-bit fields") << quint64(1) << false << int(UnzipThread::Skip);
    QTest::newRow("count higher, in both 16-bit fields") << quint64(65535) << false << int(UnzipThread::Retry);
    QTest::newRow("count higher, in a zip64 end record") << quint64(0xffffffffu) << true << int(UnzipThread::Abort);
}

void tst_UnzipThread::damagedDirectoryWritesNothing()
{
    QFETCH(quint64, count);
    QFETCH(bool, zip64);
    QFETCH(int, answer);
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::folder("Korvane/"), ZipEntryBlueprint::file("Korvane/first.txt", "f"),
            ZipEntryBlueprint::file("Korvane/last.txt", "l")}));
    QVERIFY(WriteFile(archive(), KitwranglerFixtures::DeclaringEntryCount(ReadAll(archive()), count, zip64)));

    const Run run = runWorker(archive(), m_target, {answer}, true);
    QCOMPARE(run.events,
        (QStringList{"init 3",
            QStringLiteral("error %1 is damaged: its directory does not hold the entries its end record declares.")
                .arg(archive()),
            "done"}));
    QVERIFY(!run.completed);
    QCOMPARE(TreeOf(m_scratch->path()), (QStringList{"outer/", "outer/common/", "pack.zelpack"}));
}

void tst_UnzipThread::storeWaitsForEveryListedFile_data()
{
    QTest::addColumn<bool>("held");   // the pack holds the listed file (an entry that fails, skipped)
    QTest::addColumn<bool>("onDisk"); // a file of that name is there before the run
    QTest::addColumn<int>("answer");  // to the error after the skip, if any
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QStringList>("tree"); // below Korvane/ afterwards
    const QString skippedError = QStringLiteral("%1 is damaged: its entry Korvane/missing.qm does not match its checksum.");
    const QString notInstalled = QStringLiteral(
        "%1 is not recorded as installed: Korvane/missing.qm, which its file list names, was not installed.");
    // The store's folders are the store pass's, which the check stops before (the journal's go with it).
    QTest::newRow("skipped, abort") << true << false << int(UnzipThread::Abort)
                                    << QStringList{skippedError, notInstalled} << QStringList{"present.qm"};
    QTest::newRow("skipped, revert") << true << false << int(UnzipThread::Revert)
                                     << QStringList{skippedError, notInstalled} << QStringList{};
    QTest::newRow("skipped, an earlier version on disk")
        << true << true << 0 << QStringList{skippedError}
        << QStringList{"Packs/", "Packs/Installed/", "Packs/Installed/k.lst", "Packs/Installed/k.man", "missing.qm",
               "present.qm"};
    // What the list names is what the pack's removal deletes: a file it does not hold (here another's)
    // makes the pack refused before anything is written.
    QTest::newRow("not held, on disk")
        << false << true << 0
        << QStringList{"Refused %1: its file list names Korvane/missing.qm, which the pack does not hold."}
        << QStringList{"missing.qm"};
}

void tst_UnzipThread::storeWaitsForEveryListedFile()
{
    QFETCH(bool, held);
    QFETCH(bool, onDisk);
    QFETCH(int, answer);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, tree);
    if (onDisk)
        QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/missing.qm"), "installed before"));
    KitwranglerFixtures::PackBlueprint blueprint
        = KitwranglerFixtures::PackBlueprint::languagePack(QStringLiteral("k"), QStringLiteral("deDE"), 1)
              .withFile(QStringLiteral("Korvane/present.qm"), "present")
              .withListBytes(KitwranglerFixtures::FileListXml({"Korvane/present.qm", "Korvane/missing.qm"}));
    if (held)
        blueprint.withDamagedFile(QStringLiteral("Korvane/missing.qm"), "spoiled");
    QVERIFY(KitwranglerFixtures::WritePack(archive(), blueprint));

    const Run run = runWorker(archive(), m_target, {UnzipThread::Skip, answer});
    QCOMPARE(run.completed, held && onDisk);
    const QStringList told = run.events.filter(QStringLiteral("error "));
    QCOMPARE(told.size(), errors.size());
    for (qsizetype i = 0; i < errors.size(); ++i)
        QVERIFY2(told.at(i).startsWith(QStringLiteral("error ") + errors.at(i).arg(archive())), qPrintable(told.at(i)));
    QStringList below;
    for (const QString& path : TreeOf(m_target + QStringLiteral("/Korvane")))
        below.append(path);
    QCOMPARE(below, tree);
}

void tst_UnzipThread::fileThatCannotBePutInPlaceIsAsked_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QStringList>("tree");
    const QStringList placed = {"Korvane/", "Korvane/x/", "Korvane/x/y.txt", "Korvane/z.txt"};
    QTest::newRow("skip") << QList<int>{UnzipThread::Skip} << true << placed;
    QTest::newRow("retry, then skip") << QList<int>{UnzipThread::Retry, UnzipThread::Skip} << true << placed;
    // Nothing of the batch was put in place: nothing of it counts as extracted.
    QTest::newRow("abort") << QList<int>{UnzipThread::Abort} << false << QStringList{"Korvane/", "Korvane/x/"};
    QTest::newRow("revert") << QList<int>{UnzipThread::Revert} << false << QStringList{};
}

// Files are written under their temporary names and put in place in batches: a file that cannot be
// put in place then (here a folder the pack made took its name) is asked about as an entry that
// failed, and the answer acts on it and on the rest of its batch.
void tst_UnzipThread::fileThatCannotBePutInPlaceIsAsked()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, completed);
    QFETCH(QStringList, tree);
    QVERIFY(KitwranglerFixtures::WriteZip(archive(),
        {ZipEntryBlueprint::file("Korvane/x", "x"), ZipEntryBlueprint::file("Korvane/x/y.txt", "y"),
            ZipEntryBlueprint::file("Korvane/z.txt", "z")}));

    const Run run = runWorker(archive(), m_target, answers);
    const QString error = QStringLiteral("error Can't write %1/Korvane/x: ").arg(m_target);
    QCOMPARE(run.events.filter(QStringLiteral("error ")).size(), answers.size());
    for (const QString& event : run.events.filter(QStringLiteral("error ")))
        QVERIFY2(event.startsWith(error), qPrintable(event));
    QCOMPARE(run.completed, completed);
    QCOMPARE(TreeOf(m_target), tree);
}

QTEST_GUILESS_MAIN(tst_UnzipThread)
#include "tst_UnzipThread.moc"
