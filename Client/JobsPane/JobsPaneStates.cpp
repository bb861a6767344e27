// The jobs pane's answers to the engine's job results, and the job actions' states.

#include "Client/JobsPane/JobsPane.h"

#include "Client/JobsPane/JobController.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobMessageBoxes.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/JobsDownloader.h"
#include "Client/Shell/ClientActions.h"
#include "ClientLib/Sources/EngineEventTypes.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/MessageEvents.h"
#include "ClientLib/Sources/ResultEvents.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferEvents.h"
#include "ClientLib/Sources/UserJobsProgressor.h"
#include "Mantlelib/Fields/MetadataFields.h"
#include "XmlVocabulary/XMLKey.h"
#include "XmlVocabulary/XMLValues.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace Client09 {
namespace {

using ClientLib09::ServerProxy;

bool isAlert(const JobInfo09& job)
{
    return job.status == JobStatusAlert;
}

bool sameRoute(const JobInfo09& a, const JobInfo09& b)
{
    return a.flowId == b.flowId && a.pointId == b.pointId;
}

// Whether B holds A's values in every field of A that is shown and editable: the fields the
// processing form edits once for all the jobs it routes together.
bool sameEditableMetadata(const JobInfo09& a, const JobInfo09& b)
{
    const MetadataFields fieldsOfA(a.metadataXml);
    const MetadataFields fieldsOfB(b.metadataXml);
    for (const QVCore::FlowObjectField& field : fieldsOfA.getFields()) {
        if (MetadataFields::isReadOnlyField(field)
            || field.getProperty(QVCore::XMLKey::MD_DISPLAYFIELD) != QVCore::XMLValues::YES)
            continue;
        if (fieldsOfB.getField(field.getName()).getValue() != field.getValue())
            return false;
    }
    return true;
}

bool isBusy(const ClientLib09::UserJobsProgressor* progressor)
{
    return progressor && progressor->total() != 0;
}

bool isOtherEngineResult(int type)
{
    return ClientLib09::isResultEventType(type) && type != ClientLib09::UserJobsArrivedEventType;
}

} // namespace

bool JobsPane::event(QEvent* event)
{
    ServerProxy* engine = ServerProxy::instance();
    // The pane's other results come after the user-jobs answers waiting for their batch, as posted.
    if (isOtherEngineResult(int(event->type())))
        applyPendingUserJobs();
    switch (int(event->type())) {
    case ClientLib09::ReleaseTransferedJobEventType:
        releaseTransferredJob(static_cast<ClientLib09::ReleaseTransferedJobEvent*>(event)->name());
        return true;
    case ClientLib09::ResumedUploadsEventType:
        // Shown, and owned, as the submitting dialog's placeholders are.
        addJobs(engine->takeResumedUploads());
        return true;
    case ClientLib09::AdditionalDataArrivedEventType: {
        const auto* arrived = static_cast<ClientLib09::AdditionalDataArrivedEvent*>(event);
        m_model->updateAdditionalData(arrived->files());
        if (!arrived->askAgain().isEmpty())
            engine->requestMetadata(arrived->serverId(), arrived->askAgain(), {});
        return true;
    }
    case ClientLib09::MetadataArrivedEventType: {
        const auto* arrived = static_cast<ClientLib09::MetadataArrivedEvent*>(event);
        m_model->updateMetadata(arrived->metadata());
        if (!arrived->askAgain().isEmpty())
            engine->requestMetadata(arrived->serverId(), {}, arrived->askAgain());
        return true;
    }
    case ClientLib09::UserJobsArrivedEventType:
        handleUserJobs(event);
        return true;
    case ClientLib09::AvailablePrefixListArrivedEventType: {
        const auto* arrived = static_cast<ClientLib09::AvailablePrefixListArrivedEvent*>(event);
        if (engine->requestUserJobs(arrived->serverId(), arrived->availablePrefixes(), arrived->alertPrefixes()))
            showBusyWhileFetching(arrived->serverId());
        return true;
    }
    case ClientLib09::UnableProcessingEventType: {
        const auto* unable = static_cast<ClientLib09::UnableProcessingEvent*>(event);
        endProcessing(unable->jobNames());
        // What the client shows of those jobs is out of date: the servers tell where they are.
        engine->refreshJobs();
        reportJobError(this, tr("Job(s) '%1' was deleted or processed").arg(unable->jobNames().join(QStringLiteral(", "))));
        return true;
    }
    case ClientLib09::ErrorMessageEventType:
        reportJobError(this, static_cast<ClientLib09::ErrorMessageEvent*>(event)->message());
        return true;
    default:
        return QStackedWidget::event(event);
    }
}

