// The job card view, its delegate and the job card, offscreen over the fake engine: the layout of
// small and large cards at three card sizes, the buttons by status, the card texts, the registry
// and the texts that clicks send.
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobDelegate.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/SearchWidget.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "ClientLib/TestSupport/FakeServerProxy.h"
#include "JobCardsTestSupport.h"
#include "JobsTestSupport.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Client09::JobCard;
using Client09::JobDelegate;
using Client09::Messanger;
using JobCardsTest::CardView;

namespace {

// The lines of a pair of a card that has not been laid out: "label|value" each.
QStringList pairLines(const JobCard& card, int pair)
{
    QStringList lines;
    const QList<TextColumn::Line>& labels = card.column(2 * pair)->ownLines();
    const QList<TextColumn::Line>& values = card.column(2 * pair + 1)->ownLines();
    for (int i = 0; i < labels.size(); ++i)
        lines << labels.at(i).fullText + QLatin1Char('|') + (i < values.size() ? values.at(i).fullText : QString());
    return lines;
}

// The captions of the buttons the card shows, top to bottom.
QStringList shownButtons(const JobCard& card)
{
    QStringList captions;
    for (const ViewButton* button : {card.topButton(), card.centralButton(), card.bottomButton()}) {
        if (button->isVisible())
            captions << button->text();
    }
    return captions;
}

// The tool tip the viewport shows after the mouse moved to the point and rested there.
QString toolTipAt(QWidget* viewport, const QPoint& point)
{
    QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    QCoreApplication::sendEvent(viewport, &help);
    return viewport->toolTip();
}

// The filters pane's text height, which the delegates follow.
void reportFontSize(int size)
{
    emit Messanger::instance()->fontSize(size);
}

QString metadataXml(const QList<std::pair<QString, QString>>& readOnlyFields)
{
    QString fields;
    int n = 0;
    for (const auto& [tag, value] : readOnlyFields) {
        fields += QStringLiteral("<MetadataField%1 LocalizedTagName=\"%2\" ReadOnly=\"Yes\" Type=\"string\">%3</MetadataField%1>")
                      .arg(++n)
                      .arg(tag, value);
    }
    fields += QStringLiteral("<Hidden LocalizedTagName=\"Hidden\" ReadOnly=\"No\">secret</Hidden>");
    return QStringLiteral("<ValueDescription Type=\"metadatafields\">%1</ValueDescription>").arg(fields);
}

} // namespace

class tst_JobCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rowsAndElementsFollowTheCardSize_data();
    void rowsAndElementsFollowTheCardSize();
    void fontReportsAreHeldToTheCardSizes_data();
    void fontReportsAreHeldToTheCardSizes();
    void narrowCardMovesLinesAndWarns();

    void buttonsFollowStatusAndConnections_data();
    void buttonsFollowStatusAndConnections();
    void buttonsSendTheirTexts();

    void texts_data();
    void texts();
    void metadataFieldsAreListedReadOnlyOnly();
    void transferShowsTheProgressText();

    void toolTipsShowServerTextsAsPlainText();
    void longRouteNameIsToldWhole();
    void cardsExistForPaintedRowsOnly();
    void paintPassTakesTheSearch();
    void emptyViewShowsWhy();
    void doubleClickInsideACardProcesses();
    void cancelLetsAnUploadGoAtOnceUnlessItRuns_data();
    void cancelLetsAnUploadGoAtOnceUnlessItRuns();
    void failedUploadTellsWhy();
    void unconfirmedUploadLetsTheUserChoose_data();
    void unconfirmedUploadLetsTheUserChoose();
    void cancelOfAnUploadTheServerMayHoldIsConfirmedFirst_data();
    void cancelOfAnUploadTheServerMayHoldIsConfirmedFirst();
    void unknownTextsAreIgnored();

private:
    ClientLib09::FakeServerProxy* m_engine = nullptr;
};

void tst_JobCards::initTestCase()
{
    qRegisterMetaType<QMouseEvent*>();
    GuiTest::useFixedFont();
    m_engine = new ClientLib09::FakeServerProxy;
    ClientLib09::ServerProxy::install(m_engine);
    m_engine->addServer(QStringLiteral("Server"));
}

