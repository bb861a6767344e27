#pragma once

#include "Client/Shell/ViewType.h"
#include "ClientLib/Sources/HeavyJobInfo09.h"
#include "ClientLib/Sources/JobInfo09.h"

#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QModelIndexList>
#include <QStackedWidget>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QAbstractItemView;
class QProgressBar;
class QTimer;
class QStatusBar;
class TransferedFile;

namespace ClientLib09 {
class ServerAnswers;
class UserJobsArrivedEvent;
struct JobLockAnswer;
struct JobLockChange;
}

namespace Client09 {

class ClientActions;
class FilterPane;
class JobCardFilterModel;
class JobController;
class JobFilterModel;
class JobGroupFilterModel;
class JobModel;
class JobsGroupModel;
class JobsGroupView;
class JobsTableView;
class JobTableFilterModel;
class JobView;
class ProcessingDialog;
class SearchWidget;
class SubmittingDialog;

// The display of the jobs pane: small cards, large cards, or the table (flat or grouped).
enum ViewMode { SmallCardsMode = 0, LargeCardsMode = 1, TableMode = 2 };

// The jobs area of the main window (object name "JobsPane" in the shell's central stack). It owns the
// job model and the job controller, receives the engine's job results as events, shows the busy bar
// and the warning picture in the main window's status bar, keeps the client's ten job actions enabled
// as the selection allows, carries out those actions (JobsPaneActions.cpp), and hands files dropped on it
// to the submitting dialog. The window hands it the client's actions (setActions) right after
// building it; until then the pane leaves the actions alone. The root object hands it the processing
// and submitting dialogs (setDialogs) once it has made them; until then Process, the cards' route
// buttons and drops do nothing. Main thread only.
//
// While a round of user-jobs answers goes on, the answers arriving within a short window are applied
// together when it closes (the first one at once), so the views lay out and paint once per batch rather
// than once per answer; the pane's other engine events and the round's end apply what waits first.
//
// The pages of the stack: 0 the card view, 1 the table view, 2 the grouped view.
class JobsPane : public QStackedWidget
{
    Q_OBJECT

public:
    explicit JobsPane(QWidget* parent);
    // Deletes the uploads the engine has not released yet, after stopping the transfers of their
    // connections (so the engine must still be there).
    ~JobsPane() override;

    // Once: checks the display action of the display shown, connects the job and display actions
    // to the pane's slots, disables the ten job actions until the selection enables them and fills
    // the context menu.
    void setActions(ClientActions* actions);
    // Once: the dialog that Process and the cards' route buttons hand jobs to, and the one dropped
    // files go to (not owned; either may be null). They are made after the pane, and take it.
    void setDialogs(ProcessingDialog* processing, SubmittingDialog* submitting);
    void initViewMenuButton();
    void connectFilterPane(FilterPane* filterPane);
    void connectSearchWidget(SearchWidget* searchWidget);
    void addJobs(const QList<JobInfo09>& jobs);
    // Takes over the upload (the processing dialog made it): the job shows as Replacing until the
    // engine releases the upload, which deletes it.
    // True when the job's row took the upload (and its progressor) over; false leaves them with
    // the caller (no such row, or it is no longer Alert).
    bool markJobReplacing(const QString& jobId, TransferedFile* file);
    void markJobsProcessing(const QStringList& jobIds);
    // The jobs of these names that were marked Processing show their status again (the server
    // refused their push).
    void endProcessing(const QStringList& jobNames);

    // What ended a lock change: whether the server took it, and whether it took a lock the user did
    // not hold before.
    using LockChanged = std::function<void(bool done, bool taken)>;
    // Take or give up the job's lock on its server, asking or warning when another user holds it,
    // and warning (changing nothing) when the server did not tell who holds it; `changed` (when
    // given) learns the end. The window waits for no server meanwhile: the change
    // asks the server, and goes on when it answers. Changes run one after another in the order
    // asked, so the questions and warnings of one come before those of the next. The job is copied:
    // the change outlives the record it was asked for, and a change whose connection went before the
    // server answered ends quietly, not done.
    void lockJob(const JobInfo09& job, LockChanged changed = {});
    void unlockJob(const JobInfo09& job, LockChanged changed = {});
    // Lock changes asked and not ended yet, the one running included.
    int lockChangesUnderway() const { return int(m_lockChanges.size()); }

    // The submission placeholders the job model holds (jobs with an upload), in its order.
    QList<JobInfo09> placeholders() const;
    JobModel* jobModel() const { return m_model; }
    JobController* jobController() const { return m_controller; }
    // Whether the current selection may be routed on (else the processing dialog only shows it).
    bool isProcessEnabled() const { return m_processEnabled; }
    const QStringList& droppedFiles() const { return m_droppedFiles; }

public slots:
    void refreshServerJobs();
    void acceptThumbnail(const QString& id, const HeavyJobInfo09& heavyInfo);
    void changeViewHandler(Client09::ViewType view);
    void ChangeJobView(bool grouped);

    void viewJobHandler(JobInfo09* job);
    void editJobHandler(JobInfo09* job);
    void revertJobHandler(JobInfo09* job);
    void lockJobHandler(JobInfo09* job);
    void unlockJobHandler(JobInfo09* job);
    void saveCopyAsHandler(JobInfo09* job);
    void openReportHandler(JobInfo09* job);
    void saveReportAsHandler(JobInfo09* job);
    void replaceJobHandler(JobInfo09* job);

