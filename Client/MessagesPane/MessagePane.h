#pragma once

#include "Client/Shell/ViewType.h"
#include "GuiLib/LogPane/AbsBasicMessagePane.h"

class QAction;
class QMenu;

namespace Client09 {

class ClientActions;
class ClientLogModel;
class FilterPane;
class MessageFilterModel;
class MsgCardView;
class MsgTableView;
class SearchWidget;

// The messages view of the main window: the servers' log messages (ClientLogModel) as cards
// (MsgCardView) or as a table with column filters (MsgTableView), each view through its own
// MessageFilterModel that follows the filters pane and the search box. Only the shown view's proxy
// is active. The pane's actions go to the Messages toolset and to its context menu; the status
// label stands in the main window's status bar while the messages view is shown.
//
// Settings: "Messages/IsCardView" (the view shown, stored when the user chooses), "Messages/WrapText"
// (stored when the pane goes), and the table header's state (MsgTableView). The engine's event 1034
// is taken and nothing is done with it: messages come only through the log model's refreshing
// ("&Refresh"). Main thread.
class MessagePane : public GuiLib::AbsBasicMessagePane
{
    Q_OBJECT

public:
    explicit MessagePane(QWidget* parent);
    ~MessagePane() override;

    // The client's actions, whose Messages toolset the pane fills; set by the window right after
    // building the pane.
    void setActions(ClientActions* actions) { m_actions = actions; }
    // Called by the client shell once the main window's toolsets exist.
    void initViewMenuButton();
    // Called by the client shell after construction, in this order.
    void connectFilterPane(FilterPane* filterPane);
    void connectSearchWidget(SearchWidget* searchWidget);

    void restoreSettings() override;
    void saveSettings() override;

    MsgCardView* cardView() const { return m_cardView; }
    MsgTableView* messageTable() const { return m_tableView; }
    ClientLogModel* clientLogModel() const { return m_logModel; }
    MessageFilterModel* cardProxy() const { return m_cardProxy; }
    MessageFilterModel* tableProxy() const { return m_tableProxy; }
    QMenu* contextMenu() const { return m_contextMenu; }
    QAction* searchAllAction() const { return m_searchAll; }
    QAction* resetColumnOrderAction() const { return m_resetColumnOrder; }
    QAction* wrapTextAction() const { return m_wrapText; }
    QAction* cardViewAction() const { return m_cardViewAction; }
    QAction* tableViewAction() const { return m_tableViewAction; }
    QAction* refreshAction() const { return m_refresh; }

public slots:
    void updateControls();
    void buttonEnablingChangeHandler(bool enabled);
    void changeViewHandler(Client09::ViewType view);
    void updateRequestHandler(int request);
    void toggleDisplayClicked();
    void applyCardView();
    void applyTableView();

protected:
    bool event(QEvent* event) override;
    // The rows of the shown view's proxy.
    int shownMessageCount() const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createActions();
    void createContextMenu();
    void connectModels();
    void applyView(bool card);

    MsgTableView* m_tableView;
    MsgCardView* m_cardView;
    ClientLogModel* m_logModel = nullptr;
    MessageFilterModel* m_tableProxy = nullptr;
    QAction* m_searchAll = nullptr;
    QAction* m_resetFilters = nullptr;
    QAction* m_clearHistory = nullptr;
    QAction* m_resetColumnOrder = nullptr;
    QAction* m_wrapText = nullptr;
    QAction* m_toggleDisplay = nullptr;
    QAction* m_cardViewAction = nullptr;
    QAction* m_tableViewAction = nullptr;
    QAction* m_refresh = nullptr;
    QMenu* m_contextMenu = nullptr;
    MessageFilterModel* m_cardProxy = nullptr;
    ClientActions* m_actions = nullptr;
};

} // namespace Client09
