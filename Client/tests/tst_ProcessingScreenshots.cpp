// The processing dialog as X draws it under the client's style sheet, for a job with check point
// metadata and for one without, and with Process off and the note saying why, for people to look
// at; the job card shows its texts whole; in each language of the demo's packs, no two of its
// actions read alike and a job is called by the language's own word.
#include "ProcessingTestSupport.h"

#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/tests/ConnectionTestSupport.h"
#include "BasicQtGui/Cards/ViewButton.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Processing/ProcessingJobCard.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/TorvexTestServer/FixtureBuilder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using GuiTest::ModalDialogDriver;
using ProcessingTest::alertJob;
using ProcessingTest::part;

class tst_ProcessingScreenshots : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProcessingTest::ConnectedServer> m_server;

    // Shot once the server answered who holds the job's lock, or, with `checkingLock`, while it has
    // not yet.
    void shoot(const QString& prefix, const QString& name, bool chooseRoute = true, bool checkingLock = false)
    {
        Client09::ProcessingDialog dialog;
        ModalDialogDriver driver;
        driver.onNextModal([&](QWidget*) {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            if (auto* list = part<QListWidget>(&dialog, "RouteList"); chooseRoute && list && list->count() > 0)
                list->item(0)->setCheckState(Qt::Checked);
            const auto* note = part<QLabel>(&dialog, "ProcessReason");
            const auto checking = [note] { return note->isVisible() && note->text().startsWith(QLatin1String("Checking")); };
            if (checkingLock)
                QVERIFY(checking());
            else
                QTRY_VERIFY(!checking());
            GUITEST_SCREENSHOT(&dialog, name);
            // The card asks for the width of its server name, dates and file name, and draws the
            // file name on its one line.
            QWidget* card = part<QWidget>(&dialog, "JobCard");
            GuiTest::TextPaintRecorder recorder(card->size());
            card->render(&recorder);
            QStringList painted;
            for (const GuiTest::PaintedText& text : recorder.texts()) {
                QVERIFY2(!text.text.contains(QChar(0x2026)), qPrintable(text.text));
                painted << text.text;
            }
            const QString fileName = m_server->job(prefix).name;
            QVERIFY2(painted.contains(fileName), qPrintable(painted.join(QStringLiteral(" | "))));
            part<QPushButton>(&dialog, "CancelButton")->click();
        });
        dialog.executeDialog({m_server->job(prefix)});
        GUITEST_VERIFY_DRIVER(driver);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        GuiLib::loadApplicationStyleSheet(qApp);
        useFastTimings();
        TorvexTestServer::JobFixture withMetadata = alertJob(QStringLiteral("J0001"),
            {QStringLiteral("Approved"), QStringLiteral("Rejected"), QStringLiteral("Needs review")}, true,
            TorvexTestServer::metadataFieldSetXml({{QStringLiteral("Customer"), QStringLiteral("Customer"),
                                                    QStringLiteral("ACME Print"), true},
                                                   {QStringLiteral("Order"), QStringLiteral("Order number"),
                                                    QStringLiteral("4711"), false}}));
        withMetadata.name = QStringLiteral("brochure-spring-2026.pdf");
        withMetadata.pages = 12;
        withMetadata.dimensionHor = 595;
        withMetadata.dimensionVer = 842;
        withMetadata.initiated = QDateTime(QDate(2026, 3, 4), QTime(5, 16, 20));
        withMetadata.inStateSince = withMetadata.initiated;
        TorvexTestServer::JobFixture withoutMetadata =
            alertJob(QStringLiteral("J0002"), {QStringLiteral("Approved"), QStringLiteral("Rejected")}, false);
        // A name whose last glyph reaches past its advance, with hyphens where a line may break.
        withoutMetadata.name = QStringLiteral("h1-secret-alert.tiff");
        m_server = std::make_unique<ProcessingTest::ConnectedServer>(
            QStringLiteral("Torvex Demo Server"), QList<TorvexTestServer::JobFixture> {withMetadata, withoutMetadata});
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
    }
    void cleanupTestCase()
    {
        m_server.reset();
        ClientLib09::ServerProxy::destroyInstance();
    }

    void withMetadata() { shoot(QStringLiteral("J0001"), QStringLiteral("with-metadata")); }
    void withoutMetadata() { shoot(QStringLiteral("J0002"), QStringLiteral("without-metadata")); }
    void processOff() { shoot(QStringLiteral("J0001"), QStringLiteral("process-off"), false); }
    // The server keeps its answer: Process waits, saying why.
    void checkingTheLock()
    {
        m_server->server().faults().setDelay(QStringLiteral("GetJobLockStatus"), 3000);
        shoot(QStringLiteral("J0001"), QStringLiteral("checking-the-lock"), true, true);
        m_server->server().faults().setDelay(QStringLiteral("GetJobLockStatus"), 0);
    }
    void actionsReadApart_data();
    void actionsReadApart();
    void jobIsCalledByTheLanguagesWord_data();
    void jobIsCalledByTheLanguagesWord();
};

