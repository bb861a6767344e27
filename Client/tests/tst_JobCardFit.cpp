// Every job card size the view offers (small and large cards at the smallest, default and largest
// text, narrow and wide): the card's texts lie inside the card, away from its buttons and from each
// other, and a line left out is told by the missing-information icon.
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobDelegate.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "JobCardsTestSupport.h"
#include "JobsTestSupport.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QTest>

#include <algorithm>

using Client09::JobCard;
using GuiTest::PaintedText;

namespace {

// A job with a line under every condition of the status, file and workflow pairs.
JobInfo09 fullJob(JobInfo09 job)
{
    job.refreshed = QStringLiteral("12/14/2026 08:00:00");
    job.serverName = QStringLiteral("Production server");
    job.fileInfo.setSize(1234567);
    job.fileInfo.filesCount = 3;
    job.fileInfo.filesCountUnknown = false;
    job.fileInfo.modified = QStringLiteral("12/13/2026 17:45:10");
    job.heavyInfo.pages = 12;
    job.heavyInfo.width = 800;
    job.heavyInfo.height = 600;
    job.flowName = QStringLiteral("Flow 1");
    job.submittedTo = QStringLiteral("Submit point 1");
    job.initiated = QStringLiteral("12/13/2026 17:40:00");
    return job;
}

QString readOnlyMetadata()
{
    return QStringLiteral("<ValueDescription Type=\"metadatafields\">"
                          "<F1 LocalizedTagName=\"Customer\" ReadOnly=\"Yes\" Type=\"string\">ACME</F1>"
                          "<F2 LocalizedTagName=\"Order\" ReadOnly=\"Yes\" Type=\"string\">4711</F2>"
                          "</ValueDescription>");
}

// The labels the card fills its columns with, before any layout moves them.
QStringList labelsOf(const JobInfo09& job)
{
    JobCard card(nullptr);
    card.updateTexts(job, nullptr, true);
    QStringList labels;
    for (int pair = 0; pair < 4; ++pair) {
        for (const TextColumn::Line& line : card.column(2 * pair)->ownLines())
            labels << line.fullText;
    }
    return labels;
}

// Whether the text is the label, whole or cut short with an ellipsis.
bool shows(const QString& painted, const QString& label)
{
    if (painted == label)
        return true;
    const QString ellipsis(QChar(0x2026));
    return painted.endsWith(ellipsis) && painted.size() > 1 && label.startsWith(painted.chopped(1));
}

QString describe(const PaintedText& text)
{
    const QRectF& box = text.box;
    return QStringLiteral("'%1' at %2,%3 %4x%5").arg(text.text).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace

class tst_JobCardFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GuiTest::useFixedFont();
        m_engine = new ClientLib09::FakeServerProxy;
        ClientLib09::ServerProxy::install(m_engine);
        m_engine->addServer(QStringLiteral("Server"));
    }

    void cleanup()
    {
        Client09::JobDelegate(nullptr).fontSize(14);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // First: a card view ends the thumbnails of the process when it goes.
    void thumbnailFillsItsRoom();
    void textsStayInsideTheCard_data();
    void textsStayInsideTheCard();
    void valuesUseTheRoomTheCardLeaves_data();
    void valuesUseTheRoomTheCardLeaves();

private:
    ClientLib09::FakeServerProxy* m_engine = nullptr;
};

void tst_JobCardFit::textsStayInsideTheCard_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<JobInfo09>("job");

    const JobInfo09 file = fullJob(JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("F")));
    JobInfo09 routed = fullJob(JobCardsTest::alertJob(QStringLiteral("R"), {QStringLiteral("Approved"),
        QStringLiteral("Rejected"), QStringLiteral("Send to prepress and archive")}));
    routed.onAlertSince = QStringLiteral("12/13/2026 17:41:00");
    routed.state = QStringLiteral("Waiting");
    routed.inStateSince = QStringLiteral("12/13/2026 17:41:00");
    JobInfo09 metadata = JobCardsTest::alertJob(QStringLiteral("M"), {QStringLiteral("Approved")});
    metadata.metadataXml = readOnlyMetadata();
    metadata = fullJob(metadata);
    const std::pair<const char*, JobInfo09> jobs[] = {{"file", file}, {"routes", routed}, {"metadata", metadata}};

    for (int size : {13, 14, 18}) {
        for (int mode : {int(Client09::JobDelegate::SmallCards), int(Client09::JobDelegate::LargeCards)}) {
            for (int width : {380, 520, 760, 1280}) {
                for (const auto& [name, job] : jobs) {
                    QTest::addRow("%s, size %d, %s, %d wide", name, size, mode == Client09::JobDelegate::SmallCards ? "small" : "large",
                        width) << size << mode << width << job;
                }
            }
        }
    }
}