void tst_JobCards::cleanup()
{
    // The card size belongs to the process; only a delegate takes the report.
    JobDelegate(nullptr).fontSize(14);
    m_engine->clearCalls();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_JobCards::rowsAndElementsFollowTheCardSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rowHeight");
    // The picture is a square as tall as the card less 3 pixels above and below, 5 from the left;
    // the columns start 15 right of it, the name 16.
    QTest::addColumn<int>("picture");
    QTest::newRow("14 small") << 14 << 0 << 72 << 66;
    QTest::newRow("14 large") << 14 << 1 << 136 << 130;
    QTest::newRow("13 small") << 13 << 0 << 66 << 60;
    QTest::newRow("13 large") << 13 << 1 << 126 << 120;
    QTest::newRow("18 small") << 18 << 0 << 92 << 86;
    QTest::newRow("18 large") << 18 << 1 << 174 << 168;
}

void tst_JobCards::rowsAndElementsFollowTheCardSize()
{
    QFETCH(int, size);
    QFETCH(int, mode);
    QFETCH(int, rowHeight);
    QFETCH(int, picture);
    CardView cards(1200, 400);
    reportFontSize(size);
    cards.view.jobDelegate()->setViewMode(mode);
    const JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("A"));
    cards.model.addJobs({job});
    cards.paint();

    QCOMPARE(cards.view.jobDelegate()->rowHeight(), rowHeight);
    QCOMPARE(cards.rowRect(job.id).height(), rowHeight);
    const JobCard* card = cards.card(job.id);
    QVERIFY(card);
    QCOMPARE(card->geometry(), QRect(0, 0, cards.view.viewport()->width(), rowHeight));
    QCOMPARE(card->picture()->rect(), QRect(5, 3, picture, picture));
    const int columnsStart = 5 + picture + 15;
    QCOMPARE(int(card->column(0)->x()), columnsStart);
    QCOMPARE(int(card->column(8)->x()), columnsStart);
    QCOMPARE(int(card->column(1)->x()), columnsStart + size * 85 / 14 + 3);
    QCOMPARE(int(card->name()->x()), columnsStart + 1);
    QCOMPARE(int(card->name()->y()), 3);
    QVERIFY(card->name()->isVisible());
    QVERIFY(card->name()->isBold());
    // A wide card shows its four pairs beside each other and warns of nothing.
    for (int n : {0, 1, 2, 3, 4, 5})
        QVERIFY2(card->column(n)->isVisible(), qPrintable(QString::number(n)));
    QVERIFY(!card->missingInfoIcon()->isVisible());
}

void tst_JobCards::fontReportsAreHeldToTheCardSizes_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("below") << 10 << 13 << 10;
    QTest::newRow("inside") << 15 << 15 << 12;
    QTest::newRow("above") << 25 << 18 << 14;
}

void tst_JobCards::fontReportsAreHeldToTheCardSizes()
{
    QFETCH(int, report);
    QFETCH(int, size);
    QFETCH(int, pixelSize);
    CardView cards(900, 300);
    reportFontSize(report);
    QCOMPARE(Client09::jobCardFontSize(), size);
    const JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("A"));
    cards.model.addJobs({job});
    cards.paint();
    // Painted cards take the line height of the card font.
    QFont font = cards.view.font();
    font.setPixelSize(pixelSize);
    QCOMPARE(cards.card(job.id)->fontSize(), QFontMetrics(font).height());
}

void tst_JobCards::narrowCardMovesLinesAndWarns()
{
    CardView cards(420, 200);
    JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("A"));
    job.submittedTo = QStringLiteral("Submit point 1");
    cards.model.addJobs({job});
    cards.paint();
    const JobCard* card = cards.card(job.id);
    QVERIFY(card);

    // The first value column fits left of the Bottom button; the later ones pass it and hide.
    const float buttonsLeft = card->bottomButton()->x();
    QVERIFY(card->column(1)->isVisible());
    QVERIFY(card->column(1)->x() + card->column(1)->width() <= buttonsLeft + 3);
    for (int n : {3, 5, 7})
        QVERIFY2(!card->column(n)->visibleFlag(), qPrintable(QString::number(n)));
    // The workflow lines moved into the file pair, which has free rows.
    QStringList fileLabels;
    for (const TextColumn::Line& line : card->column(2)->ownLines())
        fileLabels << line.fullText;
    QVERIFY2(fileLabels.contains(QStringLiteral("Flow:")), qPrintable(fileLabels.join(',')));
    QVERIFY(card->missingInfoIcon()->isVisible());
    QCOMPARE(card->missingInfoIcon()->rect().size(), QSize(16, 16));
    QCOMPARE(card->missingInfoIcon()->rect().right() + 1, int(buttonsLeft) - 5);
}

