/*
 * Runs the main window as a stack of two views sharing one set of docks and toolbars. The panes
 * are built first, then the menu bar and toolsets are placed, and later methods rely on both. Each
 * change of view goes through permittedView, loads that view's saved arrangement and ends in
 * showView, which records and announces it. Closing writes the geometry and current arrangement to
 * the settings that the restore methods read at the next start.
 */
#include "Client/Shell/ClientWindow.h"

#include "AboutLayer/GTCTorvexBranding.h"
#include "BasicQtGui/Views/ColumnFit.h"
#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/MessagesPane/MessagePane.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/SearchWidget.h"
#include "GuiLib/Widgets/GeometryHelper.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QToolBar>
#include <QWindowStateChangeEvent>

namespace Client09 {

namespace {

const QString kPositionKey = QStringLiteral("Workspace/WindowPosition");
const QString kSizeKey = QStringLiteral("Workspace/WindowSize");
const QString kStateKey = QStringLiteral("Workspace/WindowState");
const QString kViewKey = QStringLiteral("Workspace/View");
const QString kViewHasAdminKey = QStringLiteral("Workspace/ViewHasAdmin");
// Whether the user dragged the filters dock's edge: then its width in the views' layouts is theirs.
const QString kLayoutsSetByUserKey = QStringLiteral("Workspace/ViewLayout") + QLatin1String(ColumnFit::SetByUserSuffix);
// Passed to both saveState and restoreState; Qt refuses a state saved under another number, so
// changing it discards every kept layout.
constexpr int kLayoutVersion = 0;
constexpr int kSearchWidth = 190;
// The filters follow their names up to half the window; the jobs and messages keep the rest.
constexpr double kMostFiltersShare = 0.5;

QString viewLayoutKey(int view)
{
    return QStringLiteral("Workspace/ViewLayout%1").arg(view);
}

} // namespace

ClientWindow::ClientWindow()
{
    setWindowTitle(GTCTorvexBranding::instance()->productName());
    // The side areas own the bottom corners, so a filters dock on either side keeps the window's
    // full height.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    setMinimumSize(800, 500);
}

void ClientWindow::buildMainWindowLayout()
{
    m_searchWidget = new SearchWidget(this, kSearchWidth);
    m_searchWidget->setObjectName(QStringLiteral("SearchWidget"));
    m_filterPane = new FilterPane(this);
    m_stack = new QStackedWidget(this);
    m_jobsPane = new JobsPane(this);
    m_jobsPane->setActions(m_actions);
    m_jobsPane->setObjectName(QStringLiteral("JobsPane"));
    m_jobsPane->setMinimumWidth(400);
    m_messagePane = new MessagePane(this);
    m_messagePane->setActions(m_actions);
    // The order of adding sets each page's index, which is the view number used in switching and
    // in the settings keys.
    m_stack->addWidget(m_jobsPane);
    m_stack->addWidget(m_messagePane);

    m_jobsPane->connectFilterPane(m_filterPane);
    m_filterPane->setMinimumWidth(200);
    m_messagePane->connectFilterPane(m_filterPane);
    m_jobsPane->connectSearchWidget(m_searchWidget);
    m_messagePane->connectSearchWidget(m_searchWidget);

    m_filtersDock = new QDockWidget(tr("Filters"), this);
    m_filtersDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // saveState and restoreState recognise a dock by its object name, so renaming it loses its
    // place in kept layouts.
    m_filtersDock->setObjectName(QStringLiteral("Filters"));
    m_filtersDock->setFloating(false);
    m_filtersDock->setWidget(m_filterPane);
    m_filtersDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_filtersDock);

    setCentralWidget(m_stack);
    // The filters' names take the room they need, the rest going to the jobs and the messages.
    ColumnFit::fitDockToTexts(this, m_filtersDock, m_filterPane, kMostFiltersShare,
                              QSettings().value(kLayoutsSetByUserKey, false).toBool());
}

void ClientWindow::buildMenusAndToolbars()
{
    m_jobsPane->initViewMenuButton();
    m_messagePane->initViewMenuButton();

    setMenuBar(m_actions->menuBar());
    for (int which = ClientActions::ViewToolset; which < ClientActions::ToolsetCount; ++which)
        addToolBar(Qt::TopToolBarArea, m_actions->toolset(ClientActions::Toolset(which)));

    QToolBar* search = m_actions->toolset(ClientActions::SearchToolset);
    // The expanding label takes up the free width and so pushes the search box to the right end.
    auto* spacer = new QLabel(search);
    spacer->setSizePolicy(QSizePolicy::Expanding, spacer->sizePolicy().verticalPolicy());
    search->addWidget(spacer);
    search->addWidget(m_searchWidget);
    auto* margin = new QLabel(search);
    margin->setMinimumWidth(10);
    search->addWidget(margin);
}

