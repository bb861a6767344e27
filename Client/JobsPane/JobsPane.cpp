#include "Client/JobsPane/JobsPane.h"

#include "Client/FiltersPane/FilterPane.h"
#include "Client/JobsPane/JobCardFilterModel.h"
#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobDelegate.h"
#include "Client/JobsPane/JobGroupFilterModel.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobTableFilterModel.h"
#include "Client/JobsPane/JobView.h"
#include "Client/JobsPane/JobsGroupHeader.h"
#include "Client/JobsPane/JobsGroupModel.h"
#include "Client/JobsPane/JobsGroupView.h"
#include "Client/JobsPane/JobsTableHeader.h"
#include "Client/JobsPane/JobsTableView.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/Messanger.h"
#include "Client/Shell/SearchWidget.h"
#include "Client/Submitting/SubmittingDialog.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "GuiLib/Widgets/MenuButton.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>

namespace Client09 {
namespace {

const QString kViewModeKey = QStringLiteral("Workspace/JobsView/ViewMode");
const QString kGroupModeKey = QStringLiteral("JobsView/GroupMode");
constexpr int kCardPage = 0;
constexpr int kTablePage = 1;
constexpr int kGroupPage = 2;
constexpr int kWarningIndex = 0;
constexpr int kBusyMaximumWidth = 200;
constexpr int kBusyRecheckMs = 250;
// How long answers of a round gather before they are applied together.
constexpr int kUserJobsBatchMs = 50;
constexpr int kSubmitDelayMs = 40;

} // namespace

JobsPane::JobsPane(QWidget* parent)
    : QStackedWidget(parent)
{
    // Made here, on the main thread: the engine's threads only look it up.
    JobsDownloader::instance()->setWindow(this);
    m_contextMenu = new QMenu(this);
    createViews();
    setAcceptDrops(true);
    setUpStatusBar();
    m_userJobsBatch = new QTimer(this);
    m_userJobsBatch->setSingleShot(true);
    m_userJobsBatch->setInterval(kUserJobsBatchMs);
    // The window stays open while answers keep coming.
    connect(m_userJobsBatch, &QTimer::timeout, this, [this] {
        if (m_pendingUserJobs.empty())
            return;
        applyPendingUserJobs();
        m_userJobsBatch->start();
    });
    showDisplay(QSettings().value(kViewModeKey, SmallCardsMode).toInt());
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*> {m_tableView, m_cardView, m_groupView})
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &JobsPane::selectionChangeHandler);
    connectViews();
    connectHub();
}

JobsPane::~JobsPane()
{
    // The pane owns the submitted and replacing uploads until the engine releases them; one whose
    // release has not arrived yet goes here, or once the stopped transfer that reads it has ended.
    m_model->releaseUploadsAtEnd();
    JobsDownloader::destroyInstance();
}

void JobsPane::createViews()
{
    m_model = new JobModel(this);
    // Made while the job model is still empty.
    m_groupModel = new JobsGroupModel(m_model, this);
    m_tableView = new JobsTableView(this);
    m_tableProxy = new JobTableFilterModel(m_tableView);
    m_cardView = new JobView(this);
    m_cardProxy = new JobCardFilterModel(m_cardView);
    m_groupView = new JobsGroupView(this);
    m_groupProxy = new JobGroupFilterModel(m_groupView);
    m_controller = new JobController(m_model, m_cardView, this);

    for (JobFilterModel* proxy : proxies()) {
        proxy->setDynamicSortFilter(true);
        proxy->setFilterKeyColumn(0);
    }
    m_tableProxy->setSortRole(JobSortRole);
    m_groupProxy->setSortRole(JobSortRole);
    m_cardProxy->setSortRole(JobRecordRole);
    m_tableProxy->setSourceModel(m_model);
    m_cardProxy->setSourceModel(m_model);
    m_groupProxy->setSourceModel(m_groupModel);

    m_tableView->setJobsModel(m_tableProxy);
    m_cardView->setModel(m_cardProxy);
    m_cardView->setJobModel(m_model);
    m_groupView->setJobsModel(m_groupProxy);
    addWidget(m_cardView);
    addWidget(m_tableView);
    addWidget(m_groupView);
}

// The table, card and grouped proxies, in this order.
QList<JobFilterModel*> JobsPane::proxies() const
{
    return {m_tableProxy, m_cardProxy, m_groupProxy};
}