    void showSubmitDlg();
    void refreshJobsHandler();
    void releaseTransferredJob(const QString& id);
    void selectionChangeHandler(const QItemSelection& selected, const QItemSelection& deselected);

    void processJobsHandler(bool);
    void processJobsHandler();
    void viewJobsHandler();
    void viewReportsHandler();
    void editJobsHandler();
    void revertJobsHandler();
    void lockJobsHandler();
    void unlockJobsHandler();
    void saveJobsHandler();
    void openReportsHandler();
    void saveReportsHandler();
    void replaceJobsHandler();

    void nextCardClicked();
    void toggleDisplay(int mode);
    void smallCardClicked(bool);
    void bigCardClicked(bool);
    void tableCardClicked(bool);

signals:
    // A lock change of the job has ended, whatever its end: what the job shows may have changed.
    void jobLockChangeEnded(const QString& jobId);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A replacement that was not sent: the job's lock is as before it, the user learns where the
    // local copy is.
    void keepReplacementNotSent(const QString& id, bool cancelled);
    void createViews();
    void connectViews();
    QList<JobFilterModel*> proxies() const;
    void setUpStatusBar();
    // The main window's status bar; null while the pane is in no main window.
    QStatusBar* mainStatusBar() const;
    void showDisplay(int mode);
    void connectActions();
    void fillContextMenu();
    void connectHub();
    void setJobActionsEnabled(bool enabled);
    void setActionsEnabled(bool view, bool report, bool process, bool edit, bool lock, bool unlock);
    void updateActionStates();
    void showConflict(bool conflict);

    void handleUserJobs(QEvent* event);
    // Applies the answers waiting for the batch window, in their order.
    void applyPendingUserJobs();
    // Hands the id sets on, and asks for the details the round's answers named, once the answers
    // already queued behind this one are applied.
    void releaseIdSetsAfterQueuedAnswers();
    // Asks the engine for the additional data and metadata the applied answers named, per connection.
    void requestOwedDetails();
    // Answers whether the answer's connection goes on fetching; nothing for a disabled connection,
    // whose answer is dropped.
    std::optional<bool> applyUserJobs(ClientLib09::UserJobsArrivedEvent& arrived);
    // Shows the busy bar while the connection fetches jobs and keeps looking until no connection
    // does (the engine counts an answer done only after handing it over); false when it is idle.
    bool showBusyWhileFetching(ulong connectionId);
    void recheckBusy();

    QModelIndexList selectedRows() const;
    static QList<JobInfo09> recordsOf(const QModelIndexList& rows);
    bool isReachable(const JobInfo09& job);
    QList<JobInfo09> reachableJobs(const QList<JobInfo09>& jobs);
    bool confirmOpening(int rowCount);
    // A lock change (JobsPaneLocks.cpp): queued, then run in turn.
    void changeJobLock(const JobInfo09& job, bool lock, LockChanged changed);
    void startLockChange();
    void lockQueried(const ClientLib09::JobLockAnswer& answer);
    void lockChanged(const ClientLib09::JobLockChange& change);
    void endLockChange(bool done, bool taken);
    // Locks the job for Edit and has its copy fetched and opened writable; a lock this took is given
    // back when the copy cannot be fetched.
    void lockAndOpenForEdit(const JobInfo09& job);
    // Asks for the file or folder that replaces the job's file and keeps it with the job's copy.
    void chooseAndKeepReplacement(const JobInfo09& job);
    QString chooseReplacement(const JobInfo09& job);
    // The selected jobs' lock changes; the servers refresh once they have all ended.
    void changeSelectedJobLocks(bool lock);
    void forEachSelectedJob(void (JobsPane::*action)(JobInfo09*));

    ClientActions* m_actions = nullptr;
    ProcessingDialog* m_processingDialog = nullptr;
    SubmittingDialog* m_submittingDialog = nullptr;
    QMenu* m_contextMenu = nullptr;
    bool m_processEnabled = false;
    QLabel* m_warningLabel = nullptr;
    QProgressBar* m_busyIndicator = nullptr;
    QTimer* m_busyRecheck = nullptr;
    QTimer* m_userJobsBatch = nullptr;
    std::vector<std::unique_ptr<ClientLib09::UserJobsArrivedEvent>> m_pendingUserJobs;
    bool m_idSetsReleaseOwed = false;
    bool m_idSetsReleasePosted = false;
    // Job prefixes whose details the applied answers named, by connection: asked for once a round's
    // answers are in, so that the details' answers do not hold the job list back.
    struct DetailsOwed {
        QStringList additionalData;
        QStringList metadata;
    };
    QMap<ulong, DetailsOwed> m_detailsOwed;
    JobModel* m_model = nullptr;
    JobsGroupModel* m_groupModel = nullptr;
    JobsTableView* m_tableView = nullptr;
    JobTableFilterModel* m_tableProxy = nullptr;
    JobView* m_cardView = nullptr;
    JobCardFilterModel* m_cardProxy = nullptr;
    JobsGroupView* m_groupView = nullptr;
    JobGroupFilterModel* m_groupProxy = nullptr;
    JobController* m_controller = nullptr;
    QStringList m_droppedFiles;

    struct LockChange
    {
        JobInfo09 job;
        bool lock = false;
        LockChanged changed;
        // The lock is taken where the user held none.
        bool taking = false;
    };
    // The first is running.
    std::deque<LockChange> m_lockChanges;
    ClientLib09::ServerAnswers* m_lockAnswers = nullptr;
};

} // namespace Client09
