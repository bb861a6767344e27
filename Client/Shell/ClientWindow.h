#pragma once

#include "Client/Shell/ViewType.h"

#include <QMainWindow>

class QDockWidget;
class QStackedWidget;

namespace Client09 {

class ClientActions;
class FilterPane;
class JobsPane;
class MessagePane;
class SearchWidget;

// TorvexClient's main window: a stack of the two workspace views (the jobs pane and the messages
// pane) in the middle, the filters pane in a dock on the left, the search box in the last toolset,
// and the menu bar and toolsets of ClientActions. The filters dock is as wide as the filters' names
// need (ColumnFit::fitDockToTexts) until the user drags its edge. It keeps its geometry, one
// toolbar-and-dock layout per view and whether the user set the dock's width in the settings section
// Workspace. The root object builds it, hands it the actions
// (setActions, which the window hands on to the panes it builds) and lays it out with the four
// operations below, in this order. Closing it only hides it. Main thread.
class ClientWindow : public QMainWindow
{
    Q_OBJECT

public:
    ClientWindow();

    // The actions whose menu bar and toolsets the window shows; before buildMainWindowLayout.
    void setActions(ClientActions* actions) { m_actions = actions; }
    void buildMainWindowLayout();
    void buildMenusAndToolbars();
    // The kept place and size, wholly on the screen (GeometryHelper::restore); maximised at once
    // when the kept place is off the primary screen or on its edge.
    void restoreWindowGeometry();
    void restoreWorkspaceLayout();

    // Brings the window to the front: a minimised window comes back as it was before (maximised
    // or normal), a hidden one is shown; both are raised and activated.
    void restoreWindow();

    SearchWidget* searchWidget() const { return m_searchWidget; }
    QStackedWidget* stack() const { return m_stack; }
    JobsPane* jobsPane() const { return m_jobsPane; }
    MessagePane* messagePane() const { return m_messagePane; }
    FilterPane* filterPane() const { return m_filterPane; }
    QDockWidget* filtersDock() const { return m_filtersDock; }
    bool wasMaximized() const { return m_wasMaximized; }

signals:
    // After every change of view, and once when the workspace layout is restored.
    void changeView(Client09::ViewType view);

public slots:
    void goToWorkspaceView(int view);
    void goToWorkspaceView();
    void updateWorkspace();
    void showNewCustomFilterDialog();
    void showRemoveCustomFilterDialog();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The view, or the jobs view when the messages view is not allowed or there is no such view.
    int permittedView(int view) const;
    void saveViewLayout(int view);
    void restoreViewLayout(int view);
    void showView(int view);

    ClientActions* m_actions = nullptr;
    SearchWidget* m_searchWidget = nullptr;
    QStackedWidget* m_stack = nullptr;
    JobsPane* m_jobsPane = nullptr;
    MessagePane* m_messagePane = nullptr;
    bool m_wasMaximized = false;
    FilterPane* m_filterPane = nullptr;
    QDockWidget* m_filtersDock = nullptr;
};

} // namespace Client09
