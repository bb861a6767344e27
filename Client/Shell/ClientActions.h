#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace GuiLib {
class HelpMenuActions;
class StyleSheetEditor;
} // namespace GuiLib

namespace Client09 {

class ClientCore;

// The main window's menu bar, menus, actions and seven toolsets. It connects the shell's own
// actions (quit, connections, preferences, submitting, custom filters, view choice, About); the
// panes connect the job and display actions to their handlers and keep them enabled or disabled.
// It keeps the toolsets and the view actions in step with the workspace view. Built by the root
// object right after the main window, whose menu bar it makes. Without a root object (the panes'
// own tests) the shell's actions stay unconnected, and the menu bar and toolsets, in no window, are
// the caller's to delete. Main thread.
class ClientActions : public QObject
{
    Q_OBJECT

public:
    // In the order the main window shows them.
    enum Toolset {
        ViewToolset,
        JobsViewToolset,
        SubmitToolset,
        OperationsToolset,
        ProcessToolset,
        MessagesToolset,
        SearchToolset,
        ToolsetCount
    };

    explicit ClientActions(ClientCore* core);
    ~ClientActions() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolset(Toolset which) const { return m_toolsets[which]; }
    GuiLib::HelpMenuActions* helpMenu() const { return m_helpMenu; }
    QActionGroup* viewGroup() const { return m_viewGroup; }
    QActionGroup* cardSizeGroup() const { return m_cardSizeGroup; }

    QAction* quitAction() const { return m_quit; }
    QAction* connectionsAction() const { return m_connections; }
    QAction* preferencesAction() const { return m_preferences; }
    QAction* jobsViewAction() const { return m_jobsView; }
    QAction* messagesViewAction() const { return m_messagesView; }
    QAction* newCustomFilterAction() const { return m_newCustomFilter; }
    QAction* removeCustomFilterAction() const { return m_removeCustomFilter; }
    QAction* submitFileAction() const { return m_submitFile; }
    QAction* submitFolderAction() const { return m_submitFolder; }
    QAction* refreshAction() const { return m_refresh; }
    QAction* toggleDisplayAction() const { return m_toggleDisplay; }
    QAction* smallCardAction() const { return m_smallCard; }
    QAction* largeCardAction() const { return m_largeCard; }
    QAction* tableViewAction() const { return m_tableView; }
    QAction* processJobAction() const { return m_processJob; }
    QAction* viewJobAction() const { return m_viewJob; }
    QAction* editJobAction() const { return m_editJob; }
    QAction* saveCopyAction() const { return m_saveCopy; }
    QAction* revertJobAction() const { return m_revertJob; }
    QAction* lockJobAction() const { return m_lockJob; }
    QAction* unlockJobAction() const { return m_unlockJob; }
    QAction* viewReportAction() const { return m_viewReport; }
    QAction* saveReportAction() const { return m_saveReport; }
    QAction* replaceJobAction() const { return m_replaceJob; }
    // The ten actions on selected jobs, from "Process Job" to "Replace Job".
    QList<QAction*> jobActions() const;

public slots:
    // The toolsets and the view actions of "Workspace/View" and "Workspace/ViewHasAdmin".
    void syncToolsetsToWorkspace();

protected slots:
    void viewChangeClick();
    void helpAboutClick();
    void editCss();

private:
    void buildMenus(QWidget* window);
    void buildActions();
    void buildGroups();
    void connectActions(ClientCore* core);
    void fillMenus();
    void buildToolsets();

    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolsets[ToolsetCount] = {};
    QAction* m_quit = nullptr;
    QAction* m_connections = nullptr;
    QAction* m_preferences = nullptr;
    QAction* m_jobsView = nullptr;
    QAction* m_messagesView = nullptr;
    QAction* m_newCustomFilter = nullptr;
    QAction* m_removeCustomFilter = nullptr;
    QAction* m_submitFile = nullptr;
    QAction* m_submitFolder = nullptr;
    QAction* m_refresh = nullptr;
    QAction* m_toggleDisplay = nullptr;
    QAction* m_smallCard = nullptr;
    QAction* m_largeCard = nullptr;
    QAction* m_tableView = nullptr;
    QAction* m_processJob = nullptr;
    QAction* m_viewJob = nullptr;
    QAction* m_editJob = nullptr;
    QAction* m_saveCopy = nullptr;
    QAction* m_revertJob = nullptr;
    QAction* m_lockJob = nullptr;
    QAction* m_unlockJob = nullptr;
    QAction* m_viewReport = nullptr;
    QAction* m_saveReport = nullptr;
    QAction* m_replaceJob = nullptr;
    GuiLib::HelpMenuActions* m_helpMenu = nullptr;
    QActionGroup* m_viewGroup = nullptr;
    QActionGroup* m_cardSizeGroup = nullptr;
    std::unique_ptr<GuiLib::StyleSheetEditor> m_styleEditor;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
};

} // namespace Client09
