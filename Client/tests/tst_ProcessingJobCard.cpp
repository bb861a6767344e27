// The processing job card and the label that hosts it, without the dialog: texts and actions for
// a job, the lock, folding, sizes for the font, disabled actions, thumbnails, tool tips and the
// replace mark, painted into images; its captions, and the job card's, named as the jobs table
// names its columns in every language of the packs.
#include "BasicQtGui/Cards/TextColumn.h"
#include "BasicQtGui/Cards/TextString.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "BasicQtGui/Cards/ViewPixmap.h"
#include "BasicQtGui/tests/CardTestSupport.h"
#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/JobsPane/JobCard.h"
#include "Client/JobsPane/JobFields.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/ProcessingJobCard.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"

#include <QAction>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using Client09::JobCardLabel;
using Client09::ProcessingJobCard;

namespace {

JobInfo09 alertJob()
{
    JobInfo09 job;
    job.id = QStringLiteral("101_J0001");
    job.prefix = QStringLiteral("J0001");
    job.name = QStringLiteral("report.pdf");
    job.status = JobStatusAlert;
    job.userName = QStringLiteral("operator");
    job.serverName = QStringLiteral("Torvex Test Server");
    job.flowName = QStringLiteral("Flow 1");
    job.checkpointName = QStringLiteral("Check point 1");
    job.fileInfo.fileType = QStringLiteral("pdf");
    job.fileInfo.setSize(2048);
    job.heavyInfo.pages = 3;
    job.heavyInfo.width = 595;
    job.heavyInfo.height = 842;
    job.state = QStringLiteral("Waiting");
    job.refreshed = QStringLiteral("04.03.2026 05:06");
    job.onAlertSince = QStringLiteral("04.03.2026 05:00");
    job.isAllowReplacingJob = true;
    job.isEnableReportViewing = true;
    job.reportFileName = QStringLiteral("report.pdf.report.pdf");
    return job;
}

QStringList linesOf(const TextColumn* column)
{
    QStringList lines;
    for (const TextColumn::Line& line : column->ownLines())
        lines << line.fullText;
    return lines;
}

QImage paintLabel(JobCardLabel& label)
{
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

QPoint centreOf(const ViewWidgetBase* element)
{
    return element->rect().center();
}

void sendMouse(QWidget& widget, QEvent::Type type, const QPoint& position, Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, position, widget.mapToGlobal(position), button,
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons(), Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, const QPoint& position)
{
    sendMouse(widget, QEvent::MouseButtonPress, position, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, position, Qt::LeftButton);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

class tst_ProcessingJobCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GuiTest::useFixedFont(); }

    void linesAndActionsFollowTheJob_data();
    void linesAndActionsFollowTheJob();
    void valuesAreTheJobTablesTexts();
    void lockedJobShowsTheLockWithItsOwner();
    void foldingMovesTheRestUp();
    void everyLineFitsAtTheMinimumHeight();
    void fontSizeSetsTheColumnsAndCutsTheName();
    void shortNameIsShownWhole();
    void nameReadsWholeOrEndsWithEllipsis_data();
    void nameReadsWholeOrEndsWithEllipsis();
    void disabledActionsAreInactiveAndSilent();
    void thumbnailsOfOtherJobsAreIgnored();
    void toolTipFollowsTheLastMousePosition();
    void replaceMarkIsGreen();
    void captionsReadAsTheTablesTitles_data();
    void captionsReadAsTheTablesTitles();
};

void tst_ProcessingJobCard::linesAndActionsFollowTheJob_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("editAllowed");
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("alert") << int(JobStatusAlert)
        << QStringList {"Status", "User", "Server", "Flow", "Checkpoint", " ", "Type", "Size", "Dimensions", "Files",
                        "Pages", " ", "State", " ", "Refreshed", "In State Since", "On Alert Since"}
        << true
        << QStringList {"Lock Job", "Replace Job", "Revert Job", "Save Copy As...", "View Report", "Save Report..."};
    QTest::newRow("completed") << int(JobStatusCompleted)
        << QStringList {"Status", "User", "Server", "Flow", "Checkpoint", " ", "Type", "Size", "Dimensions", "Files",
                        "Pages", " ", "State", " ", "Refreshed", "In State Since"}
        << false << QStringList {"Lock Job", "Save Copy As..."};
}

