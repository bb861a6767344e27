#pragma once

#include "Client/Shell/ViewType.h"

#include "ClientLib/Sources/JobInfo09.h"

#include <QList>
#include <QStackedWidget>
#include <QStringList>

class QListWidget;
class QTimer;
class TransferedFile;

namespace Client09 {

class FilterPane;
class SearchWidget;

// The jobs area of the main window, standing in for the pane until it holds its views. It wires the
// client's job actions to its handlers and keeps the ten job actions disabled, as the pane does
// before the first selection, and puts the refresh action and the "Workspace" view button into the
// Jobs view toolset.
//
// Of the engine's results it takes only the release of an upload (1026). The placeholders of
// submitted files (addJobs) are kept in a plain list, shown by name and progress text in the list
// "SubmittedJobsList"; when the engine releases one whose upload has finished (sent or failed) or
// still waits for its connection, the placeholder goes and its transferred file and progressor are
// deleted (the file then removes what was marked for removal after a sent upload). Placeholders
// still held at the end are left to the engine's threads, which may still use them.
class JobsPane : public QStackedWidget
{
    Q_OBJECT

public:
    explicit JobsPane(QWidget* parent);

    // The submission placeholders held, in the order they came.
    const QList<JobInfo09>& placeholders() const { return m_placeholders; }
    bool event(QEvent* event) override;

    void initViewMenuButton();
    void connectFilterPane(FilterPane* filterPane);
    void connectSearchWidget(SearchWidget* searchWidget);
    void addJobs(const QList<JobInfo09>& jobs);
    // Takes over the upload and its progressor (the processing dialog made both), to show the job as
    // Replacing with the upload's progress and delete both once the engine releases the upload.
    void markJobReplacing(const QString& jobId, TransferedFile* file);
    void markJobsProcessing(const QStringList& jobIds);

public slots:
    void refreshServerJobs();
    void changeViewHandler(Client09::ViewType view);

    void viewJobHandler(JobInfo09* job);
    void editJobHandler(JobInfo09* job);
    void revertJobHandler(JobInfo09* job);
    void lockJobHandler(JobInfo09* job);
    void unlockJobHandler(JobInfo09* job);
    void saveCopyAsHandler(JobInfo09* job);
    void openReportHandler(JobInfo09* job);
    void saveReportAsHandler(JobInfo09* job);
    void replaceJobHandler(JobInfo09* job);

    void refreshJobsHandler();
    void processJobsHandler();
    void viewJobsHandler();
    void editJobsHandler();
    void revertJobsHandler();
    void lockJobsHandler();
    void unlockJobsHandler();
    void saveJobsHandler();
    void openReportsHandler();
    void saveReportsHandler();
    void replaceJobsHandler();
    void nextCardClicked();
    void smallCardClicked(bool checked);
    void bigCardClicked(bool checked);
    void tableCardClicked(bool checked);

private:
    void connectActions();
    void connectHub();
    void setJobActionsEnabled(bool enabled);
    void releaseTransferredJob(const QString& id);
    void showPlaceholders();

    QList<JobInfo09> m_placeholders;
    QListWidget* m_placeholderList;
    QTimer* m_progressTimer;
};

} // namespace Client09
