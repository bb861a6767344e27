// The job downloader over the fake engine: downloads are left in the engine's download root as the
// engine leaves them and reported as its event would; the shell opener records, the file chooser
// answers from a script, and message boxes are answered by the driver.
#include "JobsPaneTestSupport.h"
#include "JobsTestSupport.h"

#include "Client/JobsPane/JobsDownloader.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "Mantlelib/Files/BaseFileHandler.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/ScriptedFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using Client09::JobsDownloader;
using GuiTest::ModalDialogDriver;
using GuiTest::ScriptedFileChooser;
using JobsPaneTest::downloadFolders;
using JobsPaneTest::expectBox;
using JobsPaneTest::placeDownload;
using JobsPaneTest::readAll;

namespace {

constexpr int kDownloadWaitMs = 10000;
constexpr ulong kServer = JobsTest::kFirst;

// An Alert job of the one server added in init, with its id built from the prefix: A gives 101_A.
JobInfo09 job(const QString& prefix, const QString& name)
{
    JobInfo09 alert = JobsTest::serverJob(kServer, prefix, JobStatusAlert);
    alert.name = name;
    return alert;
}

// The file's mode bits (the "user" bits say what this process may do, which differs for root).
QFile::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

// The tests play the engine: download() has the fake record a call, then finish or fail reports
// the end of that transfer. The report is handled at once, but opening, copying and warning may
// follow later, so those outcomes are mostly waited for with QTRY.
class tst_JobsDownloader : public QObject
{
    Q_OBJECT

