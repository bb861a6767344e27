// The jobs pane in the main window over the real engine and two test servers on 127.0.0.1: the jobs of
// both arrive, views and saves download through the engine into its private folder, and a lock
// taken by the pane shows after the refresh. A replacement the server refuses, or the user cancels,
// keeps the edited copy and says so.
#include "ClientCoreFixture.h"
#include "JobsPaneTestSupport.h"
#include "ProcessingTestSupport.h"

#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "Foundation/TestSupport/FileSizeLimit.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"
#include "tests/TorvexTestServer/DemoMode.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using Client09::ClientCore;
using Client09::JobsDownloader;
using TorvexTestServer::JobFixture;

namespace {

constexpr int kPaneWaitMs = 60000;

JobFixture jobWithContent(const QString& prefix, const QString& name, const QString& contentPath)
{
    JobFixture job = ProcessingTest::alertJob(prefix, {QStringLiteral("Approved")}, false);
    job.name = name;
    job.content.path = contentPath;
    return job;
}

// Every entry below the folder (hidden ones too) with the contents of its files.
QStringList savedTree(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries << QDir(folder).relativeFilePath(path) + QLatin1Char('=') + JobsPaneTest::readAll(path);
    }
    entries.sort();
    return entries;
}

// "could not be downloaded" as the user reads it: it names the temporary folder the download went to.
QString notDownloaded(const QString& names, const QString& reason)
{
    return QStringLiteral("Job(s) '%1' could not be downloaded into the temporary folder \"%2\": %3.")
        .arg(names, QDir::toNativeSeparators(QVCore::BaseFileHandler::GetInstance()->shownTempFolder()), reason);
}

} // namespace

class tst_JobsPaneAgainstServer : public QObject
{
    Q_OBJECT

    Client09::JobsPane* pane() const { return ClientCore::jobsPane(); }
    QAbstractItemModel* rows() const
    {
        return qobject_cast<QAbstractItemView*>(pane()->widget(1))->model();
    }
    JobInfo09 record(const QString& id) const
    {
        QAbstractItemModel* model = rows();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Client09::JobIdRole).toString() == id)
                return index.data(Client09::JobRecordRole).value<JobInfo09>();
        }
        return JobInfo09();
    }
    int downloads(ProcessingTest::ConnectedServer& server) const
    {
        int count = 0;
        for (const TorvexTestServer::CallRecord& call : server.server().journal().calls())
            count += call.operation == QLatin1String("DownloadFile08") ? 1 : 0;
        return count;
    }
    QString contentOf(const QString& prefix) const { return m_contents.filePath(prefix + QStringLiteral(".bin")); }
    // Selects the job's row alone in the table, as a click does, and triggers the action.
    void actOn(const QString& id, QAction* action)
    {
        auto* view = qobject_cast<QAbstractItemView*>(pane()->widget(1));
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Client09::JobIdRole).toString() == id)
                view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        action->trigger();
    }
    Client09::ClientActions* actions() const { return m_fixture->core()->actions(); }
    // A job folder of a few small files under the contents, by its name.
    QString folderContent(const QString& name)
    {
        const QString folder = m_contents.filePath(name);
        QDir().mkpath(folder + QStringLiteral("/sub"));
        for (const QString& file : {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}) {
            QFile out(folder + QLatin1Char('/') + file);
            if (out.open(QIODevice::WriteOnly))
                out.write("part " + file.toUtf8());
        }
        return folder;
    }

    // Writes the folder `folder` of the contents of these files (each of its name's first letter as
    // often as given), starts a server whose job `prefix` named "FolderJob" it is, and gives the job's
    // record once the pane shows it.
    void startServerWithFolderJob(std::unique_ptr<ProcessingTest::ConnectedServer>& server, const QString& serverName,
        const QString& prefix, const QString& folder, const QList<std::pair<QString, int>>& files, JobInfo09& job)
    {
        const QString content = m_contents.filePath(folder);
        server = std::make_unique<ProcessingTest::ConnectedServer>(
            serverName, QList<JobFixture> {jobWithContent(prefix, QStringLiteral("FolderJob"), content)});
        for (const auto& [name, bytes] : files) {
            QVERIFY(QDir().mkpath(QFileInfo(content + QLatin1Char('/') + name).absolutePath()));
            QFile file(content + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(bytes, name.at(0).toLatin1())), qint64(bytes));
        }
        QString error;
        QVERIFY2(server->start(&error), qPrintable(error));
        const QString id = server->job(prefix).id;
        ClientLib09::ServerProxy::instance()->refreshJobs();
        QTRY_COMPARE_WITH_TIMEOUT(record(id).id, id, kPaneWaitMs);
        job = record(id);
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void jobsOfBothServersArrive();
    void viewingTwiceDownloadsOnceAndEditingMakesTheCopyWritable();
    void savingSeveralJobsIntoOneFolder();
    void lockShowsAfterTheRefresh();
    void disabledConnectionLosesItsJobs();
    void replacementNotSentKeepsTheEditedCopy_data();
    void replacementNotSentKeepsTheEditedCopy();
    void replacedJobMovesOnWithItsRoute_data();
    void replacedJobMovesOnWithItsRoute();
    void savedFolderJobIsWholeOrAbsent();
    void editWhoseCopyCannotBeWrittenGivesBackItsLock_data();
    void editWhoseCopyCannotBeWrittenGivesBackItsLock();
    void saveCopyAsDecidesOnTheTargetBeforeTheDownload_data();
    void saveCopyAsDecidesOnTheTargetBeforeTheDownload();
    void cutDownloadSaysSoAndTheJobStays();
    void aDownloadTheTemporaryFolderCannotKeepIsToldFirst_data();
    void aDownloadTheTemporaryFolderCannotKeepIsToldFirst();

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;
    QTemporaryDir m_contents;
    std::unique_ptr<ProcessingTest::ConnectedServer> m_first;
    std::unique_ptr<ProcessingTest::ConnectedServer> m_second;
    std::unique_ptr<JobsPaneTest::RecordingShellOpener> m_opener;
};

