#pragma once

#include "ClientLib/Sources/JobInfo09.h"

#include <QMenu>
#include <QObject>

#include <array>
#include <optional>

class QAction;

namespace Client09 {

class ProcFolderItems;
class ProcessingDialog;

// One alert job's submenu in the tray's menu, titled with the job's name ("&" doubled). A job that
// can be routed directly (Alert, no metadata to fill in, one output, at most three routes) gets a
// "Process Job" submenu of its routes, each routing the job at once; any other gets the "Process
// Job" entry, which opens the processing dialog for it. Then "View Job", "Save Copy As...", "Open
// Report" and "Save Report..." (the report entries only for a job with a report it may view), which
// the jobs pane carries out through the signal hub with a pointer to the submenu's copy of the job.
//
// Made once and refilled with setJob; its entries are kept across refills, so each is connected
// once and acts once when chosen. Main thread.
class ActionSubmenu : public QMenu
{
    Q_OBJECT

public:
    // The most routes a job may have to be routed from the menu.
    static constexpr int kMaxDirectRoutes = 3;

    ActionSubmenu();
    ~ActionSubmenu() override;

    void setJob(const JobInfo09& job);
    // The dialog that processes and routes the job (not owned); nothing without one.
    void setProcessingDialog(ProcessingDialog* dialog);

    // The "Process Job" submenu of routes (shown only for a job routed from the menu).
    QMenu* routesMenu() const { return m_routesMenu; }

signals:
    void viewJobHandler(JobInfo09* job);
    void saveJobHandler(JobInfo09* job);
    void openReportHandler(JobInfo09* job);
    void saveReportHandler(JobInfo09* job);

public slots:
    void Processing();
    void ViewJob();
    void SaveJob();
    void OpenReport();
    void SaveReport();

private:
    static bool canRouteDirectly(const JobInfo09& job);
    // Emits the job signal with the submenu's copy of the job; nothing before the first setJob.
    void emitWithJob(void (ActionSubmenu::*signal)(JobInfo09*));

    // Replaced whole on every setJob: a job record's assignment merges values of the one before.
    std::optional<JobInfo09> m_job;
    // Owns the entries, so that clearing the menus never deletes them.
    QObject m_entries;
    ProcessingDialog* m_processingDialog = nullptr;
    QMenu* m_routesMenu;
    std::array<ProcFolderItems*, kMaxDirectRoutes> m_routes;
    QAction* m_process;
    QAction* m_view;
    QAction* m_saveCopy;
    QAction* m_openReport;
    QAction* m_saveReport;
};

} // namespace Client09
