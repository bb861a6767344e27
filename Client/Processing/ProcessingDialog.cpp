#include "Client/Processing/ProcessingDialog.h"

#include "BasicQtGui/Dialogs/DialogButtons.h"
#include "BasicQtGui/Widgets/ReasonNote.h"
#include "BasicQtGui/Widgets/ScrollingContent.h"
#include "Client/JobsPane/JobsPane.h"
#include "Client/Processing/JobCardLabel.h"
#include "Client/Processing/PushJobWidget.h"
#include "Client/Shell/MetadataSettingsKey.h"
#include "Client/Shell/PlainMessageBox.h"
#include "ClientLib/Sources/ServerAnswers.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "TorvexSupportUI/MetadataExplorer/GTSUMetadataExplorer.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace Client09 {

using ClientLib09::ServerProxy;

bool ProcessingDialog::s_askBeforeProcessingAll = true;

namespace {

QPushButton* navigationButton(const QString& icon, const QString& toolTip, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(12, 12));
    button->setToolTip(toolTip);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Expanding, label->sizePolicy().verticalPolicy());
    return label;
}

} // namespace

ProcessingDialog::ProcessingDialog(JobsPane* pane, QWidget* parent)
    : QDialog(parent)
    , m_pane(pane)
    , m_jobInfoCaption(caption(tr("Job Info:"), this))
    , m_jobTicketCaption(caption(tr("Job Ticket:"), this))
    , m_card(new JobCardLabel(this))
    , m_previous(navigationButton(QStringLiteral(":/PxClient/Images/img_left.png"), tr("Move to previous job"),
          QStringLiteral("PreviousJobButton"), this))
    , m_next(navigationButton(QStringLiteral(":/PxClient/Images/img_right.png"), tr("Move to next job"),
          QStringLiteral("NextJobButton"), this))
    , m_explorer(new TorvexSupportUI::GTSUMetadataExplorer)
    , m_metadataArea(new QScrollArea(this))
    , m_noMetadata(new QLabel(tr("There is no metadata for this Job"), this))
    , m_routes(new PushJobWidget(this))
    , m_process(new QPushButton(tr("Process"), this))
    , m_processReason(new ReasonNote(m_process, this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_runAnswers(new ClientLib09::ServerAnswers(this))
    , m_routingAnswers(new ClientLib09::ServerAnswers(this))
{
    setWindowTitle(tr("Processing jobs"));
    buildLayout();
    connectParts();
    // Return in a field processes, as the button says, and never moves to another job or cancels.
    DialogButtons::returnPresses(this, m_process);
    DialogButtons::returnPressesNone({m_previous, m_next});
}

ProcessingDialog::~ProcessingDialog() = default;

void ProcessingDialog::buildLayout()
{
    m_card->setObjectName(QStringLiteral("JobCard"));
    m_explorer->setObjectName(QStringLiteral("JobMetadataView"));
    m_metadataArea->setObjectName(QStringLiteral("MetadataScrollArea"));
    m_metadataArea->setFrameShape(QFrame::Box);
    m_metadataArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_metadataArea->setWidgetResizable(true);
    m_metadataArea->setWidget(m_explorer);
    m_noMetadata->setObjectName(QStringLiteral("NoMetadataLabel"));
    m_noMetadata->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noMetadata->hide();
    m_routes->setObjectName(QStringLiteral("RouteChooser"));
    m_process->setObjectName(QStringLiteral("ProcessButton"));
    m_processReason->setObjectName(QStringLiteral("ProcessReason"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_jobInfoCaption, 0, 0);
    grid->addWidget(m_previous, 0, 1);
    grid->addWidget(m_next, 0, 2);
    grid->addWidget(m_jobTicketCaption, 0, 3);
    grid->addWidget(m_card, 1, 0, 2, 3);
    grid->addWidget(m_metadataArea, 1, 3);
    grid->addWidget(m_noMetadata, 1, 3);
    grid->addWidget(m_routes, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_processReason, 1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_process);
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);
    // The job's card, its ticket and its routes scroll where the screen is too small for them.
    ScrollingContent::wrap(this, buttons);

    setSizeGripEnabled(true);
    resize(600, 450);
    setMinimumSize(600, 450);
}

void ProcessingDialog::connectParts()
{
    connect(m_card, &JobCardLabel::actionPressed, this, &ProcessingDialog::runCardAction);
    connect(m_previous, &QPushButton::clicked, this, &ProcessingDialog::navigateButtonClicked);
    connect(m_next, &QPushButton::clicked, this, &ProcessingDialog::navigateButtonClicked);
    connect(m_explorer, &TorvexSupportUI::GTSUMetadataExplorer::dataChanged, this,
        &ProcessingDialog::metadataChangeHandler);
    connect(m_routes, &PushJobWidget::connectionsChanged, this,
        qOverload<bool>(&ProcessingDialog::updateProcessState));
    connect(m_process, &QPushButton::clicked, this, &ProcessingDialog::processClickHandler);
    connect(m_cancel, &QPushButton::clicked, this, &ProcessingDialog::cancelClickHandler);
    // A lock change of the job on show has ended: its lock is asked for again.
    if (m_pane) {
        connect(m_pane, &JobsPane::jobLockChangeEnded, this, [this](const QString& jobId) {
            const JobInfo09* job = currentJob();
            if (isVisible() && job && job->id == jobId)
                showCurrentJob();
        });
    }
}

int ProcessingDialog::executeDialog(const QList<JobInfo09>& jobs)
{
    return executeDialog(jobs, false);
}

int ProcessingDialog::executeDialog(const QList<JobInfo09>& jobs, bool viewOnly)
{
    if (jobs.isEmpty())
        return 0;
    m_viewOnly = viewOnly;
    m_explorer->setEnabled(!viewOnly);
    m_routes->setEnabled(!viewOnly);
    m_card->setActionsDisabled(viewOnly);

    m_jobs = jobs;
    m_localEdits.clear();
    endRun();
    // The fields of an earlier run belong to another job: a job without metadata must neither wait
    // for them nor send them.
    m_explorer->loadFields(QString());

    const bool several = m_jobs.size() >= 2;
    m_previous->setVisible(several);
    m_next->setVisible(several);
    m_process->setText(several ? tr("Process All") : tr("Process"));
    m_runStartWarned = viewOnly;
    // Each run hears the engine it runs over.
    connect(ServerProxy::instance(), &ServerProxy::connectionChanged, this, &ProcessingDialog::serverConnectionChanged,
        Qt::UniqueConnection);
    for (const JobInfo09& job : std::as_const(m_jobs))
        checkLock(job);

    m_currentIndex = 0;
    showCurrentJob();
    // Jobs whose servers are not connected have no answer to wait for.
    QMetaObject::invokeMethod(this, &ProcessingDialog::warnRunStart, Qt::QueuedConnection);
    // The dialog is kept between runs: a new one starts at its first fields, the focus in the first.
    m_explorer->startAtTop(TorvexSupportUI::GTSUMetadataExplorer::Focus::FirstField);
    return exec();
}

void ProcessingDialog::endRun()
{
    m_runAnswers->forget();
    m_lockChecks.clear();
    m_locks.clear();
    m_askAgainOnAnswer.clear();
}

// Jobs in use are announced, but the dialog opens all the same; a job whose server is disconnected,
// or did not tell, gives no message (the note beside Process says so). Told once per run, once
// every job's answer is in.
void ProcessingDialog::warnRunStart()
{
    if (m_runStartWarned || !isVisible() || awaitsLockAnswers())
        return;
    m_runStartWarned = true;
    const bool inUse = std::any_of(m_jobs.cbegin(), m_jobs.cend(), [this](const JobInfo09& job) {
        const auto known = m_locks.constFind(job.id);
        return known != m_locks.constEnd() && known->answered && known->lockedByOther;
    });
    if (!inUse)
        return;
    if (m_jobs.size() == 1) {
        if (!m_jobs.first().clientLock.isEmpty())
            warn(tr("The job is in use by %1").arg(m_jobs.first().clientLock));
    } else {
        warn(tr("Some of the selected jobs are in use"));
    }
}

void ProcessingDialog::showCurrentJob()
{
    if (m_jobs.isEmpty())
        return;
    if (m_currentIndex < 0)
        m_currentIndex = int(m_jobs.size()) - 1;
    else if (m_currentIndex >= m_jobs.size())
        m_currentIndex = 0;

    const JobInfo09& job = m_jobs.at(m_currentIndex);
    showCard();
    // Asked again each time it is shown; the card shows what is known meanwhile.
    checkLock(job);

    if (job.metadataXml.isEmpty())
        showNoMetadata();
    else
        showMetadata(job);
    m_routes->setJob(job);

    updateProcessState();
    update();
}

// The job on show with its lock: as its server last told in this run, else (not asked yet, or no
// answer came) as its record had it.
// Any lock counts here, the user's own too.
void ProcessingDialog::showCard()
{
    const JobInfo09* current = currentJob();
    if (!current)
        return;
    JobInfo09 job = *current;
    const auto known = m_locks.constFind(job.id);
    if (known != m_locks.constEnd() && known->answered) {
        job.isLocked = known->isLocked();
        job.clientLock = known->owner;
    } else {
        job.isLocked = !job.clientLock.isEmpty();
    }
    // A replacement waits from the moment it was chosen or the copy was edited, not only once the
    // run is processed.
    m_card->setJob(job, m_localEdits.contains(job.id) || !localEditOf(job).isEmpty());
}

void ProcessingDialog::showMetadata(const JobInfo09& job)
{
    m_explorer->setSettingsKey(metadataSettingsKey(job.connectionId, job.flowId, job.pointId));
    m_explorer->loadFields(job.metadataXml);
    // Another job's fields start at their top; the focus stays where the user moved on from.
    m_explorer->startAtTop(TorvexSupportUI::GTSUMetadataExplorer::Focus::LeftWhereItIs);
    if (!m_shownWithMetadataOnce) {
        m_shownWithMetadataOnce = true;
        resize(m_sizeWithMetadata);
    } else if (!m_lastShownHadMetadata) {
        m_sizeWithoutMetadata = size();
        resize(m_sizeWithMetadata);
    }
    m_noMetadata->hide();
    m_metadataArea->show();
    m_lastShownHadMetadata = true;
}

// The explorer keeps its fields and values: Process All applies them to every job of the run.
void ProcessingDialog::showNoMetadata()
{
    m_metadataArea->hide();
    m_noMetadata->show();
    if (!m_shownWithoutMetadataOnce) {
        m_shownWithoutMetadataOnce = true;
        resize(m_sizeWithoutMetadata);
    } else if (m_lastShownHadMetadata) {
        m_sizeWithMetadata = size();
        resize(m_sizeWithoutMetadata);
    }
    m_lastShownHadMetadata = false;
}

QSize& ProcessingDialog::sizeOfShownKind()
{
    return m_lastShownHadMetadata ? m_sizeWithMetadata : m_sizeWithoutMetadata;
}

// Runs after the GeometryHelper put its stored geometry back: the first time, that size counts for
// the kind shown; later the kind's own size wins over the size stored for whichever kind was shown
// last.
void ProcessingDialog::showEvent(QShowEvent* event)
{
    if (event->spontaneous())
        return QDialog::showEvent(event);
    if (!m_shownOnScreenOnce)
        sizeOfShownKind() = size();
    else
        resize(sizeOfShownKind());
    m_shownOnScreenOnce = true;
    QDialog::showEvent(event);
}

void ProcessingDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        sizeOfShownKind() = size();
        endRun();
    }
    QDialog::hideEvent(event);
}