void tst_JobCards::buttonsFollowStatusAndConnections_data()
{
    QTest::addColumn<JobInfo09>("job");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("centralCaption");

    const QStringList routes = {QStringLiteral("Approved"), QStringLiteral("Rejected"), QStringLiteral("Archive"),
        QStringLiteral("Print")};
    JobInfo09 submitting = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("S"), JobStatusSubmitting);
    QTest::newRow("submitting") << submitting << QStringList {QStringLiteral("Cancel")} << QStringLiteral("Central");
    for (int n = 1; n <= 3; ++n) {
        QTest::addRow("alert, %d connections", n)
            << JobCardsTest::alertJob(QStringLiteral("A"), routes.mid(0, n)) << routes.mid(0, n)
            << (n >= 2 ? routes.at(n - 2) : QStringLiteral("Central"));
    }
    QTest::newRow("alert, 4 connections") << JobCardsTest::alertJob(QStringLiteral("A"), routes)
                                          << QStringList {QStringLiteral("Process")} << QStringLiteral("Central");
    JobInfo09 withMetadata = JobCardsTest::alertJob(QStringLiteral("M"), routes.mid(0, 1));
    withMetadata.metadataXml = metadataXml({{QStringLiteral("Customer"), QStringLiteral("ACME")}});
    QTest::newRow("alert with metadata") << withMetadata << QStringList {QStringLiteral("Process")}
                                         << QStringLiteral("Central");
    QTest::newRow("alert, no connection") << JobCardsTest::alertJob(QStringLiteral("E"), {}) << QStringList()
                                          << QStringLiteral("<Error>");
    for (int status : {int(JobStatusProcessing), int(JobStatusCompleted), int(JobStatusSubmitted), int(JobStatusOnHold)}) {
        QTest::addRow("status %d", status) << JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("P"), status)
                                           << QStringList() << QStringLiteral("Central");
    }
}

void tst_JobCards::buttonsFollowStatusAndConnections()
{
    QFETCH(JobInfo09, job);
    QFETCH(QStringList, buttons);
    QFETCH(QString, centralCaption);
    CardView cards(1000, 200);
    cards.model.addJobs({job});
    cards.paint();
    const JobCard* card = cards.card(job.id);
    QVERIFY(card);
    QCOMPARE(shownButtons(*card), buttons);
    QCOMPARE(card->centralButton()->text(), centralCaption);
    // The stack grows upwards from the Bottom button.
    if (!buttons.isEmpty())
        QVERIFY(card->bottomButton()->isVisible());
}

void tst_JobCards::buttonsSendTheirTexts()
{
    CardView cards(1000, 200);
    JobInfo09 alert = JobCardsTest::alertJob(QStringLiteral("A"), {QStringLiteral("Approved"), QStringLiteral("Rejected")});
    alert.pushConnections[1].id = QStringLiteral("route:B:2");
    cards.model.addJobs({alert});
    cards.paint();
    const JobCard* card = cards.card(alert.id);
    QSignalSpy clicked(Messanger::instance(), &Messanger::clicked);
    for (const ViewButton* button : {card->centralButton(), card->bottomButton()}) {
        const QPoint centre = button->rect().center();
        QTest::mousePress(cards.view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(cards.view.viewport(), Qt::LeftButton, {}, centre);
    }
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("Push to:101_A:A-1"));
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("Push to:101_A:route:B:2"));
}

