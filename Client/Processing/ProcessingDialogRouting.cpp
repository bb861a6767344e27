// The processing dialog's routing: availability of the jobs, local edits that go up as
// replacements, and the pushes to the engine.
#include "Client/Processing/ProcessingDialog.h"

#include "Client/JobsPane/JobsDownloader.h"
#include "Client/JobsPane/JobsPane.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferProgressor.h"
#include "ClientLib/Sources/TransferedFile.h"
#include "GuiLib/Widgets/CheckMessageBox.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"

#include <QMessageBox>

#include <memory>

namespace Client09 {

using ClientLib09::PushJobRecord;
using ClientLib09::ServerProxy;

namespace {

// The record of a job's routing, without its metadata and connections.
PushJobRecord pushRecordOf(const JobInfo09& job)
{
    PushJobRecord record;
    record.jobPrefix = job.prefix;
    record.flowId = job.flowId;
    record.checkPointId = job.pointId;
    record.serverId = int(job.connectionId);
    record.jobName = job.name;
    return record;
}

} // namespace

void ProcessingDialog::checkLock(const JobInfo09& job)
{
    if (m_lockChecks.contains(job.id) || !ServerProxy::instance()->isConnected(job.connectionId))
        return;
    m_lockChecks.insert(job.id);
    m_runAnswers->queryJobLock(job, [this](const ClientLib09::JobLockAnswer& answer) { lockChecked(answer); });
}

// An answer that did not come (the call failed) is kept as such: the lock stays unknown. Its job is
// asked again at once when its server came back while it was asked.
void ProcessingDialog::lockChecked(const ClientLib09::JobLockAnswer& answer)
{
    m_lockChecks.remove(answer.jobId);
    m_locks.insert(answer.jobId, answer);
    if (m_askAgainOnAnswer.remove(answer.jobId) && !answer.answered) {
        for (const JobInfo09& job : std::as_const(m_jobs)) {
            if (job.id == answer.jobId)
                checkLock(job);
        }
    }
    const JobInfo09* job = currentJob();
    if (job && job->id == answer.jobId)
        showCard();
    showProcessReason();
    warnRunStart();
}

bool ProcessingDialog::lockUnread(const JobInfo09& job) const
{
    const auto known = m_locks.constFind(job.id);
    return known == m_locks.constEnd() || !known->answered;
}

void ProcessingDialog::askAgainWhereUnread()
{
    for (const JobInfo09& job : std::as_const(m_jobs)) {
        if (m_locks.contains(job.id) && lockUnread(job))
            checkLock(job);
    }
}

// A server of the run that is back is asked about the jobs whose lock it has not told; one still
// asked is asked again should that answer not come.
void ProcessingDialog::serverConnectionChanged(ulong id)
{
    if (!isVisible() || m_jobs.isEmpty())
        return;
    if (ServerProxy::instance()->isConnected(id)) {
        for (const JobInfo09& job : std::as_const(m_jobs)) {
            if (job.connectionId != id || !lockUnread(job))
                continue;
            if (m_lockChecks.contains(job.id))
                m_askAgainOnAnswer.insert(job.id);
            else
                checkLock(job);
        }
    }
    showProcessReason();
}

// Only an answer of the server makes a job available: one that did not come leaves its lock
// unknown. A lock that this user holds from this computer does not make a job unavailable.
QString ProcessingDialog::whyUnavailable(const JobInfo09& job) const
{
    if (!ServerProxy::instance()->isConnected(job.connectionId))
        return tr("The server \"%1\" of \"%2\" is not connected.").arg(job.serverName, job.name);
    const auto known = m_locks.constFind(job.id);
    if (known == m_locks.constEnd() || (!known->answered && m_lockChecks.contains(job.id)))
        return tr("Checking whether \"%1\" is in use...").arg(job.name);
    if (!known->answered) {
        return tr("The server \"%1\" did not tell whether \"%2\" is in use. It is asked again when it is back "
                  "and at your next step here.")
            .arg(job.serverName, job.name);
    }
    if (known->lockedByOther)
        return tr("\"%1\" is in use by %2.").arg(job.name, known->owner);
    return QString();
}

// A replacement the user chose, or a writable local copy changed since it was recorded.
QString ProcessingDialog::localEditOf(const JobInfo09& job)
{
    const DownloadEntry* entry = JobsDownloader::instance()->pendingDownload(job.id);
    if (!entry || entry->readOnly)
        return QString();
    if (!entry->replacement && !entry->changedSinceRecorded())
        return QString();
    return entry->jobPath;
}

// The local edit goes up as the job's replacement; the local-edit map keeps its path.
bool ProcessingDialog::hasLocalEdit(const JobInfo09& job)
{
    const QString path = localEditOf(job);
    if (path.isEmpty())
        return false;
    m_localEdits.insert(job.id, path);
    return true;
}

void ProcessingDialog::refreshLocalEdits()
{
    for (const JobInfo09& job : std::as_const(m_jobs))
        hasLocalEdit(job);
}

// The server's answer does not matter: the dialog is gone.
void ProcessingDialog::releaseLocalEdits()
{
    for (const JobInfo09& job : std::as_const(m_jobs)) {
        if (m_localEdits.contains(job.id))
            ServerProxy::instance()->changeJobLock(job, ClientLib09::JobUnlocked);
    }
}

// Once the server took the lock for replacing, the jobs pane takes the upload (and its progressor)
// and shows the job as Replacing with its progress until the engine releases it. When no row takes
// them (the job left Alert meanwhile, or there is no pane), the engine keeps them until the upload
// has ended.
void ProcessingDialog::replaceAndPushJob(const JobInfo09& job, const PushJobRecord& record)
{
    m_routingAnswers->changeJobLock(job, ClientLib09::JobLockedForReplacing,
        [this, job, record, path = m_localEdits.value(job.id)](const ClientLib09::JobLockChange& change) {
            if (!change.done) {
                warn(tr("The Job <%1> can't be locked").arg(job.name));
                return;
            }
            ServerProxy* engine = ServerProxy::instance();
            auto progressor = std::make_unique<TransferProgressor>();
            auto file = std::make_unique<TransferedFile>(path, progressor.get());
            if (m_pane && m_pane->markJobReplacing(job.id, file.get())) {
                progressor.release();
                engine->replaceJob(record, file.release());
                return;
            }
            engine->replaceJob(
                record, std::make_unique<ClientLib09::OwnedUploadFile>(std::move(file), std::move(progressor)));
        });
}

// Routed once its server said that no other user holds the job's lock; the same job routed again
// meanwhile is not asked for twice.
void ProcessingDialog::pushJobHandler(const JobInfo09& job, const QStringList& connectionIds)
{
    if (m_routingChecks.contains(job.id))
        return;
    m_routingChecks.insert(job.id);
    m_routingAnswers->queryJobLock(job, [this, job, connectionIds](const ClientLib09::JobLockAnswer& answer) {
        m_routingChecks.remove(job.id);
        if (!answer.answered) {
            warn(tr("\"%1\" was not routed: its server did not tell whether it is in use. Try later.").arg(job.name));
            return;
        }
        if (answer.lockedByOther) {
            warn(tr("The job is in use by %1. Try later").arg(answer.owner));
            return;
        }
        routeJob(job, connectionIds);
    });
}

void ProcessingDialog::routeJob(JobInfo09 routed, const QStringList& connectionIds)
{
    PushJobRecord record = pushRecordOf(routed);
    record.pushConnections = connectionIds;
    // The job's own metadata: whatever the explorer holds belongs to another job.
    record.metadataXml = routed.metadataXml;
    if (hasLocalEdit(routed)) {
        replaceAndPushJob(routed, record);
        return;
    }
    ServerProxy::instance()->pushJobs({record});
    if (m_pane)
        m_pane->markJobsProcessing({routed.id});
}

// Cancel never stops the asking; OK with the box ticked does, and so does closing the box with it
// ticked, which processes nothing.
bool ProcessingDialog::confirmProcessingAll()
{
    if (m_jobs.size() < 2 || !s_askBeforeProcessingAll)
        return true;
    GuiLib::CheckMessageBox box(tr("Warning"), tr("Same metadata and routing decision will be applied to all jobs"), this);
    const int answer = box.exec();
    if (answer != QMessageBox::Cancel)
        s_askBeforeProcessingAll = !box.isDontAskAgainChecked();
    return answer == QMessageBox::Yes;
}

void ProcessingDialog::pushAllJobsHandler(const QStringList& connectionNames)
{
    if (!confirmProcessingAll())
        return;
    refreshLocalEdits();

    const QString metadata = m_explorer->values();
    QMap<int, QList<PushJobRecord>> pushesByServer;
    QStringList processing;
    for (const JobInfo09& job : std::as_const(m_jobs)) {
        PushJobRecord record = pushRecordOf(job);
        record.metadataXml = metadata;
        for (const PushConnection& connection : std::as_const(job.pushConnections)) {
            if (connectionNames.contains(connection.name))
                record.pushConnections << connection.id;
        }
        if (m_localEdits.contains(job.id)) {
            replaceAndPushJob(job, record);
        } else {
            pushesByServer[record.serverId] << record;
            processing << job.id;
        }
    }
    ServerProxy* engine = ServerProxy::instance();
    for (const QList<PushJobRecord>& pushes : std::as_const(pushesByServer))
        engine->pushJobs(pushes);
    if (m_pane && !processing.isEmpty())
        m_pane->markJobsProcessing(processing);
    accept();
}

} // namespace Client09
