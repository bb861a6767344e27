#pragma once

#include "Client/Shell/ViewType.h"

#include <QList>
#include <QStackedWidget>
#include <QStringList>

class JobInfo09;
class TransferedFile;

namespace Client09 {

class FilterPane;
class SearchWidget;

// The jobs area of the main window, standing in for the pane until it holds its views: it shows
// nothing and drops the engine's results. It wires the client's job actions to its handlers and
// keeps the ten job actions disabled, as the pane does before the first selection, and puts the
// refresh action and the "Workspace" view button into the Jobs view toolset.
class JobsPane : public QStackedWidget
{
    Q_OBJECT

public:
    explicit JobsPane(QWidget* parent);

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
};

} // namespace Client09
