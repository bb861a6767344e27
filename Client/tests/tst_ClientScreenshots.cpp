// The main window as X draws it under the client's style sheet, in both views, with its File menu
// open, and at 800 by 600 with the jobs table and the grouped jobs in every language of the packs,
// for people to look at; its menus' entries read apart in every language of the packs.
#include "ClientCoreFixture.h"
#include "JobsTestSupport.h"
#include "JobsViewsTestSupport.h"

#include "Client/CardViews/CardsManager.h"
#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobsGroupHeader.h"
#include "Client/JobsPane/JobsGroupView.h"
#include "Client/JobsPane/JobView.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/ModalDialogDriver.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

class tst_ClientScreenshots : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;

    Client09::ClientWindow* showWindow()
    {
        Client09::ClientWindow* window = m_fixture->start()->window();
        window->resize(1100, 680);
        window->show();
        return window;
    }

    // The client speaks the row's language until the guard ends the test: then it stops and speaks
    // English again, with the pack gone.
    auto inLanguageOf(std::unique_ptr<GuiTest::PackLanguage>& pack)
    {
        Client09::interfaceLanguageChanged();
        return qScopeGuard([this, &pack] {
            m_fixture->stop();
            pack.reset();
            Client09::interfaceLanguageChanged();
        });
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        GuiTest::useFixedFont();
        QApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
        GuiLib::loadApplicationStyleSheet(qApp);
        m_fixture = std::make_unique<ClientCoreTest::Fixture>();
        ClientCoreTest::clearSettings();
        QSettings().setValue(QStringLiteral("Workspace/ViewHasAdmin"), true);
    }
    void cleanup() { m_fixture->stop(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void jobsView();
    void messagesView();
    void fileMenu();
    void jobsAt800By600_data();
    void jobsAt800By600();
    void menusReadApart_data();
    void menusReadApart();
    void unconfirmedUploadsAt800By600_data();
    void unconfirmedUploadsAt800By600();
};

void tst_ClientScreenshots::jobsView()
{
    Client09::ClientWindow* window = showWindow();
    window->goToWorkspaceView(0);
    GUITEST_SCREENSHOT(window, "jobs-view");
}

void tst_ClientScreenshots::messagesView()
{
    Client09::ClientWindow* window = showWindow();
    window->goToWorkspaceView(1);
    GUITEST_SCREENSHOT(window, "messages-view");
}

void tst_ClientScreenshots::fileMenu()
{
    Client09::ClientWindow* window = showWindow();
    window->goToWorkspaceView(0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMenu* file = window->menuBar()->actions().first()->menu();
    file->popup(window->mapToGlobal(window->menuBar()->actionGeometry(file->menuAction()).bottomLeft()));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    GUITEST_SCREENSHOT(window, "file-menu");
    file->close();
}

void tst_ClientScreenshots::jobsAt800By600_data()
{
    GuiTest::addLanguageRows();
}

// The demo's jobs in a window of 800 by 600, in every language of the packs: the filters take the
// width of their names, so that the table's titles and texts show whole, all jobs and the alert
// jobs with their check points, as a table and grouped by status. The layout check holds the rest.
void tst_ClientScreenshots::jobsAt800By600()
{
    QFETCH(QString, language);
    auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    const auto english = inLanguageOf(pack);
    // No grouping left by the row before.
    ClientCoreTest::clearSettings();
    QSettings().setValue(QStringLiteral("Workspace/ViewHasAdmin"), true);
    Client09::ClientWindow* window = m_fixture->start()->window();
    Client09::JobsPane* jobs = Client09::ClientCore::jobsPane();
    jobs->addJobs(JobsViewsTest::demoJobs(30, {JobStatusCompleted, JobStatusSubmitted, JobStatusAlert}));
    jobs->toggleDisplay(Client09::TableMode);
    window->goToWorkspaceView(0);
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* table = jobs->findChild<Client09::JobsTableView*>();
    QTRY_VERIFY(table->horizontalHeader()->isVisible());
    QTest::qWait(100);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).toLower();
    GUITEST_SCREENSHOT(window, QStringLiteral("jobs-table-%1-800x600").arg(name));

    const QList<QTreeWidgetItem*> alerts = window->filterPane()->findItems(
        QCoreApplication::translate("QObject", "Alert Jobs"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(alerts.size(), 1);
    window->filterPane()->setCurrentItem(alerts.first());
    QTRY_COMPARE(table->model()->rowCount(), 10);
    QTest::qWait(100);
    GUITEST_SCREENSHOT(window, QStringLiteral("alert-jobs-table-%1-800x600").arg(name));

    // As the table header's "Group by" entry does.
    jobs->ChangeJobView(true);
    auto* grouped = jobs->findChild<Client09::JobsGroupView*>();
    grouped->jobsHeader()->GroupByClicked(Client09::StatusColumn);
    QTRY_VERIFY(grouped->isVisible());
    grouped->expandAll();
    QTest::qWait(100);
    GUITEST_SCREENSHOT(window, QStringLiteral("alert-jobs-grouped-%1-800x600").arg(name));
}

void tst_ClientScreenshots::menusReadApart_data()
{
    GuiTest::addLanguageRows();
}

// Each menu of the menu bar (its submenus too) and the menu of the toolbars offer entries that
// no two read alike, so that the user need not guess which does what.
void tst_ClientScreenshots::menusReadApart()
{
    QFETCH(QString, language);
    auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    const auto english = inLanguageOf(pack);
    Client09::ClientWindow* window = showWindow();
    QList<const QMenu*> menus;
    for (const QAction* entry : window->menuBar()->actions()) {
        if (entry->menu())
            menus << entry->menu();
    }
    const std::unique_ptr<QMenu> toolbars(window->createPopupMenu());
    menus << toolbars.get();
    for (qsizetype n = 0; n < menus.size(); ++n) {
        QStringList entries;
        for (const QAction* entry : menus.at(n)->actions()) {
            if (entry->isSeparator() || !entry->isVisible())
                continue;
            entries << entry->text();
            if (entry->menu())
                menus << entry->menu();
        }
        QVERIFY2(GuiTest::textsReadAlike(entries).isEmpty(), qPrintable(entries.join(QStringLiteral(" | "))));
    }
    QVERIFY(menus.size() > 4);
}

void tst_ClientScreenshots::unconfirmedUploadsAt800By600_data()
{
    GuiTest::addLanguageRows();
}

// Two submissions whose answers were lost, as the window first shows them (800 by 600, small cards
// of the default size), in every language of the packs: one whose server is being asked, one whose
// server could not tell whether it has it. Each card says so whole, the second beside "Send again"
// and "Cancel", whose captions show whole too; its Cancel first asks, saying the server may still
// make a job of it.
void tst_ClientScreenshots::unconfirmedUploadsAt800By600()
{
    QFETCH(QString, language);
    auto pack = GuiTest::packLanguage(QStringLiteral(TORVEX_TRANSLATION_SOURCES), language);
    QVERIFY(!pack || pack->isInstalled());
    const auto english = inLanguageOf(pack);
    ClientCoreTest::clearSettings();
    Client09::ClientWindow* window = m_fixture->start()->window();
    m_fixture->engine()->addServer(QStringLiteral("Production"));
    struct Shown
    {
        TransferFailure failure;
        const char* name;
        const char* notice;
        QList<const char*> buttons;
    };
    const QList<Shown> uploads {
        {TransferFailure::Unknown, "brochure-spring-2026.pdf", QT_TRANSLATE_NOOP("QObject", "Not confirmed: asking the server..."),
            {QT_TRANSLATE_NOOP("Client09::JobCard", "Cancel")}},
        {TransferFailure::MayBeHeld, "flyer.pdf", QT_TRANSLATE_NOOP("QObject", "Not confirmed: the server may have it"),
            {QT_TRANSLATE_NOOP("Client09::JobCard", "Send again"), QT_TRANSLATE_NOOP("Client09::JobCard", "Cancel")}}};
    QList<JobInfo09> jobs;
    for (int n = 0; n < uploads.size(); ++n) {
        JobsTest::Upload upload = JobsTest::newUpload(TransferedFile::Sending);
        upload.file->setStatus(TransferedFile::Unconfirmed, uploads.at(n).failure);
        JobInfo09 job = JobsTest::placeholder(JobsTest::kFirst, n + 1, upload);
        job.name = QString::fromLatin1(uploads.at(n).name);
        job.serverName = QStringLiteral("Production");
        job.flowName = QStringLiteral("Prepress");
        jobs << job;
    }
    Client09::JobsPane* pane = Client09::ClientCore::jobsPane();
    // The pane owns the uploads from now on.
    pane->addJobs(jobs);
    pane->toggleDisplay(Client09::SmallCardsMode);
    window->goToWorkspaceView(0);
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* cards = pane->findChild<Client09::JobView*>();
    QVERIFY(cards && cards->isVisible());
    QTest::qWait(100);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).toLower();
    GUITEST_SCREENSHOT(window, QStringLiteral("unconfirmed-uploads-%1-800x600").arg(name));

    QWidget* viewport = cards->viewport();
    GuiTest::TextPaintRecorder painted(viewport->size());
    viewport->render(&painted);
    for (int n = 0; n < uploads.size(); ++n) {
        const QModelIndexList rows = cards->model()->match(
            cards->model()->index(0, 0), Client09::JobIdRole, jobs.at(n).id, 1, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QStringList texts;
        for (const GuiTest::PaintedText& text : painted.textsMeeting(cards->visualRect(rows.first())))
            texts << text.text.trimmed();
        const QString told = texts.join(QLatin1Char(' '));
        const QString notice = QCoreApplication::translate("QObject", uploads.at(n).notice);
        QVERIFY2(told.contains(notice), qPrintable(told));
        for (const char* button : uploads.at(n).buttons) {
            const QString caption = QCoreApplication::translate("Client09::JobCard", button);
            QVERIFY2(texts.contains(caption), qPrintable(caption + QStringLiteral(" in ") + told));
        }
    }

    GuiTest::ModalDialogDriver driver;
    QString asked;
    driver.onNextModalOf("QMessageBox", [&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        GUITEST_SCREENSHOT(modal, QStringLiteral("unconfirmed-upload-cancel-%1").arg(name));
        asked = static_cast<QMessageBox*>(modal)->text();
        static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    emit Client09::Messanger::instance()->clicked(QStringLiteral("Cancel:") + jobs.last().id);
    GUITEST_VERIFY_DRIVER(driver);
    const QString confirmation = QCoreApplication::translate("Client09::JobView",
        "All of \"%1\" has reached the server, which may still make a job of it: cancelling only stops the "
        "client waiting for the server's answer.\n\nCancel it?");
    QCOMPARE(asked, confirmation.arg(jobs.last().name));

    // The table says it in its Status column, which it shows from the start.
    pane->toggleDisplay(Client09::TableMode);
    auto* table = pane->findChild<Client09::JobsTableView*>();
    QTRY_VERIFY(table->isVisible());
    QTest::qWait(100);
    GUITEST_SCREENSHOT(window, QStringLiteral("unconfirmed-uploads-table-%1-800x600").arg(name));
    QStringList statuses;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        statuses << table->model()->index(row, Client09::StatusColumn).data().toString();
    statuses.sort();
    QStringList notices;
    for (const Shown& upload : uploads)
        notices << QCoreApplication::translate("QObject", upload.notice);
    notices.sort();
    QCOMPARE(statuses, notices);
    QVERIFY(!table->isColumnHidden(Client09::StatusColumn));
}

QTEST_MAIN(tst_ClientScreenshots)
#include "tst_ClientScreenshots.moc"
