// Small and large job cards as the jobs pane shows them: jobs with thumbnails (with their shadow
// frame), alert jobs with one to three route buttons, one that must be processed, an upload with
// its progress and one that says why it failed.
#include "Client/JobsPane/JobDelegate.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "JobCardsTestSupport.h"
#include "JobsTestSupport.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

namespace {

// A page-like thumbnail: a white sheet with a coloured band and a few text lines.
QImage thumbnail(const QColor& band)
{
    QImage image(96, 128, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 96, 0);
    gradient.setColorAt(0, band);
    gradient.setColorAt(1, band.lighter(150));
    painter.fillRect(QRect(0, 0, 96, 36), gradient);
    painter.setPen(QColor(150, 150, 150));
    for (int y = 48; y < 120; y += 10)
        painter.drawLine(10, y, y % 20 == 0 ? 60 : 86, y);
    return image;
}

} // namespace

class tst_JobCardScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void smallCards();
    void largeCards();

private:
    void shoot(int viewMode, const char* name);

    std::unique_ptr<JobCardsTest::CardView> m_cards;
    JobsTest::Upload m_upload;
    JobsTest::Upload m_goneUpload;
    JobsTest::Upload m_unconfirmedUpload;
};

void tst_JobCardScreenshots::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GuiTest::useFixedFont();
    GuiLib::loadApplicationStyleSheet(qApp);
    auto* engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(engine);
    engine->addServer(QStringLiteral("Server"));

    // One view for every shot: destroying it ends the thumbnails for the process.
    m_cards = std::make_unique<JobCardsTest::CardView>(900, 640);
    QList<JobInfo09> jobs;
    const QList<std::pair<QString, QColor>> pictures = {
        {QStringLiteral("brochure"), QColor(40, 110, 190)}, {QStringLiteral("poster"), QColor(190, 70, 40)}};
    for (const auto& [prefix, band] : pictures) {
        JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, prefix, JobStatusProcessing);
        job.name = prefix + QStringLiteral("-spring-2026.pdf");
        job.serverName = QStringLiteral("Production");
        job.refreshed = QStringLiteral("13.12.2026 10:15");
        job.flowName = QStringLiteral("Prepress");
        job.fileInfo.size = 2 << 20;
        job.fileInfo.modified = QStringLiteral("12.12.2026 17:40");
        job.state = QStringLiteral("Preflight");
        job.inStateSince = QStringLiteral("13.12.2026 10:02");
        HeavyJobInfo09 heavy;
        heavy.thumbnail = thumbnail(band);
        heavy.pages = 12;
        heavy.width = 595;
        heavy.height = 842;
        job.heavyInfo = heavy;
        Client09::ThumbnailManager::instance()->refreshThumbnail(job.id, heavy);
        jobs << job;
    }
    const QStringList routes = {QStringLiteral("Approved"), QStringLiteral("Rejected"),
        QStringLiteral("Needs review by prepress")};
    for (int n = 1; n <= 3; ++n) {
        JobInfo09 alert = JobCardsTest::alertJob(QStringLiteral("alert%1").arg(n), routes.mid(0, n));
        alert.name = QStringLiteral("flyer-%1.pdf").arg(n);
        alert.serverName = QStringLiteral("Production");
        alert.onAlertSince = QStringLiteral("13.12.2026 09:3%1").arg(n);
        alert.refreshed = QStringLiteral("15 Dec 2026 07:45:30");
        jobs << alert;
    }
    JobInfo09 process = JobCardsTest::alertJob(QStringLiteral("process"), routes);
    process.isAllowMultipleOutputs = true;
    process.name = QStringLiteral("catalogue.indd");
    jobs << process;

    m_upload = JobsTest::newUpload(TransferedFile::Sending);
    m_upload.progressor->setTotal(100);
    m_upload.progressor->advanceTo(40);
    JobInfo09 upload = JobsTest::placeholder(JobsTest::kFirst, 1, m_upload);
    upload.name = QStringLiteral("annual-report.pdf");
    upload.flowName = QStringLiteral("Prepress");
    upload.submittedTo = QStringLiteral("Hot folder");
    jobs << upload;
    // An upload that waits with a reason, its card says which.
    const auto waiting = [&jobs](JobsTest::Upload& kept, int status, TransferFailure why, int number, const QString& name) {
        kept = JobsTest::newUpload(TransferedFile::Sending);
        kept.file->setStatus(status, why);
        JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, number, kept);
        job.name = name;
        job.flowName = QStringLiteral("Prepress");
        jobs << job;
    };
    // Its file went before it could be sent.
    waiting(m_goneUpload, TransferedFile::Error, TransferFailure::SourceGone, 2, QStringLiteral("price-list.xlsx"));
    // Its server could not tell whether it has it: the user chooses.
    waiting(m_unconfirmedUpload, TransferedFile::Unconfirmed, TransferFailure::MayBeHeld, 3, QStringLiteral("flyer.pdf"));

    m_cards->model.addJobs(jobs);
    m_cards->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_cards->view));
    // The file types' icons come from the icon thread.
    QTRY_VERIFY(Client09::ThumbnailManager::instance()->fileTypePixmap(QStringLiteral("pdf")).cacheKey()
        != Client09::ThumbnailManager::instance()->pixmap(QStringLiteral("load_icon")).cacheKey());
}

void tst_JobCardScreenshots::cleanupTestCase()
{
    m_cards.reset();
    for (const JobsTest::Upload& upload : {m_upload, m_goneUpload, m_unconfirmedUpload}) {
        delete upload.file;
        delete upload.progressor;
    }
}

void tst_JobCardScreenshots::shoot(int viewMode, const char* name)
{
    m_cards->view.jobDelegate()->setViewMode(viewMode);
    m_cards->view.viewport()->update();
    QTest::qWait(100);
    GUITEST_SCREENSHOT(&m_cards->view, name);
}

void tst_JobCardScreenshots::smallCards()
{
    shoot(Client09::JobDelegate::SmallCards, "small-cards");
}

void tst_JobCardScreenshots::largeCards()
{
    shoot(Client09::JobDelegate::LargeCards, "large-cards");
}

QTEST_MAIN(tst_JobCardScreenshots)
#include "tst_JobCardScreenshots.moc"
