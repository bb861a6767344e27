#pragma once

#include "Client/CardViews/BaseCardView.h"

#include <QString>

class QTimer;

namespace Client09 {

class JobDelegate;
class JobModel;
class ProcessingDialog;

// The jobs pane's card view: small or large job cards (JobDelegate, JobCard) over the pane's card
// proxy, repainted every 1.2 seconds so that transfer progress, texts and thumbnails stay current
// and the engine keeps hearing which jobs are visible.
//
// It acts on the texts the cards send through the hub's clicked:
// - "Push to:<job id>:<connection id>" routes an Alert job over that connection (the processing
//   dialog's pushJobHandler; nothing without a dialog). Job ids hold no ':', so the connection id
//   is all after the second.
// - "Process:<job id>" (a card's Process button, a double-click on a card) selects that job's card
//   alone, whatever was selected, then raises processJobs(true); the pane processes its selection,
//   which is then that job.
// - "Cancel:<job id>" of a job being submitted or replaced: the engine forgets the upload and takes
//   it off its queue; one that waited there (for its connection, for its next try after a failure,
//   or for the user's choice) has its row removed at once; a running one has its call cut, and its
//   row goes when the engine releases it. When every byte of it may be with the server already
//   (its answer awaited or lost), the user is first told that the server may still make a job of it,
//   and confirms.
// - "Send again:<job id>" of a submission or replacement whose server could not tell whether it has
//   it: the engine sends it again, as the user chose (Cancel drops it).
// Other texts, unknown jobs and jobs in another status are ignored.
//
// Destroying the view shuts the thumbnail manager down (ThumbnailManager::instance() then answers
// null). Main thread only.
class JobView : public BaseCardView
{
    Q_OBJECT

public:
    explicit JobView(QWidget* pane = nullptr);
    ~JobView() override;

    // The model whose jobs the card texts name (not owned).
    void setJobModel(JobModel* model);
    // The dialog the cards' route buttons route through (not owned).
    void setProcessingDialog(ProcessingDialog* dialog) { m_processingDialog = dialog; }
    JobDelegate* jobDelegate() const { return m_delegate; }

signals:
    void processJobs(bool selected);

public slots:
    void cardClickedHandler(const QString& text);
    void deleteCard(const QString& id);

protected:
    // The card proxy's search, for the delegate.
    void updateSearchHighlight() override;
    // The card proxy's text for an empty view.
    QString emptyText() const override;

private:
    void pushJob(const QString& text) const;
    void processJob(const QString& jobId);
    void cancelJob(const QString& jobId);
    void cancelUpload(const QString& jobId) const;
    void sendJobAgain(const QString& jobId) const;

    JobDelegate* m_delegate;
    QTimer* m_repaintTimer;
    JobModel* m_jobModel = nullptr;
    ProcessingDialog* m_processingDialog = nullptr;
};

} // namespace Client09