void JobsPane::connectViews()
{
    connect(m_cardView, &JobView::processJobs, this, qOverload<bool>(&JobsPane::processJobsHandler));
    connect(m_tableView, &JobsTableView::processJobs, this, qOverload<bool>(&JobsPane::processJobsHandler));
    connect(m_groupView, &JobsGroupView::ProcessJobs, this, qOverload<bool>(&JobsPane::processJobsHandler));
    JobsTableHeader* tableHeader = m_tableView->jobsHeader();
    JobsGroupHeader* groupHeader = m_groupView->jobsHeader();
    connect(groupHeader, &JobsBaseHeader::ChangeView, this, &JobsPane::ChangeJobView);
    connect(tableHeader, &JobsBaseHeader::ChangeView, this, &JobsPane::ChangeJobView);
    connect(groupHeader, &JobsGroupHeader::ReGroupItems, m_groupModel, &JobsGroupModel::ReGroupItems);
    connect(tableHeader, &JobsBaseHeader::ClickGroupBy, groupHeader, &JobsGroupHeader::GroupByClicked);
    connect(groupHeader, &JobsGroupHeader::SyncTableMenu, tableHeader, &JobsTableHeader::SyncMenu);
    // Queued: the box must not open inside the engine's event that released the upload.
    connect(m_model, &JobModel::replacementNotSent, this, &JobsPane::keepReplacementNotSent, Qt::QueuedConnection);
}

QStatusBar* JobsPane::mainStatusBar() const
{
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window->statusBar();
    }
    return nullptr;
}

void JobsPane::setUpStatusBar()
{
    m_warningLabel = new QLabel(QString(), this);
    m_busyIndicator = new QProgressBar(this);
    QStatusBar* statusBar = mainStatusBar();
    if (statusBar)
        m_warningLabel->setParent(statusBar);
    const QPixmap warning(QStringLiteral(":/PxClient/Images/img_Warning.png"));
    if (!warning.isNull())
        m_warningLabel->setPixmap(warning.scaledToHeight(m_warningLabel->sizeHint().height(), Qt::SmoothTransformation));
    m_warningLabel->hide();

    m_busyIndicator->setRange(0, 0);
    m_busyIndicator->setTextVisible(false);
    m_busyIndicator->hide();
    // The native styles draw an endless bar as nothing or as a still block.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion) {
        fusion->setParent(m_busyIndicator);
        m_busyIndicator->setStyle(fusion);
    }
    m_busyIndicator->setMaximumWidth(kBusyMaximumWidth);
    m_busyRecheck = new QTimer(this);
    m_busyRecheck->setInterval(kBusyRecheckMs);
    connect(m_busyRecheck, &QTimer::timeout, this, &JobsPane::recheckBusy);
    if (statusBar) {
        statusBar->insertPermanentWidget(kWarningIndex, m_warningLabel);
        // After the main window's own items (index 4), or last while it has fewer.
        statusBar->addPermanentWidget(m_busyIndicator);
    }
}

void JobsPane::setActions(ClientActions* actions)
{
    m_actions = actions;
    switch (QSettings().value(kViewModeKey, SmallCardsMode).toInt()) {
    case SmallCardsMode: actions->smallCardAction()->setChecked(true); break;
    case LargeCardsMode: actions->largeCardAction()->setChecked(true); break;
    case TableMode: actions->tableViewAction()->setChecked(true); break;
    default: break;
    }
    connectActions();
    setJobActionsEnabled(false);
    fillContextMenu();
}

void JobsPane::setDialogs(ProcessingDialog* processing, SubmittingDialog* submitting)
{
    m_processingDialog = processing;
    m_submittingDialog = submitting;
    m_cardView->setProcessingDialog(processing);
}

// Any other mode changes nothing.
void JobsPane::showDisplay(int mode)
{
    if (mode == SmallCardsMode || mode == LargeCardsMode) {
        setCurrentIndex(kCardPage);
        // The cards are laid again at the height of the mode.
        m_cardView->jobDelegate()->setViewMode(mode);
        m_cardView->doItemsLayout();
        m_cardView->forwardMouseButtons = true;
    } else if (mode == TableMode) {
        setCurrentIndex(QSettings().value(kGroupModeKey, false).toBool() ? kGroupPage : kTablePage);
        m_cardView->forwardMouseButtons = false;
    } else {
        return;
    }
    // The warning and the actions belong to the selection of the view now shown.
    showConflict(false);
    updateActionStates();
}

