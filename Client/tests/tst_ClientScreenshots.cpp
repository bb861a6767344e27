// The main window as X draws it under the client's style sheet, in both views, with its File menu
// open, for people to look at.
#include "ClientCoreFixture.h"

#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientWindow.h"
#include "GuiLib/StyleSheets/StyleSheetLoader.h"
#include "tests/GuiTestSupport/GuiTestFont.h"
#include "tests/GuiTestSupport/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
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

QTEST_MAIN(tst_ClientScreenshots)
#include "tst_ClientScreenshots.moc"