// The lock goes back to what the record showed before the upload took it for replacing: held when
// the user had it (an edit locks), else free.
void JobsPane::keepReplacementNotSent(const QString& id, bool cancelled)
{
    const JobItem* item = m_model->findItem(id);
    if (!item)
        return;
    JobInfo09 job = item->job();
    const ClientLib09::LockStatus status = job.clientLock.isEmpty() ? ClientLib09::JobUnlocked : ClientLib09::JobLocked;
    // Whatever the server answers, the user learns below what was kept.
    ServerProxy::instance()->changeJobLock(job, status);
    const DownloadEntry* copy = JobsDownloader::instance()->pendingDownload(id);
    QString text = cancelled ? tr("The replacement of the job <%1> was cancelled.").arg(job.name)
                             : tr("The server did not accept the replacement of the job <%1>.").arg(job.name);
    if (copy)
        text += QLatin1Char('\n') + tr("Your edited copy is kept: %1").arg(QDir::toNativeSeparators(copy->jobPath));
    warnAboutJobs(this, text);
}

// The first answer of a round is applied at once and opens the batch window; those arriving while it
// is open wait for it, a round's last ones too: the engine counts an answer done as it hands it over,
// so every answer still queued behind a round's last one looks like the last, and applied one by one
// each would hand the id sets on. An answer of a disabled connection applies what waits.
void JobsPane::handleUserJobs(QEvent* event)
{
    // The pane is the answer's one receiver: its records move into the waiting copy.
    auto* arrived = static_cast<ClientLib09::UserJobsArrivedEvent*>(event);
    m_pendingUserJobs.push_back(std::make_unique<ClientLib09::UserJobsArrivedEvent>(arrived->serverId(),
        arrived->userName(), arrived->obsoletePrefixes(), arrived->additionalDataPrefixes(),
        arrived->metadataPrefixes(), arrived->takeJobs()));
    ServerProxy* engine = ServerProxy::instance();
    const ulong connectionId = arrived->serverId();
    const bool enabled = engine->isEnabled(connectionId);
    const bool roundGoesOn = enabled && showBusyWhileFetching(connectionId);
    if (enabled && m_userJobsBatch->isActive())
        return;
    applyPendingUserJobs();
    if (roundGoesOn)
        m_userJobsBatch->start();
}

void JobsPane::applyPendingUserJobs()
{
    m_userJobsBatch->stop();
    if (m_pendingUserJobs.empty())
        return;
    const std::vector<std::unique_ptr<ClientLib09::UserJobsArrivedEvent>> answers = std::move(m_pendingUserJobs);
    m_pendingUserJobs.clear();
    // The id sets go on once per batch, as the last answer applied leaves them.
    std::optional<bool> holdIdSets;
    for (const auto& answer : answers) {
        if (const std::optional<bool> roundGoesOn = applyUserJobs(*answer))
            holdIdSets = roundGoesOn;
    }
    if (holdIdSets && *holdIdSets) {
        m_idSetsReleaseOwed = false;
        m_controller->holdIdSets(true);
    } else if (holdIdSets) {
        releaseIdSetsAfterQueuedAnswers();
    }
    updateActionStates();
}

// The engine counts an answer done as it hands it over, so once the main thread is behind, every
// answer still queued looks like a round's last. Handed on after each of them, the id sets would be
// copied whole at the next answer: handed on once, after the queue and the answers waiting for the
// batch window; the round's details are asked for then too.
void JobsPane::releaseIdSetsAfterQueuedAnswers()
{
    m_idSetsReleaseOwed = true;
    if (m_idSetsReleasePosted)
        return;
    m_idSetsReleasePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_idSetsReleasePosted = false;
            // Answers waiting for the batch window come first; applied, they ask again.
            if (!m_pendingUserJobs.empty() || !std::exchange(m_idSetsReleaseOwed, false))
                return;
            m_controller->holdIdSets(false);
            requestOwedDetails();
        },
        Qt::QueuedConnection);
}

void JobsPane::requestOwedDetails()
{
    const QMap<ulong, DetailsOwed> owed = std::exchange(m_detailsOwed, {});
    for (auto details = owed.cbegin(); details != owed.cend(); ++details)
        ServerProxy::instance()->requestMetadata(details.key(), details->additionalData, details->metadata);
}