void tst_JobsPaneAgainstServer::initTestCase()
{
    useFastTimings();
    m_fixture = std::make_unique<ClientCoreTest::Fixture>();
    ClientCoreTest::clearSettings();
    QSettings().setValue(QStringLiteral("Workspace/JobsView/ViewMode"), int(Client09::TableMode));
    m_fixture->startOverRealEngine();
    for (const char* prefix : {"A", "B", "C", "D"}) {
        QFile file(contentOf(QLatin1String(prefix)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("content of ") + prefix);
    }
    m_first = std::make_unique<ProcessingTest::ConnectedServer>(QStringLiteral("First"),
        QList<JobFixture> {jobWithContent(QStringLiteral("A"), QStringLiteral("../x"), contentOf(QStringLiteral("A"))),
            jobWithContent(QStringLiteral("B"), QStringLiteral("same.pdf"), contentOf(QStringLiteral("B"))),
            jobWithContent(QStringLiteral("C"), QStringLiteral("same.pdf"), contentOf(QStringLiteral("C")))});
    m_second = std::make_unique<ProcessingTest::ConnectedServer>(QStringLiteral("Second"),
        QList<JobFixture> {jobWithContent(QStringLiteral("D"), QStringLiteral("d.pdf"), contentOf(QStringLiteral("D")))});
    QString error;
    QVERIFY2(m_first->start(&error), qPrintable(error));
    QVERIFY2(m_second->start(&error), qPrintable(error));
    m_opener = std::make_unique<JobsPaneTest::RecordingShellOpener>();
}

void tst_JobsPaneAgainstServer::cleanupTestCase()
{
    m_opener.reset();
    m_second.reset();
    m_first.reset();
    m_fixture.reset();
}

void tst_JobsPaneAgainstServer::jobsOfBothServersArrive()
{
    QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 4, kPaneWaitMs);
    QCOMPARE(record(m_second->job(QStringLiteral("D")).id).name, QStringLiteral("d.pdf"));
}

// The job "../x" lands inside the engine's folder, whatever its name says.
void tst_JobsPaneAgainstServer::viewingTwiceDownloadsOnceAndEditingMakesTheCopyWritable()
{
    QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 4, kPaneWaitMs);
    JobInfo09 alpha = record(m_first->job(QStringLiteral("A")).id);
    QCOMPARE(alpha.name, QStringLiteral("../x"));
    pane()->viewJobHandler(&alpha);
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kPaneWaitMs);
    const QFileInfo copy(m_opener->opened().first());
    const QString root = QFileInfo(QVCore::BaseFileHandler::GetInstance()->tempRoot()).canonicalFilePath();
    QVERIFY2(copy.canonicalFilePath().startsWith(root + QLatin1Char('/')), qPrintable(copy.canonicalFilePath()));
    QCOMPARE(JobsPaneTest::readAll(copy.filePath()), QByteArray("content of A"));
    QCOMPARE(copy.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), QFile::Permissions(QFile::ReadOwner));

    pane()->viewJobHandler(&alpha);
    QCOMPARE(m_opener->opened().size(), 2);
    pane()->editJobHandler(&alpha);
    // Opened once the server took the lock.
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 3, kPaneWaitMs);
    QCOMPARE(downloads(*m_first), 1);
    QVERIFY(QFileInfo(copy.filePath()).permissions() & QFile::WriteOwner);
    QCOMPARE(m_first->server().journal().lockChanges(), (QList<QPair<QString, int>> {{QStringLiteral("A"), 1}}));

    m_first->server().journal().clear();
    pane()->revertJobHandler(&alpha);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(copy.filePath()), kPaneWaitMs);
    QCOMPARE(m_first->server().journal().lockChanges(), (QList<QPair<QString, int>> {{QStringLiteral("A"), 0}}));
}

