// The replaced files' journal: a run that ended without restoring or discarding what it kept aside
// is finished on the next start (RestoreUnfinishedRuns), and an unreadable journal strands nothing.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Sources/ReplacedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <QTest>

using KitwranglerTests::ReadAll;
using KitwranglerTests::TreeOf;
using KitwranglerTests::WriteFile;

class tst_ReplacedFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unfinishedRunIsFinishedOnTheNextStart_data();
    void unfinishedRunIsFinishedOnTheNextStart();
    void runKilledMidReplacementLeavesNothing_data();
    void runKilledMidReplacementLeavesNothing();
    void unreadableJournalStrandsNoKeptFile_data();
    void unreadableJournalStrandsNoKeptFile();
    void unreadableJournalWaitsWhenUnsure();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_target;
};

void tst_ReplacedFiles::init()
{
    QVERIFY(KitwranglerTests::MakeScratchTarget(m_scratch, m_target));
}

void tst_ReplacedFiles::unfinishedRunIsFinishedOnTheNextStart_data()
{
    QTest::addColumn<bool>("committed"); // the run had finished and was discarding its kept files
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("restored");
    QTest::newRow("killed mid-run: restored") << false << QByteArray("old") << 1;
    QTest::newRow("killed while discarding: kept files go") << true << QByteArray("new") << 0;
}

void tst_ReplacedFiles::unfinishedRunIsFinishedOnTheNextStart()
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
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.c.txt.replaced-0"), "c"));
    // Nor is a replacement that is not a temporary sibling of the entry's own file deleted.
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
    QCOMPARE(TreeOf(m_target),
        (QStringList{"Korvane/", "Korvane/.b.txt.part-0123abcd", "Korvane/.c.txt.replaced-0", "Korvane/Packs/",
            "Korvane/Packs/Installed/", "Korvane/a.txt", "Korvane/b.txt"}));
    QCOMPARE(KitwranglerTests::ReadAll(outside), QByteArray("new outside"));
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Refused")).size(), 2);
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Restored")).size(), restored);
}

void tst_ReplacedFiles::runKilledMidReplacementLeavesNothing_data()
{
    QTest::addColumn<bool>("movedAside"); // the old file had been renamed aside when the run died
    QTest::newRow("killed while the replacement was written") << false;
    QTest::newRow("killed between the two renames") << true;
}

// A run dies while it replaces a file (the new version is being written, or the old one is aside and
// the new one not yet renamed into place): the next start restores the old file and deletes the
// temporary sibling the journal names, and only that one.
void tst_ReplacedFiles::runKilledMidReplacementLeavesNothing()
{
    QFETCH(bool, movedAside);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString path = m_target + QStringLiteral("/Korvane/a.txt");
    const QString replacement = m_target + QStringLiteral("/Korvane/.a.txt.part-0123abcd");
    QVERIFY(WriteFile(path, "old"));
    QByteArray journal;
    {
        Korvane::ReplacedFiles replaced(m_target, store);
        QVERIFY(replaced.Announce(path, replacement));
        const QStringList journals = QDir(store).entryList(
            {QStringLiteral(".unfinished-*.journal")}, QDir::Files | QDir::Hidden);
        QCOMPARE(journals.size(), 1);
        journal = ReadAll(store + QLatin1Char('/') + journals.first());
    }
    // What the killed run leaves: its journal, the old file where the moment had it, its replacement.
    QVERIFY(WriteFile(store + QStringLiteral("/.unfinished-0123456789abcdef.journal"), journal));
    QVERIFY(WriteFile(movedAside ? m_target + QStringLiteral("/Korvane/.a.txt.replaced-0") : path, "old"));
    QVERIFY(WriteFile(replacement, "new"));
    // Named alike but not in the journal: not this run's to delete.
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.part-89abcdef"), "not named"));

    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), movedAside ? 1 : 0);
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QCOMPARE(TreeOf(m_target),
        (QStringList{"Korvane/", "Korvane/.a.txt.part-89abcdef", "Korvane/Packs/", "Korvane/Packs/Installed/",
            "Korvane/a.txt"}));
}

void tst_ReplacedFiles::unreadableJournalStrandsNoKeptFile_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::newRow("larger than any journal") << QByteArray(16 * 1024 * 1024 + 1, ' ');
    QTest::newRow("not JSON") << QByteArray("{\"committed\": false, \"replaced\": [{\"path\"");
    QTest::newRow("no list of replaced files") << QByteArray("{\"committed\": false}");
    QTest::newRow("not an object") << QByteArray("[]");
}

// A journal that cannot be read says nothing of its kept files: they are found by their hidden names
// below "Korvane/" (checked as journal entries are), put back, and only then does the journal go.
void tst_ReplacedFiles::unreadableJournalStrandsNoKeptFile()
{
    QFETCH(QByteArray, journal);
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString journalPath = store + QStringLiteral("/.unfinished-0123456789abcdef.journal");
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/a.txt"), "new"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-0"), "old"));
    // Moved aside, its replacement not yet in place.
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/Sub/.b.txt.replaced-2"), "old b"));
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
    QCOMPARE(TreeOf(m_target),
        (QStringList{".top.txt.replaced-0", "Korvane/", "Korvane/.c.txt.replaced-x", "Korvane/Linked@",
            "Korvane/Packs/", "Korvane/Packs/Installed/", "Korvane/Sub/", "Korvane/Sub/b.txt", "Korvane/a.txt"}));
    QCOMPARE(TreeOf(elsewhere), QStringList{".d.txt.replaced-0"});
    QCOMPARE(capture.messagesAt(3).filter(journalPath).size(), 1);
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("Restored")).size(), 2);
}

// While another installation runs, its kept files are only known from its journal; and of two kept
// versions of one file, which is the original is not known: the unreadable journal stays for a later
// start, and nothing it might have named is touched.
void tst_ReplacedFiles::unreadableJournalWaitsWhenUnsure()
{
    const QString store = m_target + QStringLiteral("/Korvane/Packs/Installed");
    const QString unreadable = store + QStringLiteral("/.unfinished-0123456789abcdef.journal");
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/a.txt"), "new"));
    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-0"), "old"));
    QVERIFY(WriteFile(unreadable, "not a journal"));
    {
        Korvane::ReplacedFiles running(m_target, store);
        QVERIFY(running.Announce(m_target + QStringLiteral("/Korvane/a.txt"), QString()));
        KitwranglerTests::LogCapture capture;
        QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 0);
        QVERIFY(QFileInfo::exists(unreadable));
        QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("new"));
        QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("later start")).size(), 1);
    }

    QVERIFY(WriteFile(m_target + QStringLiteral("/Korvane/.a.txt.replaced-1"), "older"));
    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RestoreUnfinishedRuns(m_target, store), 0);
    QVERIFY(QFileInfo::exists(unreadable));
    QCOMPARE(ReadAll(m_target + QStringLiteral("/Korvane/a.txt")), QByteArray("new"));
    QCOMPARE(capture.messagesAt(3).filter(QStringLiteral("more than one")).size(), 1);
}

QTEST_GUILESS_MAIN(tst_ReplacedFiles)
#include "tst_ReplacedFiles.moc"