void tst_ProcessingJobCard::linesAndActionsFollowTheJob()
{
    QFETCH(int, status);
    QFETCH(QStringList, captions);
    QFETCH(bool, editAllowed);
    QFETCH(QStringList, menu);

    JobCardLabel label;
    label.resize(300, 560);
    JobInfo09 job = alertJob();
    job.status = status;
    job.fileInfo.filesCount = 1;
    label.setJob(job, false);
    paintLabel(label);

    ProcessingJobCard* card = label.card();
    QCOMPARE(linesOf(card->labelColumn()), captions);
    QCOMPARE(linesOf(card->valueColumn()).size(), captions.size());
    QCOMPARE(linesOf(card->valueColumn()).value(captions.indexOf("Dimensions")), QStringLiteral("595 x 842"));
    QCOMPARE(card->fileName()->text(), job.name);
    QCOMPARE(card->editButton()->isEnabled(), editAllowed);
    QStringList offered;
    for (const QAction* action : card->menuActions())
        offered << action->text();
    QCOMPARE(offered, menu);
}

// The card shows what the job table shows, odd values included: a negative count from the server
// reads as the table, the sorting and the filter rules read it.
void tst_ProcessingJobCard::valuesAreTheJobTablesTexts()
{
    JobCardLabel label;
    label.resize(300, 560);
    JobInfo09 job = alertJob();
    job.fileInfo.fileType = QStringLiteral("<UNKNOWN>");
    job.fileInfo.filesCount = 3;
    job.heavyInfo.pages = -1;
    job.heavyInfo.width = -2;
    label.setJob(job, false);
    paintLabel(label);

    const QStringList captions = linesOf(label.card()->labelColumn());
    const QStringList values = linesOf(label.card()->valueColumn());
    const QList<QPair<QString, Client09::JobColumn>> shown = {{"Type", Client09::TypeColumn},
        {"Size", Client09::SizeColumn}, {"Dimensions", Client09::DimensionsColumn}, {"Files", Client09::FilesColumn},
        {"Pages", Client09::PagesColumn}};
    for (const auto& [caption, column] : shown)
        QCOMPARE(values.value(captions.indexOf(caption)), Client09::jobDisplayValue(label.job(), column).toString());
    QCOMPARE(values.value(captions.indexOf("Type")), QStringLiteral("undefined"));
    QCOMPARE(values.value(captions.indexOf("Pages")), QStringLiteral("4294967295"));
    QCOMPARE(values.value(captions.indexOf("Dimensions")), QStringLiteral("4294967294 x 842"));
}

void tst_ProcessingJobCard::lockedJobShowsTheLockWithItsOwner()
{
    JobCardLabel label;
    label.resize(300, 560);
    JobInfo09 job = alertJob();
    job.name = QStringLiteral("<b>bold</b> %2.pdf");
    job.isLocked = true;
    job.clientLock = QStringLiteral("mallory (10.0.0.7)");
    label.setJob(job, false);
    paintLabel(label);

    const ViewButton* lock = label.card()->lockButton();
    QCOMPARE(lock->pixmap()->toImage(), QPixmap(QStringLiteral(":/PxClient/Images/img_lock.png")).toImage());
    const QString expected = QStringLiteral("The Job '<b>bold</b> %2.pdf' is locked by mallory (10.0.0.7)");
    QCOMPARE(lock->toolTipText(), expected);
    QVERIFY(label.card()->action(ProcessingJobCard::UnlockAction)->isEnabled());
    QVERIFY(!label.card()->action(ProcessingJobCard::LockAction)->isEnabled());

    // The host shows the owner and the name as plain text, never as markup.
    sendMouse(label, QEvent::MouseMove, centreOf(lock));
    emit label.toolTip(centreOf(lock).x(), centreOf(lock).y());
    QCOMPARE(label.QWidget::toolTip(), Qt::convertFromPlainText(expected, Qt::WhiteSpaceNormal));

    job.isLocked = false;
    job.clientLock.clear();
    label.setJob(job, false);
    paintLabel(label);
    QCOMPARE(lock->pixmap()->toImage(), QPixmap(QStringLiteral(":/PxClient/Images/img_unlock.png")).toImage());
    QCOMPARE(lock->toolTipText(), QStringLiteral("The Job '<b>bold</b> %2.pdf' is not locked"));
    QVERIFY(label.card()->action(ProcessingJobCard::LockAction)->isEnabled());
    QVERIFY(!label.card()->action(ProcessingJobCard::UnlockAction)->isEnabled());
}