void tst_ProcessingScreenshots::actionsReadApart_data()
{
    GuiTest::addLanguageRows();
}

// What the dialog offers the user to act on at once: its buttons, the card's links and the entries
// of its "More Actions" menu. "Edit" (change the job's file) and "Process" both read "Bearbeiten" in
// German.
void tst_ProcessingScreenshots::actionsReadApart()
{
    QFETCH(QString, language);
    auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    Client09::ProcessingDialog dialog;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        QStringList actions;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->isVisible() && !button->text().isEmpty())
                actions << button->text();
        }
        const Client09::ProcessingJobCard* card = part<Client09::JobCardLabel>(&dialog, "JobCard")->card();
        actions << card->viewButton()->text() << card->editButton()->text() << card->moreActionsButton()->text();
        for (const QAction* action : card->menuActions())
            actions << action->text();
        QVERIFY2(actions.size() > 6, qPrintable(actions.join(QStringLiteral(" | "))));
        QVERIFY2(GuiTest::textsReadAlike(actions).isEmpty(), qPrintable(actions.join(QStringLiteral(" | "))));
        part<QPushButton>(&dialog, "CancelButton")->click();
    });
    dialog.executeDialog({m_server->job(QStringLiteral("J0001"))});
    GUITEST_VERIFY_DRIVER(driver);
}

void tst_ProcessingScreenshots::jobIsCalledByTheLanguagesWord_data()
{
    QTest::addColumn<QString>("language"); // the pack's code
    QTest::addColumn<QStringList>("prefixes"); // the jobs shown
    QTest::addColumn<bool>("viewOnly"); // as the jobs pane shows jobs that cannot be processed together
    const QStringList apart{"J0001", "J0002"};
    QTest::newRow("German, a job without its route") << QStringLiteral("deDE") << QStringList{"J0001"} << false;
    QTest::newRow("German, jobs shown for viewing") << QStringLiteral("deDE") << apart << true;
    QTest::newRow("French, a job without its route") << QStringLiteral("frFR") << QStringList{"J0001"} << false;
    QTest::newRow("French, jobs shown for viewing") << QStringLiteral("frFR") << apart << true;
}

// Every text the dialog shows calls a job by the language's word ("Auftrag", "travail"), never the
// English "Job" among them: the German hints said "Job", "Alarm-Jobs" and "Routing" beside
// "Aufträge" and "Weiterleitung".
void tst_ProcessingScreenshots::jobIsCalledByTheLanguagesWord()
{
    QFETCH(QString, language);
    QFETCH(QStringList, prefixes);
    QFETCH(bool, viewOnly);
    const GuiTest::PackLanguage pack(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(pack.isInstalled());
    QList<JobInfo09> jobs;
    for (const QString& prefix : prefixes)
        jobs << m_server->job(prefix);
    Client09::ProcessingDialog dialog;
    ModalDialogDriver driver;
    driver.onNextModal([&](QWidget*) {
        QStringList texts{dialog.windowTitle()};
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->isVisible())
                texts << label->text();
        }
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->isVisible())
                texts << button->text() << button->toolTip();
        }
        QWidget* card = part<QWidget>(&dialog, "JobCard");
        GuiTest::TextPaintRecorder recorder(card->size());
        card->render(&recorder);
        for (const GuiTest::PaintedText& text : recorder.texts())
            texts << text.text;
        static const QRegularExpression english(QStringLiteral("\\bjobs?\\b"), QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(texts.filter(english).isEmpty(), qPrintable(texts.filter(english).join(QStringLiteral(" | "))));
        part<QPushButton>(&dialog, "CancelButton")->click();
    });
    dialog.executeDialog(jobs, viewOnly);
    GUITEST_VERIFY_DRIVER(driver);
}

QTEST_MAIN(tst_ProcessingScreenshots)
#include "tst_ProcessingScreenshots.moc"
