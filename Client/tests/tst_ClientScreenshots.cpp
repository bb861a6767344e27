// The main window as X draws it under the client's style sheet, in both views, with its File menu
// open, and in French at 800 by 600 with the jobs table, for people to look at; its menus' entries
// read apart in every language of the packs.
#include "ClientCoreFixture.h"
#include "JobsViewsTestSupport.h"

#include "Client/FiltersPane/JobAttributeTranslations.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientWindow.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"
#include "tests/GuiTestSupport/TranslatedTexts.h"
#include "tests/GuiTestSupport/TextPaintRecorder.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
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
    void jobsTableInFrenchAt800By600();
    void menusReadApart_data();
    void menusReadApart();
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

// The demo's French at 800 by 600, the jobs shown as a table: the columns' titles that the table has
// no room for end with "…", so that their starts stay readable, as the cells' texts do.
void tst_ClientScreenshots::jobsTableInFrenchAt800By600()
{
    auto french = std::make_unique<GuiTest::PackLanguage>(QStringLiteral(TORVEX_TRANSLATION_SOURCES), QStringLiteral("frFR"));
    const auto english = qScopeGuard([&] {
        m_fixture->stop();
        french.reset();
        Client09::interfaceLanguageChanged();
    });
    QVERIFY(french->isInstalled());
    Client09::interfaceLanguageChanged();
    Client09::ClientWindow* window = m_fixture->start()->window();
    Client09::JobsPane* jobs = Client09::ClientCore::jobsPane();
    jobs->addJobs(JobsViewsTest::demoJobs(30, {JobStatusCompleted, JobStatusSubmitted, JobStatusAlert}));
    jobs->toggleDisplay(Client09::TableMode);
    window->goToWorkspaceView(0);
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* header = jobs->findChild<Client09::JobsTableView*>()->horizontalHeader();
    QTRY_VERIFY(header->isVisible());
    QTest::qWait(100);
    QCOMPARE(header->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom du travail"));
    // The picture shows them; the layout check holds every title whole or ended with "…" within its
    // section, and here some are cut.
    QStringList cut;
    for (const QString& title : GuiTest::paintedTexts(header)) {
        if (title.endsWith(QChar(0x2026)))
            cut << title;
    }
    QVERIFY2(!cut.isEmpty(), "every title shows whole: the window is wider than the demo's");
    GUITEST_SCREENSHOT(window, "jobs-table-french-800x600");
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
    const auto english = qScopeGuard([&] {
        m_fixture->stop();
        pack.reset();
        Client09::interfaceLanguageChanged();
    });
    Client09::interfaceLanguageChanged();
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

QTEST_MAIN(tst_ClientScreenshots)
#include "tst_ClientScreenshots.moc"
