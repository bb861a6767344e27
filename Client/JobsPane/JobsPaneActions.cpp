// What a user does with jobs: the single-job slots (the tray's menus, the processing dialog) and the
// selection slots (the client's actions, the toolbar, the pane's context menu).

#include "Client/JobsPane/JobsPane.h"

#include "Client/JobsPane/JobMessageBoxes.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/Processing/ProcessingDialog.h"
#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "GuiLib/Widgets/FileDialogs.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSettings>

namespace Client09 {
namespace {

using ClientLib09::ServerProxy;

// The limit is inclusive: five selected rows open without a question, six bring one up.
constexpr int kOpeningsWithoutWarning = 5;
const QString kReplaceFileKey = QStringLiteral("Default/Replacing: last chosen file path");
const QString kReplaceFolderKey = QStringLiteral("Default/Replacing: last chosen folder path");

JobsDownloader* downloader()
{
    return JobsDownloader::instance();
}

} // namespace

// Row indexes carry column 0 of the view now on top of the stack. When that page is not an item
// view, or has no selection model, the result is empty and the selection slots act as if nothing
// were selected.
QModelIndexList JobsPane::selectedRows() const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(currentWidget());
    if (!view || !view->selectionModel())
        return {};
    return view->selectionModel()->selectedRows(0);
}

// Rows without a job record (group rows) are skipped.
QList<JobInfo09> JobsPane::recordsOf(const QModelIndexList& rows)
{
    QList<JobInfo09> jobs;
    for (const QModelIndex& row : rows) {
        const QVariant record = row.data(JobRecordRole);
        // The exact type is compared because value<JobInfo09>() on any other variant could yield a
        // default-constructed record, which would then pass for a job.
        if (record.metaType() == QMetaType::fromType<JobInfo09>())
            jobs.append(record.value<JobInfo09>());
    }
    return jobs;
}

// This has a side effect: each call for a disconnected job shows the user a warning, so call it
// once per job and only when an action is about to run.
bool JobsPane::isReachable(const JobInfo09& job)
{
    if (ServerProxy::instance()->isConnected(job.connectionId))
        return true;
    warnAboutJobs(this, tr("Can't connect to server. Try later."));
    return false;
}

// Jobs on disconnected servers are left out, with one warning each, while the rest keep their
// order. Two unreachable jobs out of five give two warnings and a list of three.
QList<JobInfo09> JobsPane::reachableJobs(const QList<JobInfo09>& jobs)
{
    QList<JobInfo09> reachable;
    for (const JobInfo09& job : jobs) {
        if (isReachable(job))
            reachable.append(job);
    }
    return reachable;
}

// Callers pass the number of selected rows, not of job records, so group rows count too: five jobs
// and one group row make six and bring up the question.
bool JobsPane::confirmOpening(int rowCount)
{
    return rowCount <= kOpeningsWithoutWarning
        || confirmForJobs(this, tr("This will open %1 files in their native application").arg(rowCount));
}

void JobsPane::viewJobHandler(JobInfo09* job)
{
    if (isReachable(*job))
        downloader()->download({*job}, true, false, true);
}

void JobsPane::editJobHandler(JobInfo09* job)
{
    lockAndOpenForEdit(*job);
}

void JobsPane::lockAndOpenForEdit(const JobInfo09& job)
{
    // The callback may run long after this method returns, once earlier lock changes in the queue
    // have ended, so it holds its own copy of the job rather than the reference.
    lockJob(job, [job](bool done, bool taken) {
        if (!done)
            return;
        // The lock counts as taken when the job was free or another user held it. A lock the user
        // already had is not reported here, so it stays whatever happens to the download.
        if (taken)
            downloader()->giveBackLockIfNotFetched(job);
        downloader()->download({job}, true, false, false);
    });
}

// The local copy goes even when the server keeps the lock.
void JobsPane::revertJobHandler(JobInfo09* job)
{
    // The record is copied into the callback because the caller's pointer need not outlive this
    // call. Both results are ignored, so a refused unlock or a lost connection still releases the
    // job.
    unlockJob(*job, [job = *job](bool, bool) { downloader()->releaseJobs({job}); });
}

void JobsPane::lockJobHandler(JobInfo09* job)
{
    // The refresh runs after a failed change as well, so the pane catches up with what the server
    // holds.
    lockJob(*job, [](bool, bool) { ServerProxy::instance()->refreshJobs(); });
}

void JobsPane::unlockJobHandler(JobInfo09* job)
{
    unlockJob(*job, [](bool, bool) { ServerProxy::instance()->refreshJobs(); });
}

void JobsPane::saveCopyAsHandler(JobInfo09* job)
{
    if (isReachable(*job))
        downloader()->download({*job}, false, false, false);
}

void JobsPane::openReportHandler(JobInfo09* job)
{
    if (isReachable(*job))
        downloader()->download({*job}, true, true, false);
}

void JobsPane::saveReportAsHandler(JobInfo09* job)
{
    if (isReachable(*job))
        downloader()->download({*job}, false, true, false);
}