void tst_JobCards::texts_data()
{
    QTest::addColumn<JobInfo09>("job");
    QTest::addColumn<int>("pair");
    QTest::addColumn<QStringList>("lines");

    JobInfo09 unknown = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("U"));
    unknown.fileInfo.fileType = QStringLiteral("<UNKNOWN>");
    QTest::newRow("unknown type") << unknown << 1 << QStringList {QStringLiteral("Type:|undefined")};

    JobInfo09 file = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("F"));
    file.fileInfo.filesCount = 3;
    file.heavyInfo.pages = 12;
    file.heavyInfo.width = 210;
    file.heavyInfo.height = 297;
    file.fileInfo.modified = QStringLiteral("yesterday");
    file.onHoldSince = QStringLiteral("noon");
    QTest::newRow("file lines") << file << 1
                                << QStringList {QStringLiteral("Type:|pdf"), QStringLiteral("Files:|3"),
                                       QStringLiteral("Pages:|12"), QStringLiteral("Dimensions:|210 x 297"),
                                       QStringLiteral("Modified:|yesterday")};
    JobInfo09 negative = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("N"));
    negative.heavyInfo.pages = -1;
    negative.heavyInfo.width = -2;
    negative.heavyInfo.height = 3;
    QTest::newRow("negative numbers read as the table reads them")
        << negative << 1
        << QStringList {QStringLiteral("Type:|pdf"), QStringLiteral("Pages:|4294967295"),
               QStringLiteral("Dimensions:|4294967294 x 3")};
    QTest::newRow("on hold") << file << 2
                             << QStringList {QStringLiteral("On Hold Since:|noon"), QStringLiteral("Flow:|"),
                                    QStringLiteral("User:|operator")};
    JobInfo09 completed = file;
    completed.status = JobStatusCompleted;
    QTest::newRow("completed has no hold time")
        << completed << 2 << QStringList {QStringLiteral("Flow:|"), QStringLiteral("User:|operator")};

    JobInfo09 locked = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("L"), JobStatusProcessing);
    locked.refreshed = QStringLiteral("now");
    locked.serverName = QStringLiteral("Server");
    locked.clientLock = QStringLiteral("someone");
    QTest::newRow("status pair") << locked << 0
                                 << QStringList {QStringLiteral("Status:|%1").arg(
                                                     Client09::localizedStatusName(JobStatusProcessing)),
                                        QStringLiteral("Refreshed:|now"), QStringLiteral("Server:|Server"),
                                        QStringLiteral("Locked:|someone")};

    JobInfo09 alert = JobCardsTest::alertJob(QStringLiteral("A"), {});
    alert.userName.clear();
    alert.state = QStringLiteral("Waiting");
    alert.onAlertSince = QStringLiteral("today");
    QTest::newRow("alert lines") << alert << 2
                                 << QStringList {QStringLiteral("Flow:|Flow 1"),
                                        QStringLiteral("Checkpoint:|Check point 1"),
                                        QStringLiteral("On Alert Since:|today"), QStringLiteral("State:|Waiting"),
                                        QStringLiteral("In State Since:|")};
}

void tst_JobCards::texts()
{
    QFETCH(JobInfo09, job);
    QFETCH(int, pair);
    QFETCH(QStringList, lines);
    JobCard card(nullptr);
    card.updateTexts(job, nullptr, true);
    QCOMPARE(card.cardId(), job.id);
    QCOMPARE(card.name()->text(), job.name);
    QCOMPARE(pairLines(card, pair), lines);
}

void tst_JobCards::metadataFieldsAreListedReadOnlyOnly()
{
    JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("M"), JobStatusAlert);
    job.metadataXml = metadataXml({{QStringLiteral("Customer"), QStringLiteral("ACME")}, {QStringLiteral("Order"), QString()}});
    // A secret shows masked.
    job.metadataXml.replace(QStringLiteral("</ValueDescription>"),
                            QStringLiteral("<Pin LocalizedTagName=\"PIN\" ReadOnly=\"Yes\" Type=\"string\" "
                                           "Editor=\"inline;hidden\">hunter2</Pin></ValueDescription>"));
    JobCard card(nullptr);
    card.updateTexts(job, nullptr, true);
    QCOMPARE(pairLines(card, 3), (QStringList {QStringLiteral("Customer:|ACME"), QStringLiteral("Order|"),
                                               QStringLiteral("PIN:|*******")}));

    // Without metadata the pair empties again.
    job.metadataXml.clear();
    card.updateTexts(job, nullptr, true);
    QVERIFY(pairLines(card, 3).isEmpty());
}