void tst_JobCardFit::textsStayInsideTheCard()
{
    QFETCH(int, size);
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(JobInfo09, job);
    JobCardsTest::CardView cards(width, 400);
    emit Client09::Messanger::instance()->fontSize(size);
    cards.view.jobDelegate()->setViewMode(mode);
    cards.model.addJobs({job});
    cards.paint();
    const JobCard* card = cards.card(job.id);
    QVERIFY(card);

    GuiTest::TextPaintRecorder recorder(cards.view.viewport()->size());
    cards.view.viewport()->render(&recorder);
    const QRectF inside = QRectF(card->geometry()).adjusted(1, 1, -1, -1);
    const QList<PaintedText> texts = recorder.texts();
    QVERIFY(!texts.isEmpty());

    QList<QRectF> buttons;
    for (const ViewButton* button : {card->topButton(), card->centralButton(), card->bottomButton()}) {
        if (button->isVisible())
            buttons << QRectF(button->rect());
    }
    for (const QRectF& element : buttons + QList<QRectF> {QRectF(card->picture()->rect())})
        QVERIFY(QRectF(card->geometry()).contains(element));
    for (int i = 0; i < texts.size(); ++i) {
        const PaintedText& text = texts.at(i);
        QVERIFY2(inside.contains(text.box), qPrintable(describe(text)));
        const bool caption = std::any_of(buttons.cbegin(), buttons.cend(),
            [&text](const QRectF& button) { return button.contains(text.box.center()); });
        for (const QRectF& button : std::as_const(buttons)) {
            QVERIFY2(caption || !button.intersects(text.box), qPrintable(describe(text)));
            // A caption stays between its button's sides.
            if (button.contains(text.box.center()))
                QVERIFY2(text.box.left() >= button.left() && text.box.right() <= button.right(), qPrintable(describe(text)));
        }
        // Lines follow each other at the font's whole-pixel height, a fraction less than the
        // ascent and descent together.
        const QRectF ink = text.box.adjusted(0, 0.5, 0, -0.5);
        for (int j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!ink.intersects(texts.at(j).box.adjusted(0, 0.5, 0, -0.5)),
                qPrintable(describe(text) + QStringLiteral(" and ") + describe(texts.at(j))));
    }

    // A label left out is told by the icon.
    QStringList missing;
    for (const QString& label : labelsOf(job)) {
        if (std::none_of(texts.cbegin(), texts.cend(), [&label](const PaintedText& text) { return shows(text.text, label); }))
            missing << label;
    }
    QVERIFY2(missing.isEmpty() || card->missingInfoIcon()->isVisible(), qPrintable(missing.join(QLatin1Char(','))));
    // And only then: lines moved into earlier pairs are not missing.
    QVERIFY(!missing.isEmpty() || !card->missingInfoIcon()->isVisible());
    if (card->missingInfoIcon()->isVisible())
        QVERIFY(inside.contains(QRectF(card->missingInfoIcon()->rect())));
}

void tst_JobCardFit::valuesUseTheRoomTheCardLeaves_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("besideMetadata");
    const auto modeName = [](int mode) { return mode == Client09::JobDelegate::SmallCards ? "small" : "large"; };
    for (int mode : {int(Client09::JobDelegate::SmallCards), int(Client09::JobDelegate::LargeCards)}) {
        // At 850 the three pairs in use fill a small card at their standard widths: no room to give.
        for (int width = 800; width <= 1600; width += 50) {
            if (mode != Client09::JobDelegate::SmallCards || width != 850)
                QTest::addRow("%s, %d wide", modeName(mode), width) << mode << width << false;
        }
    }
    // Where the metadata pair just fits, the empty one of a job without metadata is free room, while
    // a card with metadata lines keeps its pair.
    QTest::addRow("small, 1100 wide, beside metadata") << int(Client09::JobDelegate::SmallCards) << 1100 << true;
    QTest::addRow("large, 1200 wide, beside metadata") << int(Client09::JobDelegate::LargeCards) << 1200 << true;
}

// A date longer than a value column's standard width shows whole while the pairs leave room free.
void tst_JobCardFit::valuesUseTheRoomTheCardLeaves()
{
    QFETCH(int, mode);
    QFETCH(int, width);
    QFETCH(bool, besideMetadata);
    JobInfo09 job = fullJob(JobCardsTest::alertJob(QStringLiteral("D"), {QStringLiteral("Approved")}));
    job.refreshed = QStringLiteral("15 Dec 2026 07:45:30");
    QList<JobInfo09> jobs {job};
    if (besideMetadata) {
        JobInfo09 withMetadata = fullJob(JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("M")));
        withMetadata.metadataXml = readOnlyMetadata();
        jobs << withMetadata;
    }
    JobCardsTest::CardView cards(width, 400);
    cards.view.jobDelegate()->setViewMode(mode);
    cards.model.addJobs(jobs);
    cards.paint();
    QVERIFY(cards.card(job.id));

    GuiTest::TextPaintRecorder recorder(cards.view.viewport()->size());
    cards.view.viewport()->render(&recorder);
    QStringList painted;
    for (const PaintedText& text : recorder.texts())
        painted << text.text;
    QVERIFY2(painted.contains(job.refreshed), qPrintable(painted.join(QLatin1Char('|'))));
    if (besideMetadata) {
        for (const QString& line : {QStringLiteral("Customer:"), QStringLiteral("ACME"), QStringLiteral("4711")})
            QVERIFY2(painted.contains(line), qPrintable(line));
    }
}

// A thumbnail smaller than a large card's picture square grows to fill it.
void tst_JobCardFit::thumbnailFillsItsRoom()
{
    JobCardsTest::CardView cards(900, 400);
    cards.view.jobDelegate()->setViewMode(Client09::JobDelegate::LargeCards);
    QVERIFY(Client09::ThumbnailManager::instance());
    JobInfo09 job = fullJob(JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("T")));
    HeavyJobInfo09 heavy;
    heavy.thumbnail = QImage(48, 64, QImage::Format_ARGB32);
    heavy.thumbnail.fill(Qt::darkCyan);
    job.heavyInfo = heavy;
    Client09::ThumbnailManager::instance()->refreshThumbnail(job.id, heavy);
    cards.model.addJobs({job});
    cards.paint();
    const JobCard* card = cards.card(job.id);
    QVERIFY(card);
    const ViewPixmap* picture = card->picture();
    QVERIFY(picture->hasShadow());
    const QRect shown = picture->pictureRect();
    QCOMPARE(shown.height(), int(picture->height()));
    QCOMPARE(shown.width(), int(picture->height()) * 48 / 64);
}

QTEST_MAIN(tst_JobCardFit)
#include "tst_JobCardFit.moc"