void tst_JobsPaneAgainstServer::savingSeveralJobsIntoOneFolder()
{
    QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 4, kPaneWaitMs);
    QTemporaryDir target;
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(target.path());
    QList<JobInfo09> jobs;
    for (const char* prefix : {"A", "B", "C"})
        jobs << record(m_first->job(QLatin1String(prefix)).id);
    JobsDownloader::instance()->download(jobs, false, false, false);
    const QDir folder(target.path());
    QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(QDir::Files).size(), 3, kPaneWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(JobsPaneTest::readAll(folder.filePath(QStringLiteral("x"))), QByteArray("content of A"), kPaneWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(JobsPaneTest::readAll(folder.filePath(QStringLiteral("same.pdf"))), QByteArray("content of B"), kPaneWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        JobsPaneTest::readAll(folder.filePath(QStringLiteral("same (2).pdf"))), QByteArray("content of C"), kPaneWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(JobsPaneTest::downloadFolders().isEmpty(), kPaneWaitMs);
}

void tst_JobsPaneAgainstServer::lockShowsAfterTheRefresh()
{
    QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 4, kPaneWaitMs);
    JobInfo09 delta = record(m_second->job(QStringLiteral("D")).id);
    QVERIFY(delta.clientLock.isEmpty());
    pane()->lockJobHandler(&delta);
    QTRY_VERIFY_WITH_TIMEOUT(!record(delta.id).clientLock.isEmpty(), kPaneWaitMs);
    pane()->unlockJobHandler(&delta);
    QTRY_VERIFY_WITH_TIMEOUT(record(delta.id).clientLock.isEmpty(), kPaneWaitMs);
}

void tst_JobsPaneAgainstServer::disabledConnectionLosesItsJobs()
{
    QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 4, kPaneWaitMs);
    ConnectionInfo second(m_second->connectionId());
    second.setEnabled(false);
    second.applySettings();
    pane()->refreshServerJobs();
    QTRY_COMPARE_WITH_TIMEOUT(rows()->rowCount(), 3, kPaneWaitMs);
}

void tst_JobsPaneAgainstServer::replacementNotSentKeepsTheEditedCopy_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("told");
    QTest::newRow("refused by the server") << QStringLiteral("B") << false
                                           << QStringLiteral("The server did not accept the replacement of the job <same.pdf>.");
    QTest::newRow("cancelled on its card") << QStringLiteral("C") << true
                                           << QStringLiteral("The replacement of the job <same.pdf> was cancelled.");
}