void tst_JobCards::transferShowsTheProgressText()
{
    const JobsTest::Upload upload = JobsTest::newUpload(TransferedFile::WaitingForConnection);
    const JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, 1, upload);
    JobCard card(nullptr);
    card.updateTexts(job, nullptr, true);
    QVERIFY(!upload.progressor->statusText().isEmpty());
    QVERIFY(pairLines(card, 2).contains(QStringLiteral("Transferred:|") + upload.progressor->statusText()));

    JobInfo09 without = job;
    without.transferProgressor = nullptr;
    card.updateTexts(without, nullptr, true);
    QVERIFY(pairLines(card, 2).contains(QStringLiteral("Transferred:|")));
    delete upload.file;
    delete upload.progressor;
}

void tst_JobCards::toolTipsShowServerTextsAsPlainText()
{
    CardView cards(420, 200);
    JobInfo09 job = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("A"));
    job.name = QStringLiteral("<img src=\"logo.png\"><b>%1</b>.pdf").arg(QString(60, QLatin1Char('x')));
    cards.model.addJobs({job});
    cards.paint();
    const QString toolTip = toolTipAt(cards.view.viewport(), cards.card(job.id)->name()->rect().center());
    QVERIFY2(toolTip.contains(QStringLiteral("&lt;img")) && toolTip.contains(QStringLiteral("&lt;b&gt;")),
        qPrintable(toolTip));
    QVERIFY(!toolTip.contains(QStringLiteral("<img")));
}

// The button shows the route name shortened; its tool tip tells it whole.
void tst_JobCards::longRouteNameIsToldWhole()
{
    CardView cards(1000, 200);
    const QString route = QStringLiteral("Send to prepress and archive");
    const JobInfo09 alert = JobCardsTest::alertJob(QStringLiteral("A"), {route});
    cards.model.addJobs({alert});
    cards.paint();
    const QString toolTip = toolTipAt(cards.view.viewport(), cards.card(alert.id)->bottomButton()->rect().center());
    QVERIFY2(toolTip.contains(route), qPrintable(toolTip));
}

void tst_JobCards::cardsExistForPaintedRowsOnly()
{
    CardView cards(900, 3 * 72);
    QList<JobInfo09> jobs;
    for (int i = 0; i < 20; ++i)
        jobs << JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0')));
    cards.model.addJobs(jobs);
    QSignalSpy published(Messanger::instance(), &Messanger::actualJobsList);
    cards.paint();

    // Besides the painted cards, the registry keeps the layout models, which it never sweeps.
    Client09::CardsManager* registry = Client09::CardsManager::instance();
    QVERIFY(registry->contains(QStringLiteral("JobBaseWithoutMetadata")));
    QStringList ids = published.last().at(0).toStringList();
    QCOMPARE(registry->cardCount(), ids.size());
    QVERIFY(ids.contains(QStringLiteral("<undefined>")));
    ids.removeAll(QStringLiteral("<undefined>"));
    QCOMPARE(ids.size(), 3);
    for (int row = 0; row < 3; ++row)
        QVERIFY(ids.contains(cards.proxy.index(row, 0).data(Client09::JobIdRole).toString()));
}

void tst_JobCards::paintPassTakesTheSearch()
{
    CardView cards(900, 300);
    Client09::SearchWidget search(nullptr, 190);
    search.changeView(Client09::JobsView);
    search.settingsAction(Client09::SearchWidget::JobNameField)->setChecked(true);
    search.settingsAction(Client09::SearchWidget::JobCardField)->setChecked(false);
    search.setText(QStringLiteral("poster"));
    cards.proxy.setSearchWidget(&search);
    cards.model.addJobs({JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("poster"))});
    cards.paint();

    const JobDelegate* delegate = cards.view.jobDelegate();
    QCOMPARE(delegate->searchWords(), QStringList {QStringLiteral("poster")});
    QVERIFY(delegate->highlightsName());
    QVERIFY(!delegate->highlightsCard());
}

