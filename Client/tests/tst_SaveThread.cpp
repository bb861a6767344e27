// The save thread on its own: no item is lost to a run that is just ending, and the names under
// which jobs are saved never leave the chosen folder.
#include "Client/JobsPane/SaveTargetNames.h"
#include "Client/JobsPane/SaveThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Client09::SaveItem;
using Client09::SaveThread;

class tst_SaveThread : public QObject
{
    Q_OBJECT

private slots:
    void everyItemEnqueuedIsProcessed();
    void safeJobFileName_data();
    void safeJobFileName();
    void freeTargetInFolder();
};

// Each enqueue races the end of the run before it: some find the loop still going, some find it
// finishing, some find the thread stopped.
void tst_SaveThread::everyItemEnqueuedIsProcessed()
{
    constexpr int kRounds = 1000;
    QObject context;
    QSet<QString> released;
    QStringList errors;
    SaveThread thread(&context, [&released](const SaveItem& item) { released.insert(item.id); });
    connect(&thread, &SaveThread::saveError, &context, [&errors](const QList<Client09::SaveFailure>& failures) {
        for (const Client09::SaveFailure& failure : failures)
            errors << failure.name;
    });
    for (int round = 0; round < kRounds; ++round) {
        SaveItem item;
        item.id = QString::number(round);
        item.name = item.id;
        item.removeDownload = true;
        thread.enqueue(item);
        const int spin = QRandomGenerator::global()->bounded(2000);
        for (volatile int i = 0; i < spin; ++i) {
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(released.size(), kRounds, 30000);
    // No target: every item failed and is named once.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), kRounds, 30000);
    thread.wait();
}

void tst_SaveThread::safeJobFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "invoice.pdf" << "invoice.pdf";
    QTest::newRow("parent folders") << "../../x" << "x";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("backslashes") << "..\\..\\boot.ini" << "boot.ini";
    QTest::newRow("control characters") << QStringLiteral("a\nb\tc\x01.pdf") << "abc.pdf";
    QTest::newRow("empty") << "" << "job";
    QTest::newRow("dot") << "." << "job";
    QTest::newRow("dot dot") << "x/.." << "job";
    QTest::newRow("trailing separator") << "folder/" << "job";
}

void tst_SaveThread::safeJobFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(Client09::safeJobFileName(name), safe);
}

void tst_SaveThread::freeTargetInFolder()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QCOMPARE(Client09::freeTargetInFolder(folder.path(), QStringLiteral("a.pdf")), dir.filePath(QStringLiteral("a.pdf")));
    QFile(dir.filePath(QStringLiteral("a.pdf"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("a (2).pdf"))).open(QIODevice::WriteOnly);
    QCOMPARE(Client09::freeTargetInFolder(folder.path(), QStringLiteral("a.pdf")), dir.filePath(QStringLiteral("a (3).pdf")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.pdf")), dir.filePath(QStringLiteral("link"))));
    QCOMPARE(Client09::freeTargetInFolder(folder.path(), QStringLiteral("link")), dir.filePath(QStringLiteral("link (2)")));
    QCOMPARE(Client09::freeTargetInFolder(folder.path(), QStringLiteral("../x")), QString());
}

QTEST_GUILESS_MAIN(tst_SaveThread)
#include "tst_SaveThread.moc"
