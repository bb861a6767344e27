// The main window and its actions over the fake engine: the views and who may see them, the
// geometry and the layouts kept across restarts, the menus, the toolsets, and Quit.
#include "ClientCoreFixture.h"

#include "BasicQtGui/Views/ColumnFit.h"
#include "BasicQtGui/Widgets/WindowPlacement.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientWindow.h"
#include "Client/Shell/SearchWidget.h"
#include "GuiLib/Help/HelpMenuActions.h"
#include "GuiLib/Widgets/MenuButton.h"
#include "tests/GuiTestSupport/OffscreenScreen.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>

using Client09::ClientActions;
using Client09::ClientWindow;

namespace {

// The entries of a menu or toolset: their texts, "-" for a separator, the object name of a widget.
QStringList entries(const QWidget* holder)
{
    QStringList texts;
    const QList<QAction*> actions = holder->actions();
    for (QAction* action : actions) {
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (qobject_cast<QWidgetAction*>(action))
            texts << qobject_cast<const QToolBar*>(holder)->widgetForAction(action)->objectName();
        else
            texts << action->text();
    }
    return texts;
}

} // namespace

class tst_ClientWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ClientCoreTest::Fixture> m_fixture;

    ClientWindow* window() const { return m_fixture->core()->window(); }
    ClientActions* actions() const { return m_fixture->core()->actions(); }
    ClientWindow* restart()
    {
        m_fixture->start();
        return window();
    }

public:
    // A desktop of 1920 x 1080 pixels started at scale 2 (QT_SCALE_FACTOR=2): 960 x 540 for windows.
    static void initMain() { GuiTest::useOffscreenScreen(QSize(1920, 1080), 2); }

private slots:
    void initTestCase() { m_fixture = std::make_unique<ClientCoreTest::Fixture>(); }
    void init() { ClientCoreTest::clearSettings(); }
    void cleanup() { m_fixture->stop(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void messagesViewNeedsTheRight();
    void toolsetsFollowTheView_data();
    void toolsetsFollowTheView();
    void placeOnTheScreenOrMaximised_data();
    void placeOnTheScreenOrMaximised();
    void layoutsPerViewSurviveARestart();
    void filtersDockFollowsItsNamesUntilTheUserDragsIt();
    void menusHoldTheirEntriesInOrder();
    void toolsetsHoldTheirEntriesInOrder();
    void quitKeepsTheGeometry();
    void restoredWindowComesBackAsItWas();
    void titleNamesTheJobsView();
};

void tst_ClientWindow::messagesViewNeedsTheRight()
{
    QSettings().setValue(QStringLiteral("Workspace/View"), 1);
    restart();
    QCOMPARE(window()->stack()->currentIndex(), 0);
    QCOMPARE(QSettings().value(QStringLiteral("Workspace/View")).toInt(), 0);
    QVERIFY(actions()->jobsViewAction()->isChecked());
    QVERIFY(!actions()->viewGroup()->isEnabled());
    QVERIFY(actions()->toolset(ClientActions::ViewToolset)->isHidden());

    // Asking for the messages view without the right shows the jobs view.
    QSignalSpy changes(window(), &ClientWindow::changeView);
    window()->goToWorkspaceView(1);
    QCOMPARE(window()->stack()->currentIndex(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().value<Client09::ViewType>(), Client09::JobsView);
}

void tst_ClientWindow::toolsetsFollowTheView_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QList<bool>>("shown");
    // View, Jobs view, Submit, Operations, Process, Messages, Search.
    QTest::newRow("jobs") << 0 << QList<bool>{true, true, true, true, true, false, true};
    QTest::newRow("messages") << 1 << QList<bool>{true, false, false, false, false, true, true};
}

void tst_ClientWindow::toolsetsFollowTheView()
{
    QFETCH(int, view);
    QFETCH(QList<bool>, shown);
    QSettings().setValue(QStringLiteral("Workspace/ViewHasAdmin"), true);
    restart();
    window()->goToWorkspaceView(view);
    QCOMPARE(window()->stack()->currentIndex(), view);
    for (int which = 0; which < ClientActions::ToolsetCount; ++which) {
        const QToolBar* toolset = actions()->toolset(ClientActions::Toolset(which));
        QVERIFY2(toolset->isHidden() != shown[which], qPrintable(toolset->objectName()));
    }
    QVERIFY(actions()->viewGroup()->isEnabled());
    QVERIFY(actions()->viewGroup()->actions()[view]->isChecked());
    // View -> Small Card View, Large Card View and Table View change the jobs pane: only while it is shown.
    // Off, they say why.
    for (QAction* cardSize : actions()->cardSizeGroup()->actions()) {
        QVERIFY2(cardSize->isEnabled() == (view == 0), qPrintable(cardSize->text()));
        QCOMPARE(cardSize->toolTip().startsWith(QLatin1String("Only in the jobs view")), view != 0);
    }
}

void tst_ClientWindow::placeOnTheScreenOrMaximised_data()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size(800, 500);
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QRect>("placed"); // where the frame of a window that is not maximised comes back
    // The frame, title bar included, as the client counts it (WindowPlacement::frameMarginsOf).
    QWidget probe;
    const QMargins margins = WindowPlacement::frameMarginsOf(&probe);
    const QSize framed = size.grownBy(margins);
    QTest::newRow("inside") << QPoint(100, 10) << size << false << QRect(QPoint(100, 10), framed);
    QTest::newRow("left edge") << QPoint(0, 20) << size << true << QRect();
    QTest::newRow("top edge") << QPoint(100, 0) << size << true << QRect();
    QTest::newRow("left of the screen") << QPoint(-50, 20) << size << true << QRect();
    QTest::newRow("right of the screen") << QPoint(screen.right() + 10, 20) << size << true << QRect();
    // Kept at scale 1 on this desktop: it came back 1200 pixels wide, mostly off the screen.
    QTest::newRow("kept at scale 1") << QPoint(400, 200) << QSize(1200, 800) << false << QRect(0, 0, 960, 540);
    QTest::newRow("reaching past the right and the bottom")
        << QPoint(300, 100) << size << false << QRect(QPoint(960, 540) - QPoint(framed.width(), framed.height()), framed);
}