void tst_JobCards::emptyViewShowsWhy()
{
    CardView cards(600, 300);
    const auto greyPixels = [&cards] {
        const QImage image = cards.paint();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                count += qGray(pixel) < 200 && qAbs(qRed(pixel) - qBlue(pixel)) < 8;
            }
        }
        return count;
    };
    const int withText = greyPixels();
    cards.proxy.setSourceModel(nullptr);
    cards.view.setModel(nullptr);
    QVERIFY(withText > greyPixels() + 100);
}

void tst_JobCards::doubleClickInsideACardProcesses()
{
    CardView cards(900, 300);
    const JobInfo09 job = JobCardsTest::alertJob(QStringLiteral("A"), {QStringLiteral("Approved")});
    cards.model.addJobs({job});
    cards.paint();
    QSignalSpy clicked(Messanger::instance(), &Messanger::clicked);
    QSignalSpy process(&cards.view, &Client09::JobView::processJobs);

    const QRect row = cards.rowRect(job.id);
    QTest::mouseDClick(cards.view.viewport(), Qt::LeftButton, {}, QPoint(0, row.center().y()));
    QTest::mouseDClick(cards.view.viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.bottom()));
    QCOMPARE(clicked.count(), 0);
    // Below the last card there is none.
    QTest::mouseDClick(cards.view.viewport(), Qt::LeftButton, {}, QPoint(row.center().x(), row.bottom() + 20));
    QCOMPARE(clicked.count(), 0);

    QTest::mouseDClick(cards.view.viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("Process:") + job.id);
    QCOMPARE(process.count(), 1);
    QCOMPARE(process.at(0).at(0).toBool(), true);
}

void tst_JobCards::cancelLetsAnUploadGoAtOnceUnlessItRuns_data()
{
    QTest::addColumn<int>("jobStatus");
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<bool>("dequeued");
    QTest::addColumn<bool>("letGoAtOnce");
    // Held by the pending action, not queued: the engine answers false.
    QTest::newRow("waiting for its connection")
        << int(JobStatusSubmitting) << int(TransferedFile::WaitingForConnection) << false << true;
    QTest::newRow("failed, queued for its next try")
        << int(JobStatusSubmitting) << int(TransferedFile::Error) << true << true;
    QTest::newRow("replacement queued for its next try")
        << int(JobStatusReplacing) << int(TransferedFile::Error) << true << true;
    QTest::newRow("running") << int(JobStatusSubmitting) << int(TransferedFile::Sending) << false << false;
    QTest::newRow("replacement running") << int(JobStatusReplacing) << int(TransferedFile::Sending) << false << false;
}

// The engine forgets a cancelled upload at once (the next start does not bring it back). One it
// took off its queue, or that only waited for its connection, goes at once with its upload
// objects (a replaced job shows as before); a running one is told to stop and goes with its release.
void tst_JobCards::cancelLetsAnUploadGoAtOnceUnlessItRuns()
{
    QFETCH(int, jobStatus);
    QFETCH(int, uploadStatus);
    QFETCH(bool, dequeued);
    QFETCH(bool, letGoAtOnce);
    CardView cards(900, 300);
    const JobsTest::Upload upload = JobsTest::newUpload(uploadStatus);
    const QPointer<TransferedFile> file = upload.file;
    JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, 1, upload);
    job.status = jobStatus;
    cards.model.addJobs({job});
    m_engine->setAnswer(QStringLiteral("cancelTransfer"), dequeued);

    emit Messanger::instance()->clicked(QStringLiteral("Cancel:") + job.id);
    const bool submit = jobStatus == JobStatusSubmitting;
    QCOMPARE(m_engine->calls(),
        QStringList {QStringLiteral("cancelTransfer(101, 101_1, %1)").arg(submit ? "true" : "false")});
    QCOMPARE(file.isNull(), letGoAtOnce);
    const Client09::JobItem* item = cards.model.findItem(job.id);
    if (letGoAtOnce) {
        // A submission's row goes; a replaced job is the Alert job it was.
        QCOMPARE(item != nullptr, !submit);
        QVERIFY(!item || (item->job().status == JobStatusAlert && !item->job().transferedFile));
    } else {
        QVERIFY(item && item->job().transferedFile == file);
        QVERIFY(file->isCancelled());
        // The engine's release removes it.
        file->setStatus(TransferedFile::Error);
        QVERIFY(cards.model.releaseTransferredJob(job.id));
        QVERIFY(file.isNull());
    }
    m_engine->setAnswer(QStringLiteral("cancelTransfer"), false);
}

