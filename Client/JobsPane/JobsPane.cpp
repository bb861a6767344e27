#include "Client/JobsPane/JobsPane.h"

#include "Client/Shell/ClientActions.h"
#include "Client/Shell/ClientCore.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "GuiLib/Widgets/MenuButton.h"

#include <QAction>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>

namespace Client09 {

namespace {

constexpr int kProgressRefreshMs = 500;

// Whether a placeholder's upload may be let go: a submission or replacement whose upload has
// finished, or still waits for its connection.
bool isReleasable(const JobInfo09& job)
{
    if ((job.status != JobStatusSubmitting && job.status != JobStatusReplacing) || !job.transferedFile)
        return false;
    return job.transferedFile->isFinished() || job.transferedFile->status() == TransferedFile::WaitingForConnection;
}

} // namespace

JobsPane::JobsPane(QWidget* parent)
    : QStackedWidget(parent)
    , m_placeholderList(new QListWidget(this))
    , m_progressTimer(new QTimer(this))
{
    m_placeholderList->setObjectName(QStringLiteral("SubmittedJobsList"));
    addWidget(m_placeholderList);
    m_progressTimer->setInterval(kProgressRefreshMs);
    connect(m_progressTimer, &QTimer::timeout, this, &JobsPane::showPlaceholders);
    connectActions();
    setJobActionsEnabled(false);
    connectHub();
}

bool JobsPane::event(QEvent* event)
{
    if (int(event->type()) == ClientLib09::ReleaseTransferedJobEventType) {
        releaseTransferredJob(static_cast<const ClientLib09::ReleaseTransferedJobEvent*>(event)->name());
        return true;
    }
    return QStackedWidget::event(event);
}

void JobsPane::addJobs(const QList<JobInfo09>& jobs)
{
    m_placeholders.append(jobs);
    showPlaceholders();
}

void JobsPane::releaseTransferredJob(const QString& id)
{
    for (qsizetype row = 0; row < m_placeholders.size(); ++row) {
        const JobInfo09& job = m_placeholders.at(row);
        if (job.id != id)
            continue;
        if (!isReleasable(job))
            return;
        // The file first: it reports to its progressor until it goes.
        delete job.transferedFile;
        delete job.transferProgressor;
        m_placeholders.removeAt(row);
        showPlaceholders();
        return;
    }
}

void JobsPane::showPlaceholders()
{
    while (m_placeholderList->count() > m_placeholders.size())
        delete m_placeholderList->takeItem(m_placeholderList->count() - 1);
    for (qsizetype row = 0; row < m_placeholders.size(); ++row) {
        const JobInfo09& job = m_placeholders.at(row);
        const QString progress = job.transferProgressor ? job.transferProgressor->statusText() : QString();
        const QString text = progress.isEmpty() ? job.name : job.name + QStringLiteral("  ") + progress;
        if (row < m_placeholderList->count())
            m_placeholderList->item(int(row))->setText(text);
        else
            m_placeholderList->addItem(text);
    }
    // Progress texts change on the engine's threads without telling: they are read again while
    // uploads are under way.
    if (m_placeholders.isEmpty())
        m_progressTimer->stop();
    else if (!m_progressTimer->isActive())
        m_progressTimer->start();
}

void JobsPane::connectActions()
{
    const ClientActions* actions = ClientCore::instance()->actions();
    connect(actions->toggleDisplayAction(), &QAction::triggered, this, &JobsPane::nextCardClicked);
    connect(actions->refreshAction(), &QAction::triggered, this, &JobsPane::refreshJobsHandler);
    connect(actions->smallCardAction(), &QAction::triggered, this, &JobsPane::smallCardClicked);
    connect(actions->largeCardAction(), &QAction::triggered, this, &JobsPane::bigCardClicked);
    connect(actions->tableViewAction(), &QAction::triggered, this, &JobsPane::tableCardClicked);
    connect(actions->processJobAction(), &QAction::triggered, this, &JobsPane::processJobsHandler);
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

void JobsPane::connectHub()
{
    const Messanger* hub = Messanger::instance();
    connect(hub, &Messanger::viewJobHandler, this, &JobsPane::viewJobHandler);
    connect(hub, &Messanger::saveJobHandler, this, &JobsPane::saveCopyAsHandler);
    connect(hub, &Messanger::openReportHandler, this, &JobsPane::openReportHandler);
    connect(hub, &Messanger::saveReportHandler, this, &JobsPane::saveReportAsHandler);
    connect(hub, &Messanger::changeView, this, &JobsPane::changeViewHandler);
}

void JobsPane::setJobActionsEnabled(bool enabled)
{
    for (QAction* action : ClientCore::instance()->actions()->jobActions())
        action->setEnabled(enabled);
}

void JobsPane::initViewMenuButton()
{
    const ClientActions* actions = ClientCore::instance()->actions();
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

void JobsPane::refreshJobsHandler()
{
    ClientLib09::ServerProxy::instance()->refreshJobs();
}

// Until the pane holds its job model and views, what it is asked to show or change has nowhere to go.

void JobsPane::connectFilterPane(FilterPane*) {}
void JobsPane::connectSearchWidget(SearchWidget*) {}
void JobsPane::markJobReplacing(const QString&, TransferedFile*) {}
void JobsPane::markJobsProcessing(const QStringList&) {}
void JobsPane::refreshServerJobs() {}
void JobsPane::changeViewHandler(ViewType) {}

void JobsPane::viewJobHandler(JobInfo09*) {}
void JobsPane::editJobHandler(JobInfo09*) {}
void JobsPane::revertJobHandler(JobInfo09*) {}
void JobsPane::lockJobHandler(JobInfo09*) {}
void JobsPane::unlockJobHandler(JobInfo09*) {}
void JobsPane::saveCopyAsHandler(JobInfo09*) {}
void JobsPane::openReportHandler(JobInfo09*) {}
void JobsPane::saveReportAsHandler(JobInfo09*) {}
void JobsPane::replaceJobHandler(JobInfo09*) {}

void JobsPane::processJobsHandler() {}
void JobsPane::viewJobsHandler() {}
void JobsPane::editJobsHandler() {}
void JobsPane::revertJobsHandler() {}
void JobsPane::lockJobsHandler() {}
void JobsPane::unlockJobsHandler() {}
void JobsPane::saveJobsHandler() {}
void JobsPane::openReportsHandler() {}
void JobsPane::saveReportsHandler() {}
void JobsPane::replaceJobsHandler() {}
void JobsPane::nextCardClicked() {}
void JobsPane::smallCardClicked(bool) {}
void JobsPane::bigCardClicked(bool) {}
void JobsPane::tableCardClicked(bool) {}

} // namespace Client09
