// What a later start does with the temporary folders of processes that ended: holders (clients as far
// as their temporary folders go) are killed, quit or keep running, and the test removes the leftovers
// as a later start does.
#include "Mantlelib/Files/BaseFileHandler.h"
#include "Mantlelib/TestSupport/TempFolderHolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using QVCore::BaseFileHandler;
using TempFolderHolders::editedIn;
using TempFolderHolders::entriesOf;

namespace {

constexpr int kHolderWaitMs = 30000;

} // namespace

class tst_TempFolderLeftovers : public QObject
{
    Q_OBJECT

private slots:
    void endedProcessesLeaveOnlyTheUsersWork();
    void foldersNotOfThisUsersProcessesAreLeftAlone();
};

// A killed client and one that quit with a copy still being edited; a third still runs. The next
// start empties the first two but for the edit, and leaves the running one whole.
void tst_TempFolderLeftovers::endedProcessesLeaveOnlyTheUsersWork()
{
    QProcess killed;
    const QString killedRoot = TempFolderHolders::start(killed, kHolderWaitMs);
    QVERIFY(!killedRoot.isEmpty());
    killed.kill();
    QVERIFY(killed.waitForFinished(kHolderWaitMs));
    QProcess quit;
    const QString quitRoot = TempFolderHolders::start(quit, kHolderWaitMs);
    QVERIFY(!quitRoot.isEmpty());
    QVERIFY(TempFolderHolders::quit(quit, kHolderWaitMs));
    QProcess running;
    const QString runningRoot = TempFolderHolders::start(running, kHolderWaitMs);
    QVERIFY(!runningRoot.isEmpty());
    const QStringList runningBefore = entriesOf(runningRoot);
    QCOMPARE(runningBefore.size(), 4); // the lock, the cut download, the edit and its mark

    BaseFileHandler::GetInstance()->removeLeftoverTempFolders();

    for (const QString& ended : {killedRoot, quitRoot}) {
        const QString edited = editedIn(ended);
        QVERIFY2(!edited.isEmpty(), qPrintable(ended));
        QCOMPARE(entriesOf(ended), (QStringList {edited, edited + QStringLiteral(".kept")}));
    }
    QCOMPARE(entriesOf(runningRoot), runningBefore);

    // Once the edit is gone (the user threw it away), the folder goes with its mark.
    QVERIFY(QDir(killedRoot + QLatin1Char('/') + editedIn(killedRoot)).removeRecursively());
    BaseFileHandler::GetInstance()->removeLeftoverTempFolders();
    QVERIFY(!QFileInfo::exists(killedRoot));
    QCOMPARE(entriesOf(runningRoot), runningBefore);

    QVERIFY(TempFolderHolders::quit(running, kHolderWaitMs));
}

void tst_TempFolderLeftovers::foldersNotOfThisUsersProcessesAreLeftAlone()
{
    BaseFileHandler* files = BaseFileHandler::GetInstance();
    QString own;
    QVERIFY(files->createTempFolder(own, QStringLiteral("downloaded"), QString()));
    QTemporaryDir elsewhere;
    QVERIFY(QFile(elsewhere.filePath(QStringLiteral("precious"))).open(QIODevice::WriteOnly));
    const QString link = QDir::tempPath() + QStringLiteral("/Mantlelib-link");
    QVERIFY(QFile::link(elsewhere.path(), link));
    const QString shared = QDir::tempPath() + QStringLiteral("/Mantlelib-shared");
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(QFile::setPermissions(shared, QFile::permissions(shared) | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile(shared + QStringLiteral("/someone's")).open(QIODevice::WriteOnly));

    files->removeLeftoverTempFolders();

    QVERIFY(QFileInfo(own).isDir());
    QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("precious"))));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(shared + QStringLiteral("/someone's")));
    QVERIFY(QFile::remove(link));
    QVERIFY(QDir(shared).removeRecursively());
    QVERIFY(files->removeFolder(own, files->tempRoot()));
}

QTEST_GUILESS_MAIN(tst_TempFolderLeftovers)
#include "tst_TempFolderLeftovers.moc"
