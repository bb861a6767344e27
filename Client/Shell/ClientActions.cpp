/*
 * Creates the client's actions once and shares the same objects between menus, toolsets and
 * handlers, so enabling or checking an action shows everywhere it appears. The constructor builds
 * menus, actions and groups first, and then connects them and places them in menus and toolsets.
 * Later, a click on a view action goes through viewChangeClick to the main window, while
 * syncToolsetsToWorkspace applies the stored workspace settings to the toolsets and groups. An
 * action's position in m_viewGroup is its view number in both directions.
 */
#include "Client/Shell/ClientActions.h"

#include "AboutLayer/AboutLayer.h"
#include "AboutLayer/GTCTorvexBranding.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/ClientWindow.h"
#include "Foundation/QtBridge/GflTranslators.h"
#include "GuiLib/Help/HelpMenuActions.h"
#include "GuiLib/StyleSheets/StyleSheetEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

namespace Client09 {

namespace {

constexpr int kTorvexClientHost = 3;
const QSize kToolsetIconSize(32, 32);

} // namespace

ClientActions::ClientActions(ClientCore* core)
    : QObject(core)
{
    // The order of these steps matters: each later step uses pointers set by an earlier one, such
    // as m_helpMenu in connectActions. A core that is given must already have its window, because
    // the custom filter actions are connected to it.
    buildMenus(core ? core->window() : nullptr);
    buildActions();
    buildGroups();
    m_quit->setShortcut(QKeySequence(tr("Ctrl+Q")));
    if (core)
        connectActions(core);
    fillMenus();
    buildToolsets();
}

// Defaulted here, where StyleSheetEditor is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ClientActions::~ClientActions() = default;

void ClientActions::buildMenus(QWidget* window)
{
    // The window owns the menu bar and the menu bar is the parent of the menus, whereas the
    // actions belong to this object.
    m_menuBar = new QMenuBar(window);
    m_fileMenu = new QMenu(tr("File"), m_menuBar);
    m_editMenu = new QMenu(tr("Edit"), m_menuBar);
    m_viewMenu = new QMenu(tr("View"), m_menuBar);
    const QString language = QSettings().value(QStringLiteral("UserInterface/Language"), QStringLiteral("English")).toString();
    m_helpMenu = new GuiLib::HelpMenuActions(kTorvexClientHost, gflLanguageFolder(language), m_menuBar);
}

void ClientActions::buildActions()
{
    // No icon at all, an empty icon, or a picture of the client's resources.
    static const char* const kNoIcon = nullptr;
    static const char* const kEmptyIcon = "";
    // Each row ties a member to its texts, so one loop can create and store the actions. A member
    // without a row stays null, and the later steps that use it would get a null action.
    // QT_TR_NOOP only marks a text for translation; tr() in the loops looks it up.
    struct Entry
    {
        QAction* ClientActions::*member;
        const char* text;
        const char* icon;
        const char* toolTip;
    };
    static const Entry entries[] = {
        {&ClientActions::m_quit, QT_TR_NOOP("&Quit %1"), kNoIcon, nullptr},
        {&ClientActions::m_connections, QT_TR_NOOP("Connections..."), kNoIcon, nullptr},
        {&ClientActions::m_preferences, QT_TR_NOOP("Pre&ferences..."), kNoIcon, nullptr},
        {&ClientActions::m_jobsView, QT_TR_NOOP("&Jobs"), ":/PxClient/Images/img_Jobs.png", QT_TR_NOOP("Jobs")},
        {&ClientActions::m_messagesView, QT_TR_NOOP("M&essages"), ":/PxClient/Images/img_Messages.png",
         QT_TR_NOOP("Messages")},
        {&ClientActions::m_newCustomFilter, QT_TR_NOOP("New &Custom Filter"), kEmptyIcon,
         QT_TR_NOOP("Create New Custom Filter")},
        {&ClientActions::m_removeCustomFilter, QT_TR_NOOP("&Remove Custom Filter"), kEmptyIcon,
         QT_TR_NOOP("Remove Custom Filter")},
        {&ClientActions::m_submitFile, QT_TR_NOOP("Submit File"), ":/PxClient/Images/img_SubmitFile.png",
         QT_TR_NOOP("Submit one or more files to a Torvex server")},
        {&ClientActions::m_submitFolder, QT_TR_NOOP("Submit Folder"), ":/PxClient/Images/img_SubmitFolder.png",
         QT_TR_NOOP("Submit a folder to a Torvex server")},
        {&ClientActions::m_refresh, QT_TR_NOOP("Refresh"), ":/PxClient/Images/img_JobsRefresh.png",
         QT_TR_NOOP("Refresh the list of jobs")},
        {&ClientActions::m_toggleDisplay, QT_TR_NOOP("Toggle Display"), ":/PxClient/Images/img_CardSize.png",
         QT_TR_NOOP("Toggle display (small card view, large card view, table view)")},
        {&ClientActions::m_smallCard, QT_TR_NOOP("Small Card View"), ":/PxClient/Images/img_SmallCard.png", nullptr},
        {&ClientActions::m_largeCard, QT_TR_NOOP("Large Card View"), ":/PxClient/Images/img_BigCard.png", nullptr},
        {&ClientActions::m_tableView, QT_TR_NOOP("Table View"), ":/PxClient/Images/img_TableCard.png", nullptr},
        {&ClientActions::m_processJob, QT_TR_NOOP("Process Job"), ":/PxClient/Images/img_ProcessJob.png",
         QT_TR_NOOP("Make routing decisions for the selected alert jobs")},
        {&ClientActions::m_viewJob, QT_TR_NOOP("View Job"), kNoIcon,
         QT_TR_NOOP("Open the selected jobs in the associated application")},
        {&ClientActions::m_editJob, QT_TR_NOOP("Edit Job"), kNoIcon, nullptr},
        {&ClientActions::m_saveCopy, QT_TR_NOOP("Save Copy As..."), kNoIcon,
         QT_TR_NOOP("Save a local copy of the selected jobs on your workstation")},
        {&ClientActions::m_revertJob, QT_TR_NOOP("Revert Job"), kNoIcon, nullptr},
        {&ClientActions::m_lockJob, QT_TR_NOOP("Lock Job"), kNoIcon, nullptr},
        {&ClientActions::m_unlockJob, QT_TR_NOOP("Unlock Job"), kNoIcon, nullptr},
        {&ClientActions::m_viewReport, QT_TR_NOOP("View Report"), kNoIcon,
         QT_TR_NOOP("Open the report associated with the selected jobs in the associated application")},
        {&ClientActions::m_saveReport, QT_TR_NOOP("Save Report..."), kNoIcon,
         QT_TR_NOOP("Save a local copy of the report associated with the selected jobs on your workstation")},
        {&ClientActions::m_replaceJob, QT_TR_NOOP("Replace Job"), kNoIcon, nullptr},
    };
    for (const Entry& entry : entries) {
        // Only a null icon pointer selects the constructor without an icon.
        QAction* action = entry.icon ? new QAction(QIcon(QString::fromLatin1(entry.icon)), tr(entry.text), this)
                                     : new QAction(tr(entry.text), this);
        this->*entry.member = action;
    }
    // The product name goes in after translation, because the lookup needs the source text with
    // its "%1". For a product called Demo, "&Quit %1" becomes "&Quit Demo".
    m_quit->setText(m_quit->text().arg(GTCTorvexBranding::instance()->productName()));
    // Rows without a tool tip are skipped, and QAction then derives one from the action's text.
    for (const Entry& entry : entries) {
        if (entry.toolTip)
            (this->*entry.member)->setToolTip(tr(entry.toolTip));
    }
    // An action group keeps a single choice only among checkable actions, so both groups depend on
    // this.
    for (QAction* action : {m_jobsView, m_messagesView, m_smallCard, m_largeCard, m_tableView})
        action->setCheckable(true);
}

void ClientActions::buildGroups()
{
    // A new QActionGroup is exclusive by default. The order of adding counts: jobs gets index 0
    // and messages index 1, which viewChangeClick and syncToolsetsToWorkspace use as view numbers.
    m_viewGroup = new QActionGroup(this);
    for (QAction* action : {m_jobsView, m_messagesView}) {
        m_viewGroup->addAction(action);
        action->setCheckable(true);
        // triggered comes from a user's activation and not from setChecked, so the check set in
        // syncToolsetsToWorkspace does not start another view change.
        connect(action, &QAction::triggered, this, &ClientActions::viewChangeClick);
    }
    m_cardSizeGroup = new QActionGroup(this);
    m_cardSizeGroup->setExclusive(true);
    for (QAction* action : {m_smallCard, m_largeCard, m_tableView})
        m_cardSizeGroup->addAction(action);
}

void ClientActions::connectActions(ClientCore* core)
{
    ClientWindow* window = core->window();
    connect(m_quit, &QAction::triggered, core, &ClientCore::saveAndClose);
    connect(m_connections, &QAction::triggered, core, &ClientCore::showConnectionsDialog);
    connect(m_preferences, &QAction::triggered, core, &ClientCore::showPreferencesDialog);
    connect(m_submitFile, &QAction::triggered, core, &ClientCore::addFileForSubmitHandler);
    connect(m_submitFolder, &QAction::triggered, core, &ClientCore::addFolderForSubmitHandler);
    // The About entry is the help menu's own, so it arrives as a signal of that menu and not from
    // an action of the table.
    connect(m_helpMenu, &GuiLib::HelpMenuActions::aboutClicked, this, &ClientActions::helpAboutClick);
    connect(m_newCustomFilter, &QAction::triggered, window, &ClientWindow::showNewCustomFilterDialog);
    connect(m_removeCustomFilter, &QAction::triggered, window, &ClientWindow::showRemoveCustomFilterDialog);
}

void ClientActions::fillMenus()
{
    m_fileMenu->addActions({m_submitFile, m_submitFolder});
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_viewJob, m_editJob, m_saveCopy, m_revertJob, m_lockJob, m_unlockJob, m_processJob,
                            m_replaceJob});
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_viewReport, m_saveReport});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_quit);

    m_editMenu->addActions({m_preferences, m_connections});

    m_viewMenu->addActions({m_smallCard, m_largeCard, m_tableView});
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({m_jobsView, m_messagesView});
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({m_newCustomFilter, m_removeCustomFilter, m_refresh});
    // Only entries given a tool tip of their own show one: why they are off.
    m_viewMenu->setToolTipsVisible(true);

    // The list order is the order on the menu bar. The cast gives all four elements the same type,
    // which the braced list requires.
    for (QMenu* menu : {m_fileMenu, m_editMenu, m_viewMenu, static_cast<QMenu*>(m_helpMenu)})
        m_menuBar->addMenu(menu);
}

