// The thumbnail manager over the fake engine, offscreen: pictures for job cards, the heavy
// information it asks for and takes, staleness on an injected clock, the byte bound of the job
// thumbnails, file-type icons from a small icon theme of the test's own, and its end. The manager
// is one per process: each test uses job ids of its own, and the end comes last.
#include "JobsTestSupport.h"

#include "Client/JobsPane/SysIconThread.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using Client09::SysIconThread;
using Client09::ThumbnailManager;
using ClientLib09::FakeServerProxy;
using ClientLib09::ServerProxy;
using JobsTest::kFirst;
using JobsTest::serverJob;

namespace {

// 300000 ms. The staleness test steps exactly this far, where a picture still counts as fresh, and
// then one millisecond further, where it does not.
constexpr qint64 kFiveMinutesMs = 5 * 60 * 1000;
const QColor kThemePdfColour(0, 160, 0);

// One flat colour fills the whole square, so a single pixel is enough to tell which picture a
// pixmap was made from.
QImage picture(const QColor& colour, int side = 8)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The page count of 2 lets a test see that the whole record travels with thumbnailReady, not just
// the picture. A null image stands for an answer without a thumbnail.
HeavyJobInfo09 answerWith(const QImage& thumbnail)
{
    HeavyJobInfo09 heavy;
    heavy.thumbnail = thumbnail;
    heavy.pages = 2;
    return heavy;
}

// Reads the centre pixel, (4, 4) for an 8 x 8 pixmap, because a frame drawn round the picture
// changes the edges but not the middle. A null pixmap gives an invalid colour, which equals none
// of the colours expected here.
QColor colourOf(const QPixmap& pixmap)
{
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

bool samePicture(const QPixmap& a, const QPixmap& b)
{
    // Both sides go to one format first, since QImage counts images of different formats as
    // unequal. Two null pixmaps compare as equal, so a caller that must rule out a missing picture
    // needs a further check, such as the width in fixedPictures().
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A theme with one picture: "application-pdf", a green square.
bool writeTheme(const QString& folder)
{
    QDir root(folder);
    if (!root.mkpath(QStringLiteral("jobs-test/48x48/mimetypes")))
        return false;
    QFile index(root.filePath(QStringLiteral("jobs-test/index.theme")));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    // The Directories entry, the section name and the folder made above must agree, or Qt finds no
    // icon in the theme.
    index.write("[Icon Theme]\nName=jobs-test\nDirectories=48x48/mimetypes\n\n"
                "[48x48/mimetypes]\nSize=48\nContext=MimeTypes\nType=Fixed\n");
    index.close();
    return picture(kThemePdfColour, 48).save(root.filePath(QStringLiteral("jobs-test/48x48/mimetypes/application-pdf.png")));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each one. The
// tests share one manager, whose job entries outlive a test; only the recorded calls, the switches
// and the clock start afresh. A test added after shutdownIsFinal() would have init() call a
// manager that is already gone, so new tests go before it.
class tst_ThumbnailManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void fixedPictures();
    void firstPaintAsksAndShowsTheTypePicture();
    void answerWithAPictureShowsItFramed();
    void everyPaintAsksUntilAnAnswer();
    void jobsBeingTransferredAreNeverAsked();
    void statusChangeAsksAgain();
    void staleAfterFiveMinutesOnAMonotonicClock();
    void thumbnailsOffShowTypesAndAnswersAreDropped();
    void heavyInformationArrivesAsAnEvent();
    void replacedPictureStaysValidForItsHolder();
    void thumbnailsBeyondTheBoundAreAskedAgain();
    void typeIconComesFromTheTheme();
    void unknownTypeShowsTheGenericPicture();
    void typesDifferingInCaseAreTwoEntries();
    void iconThreadLosesNoType();
    void shutdownIsFinal();

private:
    // Counts the requests recorded since the last clearCalls(), so tests clear the record just
    // before the step they measure.
    int requestsFor(const QString& jobId) const;
    QPixmap loadingPicture() const { return m_manager->pixmap(QStringLiteral("load_icon")); }

    // Holds the theme's files, and removes them when the test object is destroyed, so it must live
    // as long as icons are looked up.
    QTemporaryDir m_themes;
    FakeServerProxy* m_engine = nullptr;
    ThumbnailManager* m_manager = nullptr;
    // The time in milliseconds that the manager's clock reports; a test moves time by assigning to
    // it.
    qint64 m_now = 0;
};

void tst_ThumbnailManager::initTestCase()
{
    // A desktop whose only icon theme is the test's own.
    QVERIFY(writeTheme(m_themes.path()));
    QIcon::setThemeSearchPaths({m_themes.path()});
    // With no fallback paths, an icon lying elsewhere on the machine cannot answer in place of the
    // test theme.
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QStringLiteral("jobs-test"));
    QIcon::setFallbackThemeName(QStringLiteral("jobs-test"));

    m_engine = new FakeServerProxy;
    // The fake engine goes in before the manager is first created, so whatever the manager asks
    // from then on is recorded.
    ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("First"));
    m_manager = ThumbnailManager::instance();
    QVERIFY(m_manager);
    QCOMPARE(ThumbnailManager::instance(), m_manager);
}

void tst_ThumbnailManager::init()
{
    // Undoes what single tests change: the recorded calls, the thumbnail switch, the small cache
    // bound and the advanced clock. Thumbnails already held are not dropped.
    m_engine->clearCalls();
    m_manager->setShowThumbnails(true);
    m_manager->setThumbnailCacheBytes(ThumbnailManager::kThumbnailCacheBytes);
    m_now = 1000;
    // The lambda reads m_now at each call, so later assignments take effect without setting the
    // clock again.
    m_manager->setClock([this] { return m_now; });
}

void tst_ThumbnailManager::cleanupTestCase()
{
    // In a full run shutdownIsFinal() has already ended the manager, so the engine goes after its
    // user.
    ServerProxy::destroyInstance();
}

int tst_ThumbnailManager::requestsFor(const QString& jobId) const
{
    // The text must match the fake's record of the call exactly. Whole entries are compared, so an
    // id that merely begins with this one is not counted.
    return int(m_engine->calls().count(QStringLiteral("requestHeavyInfo(%1)").arg(jobId)));
}

void tst_ThumbnailManager::fixedPictures()
{
    struct Fixed
    {
        const char* key;
        const char* path;
        int side;
    };
    const Fixed pictures[] = {
        {"info", ":/PxClient/Images/img_info.png", 32},
        {"warning", ":/PxClient/Images/img_alert.png", 64},
        {"error", ":/PxClient/Images/img_delete.png", 32},
        {"debug", ":/PxClient/Images/img_debug.png", 32},
        {"assert", ":/PxClient/Images/img_assert.png", 32},
        {"column_missing", ":/PxClient/Images/img_ColumnMissing.png", 16},
    };
    for (const Fixed& fixed : pictures) {
        const QPixmap pixmap = m_manager->pixmap(fixed.key);
        QVERIFY2(samePicture(pixmap, QPixmap(fixed.path)), fixed.key);
        // Also catches a resource that failed to load: two null pixmaps would pass the comparison
        // above, but their width is 0.
        QCOMPARE(pixmap.width(), fixed.side);
    }
    // The loading picture carries its words.
    const QPixmap loading = loadingPicture();
    QCOMPARE(loading.size(), QSize(128, 128));
    QVERIFY(!samePicture(loading, QPixmap(":/PxClient/Images/img_LoadIcon.png")));
}

void tst_ThumbnailManager::firstPaintAsksAndShowsTheTypePicture()
{
    JobInfo09 job = serverJob(kFirst, "first", JobStatusAlert);
    const QPixmap shown = m_manager->jobPixmap(&job);
    // Either picture is right. The type icon is made in the background, so the result depends on
    // whether an earlier test has already brought in the one for pdf.
    QVERIFY(samePicture(shown, loadingPicture()) || samePicture(shown, m_manager->pixmap("pdf")));
    QCOMPARE(requestsFor(job.id), 1);
    QVERIFY(!job.heavyInfo.pictureShadow);
    // Painting alone stores no thumbnail under the job's id; only an answer does.
    QVERIFY(m_manager->pixmap(job.id).isNull());
}

void tst_ThumbnailManager::answerWithAPictureShowsItFramed()
{
    JobInfo09 job = serverJob(kFirst, "framed", JobStatusAlert);
    m_manager->jobPixmap(&job);
    QSignalSpy ready(m_manager, &ThumbnailManager::thumbnailReady);
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::red)));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), job.id);
    QCOMPARE(ready.at(0).at(1).value<HeavyJobInfo09>().pages, 2);

    m_engine->clearCalls();
    const QPixmap shown = m_manager->jobPixmap(&job);
    QCOMPARE(colourOf(shown), QColor(Qt::red));
    // jobPixmap() sets this flag in the caller's job when it hands out a real thumbnail, which is
    // why it takes a pointer to a job it may change.
    QVERIFY(job.heavyInfo.pictureShadow);
    QCOMPARE(requestsFor(job.id), 0);
    QCOMPARE(colourOf(m_manager->pixmap(job.id)), QColor(Qt::red));
}

