/*
 * Fills one alert job's submenu and turns its entries into actions on that job. The constructor
 * makes and connects the entries once; setJob then clears both menus, offers either the direct
 * routes or the dialog entry, and stores a copy of the job. A chosen entry runs its slot, which
 * opens the processing dialog or emits the stored copy towards the hub.
 */
#include "Client/Tray/ActionSubmenu.h"

#include "Client/Shell/Messanger.h"
#include "Client/Tray/MenuText.h"
#include "Client/Tray/ProcFolderItems.h"
#include "Client/Tray/ProcessAlertJob.h"

#include <QAction>

namespace Client09 {

ActionSubmenu::ActionSubmenu()
    : m_routesMenu(new QMenu(tr("Process Job"), this))
    , m_process(new QAction(tr("Process Job"), &m_entries))
    , m_view(new QAction(tr("View Job"), &m_entries))
    , m_saveCopy(new QAction(tr("Save Copy As..."), &m_entries))
    , m_openReport(new QAction(tr("Open Report"), &m_entries))
    , m_saveReport(new QAction(tr("Save Report..."), &m_entries))
{
    for (ProcFolderItems*& route : m_routes)
        route = new ProcFolderItems(&m_entries);

    // A menu cuts every connection from an action to itself when the action is removed (as each
    // refill does), so the entries' connections belong to their owner instead.
    connect(m_process, &QAction::triggered, &m_entries, [this] { Processing(); });
    connect(m_view, &QAction::triggered, &m_entries, [this] { ViewJob(); });
    connect(m_saveCopy, &QAction::triggered, &m_entries, [this] { SaveJob(); });
    connect(m_openReport, &QAction::triggered, &m_entries, [this] { OpenReport(); });
    connect(m_saveReport, &QAction::triggered, &m_entries, [this] { SaveReport(); });

    Messanger* hub = Messanger::instance();
    connect(this, &ActionSubmenu::viewJobHandler, hub, &Messanger::viewJobHandler);
    connect(this, &ActionSubmenu::saveJobHandler, hub, &Messanger::saveJobHandler);
    connect(this, &ActionSubmenu::openReportHandler, hub, &Messanger::openReportHandler);
    connect(this, &ActionSubmenu::saveReportHandler, hub, &Messanger::saveReportHandler);
}

ActionSubmenu::~ActionSubmenu() = default;

void ActionSubmenu::setProcessingDialog(ProcessingDialog* dialog)
{
    m_processingDialog = dialog;
    // Route entries that are not in the menu now get the dialog too, so a later refill need not
    // set it again.
    for (ProcFolderItems* route : m_routes)
        route->setProcessingDialog(dialog);
}

// The route limit also keeps setJob's index inside m_routes: three connections fill entries 0 to
// 2, while a fourth sends the job to the dialog entry instead.
bool ActionSubmenu::canRouteDirectly(const JobInfo09& job)
{
    return job.status == JobStatusAlert && job.metadataXml.isEmpty() && !job.isAllowMultipleOutputs
        && job.pushConnections.size() <= kMaxDirectRoutes;
}

void ActionSubmenu::setJob(const JobInfo09& job)
{
    // Both menus are emptied first: otherwise a job with one route that follows a job with three
    // would still show the other two.
    clear();
    m_routesMenu->clear();
    setTitle(menuText(job.name));

    if (canRouteDirectly(job)) {
        addMenu(m_routesMenu);
        for (int i = 0; i < job.pushConnections.size(); ++i) {
            m_routes[i]->setRoute(job, job.pushConnections.at(i));
            m_routesMenu->addAction(m_routes[i]);
        }
    } else {
        addAction(m_process);
    }
    addSeparator();
    addAction(m_view);
    addAction(m_saveCopy);
    addAction(m_openReport);
    addAction(m_saveReport);

    m_job.emplace(job);
    const bool hasReport = !job.reportFileName.isEmpty() && job.isEnableReportViewing;
    m_openReport->setEnabled(hasReport);
    m_saveReport->setEnabled(hasReport);
}

void ActionSubmenu::Processing()
{
    if (m_job)
        processAlertJob(m_processingDialog, *m_job);
}

void ActionSubmenu::emitWithJob(void (ActionSubmenu::*signal)(JobInfo09*))
{
    // The pointer leads into m_job, whose value the next setJob destroys and builds anew, so it
    // stands for this job only until then.
    if (m_job)
        emit (this->*signal)(&*m_job);
}

void ActionSubmenu::ViewJob()
{
    emitWithJob(&ActionSubmenu::viewJobHandler);
}

void ActionSubmenu::SaveJob()
{
    emitWithJob(&ActionSubmenu::saveJobHandler);
}

void ActionSubmenu::OpenReport()
{
    emitWithJob(&ActionSubmenu::openReportHandler);
}

void ActionSubmenu::SaveReport()
{
    emitWithJob(&ActionSubmenu::saveReportHandler);
}

} // namespace Client09