void ClientActions::buildToolsets()
{
    struct Entry
    {
        Toolset which;
        const char* title;
        const char* objectName;
    };
    static const Entry entries[] = {
        {ViewToolset, QT_TR_NOOP("View toolset"), "ViewToolset"},
        {JobsViewToolset, QT_TR_NOOP("Jobs view toolset"), "JobsViewToolset"},
        {SubmitToolset, QT_TR_NOOP("Submit toolset"), "SubmitToolset"},
        {OperationsToolset, QT_TR_NOOP("Operations toolset"), "OperationsToolset"},
        {ProcessToolset, QT_TR_NOOP("Process toolset"), "ProcessToolset"},
        {MessagesToolset, QT_TR_NOOP("Messages toolset"), "MessagesToolset"},
        {SearchToolset, QT_TR_NOOP("Search toolset"), "SearchToolset"},
    };
    for (const Entry& entry : entries) {
        // Created without a parent: a toolset has no owner until a window takes it in.
        auto* toolset = new QToolBar(tr(entry.title));
        toolset->setMovable(false);
        // QMainWindow identifies toolbars by object name when it saves and restores its state, so
        // these names should stay stable and unique.
        toolset->setObjectName(QString::fromLatin1(entry.objectName));
        toolset->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Stored by enum value, so the rows may stand in any order, but each toolset needs one:
        // the icon size loop below uses the pointers without a check.
        m_toolsets[entry.which] = toolset;
    }
    // Added before the submit actions, so the separator stands in front of them.
    m_toolsets[SubmitToolset]->addSeparator();
    // Stops short of SearchToolset, which keeps the default icon size. A toolset added to the enum
    // after SearchToolset would miss the 32 by 32 size as well.
    for (int which = ViewToolset; which < SearchToolset; ++which)
        m_toolsets[which]->setIconSize(kToolsetIconSize);
    m_toolsets[ViewToolset]->addActions({m_jobsView, m_messagesView});
    m_toolsets[ViewToolset]->addSeparator();
    m_toolsets[SubmitToolset]->addActions({m_submitFile, m_submitFolder});
}