// An upload whose file or folder went before it could be sent says so on its card, beside its Cancel,
// and its status says it is not being sent.
void tst_JobCards::failedUploadTellsWhy()
{
    const JobsTest::Upload upload = JobsTest::newUpload(TransferedFile::WaitingForConnection);
    upload.file->setStatus(TransferedFile::Error, TransferFailure::SourceGone);
    const JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, 1, upload);
    {
        CardView cards(900, 200);
        cards.model.addJobs({job});
        cards.paint();
        const JobCard* card = cards.card(job.id);
        QVERIFY(card);
        const QString reason = QStringLiteral("Error: the file or folder no longer exists");
        QStringList lines;
        for (int pair = 0; pair < 8; ++pair)
            lines << pairLines(*card, pair);
        QVERIFY2(lines.contains(QStringLiteral("Transferred:|") + reason), qPrintable(lines.join(QLatin1Char('\n'))));
        // Not being sent, which its status says too.
        QVERIFY2(lines.contains(QStringLiteral("Status:|Not sent")), qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(shownButtons(*card), QStringList {QStringLiteral("Cancel")});
        // Cut to the card's room, the sentence is told whole by its tool tip.
        bool toldWhole = false;
        for (int column = 1; column < 16 && !toldWhole; column += 2) {
            const TextColumn* values = card->column(column);
            const QList<TextColumn::Line>& shown = values->lines();
            for (int row = 0; row < shown.size() && !toldWhole; ++row) {
                if (shown.at(row).fullText != reason)
                    continue;
                const QRect area = values->rect();
                const int lineHeight = values->lineHeight();
                const QPoint point(area.left() + 5, area.top() + (row + 1) * lineHeight + lineHeight / 2);
                // Plain text in a tool tip's rich text.
                toldWhole = toolTipAt(cards.view.viewport(), point) == QStringLiteral("<p>%1</p>").arg(reason);
            }
        }
        QVERIFY(toldWhole);
    }
    delete upload.file;
    delete upload.progressor;
}