void ProcessingDialog::navigateButtonClicked()
{
    if (sender() == m_previous)
        --m_currentIndex;
    else if (sender() == m_next)
        ++m_currentIndex;
    showCurrentJob();
}

void ProcessingDialog::metadataChangeHandler()
{
    updateProcessState();
}

void ProcessingDialog::updateProcessState()
{
    updateProcessState(true);
}

// The user acted (a field, a route): a lock that no answer told is asked again first.
void ProcessingDialog::updateProcessState(bool applyRule)
{
    askAgainWhereUnread();
    m_processReason->setReason(whyProcessIsOff(applyRule && m_routes->hasSelection()));
}

// Without asking again: the answers themselves call it.
void ProcessingDialog::showProcessReason()
{
    m_processReason->setReason(whyProcessIsOff(m_routes->hasSelection()));
}

// The first rule of Process that does not hold, in the order the user meets them: the fields, then
// the route, then the jobs (whose availability the servers are asked for only then).
QString ProcessingDialog::whyProcessIsOff(bool routeChosen)
{
    if (m_viewOnly) {
        return tr("These jobs are shown for viewing: only alert jobs with the same routing and metadata are "
                  "processed together.");
    }
    const QString fields = m_explorer->incompleteReason();
    if (!fields.isEmpty())
        return fields;
    if (!routeChosen) {
        const JobInfo09* job = currentJob();
        if (job && job->pushConnections.isEmpty())
            return tr("\"%1\" has no outgoing connection to route it to.").arg(job->name);
        return tr("Choose where to route the job in \"Route to\".");
    }
    for (const JobInfo09& job : std::as_const(m_jobs)) {
        // A server connected since the run began is asked now.
        if (!m_locks.contains(job.id))
            checkLock(job);
        const QString unavailable = whyUnavailable(job);
        if (!unavailable.isEmpty())
            return unavailable;
    }
    return QString();
}