void tst_ThumbnailManager::everyPaintAsksUntilAnAnswer()
{
    JobInfo09 job = serverJob(kFirst, "repeat", JobStatusAlert);
    for (int paint = 0; paint < 3; ++paint)
        m_manager->jobPixmap(&job);
    QCOMPARE(requestsFor(job.id), 3);

    // An answer without a picture ends the asking; the card keeps its type's picture.
    QSignalSpy ready(m_manager, &ThumbnailManager::thumbnailReady);
    m_manager->refreshThumbnail(job.id, answerWith(QImage()));
    QCOMPARE(ready.count(), 1);
    m_engine->clearCalls();
    const QPixmap shown = m_manager->jobPixmap(&job);
    m_manager->jobPixmap(&job);
    QCOMPARE(requestsFor(job.id), 0);
    QVERIFY(samePicture(shown, loadingPicture()) || samePicture(shown, m_manager->pixmap("pdf")));
    QVERIFY(!job.heavyInfo.pictureShadow);
}

void tst_ThumbnailManager::jobsBeingTransferredAreNeverAsked()
{
    for (int status : {int(JobStatusSubmitting), int(JobStatusReplacing)}) {
        // The status is part of the id, so the second round does not meet the entry of the first.
        JobInfo09 job = serverJob(kFirst, QStringLiteral("moving%1").arg(status), status);
        m_manager->jobPixmap(&job);
        m_manager->jobPixmap(&job);
        QCOMPARE(requestsFor(job.id), 0);
    }
}

