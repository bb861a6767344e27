// The job card view with 1,000 and with 100,000 jobs in a 1200 x 900 viewport, every job with a
// 128 x 128 thumbnail that the engine delivers when a card asks for it. Three goals:
// - a paint of the first page with 100,000 jobs takes at most 1.2 times one with 1,000 (the two
//   views take turns, 50 paints each per round);
// - the cards alive after a paint are at most the visible rows plus the base card;
// - scrolling page by page through all 100,000 jobs grows resident memory by at most the thumbnail
//   cache's bound plus 20%.
// For reference it prints the time of 50 paints of a QListView with the default delegate over the
// same 100,000 rows.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "BenchReport.h"
#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobDelegate.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/tests/JobCardsTestSupport.h"
#include "Client/tests/JobsTestSupport.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSmallCount = 1000;
constexpr int kLargeCount = 100000;
constexpr int kPaints = 50;
constexpr int kRounds = 5;
const QSize kViewport(1200, 900);

// An engine that answers every heavy-information request with the job's thumbnail, later, as the
// real engine's event does.
class ThumbnailEngine : public ClientLib09::FakeServerProxy
{
public:
    ThumbnailEngine()
    {
        m_heavy.thumbnail = QImage(128, 128, QImage::Format_ARGB32);
        m_heavy.thumbnail.fill(QColor(60, 120, 200));
        QPainter painter(&m_heavy.thumbnail);
        painter.fillRect(QRect(16, 16, 96, 96), Qt::white);
        m_heavy.pages = 4;
    }

    void requestHeavyInfo(JobInfo09* job) override
    {
        Client09::ThumbnailManager* thumbnails = Client09::ThumbnailManager::instance();
        if (!thumbnails)
            return;
        QMetaObject::invokeMethod(
            thumbnails, [thumbnails, id = job->id, heavy = m_heavy] { thumbnails->refreshThumbnail(id, heavy); },
            Qt::QueuedConnection);
    }

private:
    HeavyJobInfo09 m_heavy;
};

std::unique_ptr<JobCardsTest::CardView> cardView(int jobs)
{
    auto cards = std::make_unique<JobCardsTest::CardView>(kViewport.width(), kViewport.height());
    QList<JobInfo09> records;
    records.reserve(jobs);
    for (int i = 0; i < jobs; ++i)
        records << JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("J%1").arg(i, 6, 10, QLatin1Char('0')));
    cards->model.addJobs(records);
    cards->view.show();
    return cards;
}

// Paints until the thumbnails of the page are in.
void paintSettled(JobCardsTest::CardView& cards)
{
    for (int i = 0; i < 3; ++i) {
        cards.view.viewport()->repaint();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void paintTimes(QWidget* viewport)
{
    for (int i = 0; i < kPaints; ++i)
        viewport->repaint();
}

int visibleRows(const JobCardsTest::CardView& cards)
{
    const int rowHeight = cards.view.jobDelegate()->rowHeight();
    return (cards.view.viewport()->height() + rowHeight - 1) / rowHeight;
}

double listViewMilliseconds(JobCardsTest::CardView& cards)
{
    QListView list;
    list.setUniformItemSizes(true);
    list.setModel(&cards.model);
    list.resize(cards.view.size());
    list.show();
    QCoreApplication::processEvents();
    return BenchReport::bestMilliseconds({{[&] { paintTimes(list.viewport()); }}}, kRounds).front();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    auto* engine = new ThumbnailEngine;
    ClientLib09::ServerProxy::install(engine);
    engine->addServer(QStringLiteral("Server"));

    auto small = cardView(kSmallCount);
    auto large = cardView(kLargeCount);
    const auto prepare = [](JobCardsTest::CardView* cards) { return [cards] { paintSettled(*cards); }; };
    const std::vector<double> paints = BenchReport::bestMilliseconds(
        {{[&] { paintTimes(small->view.viewport()); }, prepare(small.get())},
            {[&] { paintTimes(large->view.viewport()); }, prepare(large.get())}},
        kRounds);
    const int cardsAlive = Client09::CardsManager::instance()->cardCount();
    const int visible = visibleRows(*large);

    paintSettled(*large);
    const long long before = BenchReport::residentBytes();
    QScrollBar* scrollBar = large->view.verticalScrollBar();
    for (int value = 0;; value += scrollBar->pageStep()) {
        scrollBar->setValue(value);
        large->view.viewport()->repaint();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (value >= scrollBar->maximum())
            break;
    }
    const long long growth = BenchReport::residentBytes() - before;
    const double listView = listViewMilliseconds(*large);

    std::fprintf(stderr,
        "%d paints: %.1f ms with %d jobs, %.1f ms with %d jobs; QListView with the default delegate, %d rows: "
        "%.1f ms\ncards alive %d for %d visible rows; resident memory grew %.1f MiB scrolling through %d jobs\n",
        kPaints, paints[0], kSmallCount, paints[1], kLargeCount, kLargeCount, listView, cardsAlive, visible,
        double(growth) / (1 << 20), kLargeCount);

    bool met = BenchReport::row("job_cards", "paint100k_vs_paint1k", paints[1] / paints[0], 1.2);
    met = BenchReport::row("job_cards", "cards_vs_visiblerows", double(cardsAlive) / double(visible + 1), 1.0) && met;
    met = BenchReport::row("job_cards", "rssgrowth_vs_thumbnailcache",
              double(growth) / double(Client09::ThumbnailManager::kThumbnailCacheBytes), 1.2)
        && met;
    large.reset();
    small.reset();
    return met ? 0 : 1;
}