void tst_JobCards::unconfirmedUploadLetsTheUserChoose_data()
{
    QTest::addColumn<bool>("serverCannotTell");
    QTest::addColumn<int>("jobStatus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("the server is being asked") << false << int(JobStatusSubmitting)
                                               << QStringLiteral("Not confirmed: asking the server...")
                                               << QStringList {QStringLiteral("Cancel")};
    QTest::newRow("the server cannot tell") << true << int(JobStatusSubmitting)
                                            << QStringLiteral("Not confirmed: the server may have it")
                                            << QStringList {QStringLiteral("Send again"), QStringLiteral("Cancel")};
    QTest::newRow("the server cannot tell of a replacement")
        << true << int(JobStatusReplacing) << QStringLiteral("Not confirmed: the server may have it")
        << QStringList {QStringLiteral("Send again"), QStringLiteral("Cancel")};
}

// Every byte of the upload went out and its answer was lost. While the server is asked whether it
// has it, the card says so; when the server cannot tell, the user chooses: "Send again" has the
// engine send it, Cancel drops it once the user confirmed, told that the server may still make a job
// of it.
void tst_JobCards::unconfirmedUploadLetsTheUserChoose()
{
    QFETCH(bool, serverCannotTell);
    QFETCH(int, jobStatus);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    CardView cards(900, 200);
    const JobsTest::Upload upload = JobsTest::newUpload(TransferedFile::Sending);
    upload.file->setStatus(TransferedFile::Unconfirmed,
        serverCannotTell ? TransferFailure::MayBeHeld : TransferFailure::Unknown);
    JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, 1, upload);
    job.status = jobStatus;
    cards.model.addJobs({job});
    cards.paint();
    const JobCard* card = cards.card(job.id);
    QVERIFY(card);
    QStringList lines;
    for (int pair = 0; pair < 8; ++pair)
        lines << pairLines(*card, pair);
    QVERIFY2(lines.contains(QStringLiteral("Transferred:|") + text), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(shownButtons(*card), buttons);

    // Each shown button with the mouse, top down: Send again first, then Cancel, confirmed.
    m_engine->setAnswer(QStringLiteral("sendUploadAgain"), true);
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal(GuiTest::ModalDialogDriver::clickButton(QMessageBox::Ok));
    for (const ViewButton* button : {card->centralButton(), card->bottomButton()}) {
        if (!button->isVisible())
            continue;
        const QPoint centre = button->rect().center();
        QTest::mousePress(cards.view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(cards.view.viewport(), Qt::LeftButton, {}, centre);
    }
    GUITEST_VERIFY_DRIVER(driver);
    QStringList expected;
    if (serverCannotTell)
        expected << QStringLiteral("sendUploadAgain(101, 101_1)");
    expected << QStringLiteral("cancelTransfer(101, 101_1, %1)").arg(jobStatus == JobStatusSubmitting ? "true" : "false");
    QCOMPARE(m_engine->calls(), expected);
    m_engine->setAnswer(QStringLiteral("sendUploadAgain"), false);
    // Cancelled, it goes with the engine's release.
    QVERIFY(upload.file->isCancelled());
    upload.file->setStatus(TransferedFile::Error);
    QVERIFY(cards.model.releaseTransferredJob(job.id));
}

void tst_JobCards::cancelOfAnUploadTheServerMayHoldIsConfirmedFirst_data()
{
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<int>("answer");
    QTest::newRow("answer awaited, cancelled") << int(TransferedFile::ReadCompletely) << int(QMessageBox::Ok);
    QTest::newRow("answer awaited, kept") << int(TransferedFile::ReadCompletely) << int(QMessageBox::Cancel);
    QTest::newRow("answer lost, kept") << int(TransferedFile::Unconfirmed) << int(QMessageBox::Cancel);
}

// Every byte of the upload may be with the server: the user is told that the server may still make a
// job of it before the cancel goes to the engine; kept, the upload goes on untouched.
void tst_JobCards::cancelOfAnUploadTheServerMayHoldIsConfirmedFirst()
{
    QFETCH(int, uploadStatus);
    QFETCH(int, answer);
    CardView cards(900, 200);
    const JobsTest::Upload upload = JobsTest::newUpload(uploadStatus);
    const QPointer<TransferedFile> file = upload.file;
    const JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, 1, upload);
    cards.model.addJobs({job});
    QString told;
    GuiTest::ModalDialogDriver driver;
    driver.onNextModal([&told, answer](QWidget* modal) {
        told = static_cast<QMessageBox*>(modal)->text();
        GuiTest::ModalDialogDriver::clickButton(answer)(modal);
    });
    emit Messanger::instance()->clicked(QStringLiteral("Cancel:") + job.id);
    GUITEST_VERIFY_DRIVER(driver);
    QVERIFY2(told.contains(QStringLiteral("may still make a job of it")), qPrintable(told));
    const bool cancelled = answer == QMessageBox::Ok;
    QCOMPARE(m_engine->calls(),
        cancelled ? QStringList {QStringLiteral("cancelTransfer(101, 101_1, true)")} : QStringList());
    QCOMPARE(file->isCancelled(), cancelled);
    file->setStatus(TransferedFile::Error);
    QVERIFY(cards.model.releaseTransferredJob(job.id));
}

void tst_JobCards::unknownTextsAreIgnored()
{
    CardView cards(900, 300);
    const JobInfo09 processing = JobsTest::serverJob(JobsTest::kFirst, QStringLiteral("P"), JobStatusProcessing);
    cards.model.addJobs({processing});
    QSignalSpy process(&cards.view, &Client09::JobView::processJobs);
    for (const QString& text : {QStringLiteral("Cancel:") + processing.id, QStringLiteral("Cancel:101_none"),
             QStringLiteral("Push to:") + processing.id + QStringLiteral(":A-1"), QStringLiteral("Push to:101_none:A-1"),
             QStringLiteral("Open:") + processing.id, QString()})
        emit Messanger::instance()->clicked(text);
    QCOMPARE(process.count(), 0);
    QVERIFY(m_engine->calls().isEmpty());
    QCOMPARE(cards.model.rowCount(), 1);
}

QTEST_MAIN(tst_JobCards)
#include "tst_JobCards.moc"