void tst_ThumbnailManager::statusChangeAsksAgain()
{
    JobInfo09 job = serverJob(kFirst, "status", JobStatusAlert);
    m_manager->jobPixmap(&job);
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::blue)));
    m_engine->clearCalls();
    m_manager->jobPixmap(&job);
    QCOMPARE(requestsFor(job.id), 0);

    job.status = JobStatusCompleted;
    // The old picture stays on the card while a new one is asked for. The next paint, with the
    // status unchanged, does not ask again, unlike paints before a first answer.
    QCOMPARE(colourOf(m_manager->jobPixmap(&job)), QColor(Qt::blue));
    QCOMPARE(requestsFor(job.id), 1);
    m_manager->jobPixmap(&job);
    QCOMPARE(requestsFor(job.id), 1);

    // Before any answer, a paint after a status change asks once, not once per reason.
    JobInfo09 unanswered = serverJob(kFirst, "unanswered", JobStatusAlert);
    m_manager->jobPixmap(&unanswered);
    m_engine->clearCalls();
    unanswered.status = JobStatusProcessing;
    m_manager->jobPixmap(&unanswered);
    // Two reasons to ask apply at once here, no answer yet and a changed status, yet they must
    // give one request.
    QCOMPARE(requestsFor(unanswered.id), 1);
}

void tst_ThumbnailManager::staleAfterFiveMinutesOnAMonotonicClock()
{
    JobInfo09 job = serverJob(kFirst, "stale", JobStatusAlert);
    // A job the manager has never painted or had an answer for is not stale.
    QVERIFY(!m_manager->refreshIfStale(job));
    m_manager->jobPixmap(&job);
    // Answered one second before a midnight, were the clock a time of day.
    m_now = 86399000;
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::green)));
    m_engine->clearCalls();

    // 86399000 + 300000 = 86699000, which is past the 86400000 ms of a day. A time of day would
    // have wrapped to 299000 and made the age negative.
    m_now += kFiveMinutesMs;
    QVERIFY(!m_manager->refreshIfStale(job));
    m_now += 1;
    QVERIFY(m_manager->refreshIfStale(job));
    QCOMPARE(requestsFor(job.id), 1);
    m_manager->jobPixmap(&job);
    // The request from refreshIfStale() is still unanswered, so the picture remains stale and the
    // paint asks once more.
    QCOMPARE(requestsFor(job.id), 2);
}