// A connection disabled since it asked changes nothing but the busy bar.
std::optional<bool> JobsPane::applyUserJobs(ClientLib09::UserJobsArrivedEvent& arrived)
{
    ServerProxy* engine = ServerProxy::instance();
    const ulong connectionId = arrived.serverId();
    if (!engine->isEnabled(connectionId)) {
        m_busyIndicator->hide();
        return std::nullopt;
    }
    const bool roundGoesOn = showBusyWhileFetching(connectionId);
    if (!roundGoesOn)
        m_busyIndicator->hide();
    // The id sets of a round's answers are handed on once the round ends (here or in recheckBusy):
    // after each hand-over the next change copies every set whole, so per answer the round would
    // cost the square of its jobs. Within a batch they wait for its last answer.
    m_controller->mergeJobs(arrived.takeJobs());
    m_controller->dropObsoleteJobs(connectionId, arrived.obsoletePrefixes());
    m_controller->recomputeConnection(connectionId, arrived.userName());
    m_controller->holdIdSets(true);
    DetailsOwed& owed = m_detailsOwed[connectionId];
    owed.additionalData += arrived.additionalDataPrefixes();
    owed.metadata += arrived.metadataPrefixes();
    return roundGoesOn;
}

bool JobsPane::showBusyWhileFetching(ulong connectionId)
{
    if (!isBusy(ServerProxy::instance()->userJobsProgressor(connectionId)))
        return false;
    m_busyIndicator->show();
    m_busyRecheck->start();
    return true;
}

void JobsPane::recheckBusy()
{
    applyPendingUserJobs();
    ServerProxy* engine = ServerProxy::instance();
    const QList<ulong> connections = engine->connectionIds();
    const bool busy = std::any_of(connections.cbegin(), connections.cend(), [engine](ulong id) {
        return engine->isEnabled(id) && isBusy(engine->userJobsProgressor(id));
    });
    m_busyIndicator->setVisible(busy);
    if (!busy) {
        m_busyRecheck->stop();
        releaseIdSetsAfterQueuedAnswers();
    }
}

void JobsPane::selectionChangeHandler(const QItemSelection&, const QItemSelection&)
{
    updateActionStates();
}

void JobsPane::setJobActionsEnabled(bool enabled)
{
    setActionsEnabled(enabled, enabled, enabled, enabled, enabled, enabled);
}

void JobsPane::setActionsEnabled(bool view, bool report, bool process, bool edit, bool lock, bool unlock)
{
    // Nothing to keep before the window hands over the actions.
    const ClientActions* actions = m_actions;
    if (!actions)
        return;
    actions->viewJobAction()->setEnabled(view);
    actions->saveCopyAction()->setEnabled(view);
    actions->viewReportAction()->setEnabled(report);
    actions->saveReportAction()->setEnabled(report);
    actions->processJobAction()->setEnabled(process);
    actions->editJobAction()->setEnabled(edit);
    actions->replaceJobAction()->setEnabled(edit);
    actions->revertJobAction()->setEnabled(edit);
    actions->lockJobAction()->setEnabled(lock);
    actions->unlockJobAction()->setEnabled(unlock);
}

void JobsPane::updateActionStates()
{
    if (!qobject_cast<QAbstractItemView*>(currentWidget()))
        return;
    // The actions follow the jobs selected: a group row is none, and with no job they are off.
    const QList<JobInfo09> jobs = recordsOf(selectedRows());
    if (jobs.isEmpty()) {
        m_processEnabled = false;
        setJobActionsEnabled(false);
        showConflict(false);
        return;
    }
    const JobInfo09 first = jobs.value(0);
    JobInfo09 firstAlert;
    for (const JobInfo09& job : jobs) {
        if (isAlert(job)) {
            firstAlert = job;
            break;
        }
    }
    bool view = true, report = true, process = true, edit = true, lock = true, unlock = true;
    bool conflict = false;
    for (const JobInfo09& job : jobs) {
        const bool alert = isAlert(job);
        if (!conflict && alert)
            conflict = !sameRoute(job, firstAlert) || !sameEditableMetadata(job, firstAlert);
        process = process && alert && sameRoute(job, first) && sameEditableMetadata(job, first);
        view = view && (alert || job.status == JobStatusOnHold);
        report = report && alert && job.isEnableReportViewing && !job.reportFileName.isEmpty();
        edit = edit && alert && job.isAllowReplacingJob;
        lock = lock && alert && job.clientLock.isEmpty();
        unlock = unlock && alert && !job.clientLock.isEmpty();
        if (conflict && !view && !report && !edit && !lock && !unlock)
            break;
    }
    m_processEnabled = process;
    setActionsEnabled(view, report, process, edit, lock, unlock);
    showConflict(conflict);
}

void JobsPane::showConflict(bool conflict)
{
    m_warningLabel->setVisible(conflict);
    QStatusBar* statusBar = mainStatusBar();
    if (!statusBar)
        return;
    if (conflict) {
        statusBar->showMessage(tr("The selected job(s) have different routing options or different "
                                            "metadata values and cannot be handled simultaneously"));
    } else {
        statusBar->clearMessage();
    }
}

} // namespace Client09