void ProcessingDialog::processClickHandler()
{
    pushAllJobsHandler(m_routes->selectedConnections());
}

void ProcessingDialog::cancelClickHandler()
{
    releaseLocalEdits();
    reject();
}

void ProcessingDialog::closeEvent(QCloseEvent* event)
{
    m_currentIndex = -1;
    releaseLocalEdits();
    QDialog::closeEvent(event);
}

JobInfo09* ProcessingDialog::currentJob()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_jobs.size())
        return nullptr;
    return &m_jobs[m_currentIndex];
}

void ProcessingDialog::runJobAction(void (JobsPane::*action)(JobInfo09*), bool showAgain)
{
    JobInfo09* job = currentJob();
    if (!job || !m_pane)
        return;
    (m_pane->*action)(job);
    if (showAgain)
        showCurrentJob();
}

void ProcessingDialog::runCardAction(ProcessingJobCard::CardAction action)
{
    switch (action) {
    case ProcessingJobCard::ViewAction:
        return runJobAction(&JobsPane::viewJobHandler, false);
    case ProcessingJobCard::EditAction:
        return runJobAction(&JobsPane::editJobHandler, true);
    case ProcessingJobCard::SaveCopyAction:
        return runJobAction(&JobsPane::saveCopyAsHandler, false);
    case ProcessingJobCard::RevertAction:
        return runJobAction(&JobsPane::revertJobHandler, true);
    case ProcessingJobCard::LockAction:
        return runJobAction(&JobsPane::lockJobHandler, true);
    case ProcessingJobCard::UnlockAction:
        return runJobAction(&JobsPane::unlockJobHandler, true);
    case ProcessingJobCard::ReplaceAction:
        return runJobAction(&JobsPane::replaceJobHandler, true);
    case ProcessingJobCard::ViewReportAction:
        return runJobAction(&JobsPane::openReportHandler, false);
    case ProcessingJobCard::SaveReportAction:
        return runJobAction(&JobsPane::saveReportAsHandler, false);
    }
}

void ProcessingDialog::warn(const QString& text)
{
    showPlainMessage(this, QMessageBox::Warning, tr("Warning"), text);
}

} // namespace Client09