void tst_ClientWindow::placeOnTheScreenOrMaximised()
{
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(bool, maximised);
    QFETCH(QRect, placed);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 960, 540));
    QSettings settings;
    settings.setValue(QStringLiteral("Workspace/WindowPosition"), position);
    settings.setValue(QStringLiteral("Workspace/WindowSize"), size);
    settings.sync();
    restart();
    QCOMPARE(window()->isMaximized(), maximised);
    // Only a window put off its place shows at once.
    QCOMPARE(window()->isVisible(), maximised);
    if (!maximised)
        QCOMPARE(WindowPlacement::frameOf(window()), placed);
}

void tst_ClientWindow::layoutsPerViewSurviveARestart()
{
    QSettings().setValue(QStringLiteral("Workspace/ViewHasAdmin"), true);
    restart();
    window()->show();
    QDockWidget* dock = window()->filtersDock();
    QCOMPARE(window()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);

    window()->goToWorkspaceView(1);
    window()->addDockWidget(Qt::RightDockWidgetArea, dock);
    window()->goToWorkspaceView(0);
    QCOMPARE(window()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    window()->goToWorkspaceView(1);
    QCOMPARE(window()->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    window()->close();

    restart();
    window()->show();
    dock = window()->filtersDock();
    QCOMPARE(window()->stack()->currentIndex(), 1);
    QCOMPARE(window()->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    window()->goToWorkspaceView(0);
    QCOMPARE(window()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
}

// At 800 by 600 the filters dock is as wide as its names, the jobs keeping the rest; a drag of its
// edge is the user's width, kept while the window changes and after a restart.
void tst_ClientWindow::filtersDockFollowsItsNamesUntilTheUserDragsIt()
{
    restart();
    window()->resize(800, 600);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QDockWidget* dock = window()->filtersDock();
    const auto namesWidth = [&] {
        const int around = dock->width() - window()->filterPane()->width();
        return qMax(dock->minimumSizeHint().width(), ColumnFit::widthOfTexts(window()->filterPane()) + around);
    };
    QTRY_VERIFY2(qAbs(dock->width() - namesWidth()) <= 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(dock->width()).arg(namesWidth())));
    QVERIFY(!ColumnFit::userMovedDock(dock));

    // The edge between the dock and the jobs is the window's.
    const QPoint edge((dock->geometry().right() + window()->centralWidget()->geometry().left() + 1) / 2,
                      dock->geometry().center().y());
    QTest::mousePress(window(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(window(), edge + QPoint(120, 0));
    // The window moves the edge once the event loop runs.
    QTest::qWait(50);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, edge + QPoint(120, 0));
    const int usersWidth = dock->width();
    QVERIFY2(usersWidth > namesWidth() + 60, qPrintable(QString::number(usersWidth)));
    QVERIFY(ColumnFit::userMovedDock(dock));
    window()->resize(820, 600);
    QTest::qWait(50);
    QCOMPARE(dock->width(), usersWidth);
    window()->close();
    QVERIFY(QSettings().value(QStringLiteral("Workspace/ViewLayout_SetByUser")).toBool());

    restart();
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QVERIFY(ColumnFit::userMovedDock(window()->filtersDock()));
    QTest::qWait(50);
    QCOMPARE(window()->filtersDock()->width(), usersWidth);
}

void tst_ClientWindow::menusHoldTheirEntriesInOrder()
{
    restart();
    QMenuBar* bar = window()->menuBar();
    QCOMPARE(bar, actions()->menuBar());
    QStringList titles;
    QList<QMenu*> menus;
    for (QAction* action : bar->actions()) {
        titles << action->text();
        menus << action->menu();
    }
    QCOMPARE(titles, (QStringList{"File", "Edit", "View", "&Help"}));
    QCOMPARE(entries(menus[0]),
             (QStringList{"Submit File", "Submit Folder", "-", "View Job", "Edit Job", "Save Copy As...", "Revert Job",
                          "Lock Job", "Unlock Job", "Process Job", "Replace Job", "-", "View Report", "Save Report...",
                          "-", "&Quit TorvexClient"}));
    QCOMPARE(entries(menus[1]), (QStringList{"Pre&ferences...", "Connections..."}));
    QCOMPARE(entries(menus[2]),
             (QStringList{"Small Card View", "Large Card View", "Table View", "-", "&Jobs", "M&essages", "-",
                          "New &Custom Filter", "&Remove Custom Filter", "Refresh"}));
    QCOMPARE(menus[3], static_cast<QMenu*>(actions()->helpMenu()));
    QCOMPARE(actions()->quitAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

void tst_ClientWindow::toolsetsHoldTheirEntriesInOrder()
{
    restart();
    QStringList names;
    for (const QToolBar* toolset : window()->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        QCOMPARE(window()->toolBarArea(const_cast<QToolBar*>(toolset)), Qt::TopToolBarArea);
        QVERIFY(!toolset->isMovable());
        QCOMPARE(toolset->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        names << toolset->objectName();
    }
    QCOMPARE(names, (QStringList{"ViewToolset", "JobsViewToolset", "SubmitToolset", "OperationsToolset",
                                 "ProcessToolset", "MessagesToolset", "SearchToolset"}));
    for (int which = 0; which < ClientActions::SearchToolset; ++which)
        QCOMPARE(actions()->toolset(ClientActions::Toolset(which))->iconSize(), QSize(32, 32));

    QCOMPARE(entries(actions()->toolset(ClientActions::ViewToolset)), (QStringList{"&Jobs", "M&essages", "-"}));
    QCOMPARE(entries(actions()->toolset(ClientActions::JobsViewToolset)), (QStringList{"Refresh", "ViewMenuButton"}));
    QCOMPARE(entries(actions()->toolset(ClientActions::SubmitToolset)), (QStringList{"-", "Submit File", "Submit Folder"}));
    QCOMPARE(entries(actions()->toolset(ClientActions::OperationsToolset)), QStringList());
    QCOMPARE(entries(actions()->toolset(ClientActions::ProcessToolset)), QStringList());
    QCOMPARE(entries(actions()->toolset(ClientActions::SearchToolset)), (QStringList{"", "SearchWidget", ""}));

    auto* viewButton = window()->findChild<GuiLib::MenuButton*>(QStringLiteral("ViewMenuButton"));
    QVERIFY(viewButton);
    QCOMPARE(viewButton->facadeActions(),
             (QList<QAction*>{actions()->smallCardAction(), actions()->largeCardAction(), actions()->tableViewAction()}));
    QCOMPARE(viewButton->text(), QStringLiteral("Workspace"));
    QCOMPARE(window()->searchWidget()->width(), 190);
}

void tst_ClientWindow::quitKeepsTheGeometry()
{
    restart();
    window()->show();
    window()->move(120, 90);
    window()->resize(910, 640);
    actions()->quitAction()->trigger();
    QVERIFY(!window()->isVisible());
    const QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Workspace/WindowPosition")).toPoint(), QPoint(120, 90));
    QCOMPARE(settings.value(QStringLiteral("Workspace/WindowSize")).toSize(), QSize(910, 640));
    QCOMPARE(settings.value(QStringLiteral("Workspace/WindowState")).toInt(), 0);
    QVERIFY(!settings.value(QStringLiteral("Workspace/ViewLayout0")).toByteArray().isEmpty());
}

void tst_ClientWindow::restoredWindowComesBackAsItWas()
{
    restart();
    window()->showMaximized();
    window()->showMinimized();
    window()->restoreWindow();
    QVERIFY(window()->isMaximized());
    QVERIFY(!window()->isMinimized());

    window()->showNormal();
    window()->showMinimized();
    window()->restoreWindow();
    QVERIFY(!window()->isMaximized());
    QVERIFY(!window()->isMinimized());

    window()->hide();
    window()->restoreWindow();
    QVERIFY(window()->isVisible());
}

void tst_ClientWindow::titleNamesTheJobsView()
{
    restart();
    QCOMPARE(window()->windowTitle(), QStringLiteral("TorvexClient"));
    window()->show();
    window()->updateWorkspace();
    QCOMPARE(window()->windowTitle(), QStringLiteral("TorvexClient - jobs view"));
    QCOMPARE(window()->filtersDock()->objectName(), QStringLiteral("Filters"));
    QCOMPARE(window()->filtersDock()->windowTitle(), QStringLiteral("Filters"));
    QCOMPARE(window()->minimumSize(), QSize(800, 500));
}

QTEST_MAIN(tst_ClientWindow)
#include "tst_ClientWindow.moc"