// The row is Alert again, the lock is back to the edit's, the copy keeps the user's bytes.
void tst_JobsPaneAgainstServer::replacementNotSentKeepsTheEditedCopy()
{
    QFETCH(QString, prefix);
    QFETCH(bool, cancel);
    QFETCH(QString, told);
    TorvexTestServer::TestServer& server = m_first->server();
    const QString id = m_first->job(prefix).id;
    QTRY_COMPARE_WITH_TIMEOUT(record(id).id, id, kPaneWaitMs);
    server.updateFixture([&](TorvexTestServer::Fixture& fixture) { fixture.findJob(prefix)->replaceResult = cancel ? 1 : 0; });
    if (cancel)
        server.faults().setSlowRead(QStringLiteral("ReplaceFile08"), 50);

    JobInfo09 job = record(id);
    const qsizetype opened = m_opener->opened().size();
    pane()->editJobHandler(&job);
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), opened + 1, kPaneWaitMs);
    const QString copy = m_opener->opened().last();
    ClientLib09::ServerProxy::instance()->refreshJobs();
    QTRY_VERIFY_WITH_TIMEOUT(!record(id).clientLock.isEmpty(), kPaneWaitMs);
    // Large enough to be still on the wire when it is cancelled.
    const QByteArray edited = cancel ? QByteArray(8 * 1024 * 1024, 'e') : QByteArray("edited by the user");
    {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(edited), edited.size());
        QVERIFY(file.setFileTime(QFileInfo(copy).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    }
    server.journal().clear();

    GuiTest::ModalDialogDriver driver(kPaneWaitMs);
    driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY2(box->text().startsWith(told), qPrintable(box->text()));
        QVERIFY2(box->text().contains(QDir::toNativeSeparators(copy)), qPrintable(box->text()));
        box->button(QMessageBox::Ok)->click();
    });
    Client09::ProcessingDialog dialog(pane());
    dialog.pushJobHandler(record(id), {prefix + QStringLiteral("-1")});
    // Once the server said nobody else holds the lock, and took it for replacing.
    QTRY_COMPARE_WITH_TIMEOUT(record(id).status, int(JobStatusReplacing), kPaneWaitMs);
    if (cancel) {
        QTRY_VERIFY_WITH_TIMEOUT(record(id).transferedFile && record(id).transferedFile->bytesRead() > 0, kPaneWaitMs);
        emit Client09::Messanger::instance()->clicked(QStringLiteral("Cancel:") + id);
    }
    QTRY_VERIFY_WITH_TIMEOUT(driver.ok(), kPaneWaitMs);
    server.faults().clear();

    QCOMPARE(JobsPaneTest::readAll(copy), edited);
    QCOMPARE(record(id).status, int(JobStatusAlert));
    QVERIFY(!record(id).transferedFile);
    // The lock goes back through the server's query thread, in its own time.
    QTRY_COMPARE_WITH_TIMEOUT(server.journal().lockChanges(), (QList<QPair<QString, int>> {{prefix, 3}, {prefix, 1}}),
        kPaneWaitMs);
    QVERIFY(server.journal().pushes().isEmpty());
    // The same copy can go again.
    QVERIFY(JobsDownloader::instance()->pendingDownload(id));
}

void tst_JobsPaneAgainstServer::replacedJobMovesOnWithItsRoute_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("edited copy") << false;
    QTest::newRow("replacement chosen") << true;
}

// End to end, as a user does it: the edited copy, or a file chosen with Replace Job, goes up with
// the route chosen, and the server (the demo mode of the test server) takes the job on.
void tst_JobsPaneAgainstServer::replacedJobMovesOnWithItsRoute()
{
    QFETCH(bool, chosen);
    const QString prefix = chosen ? QStringLiteral("R") : QStringLiteral("E");
    ProcessingTest::ConnectedServer third(QStringLiteral("Third"),
        {jobWithContent(prefix, prefix + QStringLiteral(".pdf"), contentOf(QStringLiteral("A")))});
    QString error;
    QVERIFY2(third.start(&error), qPrintable(error));
    TorvexTestServer::DemoSetup setup;
    setup.enabled = true;
    setup.routes = {{QStringLiteral("Approved"), QStringLiteral("Completed")}};
    TorvexTestServer::DemoMode demo(third.server(), setup);
    const QString id = third.job(prefix).id;
    ClientLib09::ServerProxy::instance()->refreshJobs();
    QTRY_COMPARE_WITH_TIMEOUT(record(id).id, id, kPaneWaitMs);
    QCOMPARE(record(id).status, int(JobStatusAlert));

    const QByteArray replacement("the user's new version");
    JobInfo09 job = record(id);
    if (chosen) {
        const QString file = m_contents.filePath(QStringLiteral("new ") + job.name);
        QFile chosenFile(file);
        QVERIFY(chosenFile.open(QIODevice::WriteOnly));
        chosenFile.write(replacement);
        chosenFile.close();
        GuiTest::ScriptedFileChooser chooser;
        chooser.answer(file);
        pane()->replaceJobHandler(&job);
        // A job of one file is replaced by a file, asked for once the server took the lock.
        QTRY_COMPARE_WITH_TIMEOUT(chooser.questions().size(), 1, kPaneWaitMs);
        QCOMPARE(chooser.questions().first().kind, GuiTest::ScriptedFileChooser::Kind::OpenFile);
        QCOMPARE(chooser.questions().first().caption, QStringLiteral("Choose File for Replace"));
    } else {
        const qsizetype opened = m_opener->opened().size();
        pane()->editJobHandler(&job);
        QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), opened + 1, kPaneWaitMs);
        const QString copy = m_opener->opened().last();
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(replacement), replacement.size());
        QVERIFY(file.setFileTime(QFileInfo(copy).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    }

    Client09::ProcessingDialog dialog(pane());
    dialog.pushJobHandler(record(id), {prefix + QStringLiteral("-1")});
    QTRY_COMPARE_WITH_TIMEOUT(third.server().journal().uploads().size(), 1, kPaneWaitMs);
    const TorvexTestServer::UploadRecord upload = third.server().journal().uploads().first();
    QCOMPARE(upload.operation, QStringLiteral("ReplaceFile08"));
    QCOMPARE(upload.connectionIds, QStringList{prefix + QStringLiteral("-1")});
    QVERIFY(upload.entries.size() == 1 && upload.entries.first().dataReceived == replacement.size());

    // Sent: the row leaves Replacing; the server has the job until the next refresh brings it back.
    QTRY_VERIFY_WITH_TIMEOUT(record(id).status != int(JobStatusReplacing), kPaneWaitMs);
    demo.advance(QDateTime::currentDateTime());
    ClientLib09::ServerProxy::instance()->refreshJobs();
    QTRY_COMPARE_WITH_TIMEOUT(record(id).status, int(JobStatusProcessing), kPaneWaitMs);
    QVERIFY(record(id).clientLock.isEmpty());
    QCOMPARE(record(id).fileInfo.size, qint64(replacement.size()));
    QVERIFY(third.server().journal().pushes().isEmpty());
}