QList<QAction*> ClientActions::jobActions() const
{
    // This list is kept by hand: a new job action also needs its row in buildActions and its place
    // in fillMenus.
    return {m_processJob, m_viewJob, m_editJob, m_saveCopy, m_revertJob,
            m_lockJob, m_unlockJob, m_viewReport, m_saveReport, m_replaceJob};
}

void ClientActions::syncToolsetsToWorkspace()
{
    // The settings are the only input, so a new view must be stored before this is called. Missing
    // keys count as view 0 without admin.
    const QSettings settings;
    const int view = settings.value(QStringLiteral("Workspace/View"), 0).toInt();
    const bool hasAdmin = settings.value(QStringLiteral("Workspace/ViewHasAdmin"), false).toBool();

    m_toolsets[ViewToolset]->setVisible(hasAdmin);
    for (Toolset which : {JobsViewToolset, SubmitToolset, OperationsToolset, ProcessToolset})
        m_toolsets[which]->setVisible(view == JobsView);
    // The search toolset is not touched here and keeps whatever visibility it has.
    m_toolsets[MessagesToolset]->setVisible(view == MessagesView);
    // The card sizes and the table are the jobs pane's; the messages pane switches its own views, so
    // in the messages view the View menu shows them off rather than changing a pane out of sight.
    m_cardSizeGroup->setEnabled(view == JobsView);
    const QString why =
        view == JobsView ? QString() : tr("Only in the jobs view: these change how the jobs are shown.");
    for (QAction* cardSize : m_cardSizeGroup->actions()) {
        // In the jobs view the text is empty, which removes the reason again and lets QAction fall
        // back to a tool tip made from its own text.
        cardSize->setToolTip(why);
        cardSize->setStatusTip(why);
    }

    // Disabling the group disables both view actions, in the View menu as well as in the toolset.
    m_viewGroup->setEnabled(hasAdmin);
    const QList<QAction*> views = m_viewGroup->actions();
    // The stored number may be out of range: with two actions, 0 and 1 are accepted, while -1 or 5
    // leaves the checks as they are. Checking one action unchecks the other through the exclusive
    // group.
    if (view >= 0 && view < views.size() && !views[view]->isChecked())
        views[view]->setChecked(true);
}