    JobsDownloader* downloader() const { return JobsDownloader::instance(); }
    // The recorded list may hold other calls as well, so downloads are told apart by the text
    // before the arguments.
    int downloadCalls() const
    {
        int count = 0;
        for (const QString& call : m_engine->calls())
            count += call.startsWith(QLatin1String("downloadJob(")) ? 1 : 0;
        return count;
    }
    // The engine finishes the download of the job (or its report) with this content.
    QString finish(const JobInfo09& job, const QByteArray& content, bool report = false)
    {
        // The event is posted and then delivered at once, so the downloader has handled it when
        // this returns the copy's path. transferName carries the job id and whether the transfer
        // is the report, which keeps two downloads of one job apart.
        const QString path = placeDownload(QStringLiteral("copy-") + job.prefix, content);
        QCoreApplication::postEvent(downloader(),
            new ClientLib09::FinishDownloadJobEvent(JobsDownloader::transferName(job.id, report), path));
        QCoreApplication::sendPostedEvents(downloader());
        return path;
    }
    void fail(const JobInfo09& job)
    {
        // An empty path is the sign of a download that failed.
        downloader()->downloadFinished(JobsDownloader::transferName(job.id, false), QString());
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void viewTwiceDownloadsOnceAndEditMakesTheCopyWritable();
    void openingWhileDownloadingAsksNoSecondDownload();
    void savingSeveralJobsIntoOneFolder();
    void proposedNames_data();
    void proposedNames();
    void editedCopySurvivesSaveCopyAs();
    void reportOfAViewedJobIsDownloadedApart();
    void failedDownloadsAreNamedInOneWarningAndCountAsAbsent();
    void failedCopyWarnsAndRemovesTheDownload();
    void downloadNotWrittenHereSaysWhy();
    void viewWithoutAProgramSaysWhatAndWhy_data();
    void viewWithoutAProgramSaysWhatAndWhy();
    void revertAfterAReplacementKeepsTheChosenFile();
    void downloadEndingAfterARevertStaysReadOnly();
    void releaseRemovesTheWholeDownloadFolder();
    void endingRemovesTheCopiesItFetchedButNotTheUsersWork();

private:
    ClientLib09::FakeServerProxy* m_engine = nullptr;
    std::unique_ptr<ModalDialogDriver> m_driver;
    std::unique_ptr<ScriptedFileChooser> m_chooser;
    std::unique_ptr<JobsPaneTest::RecordingShellOpener> m_opener;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_JobsDownloader::initTestCase()
{
    // QSettings without arguments takes its place in the store from these two names, so the
    // clear() in init empties this test's settings and not another program's.
    QCoreApplication::setOrganizationName(QStringLiteral("Korvane"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_JobsDownloader"));
}

void tst_JobsDownloader::init()
{
    // The last folders saved to are remembered in the settings and would carry over from one test
    // to the next.
    QSettings().clear();
    m_engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("First"));
    m_driver = std::make_unique<ModalDialogDriver>(kDownloadWaitMs);
    m_chooser = std::make_unique<ScriptedFileChooser>();
    m_opener = std::make_unique<JobsPaneTest::RecordingShellOpener>();
    m_folder = std::make_unique<QTemporaryDir>();
}

void tst_JobsDownloader::cleanup()
{
    // The downloader goes first, while the engine, the opener and the chooser it may call still
    // exist.
    JobsDownloader::destroyInstance();
    GUITEST_VERIFY_DRIVER(*m_driver);
    m_driver.reset();
    m_chooser.reset();
    m_opener.reset();
    m_folder.reset();
    ClientLib09::ServerProxy::destroyInstance();
    QVCore::BaseFileHandler* files = QVCore::BaseFileHandler::GetInstance();
    // Folders that a test left behind would be counted by downloadFolders() in the next one.
    for (const QString& folder : downloadFolders())
        files->removeFolder(QDir(files->tempRoot()).filePath(folder), files->tempRoot());
}

void tst_JobsDownloader::viewTwiceDownloadsOnceAndEditMakesTheCopyWritable()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    // The three flags say: open the copy (false saves it where the file chooser says), take the
    // report instead of the job, and open for reading only.
    downloader()->download({alpha}, true, false, true);
    QCOMPARE(downloadCalls(), 1);
    const QString path = finish(alpha, "alpha");
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kDownloadWaitMs);
    const QFileInfo copy(path);
    QCOMPARE(QFileInfo(m_opener->opened().first()).canonicalFilePath(), copy.canonicalFilePath());
    QCOMPARE(modeOf(path), QFile::Permissions(QFile::ReadOwner));

    // The copy already here is opened again without a call to the engine and without a wait.
    downloader()->download({alpha}, true, false, true);
    QCOMPARE(downloadCalls(), 1);
    QCOMPARE(m_opener->opened().size(), 2);

    // Edit reuses the same copy: it gains the owner's write bit, and its entry drops readOnly.
    downloader()->download({alpha}, true, false, false);
    QCOMPARE(downloadCalls(), 1);
    QCOMPARE(m_opener->opened().size(), 3);
    QCOMPARE(modeOf(path), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(downloader()->pendingDownload(alpha.id));
    QVERIFY(!downloader()->pendingDownload(alpha.id)->readOnly);
}

void tst_JobsDownloader::openingWhileDownloadingAsksNoSecondDownload()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    downloader()->download({alpha}, true, false, true);
    downloader()->download({alpha}, true, false, false);
    QCOMPARE(downloadCalls(), 1);
    // An entry appears when the copy is here, so while the download runs there is none, although
    // the second request was noted.
    QVERIFY(!downloader()->pendingDownload(alpha.id));
    const QString path = finish(alpha, "alpha");
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kDownloadWaitMs);
    // Asked for editing meanwhile: writable.
    QCOMPARE(modeOf(path), QFile::ReadOwner | QFile::WriteOwner);
}

// Server names are cut to one file name inside the chosen folder; a second job of the same name
// takes a free name; the downloads made for saving go.
void tst_JobsDownloader::savingSeveralJobsIntoOneFolder()
{
    // Cut to its last part, B's name becomes outside.txt. C asks for same.pdf after A has taken it
    // and gets same (2).pdf.
    const QList<JobInfo09> jobs {job(QStringLiteral("A"), QStringLiteral("same.pdf")),
        job(QStringLiteral("B"), QStringLiteral("../../outside.txt")), job(QStringLiteral("C"), QStringLiteral("same.pdf"))};
    m_chooser->answer(m_folder->path());
    downloader()->download(jobs, false, false, false);
    // Three jobs, one question: the folder is asked for once and used for them all.
    QCOMPARE(m_chooser->questions().size(), 1);
    QCOMPARE(m_chooser->questions().first().kind, ScriptedFileChooser::Kind::Folder);
    QCOMPARE(downloadCalls(), 3);
    for (const JobInfo09& saved : jobs)
        finish(saved, saved.prefix.toUtf8() + " content");

    const QDir folder(m_folder->path());
    QTRY_COMPARE_WITH_TIMEOUT(folder.entryList(QDir::Files).size(), 3, kDownloadWaitMs);
    QCOMPARE(readAll(folder.filePath(QStringLiteral("same.pdf"))), QByteArray("A content"));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("outside.txt"))), QByteArray("B content"));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("same (2).pdf"))), QByteArray("C content"));
    QVERIFY(!QFileInfo::exists(QDir(m_folder->path()).filePath(QStringLiteral("../../outside.txt"))));
    // The copies in the temporary folder were made only to be saved, so their folders and entries
    // go once the files are in place.
    QTRY_VERIFY_WITH_TIMEOUT(downloadFolders().isEmpty(), kDownloadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!downloader()->pendingDownload(jobs.first().id), kDownloadWaitMs);
    QCOMPARE(QSettings().value(QStringLiteral("Default/last saved absolute folder path")).toString(), m_folder->path());
}