// Save Copy As of a folder job whose second file does not fit (a limit on the size of files stands
// for a full disk): the chosen folder never holds part of it, under its name or any other, and the
// warning says why. Straight away, its download does not fit; from a copy viewed before, the save
// does not. Once it fits, it lands whole.
void tst_JobsPaneAgainstServer::savedFolderJobIsWholeOrAbsent()
{
    std::unique_ptr<ProcessingTest::ConnectedServer> fourth;
    JobInfo09 job;
    startServerWithFolderJob(fourth, QStringLiteral("Fourth"), QStringLiteral("F"), QStringLiteral("FolderJob"),
        {{QStringLiteral("a.bin"), 20000}, {QStringLiteral("b.bin"), 200000}, {QStringLiteral("sub/c.txt"), 1}}, job);
    if (QTest::currentTestFailed())
        return;
    const QString content = m_contents.filePath(QStringLiteral("FolderJob"));

    QTemporaryDir chosen;
    const QString target = QDir(chosen.path()).filePath(QStringLiteral("FolderJob"));
    const auto chosenHolds = [&] {
        return QDir(chosen.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList downloadsBefore = JobsPaneTest::downloadFolders();
    GuiTest::ScriptedFileChooser chooser;
    GuiTest::ModalDialogDriver driver(kPaneWaitMs);
    if (!FoundationTest::FileSizeLimit(100000).active())
        QSKIP("This system cannot limit the size of a file.");
    // Save Copy As while the second file does not fit, which ends with this warning.
    const auto saveWhileItDoesNotFit = [&](const QString& warning) {
        const FoundationTest::FileSizeLimit limit(100000);
        chooser.answer(target);
        driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("Warning"), warning, QMessageBox::Ok));
        const int acted = driver.actedCount();
        pane()->saveCopyAsHandler(&job);
        QTRY_COMPARE_WITH_TIMEOUT(driver.actedCount(), acted + 1, kPaneWaitMs);
    };

    saveWhileItDoesNotFit(notDownloaded(QStringLiteral("FolderJob"), QStringLiteral("File too large")));
    QCOMPARE(chosenHolds(), QStringList());
    QCOMPARE(JobsPaneTest::downloadFolders(), downloadsBefore);

    const qsizetype opened = m_opener->opened().size();
    pane()->viewJobHandler(&job);
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), opened + 1, kPaneWaitMs);
    saveWhileItDoesNotFit(QStringLiteral("Can't save job(s) 'FolderJob' to selected folder: File too large."));
    QCOMPARE(chosenHolds(), QStringList());

    chooser.answer(target);
    pane()->saveCopyAsHandler(&job);
    QTRY_COMPARE_WITH_TIMEOUT(chosenHolds(), QStringList {QStringLiteral("FolderJob")}, kPaneWaitMs);
    QCOMPARE(savedTree(target), savedTree(content));
    GUITEST_VERIFY_DRIVER(driver);
    JobsDownloader::instance()->releaseJobs({job});
}