void ClientActions::viewChangeClick()
{
    // sender() is set only while a signal is being delivered, so a direct call ends with -1 and
    // returns. A click on the messages action gives index 1.
    auto* action = qobject_cast<QAction*>(sender());
    const int view = action ? int(m_viewGroup->actions().indexOf(action)) : -1;
    const ClientCore* core = ClientCore::instance();
    if (view < 0 || !core)
        return;
    // Only the request is passed on; the toolsets follow when syncToolsetsToWorkspace is called.
    core->window()->goToWorkspaceView(view);
}

void ClientActions::helpAboutClick()
{
    // Needs an existing ClientCore. The connection to this slot is made only when the object was
    // built with a core.
    AboutLayer::showAboutDialog(ClientCore::instance()->window(), 0);
}

void ClientActions::editCss()
{
    // Created at the first call and then kept, so later calls show the same editor again. It has
    // no parent, which leaves the unique_ptr as its sole owner.
    if (!m_styleEditor) {
        m_styleEditor = std::make_unique<GuiLib::StyleSheetEditor>();
        // Modality has to be set before the window is shown. Unlike exec(), show() returns at
        // once, so the editor must outlive this call.
        m_styleEditor->setModal(true);
    }
    m_styleEditor->show();
    // Brings the editor to the front when it was already open.
    m_styleEditor->activateWindow();
}

} // namespace Client09