void JobsPane::toggleDisplay(int mode)
{
    QSettings().setValue(kViewModeKey, mode);
    showDisplay(mode);
}

void JobsPane::nextCardClicked()
{
    switch (QSettings().value(kViewModeKey, SmallCardsMode).toInt()) {
    case SmallCardsMode: m_actions->largeCardAction()->trigger(); break;
    case LargeCardsMode: m_actions->tableViewAction()->trigger(); break;
    case TableMode: m_actions->smallCardAction()->trigger(); break;
    default: break;
    }
}

void JobsPane::smallCardClicked(bool)
{
    toggleDisplay(SmallCardsMode);
}

void JobsPane::bigCardClicked(bool)
{
    toggleDisplay(LargeCardsMode);
}

void JobsPane::tableCardClicked(bool)
{
    toggleDisplay(TableMode);
}

void JobsPane::ChangeJobView(bool grouped)
{
    setCurrentIndex(grouped ? kGroupPage : kTablePage);
}

void JobsPane::connectActions()
{
    const ClientActions* actions = m_actions;
    connect(actions->toggleDisplayAction(), &QAction::triggered, this, &JobsPane::nextCardClicked);
    connect(actions->refreshAction(), &QAction::triggered, this, &JobsPane::refreshJobsHandler);
    connect(actions->smallCardAction(), &QAction::triggered, this, &JobsPane::smallCardClicked);
    connect(actions->largeCardAction(), &QAction::triggered, this, &JobsPane::bigCardClicked);
    connect(actions->tableViewAction(), &QAction::triggered, this, &JobsPane::tableCardClicked);
    connect(actions->processJobAction(), &QAction::triggered, this, qOverload<>(&JobsPane::processJobsHandler));
    connect(actions->viewJobAction(), &QAction::triggered, this, &JobsPane::viewJobsHandler);
    connect(actions->editJobAction(), &QAction::triggered, this, &JobsPane::editJobsHandler);
    connect(actions->saveCopyAction(), &QAction::triggered, this, &JobsPane::saveJobsHandler);
    connect(actions->revertJobAction(), &QAction::triggered, this, &JobsPane::revertJobsHandler);
    connect(actions->lockJobAction(), &QAction::triggered, this, &JobsPane::lockJobsHandler);
    connect(actions->unlockJobAction(), &QAction::triggered, this, &JobsPane::unlockJobsHandler);
    connect(actions->viewReportAction(), &QAction::triggered, this, &JobsPane::openReportsHandler);
    connect(actions->saveReportAction(), &QAction::triggered, this, &JobsPane::saveReportsHandler);
    connect(actions->replaceJobAction(), &QAction::triggered, this, &JobsPane::replaceJobsHandler);
}

void JobsPane::fillContextMenu()
{
    const ClientActions* actions = m_actions;
    m_contextMenu->addActions({actions->viewJobAction(), actions->editJobAction(), actions->saveCopyAction(),
        actions->revertJobAction(), actions->lockJobAction(), actions->unlockJobAction(),
        actions->replaceJobAction(), actions->processJobAction()});
    m_contextMenu->addSeparator();
    m_contextMenu->addActions({actions->viewReportAction(), actions->saveReportAction()});
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(actions->refreshAction());
}

void JobsPane::connectHub()
{
    // The manager is gone for good once a card view has shut it down (a second root object in one process).
    if (ThumbnailManager* thumbnails = ThumbnailManager::instance())
        connect(thumbnails, &ThumbnailManager::thumbnailReady, this, &JobsPane::acceptThumbnail);
    const Messanger* hub = Messanger::instance();
    connect(hub, &Messanger::viewJobHandler, this, &JobsPane::viewJobHandler);
    connect(hub, &Messanger::saveJobHandler, this, &JobsPane::saveCopyAsHandler);
    connect(hub, &Messanger::openReportHandler, this, &JobsPane::openReportHandler);
    connect(hub, &Messanger::saveReportHandler, this, &JobsPane::saveReportAsHandler);
    connect(hub, &Messanger::changeView, this, &JobsPane::changeViewHandler);
}