void tst_JobsPaneAgainstServer::editWhoseCopyCannotBeWrittenGivesBackItsLock_data()
{
    QTest::addColumn<bool>("unlockRefused");
    QTest::newRow("the lock goes back") << false;
    QTest::newRow("the server keeps the lock") << true;
}

// Edit Job whose copy does not fit here (a limit on the size of files stands for a full temporary
// folder): the lock Edit took goes back to the server, and when the server does not take it back
// the user is told that the job stays locked.
void tst_JobsPaneAgainstServer::editWhoseCopyCannotBeWrittenGivesBackItsLock()
{
    QFETCH(bool, unlockRefused);
    const QString prefix = unlockRefused ? QStringLiteral("EK") : QStringLiteral("EB");
    const QString content = m_contents.filePath(prefix + QStringLiteral(".big"));
    {
        QFile file(content);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(200000, 'e')), qint64(200000));
    }
    ProcessingTest::ConnectedServer fifth(QStringLiteral("Fifth"), {jobWithContent(prefix, QStringLiteral("big.bin"), content)});
    QString error;
    QVERIFY2(fifth.start(&error), qPrintable(error));
    TorvexTestServer::TestServer& server = fifth.server();
    const QString id = fifth.job(prefix).id;
    ClientLib09::ServerProxy::instance()->refreshJobs();
    QTRY_COMPARE_WITH_TIMEOUT(record(id).id, id, kPaneWaitMs);
    QVERIFY(record(id).clientLock.isEmpty());
    if (!FoundationTest::FileSizeLimit(100000).active())
        QSKIP("This system cannot limit the size of a file.");

    GuiTest::ModalDialogDriver driver(kPaneWaitMs);
    driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("Warning"),
        notDownloaded(QStringLiteral("big.bin"), QStringLiteral("File too large")), QMessageBox::Ok));
    if (unlockRefused) {
        driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("Warning"),
            QStringLiteral("The lock taken to edit 'big.bin' could not be given back: the job stays locked by you until "
                           "you unlock it."),
            QMessageBox::Ok));
    }
    const qsizetype opened = m_opener->opened().size();
    // The copy comes slowly: the test refuses the unlock before it has ended.
    server.faults().setSlowRead(QStringLiteral("DownloadFile08"), 100);
    {
        const FoundationTest::FileSizeLimit limit(100000);
        actOn(id, actions()->editJobAction());
        QTRY_COMPARE_WITH_TIMEOUT(server.journal().lockChanges(), (QList<QPair<QString, int>> {{prefix, 1}}), kPaneWaitMs);
        if (unlockRefused)
            server.faults().failNext(QStringLiteral("SetJobLockStatus"), 1, TorvexTestServer::FaultKind::SoapFault);
        QTRY_VERIFY_WITH_TIMEOUT(driver.actedCount() >= 1, kPaneWaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(driver.actedCount(), unlockRefused ? 2 : 1, kPaneWaitMs);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(m_opener->opened().size(), opened);
    if (unlockRefused) {
        QCOMPARE(server.journal().lockChanges(), (QList<QPair<QString, int>> {{prefix, 1}}));
        ClientLib09::ServerProxy::instance()->refreshJobs();
        QTRY_VERIFY_WITH_TIMEOUT(!record(id).clientLock.isEmpty(), kPaneWaitMs);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(server.journal().lockChanges(), (QList<QPair<QString, int>> {{prefix, 1}, {prefix, 0}}), kPaneWaitMs);
        ClientLib09::ServerProxy::instance()->refreshJobs();
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(record(id).clientLock.isEmpty(), kPaneWaitMs);
    }
}

void tst_JobsPaneAgainstServer::saveCopyAsDecidesOnTheTargetBeforeTheDownload_data()
{
    QTest::addColumn<bool>("folderJob");
    // What the chosen name holds already: "file", "folder", or "" for nothing; "gone" names a
    // folder that is not there.
    QTest::addColumn<QString>("existing");
    // The reason told before any download; empty: the job is saved there.
    QTest::addColumn<QString>("refusal");
    const QString taken = QStringLiteral("a file or folder of that name is already there");
    QTest::newRow("a job folder onto a file's name") << true << "file" << taken;
    QTest::newRow("a job folder onto a folder's name") << true << "folder" << taken;
    QTest::newRow("a job folder under a free name") << true << "" << "";
    QTest::newRow("a file job onto a file's name replaces it") << false << "file" << "";
    QTest::newRow("a file job onto a folder's name") << false << "folder" << taken;
    QTest::newRow("into a folder that is not there") << false << "gone" << "the folder does not exist";
}

// Save Copy As: what the chosen name can take is decided before anything is downloaded, once. The
// save dialog asks before a name in use is replaced only where the save replaces it (a file job
// onto a file); where the save cannot be written the user is told why at once and nothing is
// fetched or changed; else the job lands whole.
void tst_JobsPaneAgainstServer::saveCopyAsDecidesOnTheTargetBeforeTheDownload()
{
    QFETCH(bool, folderJob);
    QFETCH(QString, existing);
    QFETCH(QString, refusal);
    // Each row's own job and content.
    static int row = 0;
    const QString prefix = QStringLiteral("S%1").arg(++row);
    const QString jobName = folderJob ? QStringLiteral("Spread") : QStringLiteral("cover.pdf");
    const QString content = folderJob ? folderContent(prefix) : m_contents.filePath(prefix + QStringLiteral(".pdf"));
    if (!folderJob) {
        QFile file(content);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF cover");
    }
    JobFixture fixtureJob = jobWithContent(prefix, jobName, content);
    if (folderJob)
        fixtureJob.filesCount = 2;
    ProcessingTest::ConnectedServer sixth(QStringLiteral("Sixth"), {fixtureJob});
    QString error;
    QVERIFY2(sixth.start(&error), qPrintable(error));
    const QString id = sixth.job(prefix).id;
    ClientLib09::ServerProxy::instance()->refreshJobs();
    QTRY_COMPARE_WITH_TIMEOUT(record(id).id, id, kPaneWaitMs);
    QCOMPARE(!record(id).fileInfo.filesCountUnknown, folderJob);

    QTemporaryDir chosen;
    const QString target = existing == QLatin1String("gone") ? chosen.filePath(QStringLiteral("gone/") + jobName)
                                                             : chosen.filePath(jobName);
    if (existing == QLatin1String("file")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    } else if (existing == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
    }
    const QStringList before = savedTree(chosen.path());
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(target);
    GuiTest::ModalDialogDriver driver(kPaneWaitMs);
    if (!refusal.isEmpty()) {
        driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("Warning"),
            QStringLiteral("Can't save job(s) '%1' to selected folder: %2.").arg(jobName, refusal), QMessageBox::Ok));
    }
    actOn(id, actions()->saveCopyAction());
    QCOMPARE(chooser.questions().size(), 1);
    // The dialog asks "replace it?" only where the save replaces what is there.
    QCOMPARE(chooser.questions().first().options.testFlag(QFileDialog::DontConfirmOverwrite), folderJob);
    if (!refusal.isEmpty()) {
        QCOMPARE(driver.actedCount(), 1);
        GUITEST_VERIFY_DRIVER(driver);
        QTest::qWait(500);
        QCOMPARE(downloads(sixth), 0);
        QCOMPARE(savedTree(chosen.path()), before);
        return;
    }
    if (folderJob)
        QTRY_COMPARE_WITH_TIMEOUT(savedTree(target), savedTree(content), kPaneWaitMs);
    else
        QTRY_COMPARE_WITH_TIMEOUT(JobsPaneTest::readAll(target), QByteArray("%PDF cover"), kPaneWaitMs);
    QCOMPARE(downloads(sixth), 1);
    GUITEST_VERIFY_DRIVER(driver);
}