void tst_JobsDownloader::proposedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reportFileName");
    QTest::addColumn<bool>("report");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("job") << "invoice.pdf" << "summary.xml" << false << "invoice.pdf";
    // The name up to its dot, then _report, then the suffix of the server's report file: invoice +
    // _report + .xml.
    QTest::newRow("report") << "invoice.pdf" << "summary.xml" << true << "invoice_report.xml";
    // Without a dot there is no suffix, yet the dot before it stays.
    QTest::newRow("report without a dot") << "invoice.pdf" << "summary" << true << "invoice_report.";
    QTest::newRow("job with a path") << "../../etc/passwd" << "" << false << "passwd";
    // The path is cut first, leaving b.c.d. The job's name then ends at its first dot, giving b,
    // while the report's suffix starts after its last dot, giving xml.
    QTest::newRow("report of a job with a path") << "a/../b.c.d" << "r.x.xml" << true << "b_report.xml";
    // Nothing usable is left of this name, so the word job stands in.
    QTest::newRow("dots only") << ".." << "" << false << "job";
}

void tst_JobsDownloader::proposedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reportFileName);
    QFETCH(bool, report);
    QFETCH(QString, proposed);

    JobInfo09 saved = job(QStringLiteral("A"), name);
    saved.reportFileName = reportFileName;
    // The chooser has to start in the folder remembered here, which makes the expected proposal
    // predictable.
    QSettings().setValue(QStringLiteral("Default/last saved absolute file path"), m_folder->path());
    // Cancelling ends the matter before any download: the count at the end stays 0.
    m_chooser->cancel();
    downloader()->download({saved}, false, report, false);
    QCOMPARE(m_chooser->questions().size(), 1);
    QCOMPARE(m_chooser->questions().first().caption, QStringLiteral("Save file"));
    QCOMPARE(m_chooser->questions().first().folder, m_folder->path() + QLatin1Char('/') + proposed);
    // The folder shows all its files, names without a dot too.
    QCOMPARE(GuiTest::sampleFilesListed(m_chooser->questions().first().filter), GuiTest::sampleFileNames());
    QCOMPARE(downloadCalls(), 0);
}

void tst_JobsDownloader::editedCopySurvivesSaveCopyAs()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    downloader()->download({alpha}, true, false, false);
    const QString path = finish(alpha, "alpha");
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kDownloadWaitMs);
    {
        // The block closes the file, so the edit is written out before the copy is saved.
        QFile edit(path);
        QVERIFY(edit.open(QIODevice::WriteOnly));
        edit.write("edited alpha");
    }
    const QString target = QDir(m_folder->path()).filePath(QStringLiteral("saved.pdf"));
    m_chooser->answer(target);
    downloader()->download({alpha}, false, false, false);
    // Still one download: the edited copy on this computer is what gets saved, not the server's
    // version of the job.
    QCOMPARE(downloadCalls(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(readAll(target), QByteArray("edited alpha"), kDownloadWaitMs);
    // Gives a removal that came after saving time to show, since the file being there at once
    // would prove little.
    QTest::qWait(200);
    QCOMPARE(readAll(path), QByteArray("edited alpha"));
    QVERIFY(downloader()->pendingDownload(alpha.id));
    // The setting keeps the folder of the chosen file, without the file's name.
    QCOMPARE(QSettings().value(QStringLiteral("Default/last saved absolute file path")).toString(), m_folder->path());
}

void tst_JobsDownloader::reportOfAViewedJobIsDownloadedApart()
{
    JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    alpha.reportFileName = QStringLiteral("r.xml");
    downloader()->download({alpha}, true, false, true);
    const QString copy = finish(alpha, "alpha");
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kDownloadWaitMs);

    const QString target = QDir(m_folder->path()).filePath(QStringLiteral("alpha_report.xml"));
    m_chooser->answer(target);
    // The copy of the job cannot serve for its report, so a second download is asked for.
    downloader()->download({alpha}, false, true, false);
    QCOMPARE(downloadCalls(), 2);
    QVERIFY(m_engine->calls().last().startsWith(QStringLiteral("downloadJob(")));
    finish(alpha, "report of alpha", true);
    QTRY_COMPARE_WITH_TIMEOUT(readAll(target), QByteArray("report of alpha"), kDownloadWaitMs);
    // The report's end must not replace the entry of the viewed job, which still points to its own
    // copy. Of the two folders only the job's remains.
    QCOMPARE(downloader()->pendingDownload(alpha.id)->jobPath, copy);
    QTRY_COMPARE_WITH_TIMEOUT(downloadFolders().size(), 1, kDownloadWaitMs);
}