void JobsPane::initViewMenuButton()
{
    const ClientActions* actions = m_actions;
    QToolBar* toolset = actions->toolset(ClientActions::JobsViewToolset);
    toolset->addAction(actions->refreshAction());
    auto* button = new GuiLib::MenuButton(toolset);
    button->setIconSize(QSize(32, 32));
    button->setObjectName(QStringLiteral("ViewMenuButton"));
    button->setOverrideText(tr("Workspace"), QString());
    button->addFacadeAction(actions->smallCardAction());
    button->addFacadeAction(actions->largeCardAction());
    button->addFacadeAction(actions->tableViewAction());
    toolset->addWidget(button);
}

void JobsPane::connectSearchWidget(SearchWidget* searchWidget)
{
    for (JobFilterModel* proxy : proxies()) {
        proxy->setSearchWidget(searchWidget);
        connect(searchWidget, &SearchWidget::search, proxy, &JobFilterModel::RefreshModel);
    }
}

void JobsPane::connectFilterPane(FilterPane* filterPane)
{
    for (JobFilterModel* proxy : proxies()) {
        proxy->setFilterPane(filterPane);
        connect(filterPane, &QTreeWidget::itemSelectionChanged, proxy, &JobFilterModel::RefreshModel);
    }
}

void JobsPane::addJobs(const QList<JobInfo09>& jobs)
{
    m_model->addJobs(jobs);
}

QList<JobInfo09> JobsPane::placeholders() const
{
    QList<JobInfo09> jobs;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (const JobItem* item = m_model->itemAt(row); item->job().transferedFile)
            jobs.append(item->job());
    }
    return jobs;
}

bool JobsPane::markJobReplacing(const QString& jobId, TransferedFile* file)
{
    return m_model->markReplacing(jobId, file, dynamic_cast<TransferProgressor*>(file->progressor()));
}

void JobsPane::markJobsProcessing(const QStringList& jobIds)
{
    if (currentIndex() != kTablePage)
        static_cast<QAbstractItemView*>(currentWidget())->clearSelection();
    m_model->markJobsProcessing(jobIds);
    for (JobFilterModel* proxy : std::initializer_list<JobFilterModel*> {m_groupProxy, m_tableProxy, m_cardProxy})
        proxy->invalidate();
}

void JobsPane::endProcessing(const QStringList& jobNames)
{
    m_model->endProcessing(jobNames);
    for (JobFilterModel* proxy : proxies())
        proxy->invalidate();
}

void JobsPane::refreshServerJobs()
{
    m_model->removeJobsOfClosedConnections();
    m_controller->updateActualJobs();
}

void JobsPane::acceptThumbnail(const QString& id, const HeavyJobInfo09& heavyInfo)
{
    m_model->updateHeavyInfo(id, heavyInfo);
}

void JobsPane::changeViewHandler(ViewType view)
{
    if (view == JobsView)
        return;
    m_warningLabel->hide();
    if (QStatusBar* statusBar = mainStatusBar())
        statusBar->clearMessage();
}

void JobsPane::refreshJobsHandler()
{
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    // Refresh is the user's ask: a server that is not connected is tried again now, one that refused
    // the log-in too (the periodic check leaves such a one alone).
    for (const ulong id : engine->connectionIds()) {
        if (!engine->isConnected(id))
            engine->checkConnection(id);
    }
    engine->refreshJobs();
}

void JobsPane::releaseTransferredJob(const QString& id)
{
    m_model->releaseTransferredJob(id);
}

void JobsPane::contextMenuEvent(QContextMenuEvent* event)
{
    auto* view = qobject_cast<QAbstractItemView*>(currentWidget());
    if (!view)
        return;
    QPoint position = view->viewport()->mapFrom(this, event->pos());
    if (!view->indexAt(position).isValid())
        setJobActionsEnabled(false);
    m_contextMenu->popup(event->globalPos());
}

void JobsPane::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

// Only drags that carry links are taken.
void JobsPane::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Only existing local files and folders are kept; a drop with none still opens the dialog.
void JobsPane::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    m_droppedFiles.clear();
    for (const QUrl& url : event->mimeData()->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && file.exists())
            m_droppedFiles.append(file.absoluteFilePath());
    }
    event->acceptProposedAction();
    QTimer::singleShot(kSubmitDelayMs, this, &JobsPane::showSubmitDlg);
}

void JobsPane::showSubmitDlg()
{
    if (m_submittingDialog)
        m_submittingDialog->executeDialog(m_droppedFiles);
}

} // namespace Client09
