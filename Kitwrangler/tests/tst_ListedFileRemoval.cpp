// Deleting what an installed file list names: only below <common>/Korvane, never through a link,
// and pruning emptied folders up to (not including) the common folder.
#include "KitwranglerTestSupport.h"

#include "Kitwrangler/Journal/ListedFileRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using KitwranglerTests::TreeOf;
using KitwranglerTests::WriteFile;

class tst_ListedFileRemoval : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void listedEntries_data();
    void listedEntries();
    void linksAreNeverFollowed_data();
    void linksAreNeverFollowed();
    void emptyFoldersGoUpToTheLimit_data();
    void emptyFoldersGoUpToTheLimit();

private:
    std::unique_ptr<QTemporaryDir> m_scratch;
    QString m_common;
};

void tst_ListedFileRemoval::init()
{
    m_scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(m_scratch->isValid());
    m_common = m_scratch->filePath(QStringLiteral("common"));
    for (const char* file : {"outside.txt", "common/other.txt", "common/Korvane/a/x.txt", "common/korvane/lower.txt",
             "common/Korvane/a/Men\u00fc.txt"})
        QVERIFY(WriteFile(m_scratch->filePath(QString::fromUtf8(file)), "data"));
    QVERIFY(QDir().mkpath(m_common + QStringLiteral("/Korvane/folder")));
}

void tst_ListedFileRemoval::listedEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("gone"); // relative to the scratch folder; empty: nothing changes

    QTest::newRow("a listed file") << "Korvane/a/x.txt" << true << "common/Korvane/a/x.txt";
    QTest::newRow("backslashes") << "Korvane\\a\\x.txt" << true << "common/Korvane/a/x.txt";
    // A list names files as entries are named: "." components dropped, decomposed names composed.
    QTest::newRow("dot components") << "./Korvane/./a/x.txt" << true << "common/Korvane/a/x.txt";
    QTest::newRow("decomposed name") << QString::fromUtf8("Korvane/a/Men\u0075\u0308.txt") << true
                                     << QString::fromUtf8("common/Korvane/a/Men\u00fc.txt");
    QTest::newRow("other case of Korvane") << "KORVANE/../korvane/lower.txt" << false << "";
    QTest::newRow("lower-case root") << "korvane/lower.txt" << true << "common/korvane/lower.txt";
    QTest::newRow("already gone") << "Korvane/a/missing.txt" << true << "";
    QTest::newRow("outside Korvane") << "other.txt" << false << "";
    QTest::newRow("climbs out") << "Korvane/../../outside.txt" << false << "";
    QTest::newRow("absolute") << "/Korvane/a/x.txt" << false << "";
    QTest::newRow("drive prefix") << "C:Korvane/a/x.txt" << false << "";
    QTest::newRow("a folder") << "Korvane/folder" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void tst_ListedFileRemoval::listedEntries()
{
    QFETCH(QString, entry);
    QFETCH(bool, result);
    QFETCH(QString, gone);
    QStringList expected = TreeOf(m_scratch->path());
    expected.removeAll(gone);

    KitwranglerTests::LogCapture capture;
    QCOMPARE(Korvane::RemoveListedFile(m_common, entry), result);
    QCOMPARE(TreeOf(m_scratch->path()), expected);
    const bool refused = !result && entry != QLatin1String("Korvane/folder");
    QCOMPARE(capture.lines.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(capture.messages().first().startsWith("Refused to delete the listed file " + entry + ":"),
            qPrintable(capture.messages().first()));
}

void tst_ListedFileRemoval::linksAreNeverFollowed_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("through a linked folder") << "Korvane/link/outside.txt";
    QTest::newRow("the link itself") << "Korvane/filelink";
}

void tst_ListedFileRemoval::linksAreNeverFollowed()
{
    QFETCH(QString, entry);
    QVERIFY(QFile::link(m_scratch->path(), m_common + QStringLiteral("/Korvane/link")));
    QVERIFY(QFile::link(
        m_scratch->filePath(QStringLiteral("outside.txt")), m_common + QStringLiteral("/Korvane/filelink")));
    const QStringList before = TreeOf(m_scratch->path());
    KitwranglerTests::LogCapture capture;
    QVERIFY(!Korvane::RemoveListedFile(m_common, entry));
    QCOMPARE(TreeOf(m_scratch->path()), before);
    QCOMPARE(capture.lines.size(), 1);

    // Nor is an empty folder removed through a link.
    QVERIFY(QDir().mkpath(m_scratch->filePath(QStringLiteral("empty"))));
    Korvane::RemoveEmptyFoldersUpTo(m_common + QStringLiteral("/Korvane/link/empty"), m_common);
    QVERIFY(QFileInfo::exists(m_scratch->filePath(QStringLiteral("empty"))));
}

void tst_ListedFileRemoval::emptyFoldersGoUpToTheLimit_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inUse");       // Korvane/a holds a file
    QTest::addColumn<QStringList>("left"); // below the common folder
    QTest::newRow("up to the limit") << "Korvane/a/c/d" << false << QStringList{};
    // A run that ended as it removed them removed the deepest already.
    QTest::newRow("from a folder that is gone") << "Korvane/a/c/d/gone/deeper" << false << QStringList{};
    QTest::newRow("stops at a folder in use")
        << "Korvane/a/c/d" << true << QStringList{"Korvane/", "Korvane/a/", "Korvane/a/x.txt"};
    const QStringList untouched = {"Korvane/", "Korvane/a/", "Korvane/a/c/", "Korvane/a/c/d/"};
    QTest::newRow("outside the limit") << "../elsewhere" << false << untouched;
    QTest::newRow("the limit itself") << "" << false << untouched;
}

void tst_ListedFileRemoval::emptyFoldersGoUpToTheLimit()
{
    QFETCH(QString, folder);
    QFETCH(bool, inUse);
    QFETCH(QStringList, left);
    QVERIFY(QDir(m_common).removeRecursively());
    QVERIFY(QDir().mkpath(m_common + QStringLiteral("/Korvane/a/c/d")));
    QVERIFY(QDir().mkpath(m_scratch->filePath(QStringLiteral("elsewhere"))));
    if (inUse)
        QVERIFY(WriteFile(m_common + QStringLiteral("/Korvane/a/x.txt"), "in use"));

    Korvane::RemoveEmptyFoldersUpTo(m_common + QLatin1Char('/') + folder, m_common);
    QVERIFY(QFileInfo::exists(m_common));
    QVERIFY(QFileInfo::exists(m_scratch->filePath(QStringLiteral("elsewhere"))));
    QCOMPARE(TreeOf(m_common), left);
}

QTEST_GUILESS_MAIN(tst_ListedFileRemoval)
#include "tst_ListedFileRemoval.moc"