void tst_ThumbnailManager::thumbnailsOffShowTypesAndAnswersAreDropped()
{
    JobInfo09 job = serverJob(kFirst, "off", JobStatusAlert);
    m_manager->jobPixmap(&job);
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::yellow)));

    // Goes through the application's signal instead of setShowThumbnails(), so the manager's
    // connection to it is tested too.
    emit Client09::Messanger::instance()->showThumbnail(false);
    m_engine->clearCalls();
    QSignalSpy ready(m_manager, &ThumbnailManager::thumbnailReady);
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::cyan)));
    QCOMPARE(ready.count(), 0);
    const QPixmap shown = m_manager->jobPixmap(&job);
    QVERIFY(samePicture(shown, loadingPicture()) || samePicture(shown, m_manager->pixmap("pdf")));
    QVERIFY(!m_manager->refreshIfStale(job));
    QCOMPARE(requestsFor(job.id), 0);

    emit Client09::Messanger::instance()->showThumbnail(true);
    // Yellow, not cyan: the answer that came while thumbnails were off was dropped, while the
    // picture held from before was kept.
    QCOMPARE(colourOf(m_manager->jobPixmap(&job)), QColor(Qt::yellow));
}

void tst_ThumbnailManager::heavyInformationArrivesAsAnEvent()
{
    QSignalSpy ready(m_manager, &ThumbnailManager::thumbnailReady);
    ClientLib09::HeavyInfoArrivedEvent arrived(QStringLiteral("101_event"), answerWith(picture(Qt::magenta)));
    // sendEvent() delivers at once, so the results can be checked without running the event loop.
    // This id was never painted, and its answer is stored all the same.
    QVERIFY(QCoreApplication::sendEvent(m_manager, &arrived));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(colourOf(m_manager->pixmap("101_event")), QColor(Qt::magenta));

    // A plain QEvent carrying the right type number but none of the data. The manager must refuse
    // it instead of casting on the number alone.
    QEvent impostor(ClientLib09::eventType(ClientLib09::HeavyInfoArrivedEventType));
    QVERIFY(!m_manager->event(&impostor));
    QCOMPARE(ready.count(), 1);
}

void tst_ThumbnailManager::replacedPictureStaysValidForItsHolder()
{
    JobInfo09 job = serverJob(kFirst, "held", JobStatusAlert);
    m_manager->jobPixmap(&job);
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::red)));
    const QPixmap held = m_manager->jobPixmap(&job);
    m_manager->refreshThumbnail(job.id, answerWith(picture(Qt::blue)));
    // The pixmap is held by value, so replacing the manager's entry leaves the holder's pixels
    // alone.
    QCOMPARE(colourOf(held), QColor(Qt::red));
    QCOMPARE(colourOf(m_manager->jobPixmap(&job)), QColor(Qt::blue));
}

void tst_ThumbnailManager::thumbnailsBeyondTheBoundAreAskedAgain()
{
    // Room for three 64 x 64 pictures with their entries.
    const qint64 onePicture = 64 * 64 * QPixmap::fromImage(picture(Qt::red, 64)).depth() / 8 + 256;
    m_manager->setThumbnailCacheBytes(3 * onePicture + 100);
    QList<JobInfo09> jobs;
    for (const char* prefix : {"bound1", "bound2", "bound3", "bound4"})
        jobs << serverJob(kFirst, prefix, JobStatusAlert);
    // The first job is answered and painted before the others, so it is the oldest entry when room
    // runs out.
    m_manager->jobPixmap(&jobs[0]);
    m_manager->refreshThumbnail(jobs[0].id, answerWith(picture(Qt::red, 64)));
    const QPixmap held = m_manager->jobPixmap(&jobs[0]);
    for (int i = 1; i < 4; ++i) {
        m_manager->jobPixmap(&jobs[i]);
        m_manager->refreshThumbnail(jobs[i].id, answerWith(picture(Qt::darkGreen, 64)));
    }

    QCOMPARE(colourOf(held), QColor(Qt::red));
    m_engine->clearCalls();
    // The paint before the eviction left this flag true. Clearing it lets the check below show
    // that the next paint does not set it.
    jobs[0].heavyInfo.pictureShadow = false;
    const QPixmap afterEviction = m_manager->jobPixmap(&jobs[0]);
    QVERIFY(!samePicture(afterEviction, held));
    QVERIFY(!jobs[0].heavyInfo.pictureShadow);
    QCOMPARE(requestsFor(jobs[0].id), 1);
    QCOMPARE(colourOf(m_manager->jobPixmap(&jobs[3])), QColor(Qt::darkGreen));
    QCOMPARE(requestsFor(jobs[3].id), 0);
}