void tst_ProcessingJobCard::foldingMovesTheRestUp()
{
    JobCardLabel label;
    label.resize(300, 560);
    label.setJob(alertJob(), false);
    paintLabel(label);
    ProcessingJobCard* card = label.card();
    const QList<const ViewWidgetBase*> below {card->viewButton(), card->editButton(), card->moreActionsButton(),
                                              card->fileName(), card->labelColumn(), card->valueColumn()};
    const auto tops = [&] {
        QList<float> values;
        for (const ViewWidgetBase* element : below)
            values << element->y();
        return values;
    };
    const QList<float> unfolded = tops();
    QCOMPARE(card->preview()->size(), QSize(140, 140));

    card->previewPressedHandler();
    paintLabel(label);
    QVERIFY(!card->isPreviewUnfolded());
    QCOMPARE(card->previewToggle()->text(), QString(QChar(0x25BA)));
    QCOMPARE(card->preview()->size(), QSize(0, 0));
    const QList<float> folded = tops();
    for (int i = 0; i < below.size(); ++i)
        QCOMPARE(folded.at(i), unfolded.at(i) - 140);

    card->previewPressedHandler();
    paintLabel(label);
    QCOMPARE(card->previewToggle()->text(), QString(QChar(0x25BC)));
    QCOMPARE(card->preview()->size(), QSize(140, 140));
    QCOMPARE(tops(), unfolded);
}

// At its minimum height, folded or not, the label shows every caption of the job whole and inside
// its edges.
void tst_ProcessingJobCard::everyLineFitsAtTheMinimumHeight()
{
    JobInfo09 job = alertJob();
    job.submittedTo = QStringLiteral("Submit point 1");
    job.initiated = QStringLiteral("04.03.2026 04:59");
    job.inStateSince = QStringLiteral("04.03.2026 05:00");
    job.fileInfo.modified = QStringLiteral("04.03.2026 04:58");
    job.fileInfo.filesCount = 2;
    JobCardLabel label;
    label.setMinimumWidth(240);
    label.setJob(job, false);
    int unfoldedHeight = 0;
    for (bool folded : {false, true}) {
        if (folded)
            label.card()->previewPressedHandler();
        label.resize(label.minimumSizeHint().expandedTo(label.minimumSize()));
        if (folded)
            QCOMPARE(label.height(), unfoldedHeight - 140);
        unfoldedHeight = label.height();
        GuiTest::TextPaintRecorder recorder(label.size());
        label.render(&recorder);
        QStringList drawn;
        for (const GuiTest::PaintedText& text : recorder.texts()) {
            // The separator is a link of blanks: only its underline shows.
            if (text.text.trimmed().isEmpty())
                continue;
            QVERIFY2(QRectF(label.rect()).contains(text.box), qPrintable(text.text));
            drawn << text.text;
        }
        for (const TextColumn::Line& line : label.card()->labelColumn()->ownLines()) {
            if (!line.fullText.trimmed().isEmpty())
                QVERIFY2(drawn.contains(line.fullText), qPrintable(line.fullText));
        }
        QVERIFY(drawn.contains(QStringLiteral("On Alert Since")));
    }
}

void tst_ProcessingJobCard::fontSizeSetsTheColumnsAndCutsTheName()
{
    JobCardLabel label;
    JobInfo09 job = alertJob();
    job.name = QString(200, QLatin1Char('n')) + QStringLiteral(".pdf");
    ProcessingJobCard* card = label.card();
    card->updateTexts(job, nullptr);
    card->setFontSize(28);
    const QRect rect(0, 0, 400, 600);
    card->setGeometry(rect, nullptr);

    QCOMPARE(card->labelColumn()->width(), 200.0f);
    QCOMPARE(card->valueColumn()->width(), 180.0f);
    QCOMPARE(card->labelColumn()->lineHeight(), 28);
    QCOMPARE(card->lockButton()->size(), QSize(28, 28));
    // The name ends where the lock picture begins, and the lock stays inside the card.
    QCOMPARE(card->fileName()->width(), float(180 - 31));
    QCOMPARE(card->lockButton()->x(), card->fileName()->x() + card->fileName()->width() + 3);
    QVERIFY(card->lockButton()->x() + card->lockButton()->width() <= rect.right() + 1);
    QVERIFY(card->lockButton()->isVisible());
}

void tst_ProcessingJobCard::shortNameIsShownWhole()
{
    JobCardLabel label;
    label.resize(240, 450);
    JobInfo09 job = alertJob();
    for (const QString& name : {QStringLiteral("flyer.pdf"), QStringLiteral("a"), QStringLiteral("WWWW.pdf")}) {
        job.name = name;
        label.setJob(job, false);
        paintLabel(label);
        QCOMPARE(label.card()->fileName()->shownText(), name);
    }
}