// A chosen file replaces the job on the server only when the job is routed on from the processing
// dialog; cancelling keeps everything, a lock taken here included.
void JobsPane::replaceJobHandler(JobInfo09* job)
{
    const DownloadEntry* copy = downloader()->pendingDownload(job->id);
    // Without a local copy, or with a read-only one, the lock has to be obtained before a file is
    // chosen. An editable copy skips that step and only its unsaved-to-server changes are asked
    // about.
    if (!copy || copy->readOnly) {
        lockJob(*job, [this, job = *job](bool done, bool) {
            if (done)
                chooseAndKeepReplacement(job);
        });
        return;
    }
    if (copy->changedSinceRecorded()
        && !askAboutJob(this, tr("The job <%1> was modified. Would you like to discard the changes?").arg(job->name)))
        return;
    chooseAndKeepReplacement(*job);
}

void JobsPane::chooseAndKeepReplacement(const JobInfo09& job)
{
    const QString path = chooseReplacement(job);
    if (!path.isEmpty())
        downloader()->setReplacement(job, path);
}

// Returns an empty string when the user cancels. The last path is stored only after a real choice,
// so cancelling keeps the earlier starting point, and files and folders are remembered separately.
QString JobsPane::chooseReplacement(const JobInfo09& job)
{
    QSettings settings;
    if (job.fileInfo.filesCountUnknown) {
        const QString file = GuiLib::getOpenFileName(this, tr("Choose File for Replace"),
            settings.value(kReplaceFileKey).toString(), GuiLib::allFilesFilter());
        if (!file.isEmpty())
            settings.setValue(kReplaceFileKey, file);
        return file;
    }
    const QString folder = GuiLib::getExistingDirectory(this, tr("Choose Directory for Replace"),
        settings.value(kReplaceFolderKey).toString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        settings.setValue(kReplaceFolderKey, folder);
    return folder;
}

void JobsPane::processJobsHandler(bool)
{
    processJobsHandler();
}

void JobsPane::processJobsHandler()
{
    QList<JobInfo09> jobs;
    for (const JobInfo09& job : recordsOf(selectedRows())) {
        // Selected jobs in other states are dropped without a message; if none remain, no dialog
        // opens.
        if (job.status == JobStatusAlert || job.status == JobStatusCompleted)
            jobs.append(job);
    }
    if (jobs.isEmpty() || !m_processingDialog)
        return;
    // m_processEnabled comes from updateActionStates, which needs every selected job to be an
    // alert with the same route and editable metadata. One alert plus one completed job leaves it
    // false, so the dialog gets both jobs and true as its second argument.
    m_processingDialog->executeDialog(jobs, !m_processEnabled);
}

void JobsPane::viewJobsHandler()
{
    const QModelIndexList rows = selectedRows();
    if (confirmOpening(int(rows.size())))
        downloader()->download(reachableJobs(recordsOf(rows)), true, false, true);
}

void JobsPane::viewReportsHandler()
{
    const QModelIndexList rows = selectedRows();
    if (confirmOpening(int(rows.size())))
        downloader()->download(reachableJobs(recordsOf(rows)), false, true, false);
}

void JobsPane::editJobsHandler()
{
    const QModelIndexList rows = selectedRows();
    if (!confirmOpening(int(rows.size())))
        return;
    // The lock changes queue up, so the jobs open one after another as their locks arrive. A job
    // whose lock is refused is skipped and the next one still gets its turn.
    for (const JobInfo09& job : recordsOf(rows))
        lockAndOpenForEdit(job);
}

void JobsPane::revertJobsHandler()
{
    for (const JobInfo09& job : recordsOf(selectedRows()))
        unlockJob(job, [job](bool, bool) { downloader()->releaseJobs({job}); });
}

void JobsPane::lockJobsHandler()
{
    // Unlike the single-job slot, this refreshes once for the whole selection: with three jobs a
    // shared counter goes 3, 2, 1, 0 and the refresh runs at 0.
    changeSelectedJobLocks(true);
}

void JobsPane::unlockJobsHandler()
{
    changeSelectedJobLocks(false);
}

// Each job gets its own dialogs.
void JobsPane::forEachSelectedJob(void (JobsPane::*action)(JobInfo09*))
{
    // The pointer handed to the action refers to a temporary list that lives only for this loop.
    // An action that finishes later, as replaceJobHandler does after its lock answer, must copy
    // the record.
    for (JobInfo09& job : recordsOf(selectedRows()))
        (this->*action)(&job);
}

void JobsPane::saveJobsHandler()
{
    forEachSelectedJob(&JobsPane::saveCopyAsHandler);
}

void JobsPane::openReportsHandler()
{
    forEachSelectedJob(&JobsPane::openReportHandler);
}

void JobsPane::saveReportsHandler()
{
    forEachSelectedJob(&JobsPane::saveReportAsHandler);
}

void JobsPane::replaceJobsHandler()
{
    forEachSelectedJob(&JobsPane::replaceJobHandler);
}

} // namespace Client09