// Save Copy As of a folder job whose download the network cuts (the server drops the connection
// after 1.5 MB): the warning says the download was cut and that the job is still on the server, where
// it is: it stays at its check point in the pane, and the next Save Copy As lands it whole.
void tst_JobsPaneAgainstServer::cutDownloadSaysSoAndTheJobStays()
{
    std::unique_ptr<ProcessingTest::ConnectedServer> fifth;
    JobInfo09 job;
    startServerWithFolderJob(fifth, QStringLiteral("Fifth"), QStringLiteral("G"), QStringLiteral("CutFolderJob"),
        {{QStringLiteral("a.bin"), 1024 * 1024}, {QStringLiteral("b.bin"), 1024 * 1024}}, job);
    if (QTest::currentTestFailed())
        return;
    const QString content = m_contents.filePath(QStringLiteral("CutFolderJob"));
    const QString id = job.id;
    fifth->server().faults().setDropAfterBytes(QStringLiteral("DownloadFile08"), 1500 * 1000);

    QTemporaryDir chosen;
    const QString target = QDir(chosen.path()).filePath(QStringLiteral("FolderJob"));
    const QStringList downloadsBefore = JobsPaneTest::downloadFolders();
    GuiTest::ScriptedFileChooser chooser;
    GuiTest::ModalDialogDriver driver(kPaneWaitMs);
    chooser.answer(target);
    driver.onNextModal(JobsPaneTest::expectBox(QStringLiteral("Warning"),
        QStringLiteral("The download of job(s) 'FolderJob' was cut off: the connection to the server was lost before "
                       "the whole job arrived. The job(s) are still on the server: download again to get them."),
        QMessageBox::Ok));
    pane()->saveCopyAsHandler(&job);
    QTRY_COMPARE_WITH_TIMEOUT(driver.actedCount(), 1, kPaneWaitMs);
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(JobsPaneTest::downloadFolders(), downloadsBefore);
    QCOMPARE(record(id).status, int(JobStatusAlert));

    fifth->server().faults().setDropAfterBytes(QStringLiteral("DownloadFile08"), -1);
    chooser.answer(target);
    pane()->saveCopyAsHandler(&job);
    QTRY_COMPARE_WITH_TIMEOUT(savedTree(target), savedTree(content), kPaneWaitMs);
    GUITEST_VERIFY_DRIVER(driver);
    JobsDownloader::instance()->releaseJobs({job});
}