void tst_ProcessingJobCard::nameReadsWholeOrEndsWithEllipsis_data()
{
    QTest::addColumn<QString>("language"); // the pack's code, empty for English
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width"); // the card's
    QTest::addColumn<bool>("whole");
    const QList<std::pair<const char*, QString>> languages{{"English", QString()}, {"German", QStringLiteral("deDE")},
                                                           {"French", QStringLiteral("frFR")}};
    for (const auto& [language, code] : languages) {
        for (const char* name : {"h1-secret-alert.pdf", "h1-secret-alert.tiff"}) {
            // The card's width in a dialog 1000 pixels wide, and its least.
            QTest::addRow("%s, %s, in a wide dialog", language, name) << code << QString::fromLatin1(name) << 492 << true;
            QTest::addRow("%s, %s, at the least width", language, name) << code << QString::fromLatin1(name) << 240 << false;
        }
    }
}

// The file name is drawn whole where the card has room for it, else its start and "…": it showed as
// "h1-secret-" in a dialog 1000 pixels wide, in German and French.
void tst_ProcessingJobCard::nameReadsWholeOrEndsWithEllipsis()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, whole);
    const auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    JobCardLabel label;
    JobInfo09 job = alertJob();
    job.name = name;
    label.setJob(job, false);
    label.resize(width, label.minimumSizeHint().height());
    GuiTest::TextPaintRecorder recorder(label.size());
    label.render(&recorder);
    const ViewWidgetBase* element = label.card()->fileName();
    const QRectF line(element->x(), element->y(), element->width(), element->height());
    QStringList painted;
    for (const GuiTest::PaintedText& text : recorder.textsMeeting(line))
        painted << text.text;
    QCOMPARE(painted.size(), 1);
    const QString shown = painted.first();
    if (whole) {
        QCOMPARE(shown, name);
    } else {
        QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY2(shown.size() > 2, qPrintable(shown));
    }
    QVERIFY2(QRectF(label.rect()).contains(recorder.textsMeeting(line).first().box), qPrintable(shown));
}

void tst_ProcessingJobCard::disabledActionsAreInactiveAndSilent()
{
    JobCardLabel label;
    label.resize(300, 560);
    label.setJob(alertJob(), false);
    label.setActionsDisabled(true);
    paintLabel(label);
    ProcessingJobCard* card = label.card();
    const QList<ViewButton*> actions {card->viewButton(), card->editButton(), card->moreActionsButton(),
                                      card->lockButton(), card->arrowButton()};
    for (const ViewButton* button : actions)
        QVERIFY(!button->isEnabled());
    QSignalSpy pressed(&label, &JobCardLabel::actionPressed);
    click(label, centreOf(card->viewButton()));
    click(label, centreOf(card->editButton()));
    QCOMPARE(pressed.size(), 0);

    label.setActionsDisabled(false);
    paintLabel(label);
    for (const ViewButton* button : actions)
        QVERIFY(button->isEnabled());
    click(label, centreOf(card->viewButton()));
    click(label, centreOf(card->editButton()));
    QCOMPARE(pressed.size(), 2);
    QCOMPARE(pressed.at(0).at(0).value<ProcessingJobCard::CardAction>(), ProcessingJobCard::ViewAction);
    QCOMPARE(pressed.at(1).at(0).value<ProcessingJobCard::CardAction>(), ProcessingJobCard::EditAction);
    // Each entry of the More Actions menu asks for its own action.
    for (auto kind : {ProcessingJobCard::SaveCopyAction, ProcessingJobCard::ReplaceAction,
                      ProcessingJobCard::SaveReportAction}) {
        card->action(kind)->trigger();
        QCOMPARE(pressed.last().at(0).value<ProcessingJobCard::CardAction>(), kind);
    }

    // Edit follows the job: not for a job that may not be replaced.
    JobInfo09 fixed = alertJob();
    fixed.isAllowReplacingJob = false;
    label.setJob(fixed, false);
    paintLabel(label);
    QVERIFY(card->viewButton()->isEnabled());
    QVERIFY(!card->editButton()->isEnabled());
}

void tst_ProcessingJobCard::thumbnailsOfOtherJobsAreIgnored()
{
    JobCardLabel label;
    label.resize(300, 560);
    label.setJob(alertJob(), false);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    PaintCounter paints(&label);
    Client09::ThumbnailManager* thumbnails = Client09::ThumbnailManager::instance();

    HeavyJobInfo09 heavy;
    heavy.stamp = QStringLiteral("stamp-2");
    heavy.pictureShadow = true;
    heavy.pages = 12;
    heavy.width = -5;
    heavy.height = 400;
    emit thumbnails->thumbnailReady(QStringLiteral("101_J0002"), heavy);
    QCOMPARE(paints.count, 0);
    QCOMPARE(label.job().heavyInfo.pages, 3);

    emit thumbnails->thumbnailReady(label.job().id, heavy);
    QCOMPARE(paints.count, 1);
    const HeavyJobInfo09& merged = label.job().heavyInfo;
    QCOMPARE(merged.stamp, QStringLiteral("stamp-2"));
    QVERIFY(merged.pictureShadow);
    QCOMPARE(merged.pages, 12);
    QVERIFY(merged.hasPages);
    // Dimensions come only as a pair of positive numbers.
    QCOMPARE(merged.width, 595);
    QCOMPARE(merged.height, 842);
}

