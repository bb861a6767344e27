#pragma once

#include "Client/Processing/ProcessingJobCard.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/ServerQueries.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;
class ReasonNote;

namespace ClientLib09 {
class ServerAnswers;
}

namespace TorvexSupportUI {
class GTSUMetadataExplorer;
}

namespace Client09 {

class JobCardLabel;
class JobsPane;
class PushJobWidget;

// "Processing jobs": where an operator decides how alert jobs go on. A run (executeDialog) shows
// the given jobs one at a time on a job card with navigation, the shown job's check point metadata
// (GTSUMetadataExplorer) and its outgoing connections (PushJobWidget), with the card's job actions
// carried out by the jobs pane. Process routes every job of the run with the one metadata and
// routing decision, grouped into one engine push per server in ascending connection id; a job whose
// local copy was edited is locked for replacing and uploaded as its replacement with that decision
// instead. pushJobHandler routes a single job without the dialog (the tray, the jobs pane).
//
// Process is enabled exactly when the metadata is complete, a route is chosen and every job of the
// run is available (its server connected and its answer saying that no other user holds its lock),
// and never in a view-only run; while it is off, the note "ProcessReason" beside it (and its tool
// tip) says why. The window never waits for a server: a run asks each job's server who holds its
// lock as it starts (and the shown job's again whenever it is shown), and until a job's answer
// comes Process stays off with the note saying the lock is being checked, while the card shows the
// lock the job's record had; Cancel works meanwhile. A question whose answer did not come (the
// call failed) leaves the lock unknown, never free: the note says so, and the job is asked again
// when its server is back (the engine's connectionChanged) and at the user's next step in the
// dialog (a field, a route, another job). An answer that comes after the run ended is dropped.
// When the first answers show jobs in use, the user is told once.
//
// Window sizes: one remembered size for jobs with metadata (600 x 620 at first) and one for jobs
// without (600 x 450); the dialog switches between them as the shown job changes kind. The
// geometry a GeometryHelper puts back when the dialog is shown counts for the kind shown first in
// the process; afterwards each kind keeps its own size (the size at hiding is kept for the kind
// shown then).
//
// One object for the life of the main window (the root object makes it, handing it the jobs pane).
// The pane carries out the card's job actions and shows routed jobs as Processing and edited ones
// as Replacing; without a pane the actions do nothing and the engine keeps the replacement uploads.
// Texts from servers (job names, lock owners) show as plain text. Main thread only.
//
// Object names: the explorer "JobMetadataView" in the scroll area "MetadataScrollArea"; "JobCard",
// "RouteChooser", "PreviousJobButton", "NextJobButton", "ProcessButton", "ProcessReason",
// "CancelButton", "NoMetadataLabel".
class ProcessingDialog : public QDialog
{
    Q_OBJECT

public:
    // The pane is not owned; the dialog calls it only from its runs and routing calls.
    explicit ProcessingDialog(JobsPane* pane = nullptr, QWidget* parent = nullptr);
    ~ProcessingDialog() override;

    // Whether a server's answer on whether a job of the run is in use is still awaited (the answers
    // come after the dialog opens; Process waits for them).
    bool awaitsLockAnswers() const { return !m_lockChecks.isEmpty(); }

public slots:
    // Runs the dialog for copies of the jobs and returns the exec result; 0 at once, showing nothing,
    // for an empty list. View-only shows the jobs with nothing to act on or process.
    int executeDialog(const QList<JobInfo09>& jobs, bool viewOnly);
    int executeDialog(const QList<JobInfo09>& jobs);
    // Routes the job to the outgoing connection ids with the job's own metadata once its server
    // answered who holds its lock, unless another user does (then a warning and nothing else); a job
    // with a local edit goes up as its replacement once the server took the lock for replacing.
    void pushJobHandler(const JobInfo09& job, const QStringList& connectionIds);
    void metadataChangeHandler();
    // Routes every job of the run to its own connections of these names, with the metadata shown.
    // With two or more jobs it first asks (until the user ticks "Don't ask me again" and answers OK).
    void pushAllJobsHandler(const QStringList& connectionNames);
    void processClickHandler();
    // Unlocks the jobs locked for replacing in this run, then rejects.
    void cancelClickHandler();
    // The Process rule when the flag is true; Process disabled when it is false. Jobs whose lock
    // question failed are asked again first (the user acted).
    void updateProcessState(bool applyRule);
    void updateProcessState();
    void navigateButtonClicked();
    // Runs the jobs pane's action on the job on show; the card shows the job again after an action
    // that may change it.
    void runCardAction(Client09::ProcessingJobCard::CardAction action);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();
    void connectParts();