void tst_JobsPaneAgainstServer::aDownloadTheTemporaryFolderCannotKeepIsToldFirst_data()
{
    // How the temporary folder cannot keep the job: "full" (the server gives the job a size no disk
    // here has room for), "read-only".
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("its disk too full for the job") << "full" << "there is not enough free space on the disk";
    QTest::newRow("read-only") << "read-only" << "you have no permission to write to that folder";
}

// Save Copy As onto a file that is there while the temporary folder, where every download lands
// first, cannot keep the job: the user is told so at once, naming that folder, and is not asked where
// to save nor whether to replace the file, which stays as it was; nothing is downloaded.
void tst_JobsPaneAgainstServer::aDownloadTheTemporaryFolderCannotKeepIsToldFirst()
{
    QFETCH(QString, folder);
    QFETCH(QString, reason);
    static int row = 0;
    const QString prefix = QStringLiteral("T%1").arg(++row);
    const QString content = m_contents.filePath(prefix + QStringLiteral(".pdf"));
    {
        QFile file(content);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF poster");
    }
    JobFixture fixtureJob = jobWithContent(prefix, QStringLiteral("poster.pdf"), content);
    if (folder == QLatin1String("full"))
        fixtureJob.fileSize = qint64(1) << 62;
    ProcessingTest::ConnectedServer seventh(QStringLiteral("Seventh"), {fixtureJob});
    QString error;
    QVERIFY2(seventh.start(&error), qPrintable(error));
    const QString id = seventh.job(prefix).id;
    ClientLib09::ServerProxy::instance()->refreshJobs();
    QTRY_COMPARE_WITH_TIMEOUT(record(id).id, id, kPaneWaitMs);
    if (folder == QLatin1String("full"))
        QTRY_VERIFY_WITH_TIMEOUT(record(id).fileInfo.sizeKnown, kPaneWaitMs);

    const QString root = QVCore::BaseFileHandler::GetInstance()->tempRoot();
    QVERIFY(!root.isEmpty());
    const auto writable = qScopeGuard([&root] {
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    if (folder == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(root).isWritable())
            QSKIP("This user writes into read-only folders.");
    }

    QTemporaryDir chosen;
    const QString target = chosen.filePath(QStringLiteral("poster.pdf"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own");
    }
    GuiTest::ScriptedFileChooser chooser;
    chooser.answer(target);
    GuiTest::ModalDialogDriver driver(kPaneWaitMs);
    driver.onNextModal(JobsPaneTest::expectBox(
        QStringLiteral("Warning"), notDownloaded(QStringLiteral("poster.pdf"), reason), QMessageBox::Ok));
    actOn(id, actions()->saveCopyAction());
    QCOMPARE(driver.actedCount(), 1);
    GUITEST_VERIFY_DRIVER(driver);
    QCOMPARE(chooser.questions().size(), 0);
    QTest::qWait(500);
    QCOMPARE(downloads(seventh), 0);
    QCOMPARE(JobsPaneTest::readAll(target), QByteArray("the user's own"));
}

QTEST_MAIN(tst_JobsPaneAgainstServer)
#include "tst_JobsPaneAgainstServer.moc"