void tst_JobsDownloader::failedDownloadsAreNamedInOneWarningAndCountAsAbsent()
{
    const QList<JobInfo09> jobs {job(QStringLiteral("A"), QStringLiteral("<b>a</b>.pdf")), job(QStringLiteral("B"), QStringLiteral("b.pdf"))};
    m_chooser->answer(m_folder->path());
    downloader()->download(jobs, false, false, false);
    // Set before the failures, because the box blocks until the driver answers it. Both names
    // stand in one text, so one box is answered.
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("Job(s) '<b>a</b>.pdf, b.pdf' was deleted or processed"), QMessageBox::Ok));
    fail(jobs.at(0));
    fail(jobs.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), 1, kDownloadWaitMs);
    QVERIFY(!downloader()->pendingDownload(jobs.at(0).id));

    m_chooser->answer(QDir(m_folder->path()).filePath(QStringLiteral("a.pdf")));
    downloader()->download({jobs.at(0)}, false, false, false);
    // Two failed downloads and this new one: a failure leaves nothing behind to save from.
    QCOMPARE(downloadCalls(), 3);
}

// The folder chosen goes while the job downloads (one that is missing when chosen is refused before
// any download).
void tst_JobsDownloader::failedCopyWarnsAndRemovesTheDownload()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    const QString chosen = QDir(m_folder->path()).filePath(QStringLiteral("going"));
    QVERIFY(QDir().mkpath(chosen));
    m_chooser->answer(chosen + QStringLiteral("/alpha.pdf"));
    downloader()->download({alpha}, false, false, false);
    // The folder goes after it was chosen and before the download ends, so the failure can only
    // show when the file is copied.
    QVERIFY(QDir(chosen).removeRecursively());
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("Can't save job(s) 'alpha.pdf' to selected folder: the folder does not exist."), QMessageBox::Ok));
    finish(alpha, "alpha");
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), 1, kDownloadWaitMs);
    // The fetched copy is removed even though it could not be saved.
    QTRY_VERIFY_WITH_TIMEOUT(downloadFolders().isEmpty(), kDownloadWaitMs);
}

// Not the server's doing: the warning says what kept each download from this computer, not that the
// job went.
void tst_JobsDownloader::downloadNotWrittenHereSaysWhy()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    const JobInfo09 beta = job(QStringLiteral("B"), QStringLiteral("beta.pdf"));
    downloader()->download({alpha, beta}, true, false, true);
    // A third transfer, for alpha's report, so the warning has a job part and a report part.
    downloader()->download({alpha}, true, true, false);
    // The temporary folder the downloads went to is named.
    const QString folder = QDir::toNativeSeparators(QVCore::BaseFileHandler::GetInstance()->shownTempFolder());
    m_driver->onNextModal(expectBox(QStringLiteral("Warning"),
        QStringLiteral("Job(s) 'alpha.pdf, beta.pdf' could not be downloaded into the temporary folder \"%1\": there is "
                       "not enough free space on the disk.\n"
                       "Report for job(s) 'alpha.pdf' could not be downloaded into the temporary folder \"%1\": there is "
                       "not enough free space on the disk.").arg(folder),
        QMessageBox::Ok));
    const QString noSpace = QVCore::WriteFailure(QVCore::WriteFailure::NoSpace).text();
    const QList<std::pair<JobInfo09, bool>> failures {{alpha, false}, {beta, false}, {alpha, true}};
    // The reason passed third is what sets this apart from fail(): with it, the warning names the
    // disk and not a job deleted or processed. One box comes for all three failures, jobs grouped
    // before the report.
    for (const auto& [failed, report] : failures)
        downloader()->downloadFinished(JobsDownloader::transferName(failed.id, report), QString(), noSpace);
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), 1, kDownloadWaitMs);
    QVERIFY(m_opener->opened().isEmpty());
    QVERIFY(!downloader()->pendingDownload(alpha.id));
}