void tst_ProcessingJobCard::toolTipFollowsTheLastMousePosition()
{
    JobCardLabel label;
    label.resize(300, 560);
    JobInfo09 job = alertJob();
    label.setJob(job, false);
    paintLabel(label);
    const QPoint lock = centreOf(label.card()->lockButton());

    sendMouse(label, QEvent::MouseMove, lock);
    const QPoint elsewhere(2, label.height() - 2);
    QHelpEvent help(QEvent::ToolTip, elsewhere, label.mapToGlobal(elsewhere));
    QApplication::sendEvent(&label, &help);
    QCOMPARE(label.QWidget::toolTip(),
        Qt::convertFromPlainText(QStringLiteral("The Job 'report.pdf' is not locked"), Qt::WhiteSpaceNormal));

    label.toolTipStr(QString());
    QVERIFY(label.QWidget::toolTip().isEmpty());
}

void tst_ProcessingJobCard::replaceMarkIsGreen()
{
    JobCardLabel label;
    label.resize(300, 560);
    const QRect bottom(0, label.height() - 30, label.width(), 30);
    label.setJob(alertJob(), false);
    QCOMPARE(CardTest::countPixels(paintLabel(label), QColor(0, 255, 0), bottom), 0);
    label.setJob(alertJob(), true);
    QVERIFY(CardTest::countPixels(paintLabel(label), QColor(0, 255, 0), bottom) > 20);
}

void tst_ProcessingJobCard::captionsReadAsTheTablesTitles_data()
{
    QTest::addColumn<QString>("language"); // the pack's code
    QTest::newRow("German") << QStringLiteral("deDE");
    QTest::newRow("French") << QStringLiteral("frFR");
}

// A card's caption of a job's field reads as the jobs table's title of that column: the processing
// card said "Eingereicht bei" and "Im Alarm seit" in German where the table and the job card said
// "Eingereicht an" and "Alarm seit".
void tst_ProcessingJobCard::captionsReadAsTheTablesTitles()
{
    QFETCH(QString, language);
    JobInfo09 job = alertJob();
    job.submittedTo = QStringLiteral("Submit point 1");
    job.initiated = QStringLiteral("04.03.2026 04:59");
    job.inStateSince = QStringLiteral("04.03.2026 05:00");
    job.fileInfo.modified = QStringLiteral("04.03.2026 04:58");
    // The captions of both cards, and the table's titles, in the language in effect.
    struct Names
    {
        QStringList captions;
        QStringList titles;
    };
    const auto names = [&job] {
        Client09::interfaceLanguageChanged();
        Names shown;
        JobCardLabel label;
        label.resize(300, 560);
        label.setJob(job, false);
        paintLabel(label);
        shown.captions << linesOf(label.card()->labelColumn());
        QWidget host;
        Client09::JobCard card(&host);
        card.updateTexts(job, nullptr, true);
        for (int pair = 0; card.column(2 * pair); ++pair)
            shown.captions << linesOf(card.column(2 * pair));
        const Client09::JobModel table;
        for (int column = 0; column < table.columnCount(); ++column)
            shown.titles << table.headerData(column, Qt::Horizontal).toString();
        return shown;
    };
    // A caption without its colon (French sets a blank before it).
    const auto bare = [](QString text) {
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    };

    const Names english = names();
    const auto back = qScopeGuard([] { Client09::interfaceLanguageChanged(); });
    const GuiTest::PackLanguage pack(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(pack.isInstalled());
    const Names translated = names();
    QCOMPARE(translated.captions.size(), english.captions.size());
    QCOMPARE(translated.titles.size(), english.titles.size());
    int compared = 0;
    for (int line = 0; line < english.captions.size(); ++line) {
        const int column = english.titles.indexOf(bare(english.captions.at(line)));
        if (column < 0)
            continue;
        ++compared;
        QCOMPARE(bare(translated.captions.at(line)), translated.titles.at(column));
    }
    // Both cards name most of the columns: status, user, server, flow, check point, dates ...
    QVERIFY2(compared >= 25, qPrintable(QString::number(compared)));
}

QTEST_MAIN(tst_ProcessingJobCard)
#include "tst_ProcessingJobCard.moc"
