#include "Client/JobsPane/JobsPane.h"

#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "GuiLib/Widgets/MenuButton.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace Client09 {
namespace {

const QString kViewModeKey = QStringLiteral("Workspace/JobsView/ViewMode");
const QString kGroupModeKey = QStringLiteral("JobsView/GroupMode");
constexpr int kCardPage = 0;
constexpr int kTablePage = 1;
constexpr int kGroupPage = 2;
constexpr int kWarningIndex = 0;
constexpr int kBusyMaximumWidth = 200;
constexpr int kSubmitDelayMs = 40;

ClientActions* clientActions()
{
    return ClientCore::instance()->actions();
}

} // namespace

JobsPane::JobsPane(QWidget* parent)
    : QStackedWidget(parent)
{
    // Made here, on the main thread: the engine's threads only look it up.
    JobsDownloader::instance();
    m_contextMenu = new QMenu(this);
    createViews();
    setAcceptDrops(true);
    setUpStatusBar();
    restoreDisplay();
    for (QAbstractItemView* view : {m_tableView, m_cardView, m_groupView})
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &JobsPane::selectionChangeHandler);
    connectActions();
    setJobActionsEnabled(false);
    fillContextMenu();
    connectHub();
}

JobsPane::~JobsPane()
{
    JobsDownloader::destroyInstance();
}

// Stand-ins for the job views and their filter proxies until those land: plain Qt views over plain
// proxies of the job model, on the pages the real views take.
void JobsPane::createViews()
{
    m_model = new JobModel(this);
    m_tableView = new QTableView(this);
    m_tableProxy = new QSortFilterProxyModel(m_tableView);
    m_cardView = new QListView(this);
    m_cardProxy = new QSortFilterProxyModel(m_cardView);
    m_groupView = new QTreeView(this);
    m_groupProxy = new QSortFilterProxyModel(m_groupView);
    m_controller = new JobController(m_model, m_cardView, this);

    for (QSortFilterProxyModel* proxy : {m_tableProxy, m_cardProxy, m_groupProxy}) {
        proxy->setDynamicSortFilter(true);
        proxy->setFilterKeyColumn(0);
        proxy->setSourceModel(m_model);
    }
    m_tableProxy->setSortRole(JobSortRole);
    m_groupProxy->setSortRole(JobSortRole);
    m_cardProxy->setSortRole(JobRecordRole);
    for (QAbstractItemView* view : {m_tableView, m_cardView, m_groupView})
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_groupView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setModel(m_tableProxy);
    m_cardView->setModel(m_cardProxy);
    m_groupView->setModel(m_groupProxy);
    addWidget(m_cardView);
    addWidget(m_tableView);
    addWidget(m_groupView);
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
    if (statusBar) {
        statusBar->insertPermanentWidget(kWarningIndex, m_warningLabel);
        // After the main window's own items (index 4), or last while it has fewer.
        statusBar->addPermanentWidget(m_busyIndicator);
    }
}

void JobsPane::restoreDisplay()
{
    const int mode = QSettings().value(kViewModeKey, SmallCardsMode).toInt();
    showDisplay(mode);
    ClientActions* actions = clientActions();
    switch (mode) {
    case SmallCardsMode: actions->smallCardAction()->setChecked(true); break;
    case LargeCardsMode: actions->largeCardAction()->setChecked(true); break;
    case TableMode: actions->tableViewAction()->setChecked(true); break;
    default: break;
    }
}

// Any other mode changes nothing.
void JobsPane::showDisplay(int mode)
{
    if (mode == SmallCardsMode || mode == LargeCardsMode) {
        setCurrentIndex(kCardPage);
        m_cardView->doItemsLayout();
    } else if (mode == TableMode) {
        setCurrentIndex(QSettings().value(kGroupModeKey, false).toBool() ? kGroupPage : kTablePage);
    }
}

void JobsPane::toggleDisplay(int mode)
{
    QSettings().setValue(kViewModeKey, mode);
    showDisplay(mode);
}

void JobsPane::nextCardClicked()
{
    ClientActions* actions = clientActions();
    switch (QSettings().value(kViewModeKey, SmallCardsMode).toInt()) {
    case SmallCardsMode: actions->largeCardAction()->trigger(); break;
    case LargeCardsMode: actions->tableViewAction()->trigger(); break;
    case TableMode: actions->smallCardAction()->trigger(); break;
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
    const ClientActions* actions = clientActions();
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
    const ClientActions* actions = clientActions();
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
    connect(ThumbnailManager::instance(), &ThumbnailManager::thumbnailReady, this, &JobsPane::acceptThumbnail);
    const Messanger* hub = Messanger::instance();
    connect(hub, &Messanger::viewJobHandler, this, &JobsPane::viewJobHandler);
    connect(hub, &Messanger::saveJobHandler, this, &JobsPane::saveCopyAsHandler);
    connect(hub, &Messanger::openReportHandler, this, &JobsPane::openReportHandler);
    connect(hub, &Messanger::saveReportHandler, this, &JobsPane::saveReportAsHandler);
    connect(hub, &Messanger::changeView, this, &JobsPane::changeViewHandler);
}

void JobsPane::initViewMenuButton()
{
    const ClientActions* actions = clientActions();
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

void JobsPane::connectSearchWidget(SearchWidget*)
{
    // The job filter proxies take the search box once they land.
}

void JobsPane::connectFilterPane(FilterPane*)
{
    // The job filter proxies take the filters pane once they land.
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

void JobsPane::markJobReplacing(const QString& jobId, TransferedFile* file)
{
    m_model->markReplacing(jobId, file, dynamic_cast<TransferProgressor*>(file->progressor()));
}

void JobsPane::markJobsProcessing(const QStringList& jobIds)
{
    if (currentIndex() != kTablePage)
        static_cast<QAbstractItemView*>(currentWidget())->clearSelection();
    m_model->markJobsProcessing(jobIds);
    for (QSortFilterProxyModel* proxy : {m_groupProxy, m_tableProxy, m_cardProxy})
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
    ClientLib09::ServerProxy::instance()->refreshJobs();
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
    ClientCore::showSubmittingDialog(m_droppedFiles);
}

} // namespace Client09