void tst_JobsDownloader::viewWithoutAProgramSaysWhatAndWhy_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QString>("said");
    // A kind the desktop has no name for goes by its suffix; a job's name is never read as markup.
    const QString job = QStringLiteral("The job \"<i>alpha</i>.qqq\" could not be opened: no program on this computer is "
                                       "set up to open it (.qqq file).");
    QTest::newRow("job") << false << false << "alpha.qqq" << QByteArray("\x01\x02\x03\x04", 4) << QString() << job;
    // Edit locked the job for the copy: the box says that the lock stays.
    QTest::newRow("job opened to edit") << false << true << "alpha.qqq" << QByteArray("\x01\x02\x03\x04", 4) << QString()
                                        << job;
    QTest::newRow("report") << true << false << "alpha.qqq.report.pdf" << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n")
                            << "summary.pdf"
                            << "The report \"summary.pdf\" of the job \"<i>alpha</i>.qqq\" could not be opened: no "
                               "program on this computer is set up to open it (PDF document).";
}

// View Job, Edit Job and View Report without a program for the copy: the box names the job or the
// report and says why, where the copy lies, and for an edit that the job stays locked.
void tst_JobsDownloader::viewWithoutAProgramSaysWhatAndWhy()
{
    QFETCH(bool, report);
    QFETCH(bool, edit);
    QFETCH(QString, copyName);
    QFETCH(QByteArray, content);
    QFETCH(QString, reportName);
    QFETCH(QString, said);
    m_opener->setOpens(false);
    JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("<i>alpha</i>.qqq"));
    alpha.isEnableReportViewing = true;
    alpha.reportFileName = reportName;
    // Read-only holds for View Job alone: edit needs a writable copy, and the report row passes
    // false.
    downloader()->download({alpha}, true, report, !report && !edit);
    QString text;
    m_driver->onNextModal([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        // Plain text, or the <i> in the job's name would be taken as markup and vanish from the
        // message.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        text = box->text();
        // The modal box holds up the test until its button is clicked.
        box->button(QMessageBox::Ok)->click();
    });
    // finish() is not used because it names the copy itself, and these rows need names of their
    // own.
    const QString path = placeDownload(copyName, content);
    downloader()->downloadFinished(JobsDownloader::transferName(alpha.id, report), path);
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->actedCount(), 1, kDownloadWaitMs);
    // The attempt is recorded though the opener was told to refuse.
    QCOMPARE(m_opener->opened().size(), 1);
    // Line by line: the reason, a heading, the path, then the lock notice, which is empty unless
    // the copy was opened to edit.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), said);
    QCOMPARE(text.section(QLatin1Char('\n'), 1, 1), QStringLiteral("Its copy is here:"));
    // Canonical paths are compared because the temporary folder may be reached through a link.
    QCOMPARE(QFileInfo(QDir::fromNativeSeparators(text.section(QLatin1Char('\n'), 2, 2))).canonicalFilePath(),
             QFileInfo(path).canonicalFilePath());
    QCOMPARE(text.section(QLatin1Char('\n'), 3),
             edit ? QStringLiteral("The job stays locked by you; Revert Job unlocks it.") : QString());
}

void tst_JobsDownloader::revertAfterAReplacementKeepsTheChosenFile()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    const QString chosen = QDir(m_folder->path()).filePath(QStringLiteral("chosen.pdf"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The user's own file is registered under the job without a download. The replacement flag
    // marks it, so releasing the job forgets the entry and leaves the file.
    downloader()->setReplacement(alpha, chosen);
    QVERIFY(downloader()->pendingDownload(alpha.id));
    QVERIFY(downloader()->pendingDownload(alpha.id)->replacement);
    downloader()->releaseJobs({alpha});
    QVERIFY(!downloader()->pendingDownload(alpha.id));
    QVERIFY(QFileInfo::exists(chosen));
}

// A later Replace must not take the viewed copy for an edit.
void tst_JobsDownloader::downloadEndingAfterARevertStaysReadOnly()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    downloader()->download({alpha}, true, false, true);
    // The release comes while the download is still running, and the copy arrives after it.
    downloader()->releaseJobs({alpha});
    const QString path = finish(alpha, "alpha");
    // The late copy is still registered, so the next view needs no download.
    QVERIFY(downloader()->pendingDownload(alpha.id));
    QVERIFY(downloader()->pendingDownload(alpha.id)->readOnly);
    downloader()->download({alpha}, true, false, true);
    QCOMPARE(downloadCalls(), 1);
    // One opening and one download in all for the two views.
    QCOMPARE(m_opener->opened().size(), 1);
    QCOMPARE(modeOf(path), QFile::Permissions(QFile::ReadOwner));
}

