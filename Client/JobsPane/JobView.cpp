#include "Client/JobsPane/JobView.h"

#include "Client/CardViews/CardsManager.h"
#include "Client/JobsPane/JobCardFilterModel.h"
#include "Client/JobsPane/JobDelegate.h"
#include "Client/JobsPane/JobItem.h"
#include "Client/JobsPane/JobMessageBoxes.h"
#include "Client/JobsPane/JobModel.h"
#include "Client/JobsPane/ThumbnailManager.h"
#include "Client/Processing/ProcessingDialog.h"
#include "Client/Shell/Messanger.h"
#include "ClientLib/Sources/ServerProxy.h"
#include "ClientLib/Sources/TransferedFile.h"

#include <QTimer>

namespace Client09 {

static_assert(BaseCardView::CardIdRole == JobIdRole, "the card view finds job cards by the job id");

namespace {

constexpr int kRepaintMs = 1200;

} // namespace

JobView::JobView(QWidget* pane)
    : BaseCardView(pane)
{
    setAcceptDrops(true);
    setDragEnabled(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    // Every card row has the same height: the view never asks the delegate row by row.
    setUniformRowHeights(true);
    m_delegate = new JobDelegate(this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(Messanger::instance(), &Messanger::deleteCard, this, &JobView::deleteCard);
    connect(Messanger::instance(), &Messanger::clicked, this, &JobView::cardClickedHandler);
    m_repaintTimer = new QTimer(this);
    connect(m_repaintTimer, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    m_repaintTimer->start(kRepaintMs);
}

JobView::~JobView()
{
    m_repaintTimer->stop();
    ThumbnailManager::shutdown();
    setItemDelegate(nullptr);
    delete m_delegate;
}

void JobView::setJobModel(JobModel* model)
{
    m_jobModel = model;
}

void JobView::cardClickedHandler(const QString& text)
{
    if (text.startsWith(QLatin1String("Push to:")))
        pushJob(text);
    else if (text.startsWith(QLatin1String("Process:")))
        processJob(text.section(QLatin1Char(':'), 1, 1));
    else if (text.startsWith(QLatin1String("Cancel:")))
        cancelJob(text.section(QLatin1Char(':'), 1, 1));
    else if (text.startsWith(QLatin1String("Send again:")))
        sendJobAgain(text.section(QLatin1Char(':'), 1, 1));
}

// The pane processes what is selected; a press on a card's button need not have selected its card
// (Ctrl toggles it, rows may move under a card painted a moment before), so the card is selected
// here, alone.
void JobView::processJob(const QString& jobId)
{
    const QAbstractItemModel* rows = model();
    if (!rows || !selectionModel())
        return;
    const QModelIndexList found = rows->match(rows->index(0, 0), JobIdRole, jobId, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    selectionModel()->setCurrentIndex(found.first(),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit processJobs(true);
}

void JobView::deleteCard(const QString& id)
{
    CardsManager::instance()->removeCard(id);
}

// Connection ids may hold ':' themselves; job ids do not.
void JobView::pushJob(const QString& text) const
{
    const QString jobId = text.section(QLatin1Char(':'), 1, 1);
    const QString connectionId = text.section(QLatin1Char(':'), 2);
    const JobItem* item = m_jobModel ? m_jobModel->findItem(jobId) : nullptr;
    if (!item || item->job().status != JobStatusAlert || !m_processingDialog)
        return;
    m_processingDialog->pushJobHandler(item->job(), QStringList {connectionId});
}

namespace {

// The job's upload, while it is being submitted or replaced; null otherwise.
TransferedFile* uploadOf(const JobItem* item)
{
    if (!item)
        return nullptr;
    const JobInfo09& job = item->job();
    return job.status == JobStatusSubmitting || job.status == JobStatusReplacing ? job.transferedFile : nullptr;
}

} // namespace

void JobView::cancelJob(const QString& jobId)
{
    const JobItem* item = m_jobModel ? m_jobModel->findItem(jobId) : nullptr;
    const TransferedFile* file = uploadOf(item);
    if (!file)
        return;
    // Every byte of it may be with the server: a cancel cannot take it back there.
    if (file->status() == TransferedFile::ReadCompletely || file->status() == TransferedFile::Unconfirmed) {
        const QString text = tr("All of \"%1\" has reached the server, which may still make a job of it: cancelling "
                                "only stops the client waiting for the server's answer.\n\nCancel it?")
                                 .arg(item->job().name);
        if (!confirmForJobs(this, text))
            return;
    }
    cancelUpload(jobId);
}

void JobView::cancelUpload(const QString& jobId) const
{
    // Asked first, the upload may have ended meanwhile.
    const JobItem* item = m_jobModel ? m_jobModel->findItem(jobId) : nullptr;
    if (!uploadOf(item))
        return;
    const JobInfo09& job = item->job();
    // Marked cancelled, so that a running upload stops and the model drops its job folder too. The
    // engine forgets the upload at once (the next start does not bring it back) and takes it off
    // its queue; one that waited there (for its connection, or after a failure for its next try)
    // goes at once, before the row and the upload object do. A running one goes with its release.
    job.transferedFile->cancel();
    const bool waitsForConnection = job.transferedFile->status() == TransferedFile::WaitingForConnection;
    const ulong connectionId = job.connectionId;
    const bool submit = job.status == JobStatusSubmitting;
    ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance();
    const bool dequeued = engine && engine->cancelTransfer(connectionId, jobId, submit);
    if (waitsForConnection || dequeued)
        m_jobModel->releaseTransferredJob(jobId);
}

void JobView::sendJobAgain(const QString& jobId) const
{
    const JobItem* item = m_jobModel ? m_jobModel->findItem(jobId) : nullptr;
    if (!item)
        return;
    const JobInfo09& job = item->job();
    if (!uploadOf(item) || !job.transferedFile->awaitsChoice())
        return;
    if (ClientLib09::ServerProxy* engine = ClientLib09::ServerProxy::instance())
        engine->sendUploadAgain(job.connectionId, jobId);
}

void JobView::updateSearchHighlight()
{
    const auto* proxy = qobject_cast<const JobCardFilterModel*>(model());
    if (!proxy)
        return;
    bool inName = false;
    bool inCard = false;
    const QStringList words = proxy->searchState(&inName, &inCard);
    m_delegate->setSearch(words, inName, inCard);
}

QString JobView::emptyText() const
{
    const auto* proxy = qobject_cast<const JobFilterModel*>(model());
    return proxy ? proxy->emptyViewText() : QString();
}

} // namespace Client09