    // Routing (ProcessingDialogRouting.cpp).
    // Asks the job's server who holds its lock, unless that question is open already; a job whose
    // server is not connected is not asked.
    void checkLock(const JobInfo09& job);
    void lockChecked(const ClientLib09::JobLockAnswer& answer);
    // No answer of the server told the job's lock in this run (not asked yet, or the call failed).
    bool lockUnread(const JobInfo09& job) const;
    // The jobs whose question failed are asked again (the user's next step).
    void askAgainWhereUnread();
    void serverConnectionChanged(ulong id);
    // Why the job cannot be processed now (its server is not connected, its lock not checked yet or
    // not told, another user holds its lock); empty when it can.
    QString whyUnavailable(const JobInfo09& job) const;
    // Routes the job (pushJobHandler) once its server said another user does not hold its lock.
    void routeJob(JobInfo09 job, const QStringList& connectionIds);
    // The path of the job's local copy that would go up as its replacement; empty when none would.
    static QString localEditOf(const JobInfo09& job);
    bool hasLocalEdit(const JobInfo09& job);
    void replaceAndPushJob(const JobInfo09& job, const ClientLib09::PushJobRecord& record);
    void refreshLocalEdits();
    void releaseLocalEdits();
    bool confirmProcessingAll();

    // Empty when Process may be on; else the reason shown beside it.
    QString whyProcessIsOff(bool routeChosen);
    // The Process rule applied without asking again (an answer came, a server came or went).
    void showProcessReason();
    void showCurrentJob();
    void showCard();
    void showMetadata(const JobInfo09& job);
    void showNoMetadata();
    QSize& sizeOfShownKind();
    // Once a run's first lock answers are all in: tells when jobs of the run are in use.
    void warnRunStart();
    // The run ended: its open questions are dropped.
    void endRun();
    // The current job for a job action; null outside a run.
    JobInfo09* currentJob();
    // A job action of the jobs pane on the current job; then the card shows it again when asked.
    void runJobAction(void (JobsPane::*action)(JobInfo09*), bool showAgain);
    // A warning box showing the text as plain text.
    void warn(const QString& text);

    JobsPane* const m_pane;
    int m_currentIndex = -1;
    QList<JobInfo09> m_jobs;
    QMap<QString, QString> m_localEdits;
    bool m_viewOnly = false;
    // The lock answers of the run, by job id; a job without one is still being checked.
    QHash<QString, ClientLib09::JobLockAnswer> m_locks;
    // The jobs whose lock question is open.
    QSet<QString> m_lockChecks;
    // Jobs whose server came back while their question was open: asked again if it fails.
    QSet<QString> m_askAgainOnAnswer;
    bool m_runStartWarned = false;

    QLabel* m_jobInfoCaption;
    QLabel* m_jobTicketCaption;
    JobCardLabel* m_card;
    QPushButton* m_previous;
    QPushButton* m_next;
    TorvexSupportUI::GTSUMetadataExplorer* m_explorer;
    QScrollArea* m_metadataArea;
    QLabel* m_noMetadata;
    PushJobWidget* m_routes;
    QPushButton* m_process;
    ReasonNote* m_processReason;
    QPushButton* m_cancel;
    // The questions of the run (dropped when it ends) and those of routing (which go on after it:
    // a replacement is uploaded once its lock is taken; a job routed from outside is routed once
    // its lock is known), with the jobs routed from outside that wait for their answer.
    ClientLib09::ServerAnswers* m_runAnswers;
    ClientLib09::ServerAnswers* m_routingAnswers;
    QSet<QString> m_routingChecks;

    QSize m_sizeWithMetadata {600, 620};
    QSize m_sizeWithoutMetadata {600, 450};
    bool m_shownWithMetadataOnce = false;
    bool m_shownWithoutMetadataOnce = false;
    bool m_lastShownHadMetadata = false;
    bool m_shownOnScreenOnce = false;

    // Whether Process All asks first; once turned off it stays off for the process.
    static bool s_askBeforeProcessingAll;
};

} // namespace Client09