void ClientWindow::restoreWindowGeometry()
{
    const QSettings settings;
    const QPoint position = settings.value(kPositionKey, QPoint(100, 100)).toPoint();
    const QSize size = settings.value(kSizeKey, QSize(800, 600)).toSize();
    const auto state = Qt::WindowStates(settings.value(kStateKey, 0).toInt());

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The strict test excludes the edge: on a 1920 by 1080 primary screen at the origin, (0, 0)
    // fails and (1, 1) passes. A position on a second monitor fails as well.
    if (screen && screen->geometry().contains(position, true)) {
        // Kept at another scale factor or on a larger screen, it still opens wholly on this one.
        GuiLib::GeometryHelper::restore(this, position, size);
        setWindowState(state);
        return;
    }
    // A window placed off the screen (or on its very edge) comes up maximised instead, at once.
    showMaximized();
    // Setting the kept state alone, for example 0, would undo the maximising just done, so the
    // flag is added to it.
    setWindowState(state | Qt::WindowMaximized);
}

void ClientWindow::restoreWorkspaceLayout()
{
    // Nothing is saved first, since no view is being left. The root object connects changeView
    // before calling this, so the starting view is announced too.
    const int view = permittedView(QSettings().value(kViewKey, 0).toInt());
    m_stack->setCurrentIndex(view);
    restoreViewLayout(view);
    showView(view);
}

int ClientWindow::permittedView(int view) const
{
    // A missing flag counts as false, so view 1 then becomes the jobs view. With two pages, view 2
    // does so even when the flag is true.
    const bool hasAdmin = QSettings().value(kViewHasAdminKey, false).toBool();
    if (view < 0 || view >= m_stack->count() || !hasAdmin)
        return JobsView;
    return view;
}

void ClientWindow::saveViewLayout(int view)
{
    QSettings settings;
    settings.setValue(viewLayoutKey(view), saveState(kLayoutVersion));
    settings.setValue(kLayoutsSetByUserKey, ColumnFit::userMovedDock(m_filtersDock));
}

void ClientWindow::restoreViewLayout(int view)
{
    const QByteArray layout = QSettings().value(viewLayoutKey(view)).toByteArray();
    // A view never saved before has no layout, and the window keeps its present arrangement.
    if (!layout.isEmpty())
        restoreState(layout, kLayoutVersion);
}

void ClientWindow::showView(int view)
{
    // closeEvent reads this key to choose which view's layout to save, so it must follow every
    // switch.
    QSettings().setValue(kViewKey, view);
    m_actions->syncToolsetsToWorkspace();
    emit changeView(ViewType(view));
}

void ClientWindow::goToWorkspaceView(int view)
{
    const int current = m_stack->currentIndex();
    view = permittedView(view);
    // Must come before restoreViewLayout, which replaces the arrangement that belongs to the view
    // being left.
    if (view != current)
        saveViewLayout(current);
    m_stack->setCurrentIndex(view);
    restoreViewLayout(view);
    showView(view);
}

void ClientWindow::goToWorkspaceView()
{
    goToWorkspaceView(JobsView);
}

void ClientWindow::updateWorkspace()
{
    const QString product = GTCTorvexBranding::instance()->productName();
    // isVisible is also false while the whole window is hidden, which gives the plain product
    // name.
    setWindowTitle(m_jobsPane->isVisible() ? tr("%1 - jobs view").arg(product) : product);
}

void ClientWindow::showNewCustomFilterDialog()
{
    m_filterPane->showNewCustomFilterDialog();
}

void ClientWindow::showRemoveCustomFilterDialog()
{
    m_filterPane->showRemoveCustomFilterDialog();
}

void ClientWindow::restoreWindow()
{
    if (isMinimized()) {
        if (m_wasMaximized)
            showMaximized();
        else
            showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void ClientWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        // Only a change from exactly normal or exactly maximised updates the flag. Minimising a
        // maximised window reports the old state as maximised, so restoreWindow maximises it
        // again; leaving the minimised state changes nothing here.
        if (old == Qt::WindowNoState)
            m_wasMaximized = false;
        else if (old == Qt::WindowMaximized)
            m_wasMaximized = true;
    }
    QMainWindow::changeEvent(event);
}

void ClientWindow::closeEvent(QCloseEvent* event)
{
    m_wasMaximized = isMaximized();
    QSettings settings;
    // pos() includes the window frame while geometry().size() leaves it out, matching what
    // QWidget's move and resize expect.
    settings.setValue(kPositionKey, pos());
    settings.setValue(kSizeKey, geometry().size());
    settings.setValue(kStateKey, int(windowState()));
    saveViewLayout(settings.value(kViewKey, 0).toInt());
    QMainWindow::closeEvent(event);
}

} // namespace Client09