void tst_JobsDownloader::releaseRemovesTheWholeDownloadFolder()
{
    const JobInfo09 alpha = job(QStringLiteral("A"), QStringLiteral("alpha.pdf"));
    downloader()->download({alpha}, true, false, true);
    const QString path = finish(alpha, "alpha");
    // A second file beside the copy shows that the whole folder goes, not just the file fetched.
    QFile companion(QFileInfo(path).dir().filePath(QStringLiteral("companion")));
    QVERIFY(companion.open(QIODevice::WriteOnly));
    companion.close();
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 1, kDownloadWaitMs);
    downloader()->releaseJob(alpha.id);
    // Checked without a wait: releaseJob removes the folder before it returns.
    QVERIFY(downloadFolders().isEmpty());
    QVERIFY(!downloader()->pendingDownload(alpha.id));
}

// At the client's end: viewed and unchanged edited copies go with their folders; a copy changed
// since it was fetched, a chosen replacement, a folder the downloader did not fetch and whatever a
// link inside a copy's folder points to stay.
void tst_JobsDownloader::endingRemovesTheCopiesItFetchedButNotTheUsersWork()
{
    const JobInfo09 viewed = job(QStringLiteral("V"), QStringLiteral("viewed.pdf"));
    const JobInfo09 unchanged = job(QStringLiteral("U"), QStringLiteral("unchanged.pdf"));
    const JobInfo09 edited = job(QStringLiteral("E"), QStringLiteral("edited.pdf"));
    const JobInfo09 replaced = job(QStringLiteral("R"), QStringLiteral("replaced.pdf"));
    downloader()->download({viewed}, true, false, true);
    downloader()->download({unchanged, edited}, true, false, false);
    const QString viewedCopy = finish(viewed, "viewed");
    finish(unchanged, "unchanged");
    const QString editedCopy = finish(edited, "edited");
    QTRY_COMPARE_WITH_TIMEOUT(m_opener->opened().size(), 3, kDownloadWaitMs);
    {
        // The time is moved by 60 seconds rather than writing new text, so the change shows
        // however coarse the file system's times are. The content stays "edited".
        QFile file(editedCopy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QFileInfo(editedCopy).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    }
    const QString chosen = QDir(m_folder->path()).filePath(QStringLiteral("chosen.pdf"));
    QFile chosenFile(chosen);
    QVERIFY(chosenFile.open(QIODevice::WriteOnly));
    chosenFile.close();
    downloader()->setReplacement(replaced, chosen);
    const QString outside = QDir(m_folder->path()).filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    QFile kept(QDir(outside).filePath(QStringLiteral("kept.txt")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    // Removing the viewed copy's folder must delete the link itself and not follow it to outside,
    // where kept.txt lies.
    QVERIFY(QFile::link(outside, QFileInfo(viewedCopy).dir().filePath(QStringLiteral("link"))));
    const QString notFetched = placeDownload(QStringLiteral("not-fetched"), "other");
    // viewed, unchanged and edited have a folder each, and not-fetched is the fourth. The chosen
    // file lies elsewhere.
    QCOMPARE(downloadFolders().size(), 4);

    JobsDownloader::destroyInstance();
    QVERIFY(!QFileInfo::exists(viewedCopy));
    // Left are the folder of the edited copy and the one that the downloader did not fetch.
    QCOMPARE(downloadFolders().size(), 2);
    QCOMPARE(readAll(editedCopy), QByteArray("edited"));
    // Only the edit is marked to stay when a later start clears what this client left.
    const QDir root(QVCore::BaseFileHandler::GetInstance()->tempRoot());
    // The marker is a file beside the folder, named after it with .kept added. The filter asks for
    // hidden files too, so a marker under a hidden name would not be overlooked.
    QCOMPARE(root.entryList({QStringLiteral("*.kept")}, QDir::Files | QDir::Hidden),
             QStringList {QFileInfo(editedCopy).dir().dirName() + QStringLiteral(".kept")});
    QVERIFY(QFileInfo::exists(notFetched));
    QVERIFY(QFileInfo::exists(chosen));
    QVERIFY(QFileInfo::exists(kept.fileName()));
}

// Q_OBJECT stands in a .cpp file here, so the generated moc code has to be included below the
// class.
QTEST_MAIN(tst_JobsDownloader)
#include "tst_JobsDownloader.moc"