void tst_ThumbnailManager::typeIconComesFromTheTheme()
{
    QVERIFY(samePicture(m_manager->fileTypePixmap("pdf"), loadingPicture())
        || colourOf(m_manager->fileTypePixmap("pdf")) == kThemePdfColour);
    // QTRY_COMPARE repeats the call while running the event loop, which lets the icon made in the
    // background arrive.
    QTRY_COMPARE(colourOf(m_manager->fileTypePixmap("pdf")), kThemePdfColour);
    QCOMPARE(m_manager->fileTypePixmap("pdf").size(), QSize(48, 48));
}

void tst_ThumbnailManager::unknownTypeShowsTheGenericPicture()
{
    const QPixmap generic(QStringLiteral(":/Images/img_GenericFile.png"));
    for (const QString& type : {QStringLiteral("zzqx"), QStringLiteral("<UNKNOWN>"), QStringLiteral("../../etc/x")}) {
        // The first call for a type queues its icon and returns the loading picture, so these
        // names must not be used by an earlier test. The last one looks like a path and must end
        // at the generic picture like the others.
        QVERIFY(samePicture(m_manager->fileTypePixmap(type), loadingPicture()));
        QTRY_VERIFY2(samePicture(m_manager->pixmap(type), generic), qPrintable(type));
    }
}

void tst_ThumbnailManager::typesDifferingInCaseAreTwoEntries()
{
    m_manager->queueIcon("Pdf");
    m_manager->queueIcon("PDF");
    // Both spellings find the same theme icon, but each is stored under the key exactly as it was
    // queued.
    QTRY_COMPARE(colourOf(m_manager->pixmap("Pdf")), kThemePdfColour);
    QTRY_COMPARE(colourOf(m_manager->pixmap("PDF")), kThemePdfColour);
}

void tst_ThumbnailManager::iconThreadLosesNoType()
{
    SysIconThread thread;
    QStringList reported;
    // With a queued connection and this object as context, the lambda runs in the test's own
    // thread, so the list needs no lock.
    connect(&thread, &SysIconThread::ready, this, [&](const QString& type) { reported << type; }, Qt::QueuedConnection);
    QStringList queued;
    // Bursts with pauses, so some types arrive while the thread is ending its loop.
    for (int burst = 0; burst < 50; ++burst) {
        for (int i = 0; i < 3; ++i) {
            queued << QStringLiteral("t%1x%2").arg(burst).arg(i);
            thread.enqueue(queued.last());
        }
        // Pauses of 0, 200, 400, 600 and 800 microseconds in turn, to vary where in the thread's
        // loop the next burst lands.
        QThread::usleep(burst % 5 * 200);
    }
    QTRY_COMPARE(reported.size(), queued.size());
    // The types must come back in the order they were queued, not merely all 150 of them.
    QCOMPARE(reported, queued);
    thread.stop();
    // A type queued after stop() must bring no report; the event loop runs once so that a late one
    // would show up in the count.
    thread.enqueue("after");
    QCoreApplication::processEvents();
    QCOMPARE(reported.size(), queued.size());
}

void tst_ThumbnailManager::shutdownIsFinal()
{
    // Types still on their way when the manager goes.
    for (int i = 0; i < 20; ++i)
        m_manager->queueIcon(QStringLiteral("late%1").arg(i));
    ThumbnailManager::shutdown();
    QVERIFY(!ThumbnailManager::instance());
    // Delivers what the icon thread may have posted before it ended; none of it may reach the
    // manager that is gone.
    QCoreApplication::processEvents();
    // A second shutdown must do no harm, and instance() must go on returning null instead of
    // making a new manager.
    ThumbnailManager::shutdown();
    QVERIFY(!ThumbnailManager::instance());
}

// Creates the GUI application object that QPixmap needs before the tests run.
QTEST_MAIN(tst_ThumbnailManager)
#include "tst_ThumbnailManager.moc"
