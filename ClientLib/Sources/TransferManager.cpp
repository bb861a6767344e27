#include "ClientLib/Sources/TransferManager.h"

#include "ClientLib/Sources/ClientRequestTexts.h"
#include "ClientLib/Sources/ConnectionTimings.h"
#include "ClientLib/Sources/QueryThread.h"
#include "ClientLib/Sources/TransferInfo.h"
#include "ClientLib/Sources/TransferThread.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QSet>
#include <QTimerEvent>

#include <algorithm>
#include <memory>

namespace ClientLib09 {

namespace {

constexpr int kThreadCount = 2;

// The queue's trace is told only when asked for (QT_LOGGING_RULES="torvex.transfers.debug=true"):
// it comes with every transfer.
Q_LOGGING_CATEGORY(lcTransfers, "torvex.transfers", QtInfoMsg)

// The retired managers whose threads may still run; the end of the process waits for them. Main
// thread only.
QSet<TransferManager*>& retiredManagers()
{
    static QSet<TransferManager*> retired;
    return retired;
}

} // namespace

TransferManager::TransferManager(const ConnectionInfo& connection, QObject* parent, AskServer askServer)
    : QObject(parent)
    , m_connection(connection)
    , m_askServer(std::move(askServer))
    , m_timings(TransferTimings::current())
    , m_overtakeMs(ConnectionTimings::current().probeIntervalMs)
    , m_answers(std::make_shared<AnswerRoute>(this))
{
    for (int i = 0; i < kThreadCount; ++i)
        m_threads.append(makeThread());
}

TransferManager::~TransferManager()
{
    // Answers of questions still out find nobody.
    m_answers->close();
    killTimers();
    retiredManagers().remove(this);

    QMutexLocker lock(&m_mutex);
    for (TransferThread* thread : m_threads + m_awaiting) {
        // A thread is never terminated: its transfer is cancelled and its call cut, so it ends soon.
        thread->cancel();
        if (thread->isRunning()) {
            thread->endAlone();
            continue;
        }
        // An upload that reached the server before the stop has ended for good: said so, it is
        // not sent again when its submission is taken back.
        const std::unique_ptr<TransferInfo> info(thread->takeInfo());
        if (info && info->delivered())
            emit transferEnded(info->name());
        delete thread;
    }
    m_threads.clear();
    m_awaiting.clear();
    qDeleteAll(m_waiting);
    qDeleteAll(m_finished);
    m_waiting.clear();
    m_finished.clear();
}

TransferThread* TransferManager::makeThread()
{
    auto* thread = new TransferThread(m_connection, this, true);
    connect(thread, &QThread::finished, this, &TransferManager::finishTransferThread, Qt::QueuedConnection);
    connect(thread, &TransferThread::handingOver, this, [this, thread] { handOver(thread); }, Qt::QueuedConnection);
    return thread;
}

void TransferManager::retire()
{
    killTimers();
    {
        QMutexLocker lock(&m_mutex);
        m_retired = true;
        // Dropped with the manager, not reported; their questions' answers find nothing.
        qDeleteAll(m_waiting);
        m_waiting.clear();
        m_listings.clear();
        m_questions.clear();
        for (TransferThread* thread : m_threads + m_awaiting) {
            thread->cancel();
            if (thread->isRunning() && thread->info())
                thread->info()->holdWhileStopped();
        }
    }
    retiredManagers().insert(this);
    if (endRetiredThreads())
        delete this;
}

void TransferManager::endRetired(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    const QList<TransferManager*> managers = retiredManagers().values();
    for (TransferManager* manager : managers) {
        // Their calls were cut when they retired; a host-name look-up cannot be cut.
        for (TransferThread* thread : manager->m_threads + manager->m_awaiting)
            thread->wait(deadline);
        if (manager->endRetiredThreads())
            delete manager;
        else
            qWarning("A transfer thread did not stop at the end; it is left to end on its own");
    }
}

bool TransferManager::endRetiredThreads()
{
    QMutexLocker lock(&m_mutex);
    bool running = false;
    for (TransferThread* thread : m_threads + m_awaiting) {
        if (thread->isRunning()) {
            running = true;
            continue;
        }
        // Deleted, it lets the interface's file go.
        const std::unique_ptr<TransferInfo> info(thread->takeInfo());
        if (info && info->delivered())
            emit transferEnded(info->name());
    }
    if (!running)
        retiredManagers().remove(this);
    return !running;
}

void TransferManager::addTransfer(TransferInfo* info)
{
    QMutexLocker lock(&m_mutex);
    if (UploadLife* life = info->asUpload())
        life->useTimings(m_timings);
    m_waiting.append(info);
    ensureDispatchTimer();
}

bool TransferManager::cancel(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    // A transfer back from a failed try may still sit on its thread, its finished() queued.
    reclaimFinishedThreads();
    for (int i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i)->name() != name)
            continue;
        const std::unique_ptr<TransferInfo> dropped(m_waiting.takeAt(i));
        if (UploadLife* life = dropped->asUpload()) {
            // Its questions' answers find nothing, not a later upload made at its address.
            forgetQuestions(life);
            // Cancelled in the server's hands, it may still have made a job, which no other upload's is.
            if (life->mayHaveMadeJob())
                m_endedUnclaimed.append(life->sentAs());
            life->dropUnsent();
        }
        qCDebug(lcTransfers).noquote() << QStringLiteral("Remove scheduled to transfer: ") + name;
        return true;
    }
    // One on the wire stops now, its call cut: sending, or waiting for its answer.
    for (TransferThread* thread : m_threads + m_awaiting) {
        TransferInfo* info = thread->info();
        if (thread->isRunning() && info && info->name() == name && !info->hasEnded()) {
            thread->cancel();
            break;
        }
    }
    return false;
}

bool TransferManager::releaseOwner(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    for (TransferInfo* info : m_waiting + running()) {
        UploadLife* life = info->asUpload();
        // An ended transfer's release is on its way or delivered: the interface would keep the
        // file for good. Ended later, its release comes after the interface took it.
        if (life && info->name() == name && !info->hasEnded())
            return life->releaseOwner();
    }
    return false;
}

bool TransferManager::sendAgain(const QString& name)
{
    QMutexLocker lock(&m_mutex);
    // A try that just ended may still sit on its thread, its finished() queued.
    reclaimFinishedThreads();
    for (TransferInfo* info : std::as_const(m_waiting)) {
        UploadLife* life = info->asUpload();
        if (life && info->name() == name && life->sendAgain()) {
            ensureDispatchTimer();
            return true;
        }
    }
    return false;
}

int TransferManager::waitingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_waiting.size();
}

int TransferManager::finishedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_finished.size();
}

int TransferManager::awaitingCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_awaiting.size();
}

void TransferManager::setConnected(bool connected)
{
    QMutexLocker lock(&m_mutex);
    m_connected = connected;
}

void TransferManager::finishTransferThread()
{
    if (m_retired) {
        if (endRetiredThreads())
            deleteLater();
        return;
    }
    QMutexLocker lock(&m_mutex);
    reclaimFinishedThreads();
    traceWaitingCount();
}

void TransferManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_dispatchTimerId)
        dispatch();
    else if (event->timerId() == m_cleanUpTimerId)
        cleanUp();
    else
        QObject::timerEvent(event);
}

void TransferManager::dispatch()
{
    QMutexLocker lock(&m_mutex);
    if (!m_connected)
        return;
    takeOffHeldDownloads();
    if (m_waiting.isEmpty()) {
        // A download on the two may yet wait for its answer long enough to be taken off.
        const bool sending = std::any_of(m_threads.cbegin(), m_threads.cend(),
            [](const TransferThread* thread) { return thread->isRunning(); });
        if (!sending) {
            killTimer(m_dispatchTimerId);
            m_dispatchTimerId = 0;
        }
        return;
    }
    QList<UploadLife*> toList;
    for (TransferInfo* info : std::as_const(m_waiting)) {
        UploadLife* life = info->asUpload();
        if (!life)
            continue;
        switch (life->nextStep()) {
        case UploadLife::Step::ListJobs:
            toList.append(life);
            break;
        case UploadLife::Step::Ask:
            askAbout(life);
            break;
        case UploadLife::Step::Send:
        case UploadLife::Step::None:
            break;
        }
    }
    if (!toList.isEmpty())
        askJobsBefore(toList);
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (thread->isRunning())
            continue;
        // The finished() of its last run may still be queued: place that transfer first.
        reclaimInfo(*thread);
        TransferInfo* info = takeInfoToSend();
        if (!info)
            break;
        thread->setInfo(info);
        thread->start(QThread::NormalPriority);
    }
    traceWaitingCount();
}

void TransferManager::askJobsBefore(const QList<UploadLife*>& lives)
{
    const quint64 ticket = ++m_lastTicket;
    const bool compress = m_connection.compressUploads();
    for (UploadLife* life : lives)
        life->listingAsked(compress);
    m_listings.insert(ticket, lives);
    const std::shared_ptr<AnswerRoute> route = m_answers;
    auto question = ServerJobsQuestion::prefixList([route, this, ticket](const ServerJobs& answer) {
        route->post([this, ticket, answer] { jobsListed(ticket, answer); });
    });
    if (m_askServer)
        m_askServer(std::move(question));
}

void TransferManager::askAbout(UploadLife* life)
{
    const quint64 ticket = ++m_lastTicket;
    m_questions.insert(ticket, life);
    const std::shared_ptr<AnswerRoute> route = m_answers;
    auto question = life->question([route, this, ticket](const ServerJobs& answer) {
        route->post([this, ticket, answer] { questionAnswered(ticket, answer); });
    });
    if (m_askServer)
        m_askServer(std::move(question));
}

void TransferManager::jobsListed(quint64 ticket, const ServerJobs& answer)
{
    QMutexLocker lock(&m_mutex);
    const QList<UploadLife*> lives = m_listings.take(ticket);
    const std::shared_ptr<const QSet<QString>> jobs
        = answer.answered ? std::make_shared<const QSet<QString>>(answer.prefixes.cbegin(), answer.prefixes.cend())
                          : nullptr;
    for (UploadLife* life : lives) {
        if (!waitingUpload(life))
            continue;
        // A server that answers uploads but not this question still takes them; one that went away
        // is asked again once it is back.
        if (answer.answered || m_connected)
            life->jobsListed(jobs);
        else
            life->listingFailed();
    }
    ensureDispatchTimer();
}

void TransferManager::questionAnswered(quint64 ticket, const ServerJobs& answer)
{
    QMutexLocker lock(&m_mutex);
    // The jobs of the uploads that ended meanwhile, their finished() still queued, are claimed first.
    reclaimFinishedThreads();
    UploadLife* life = waitingUpload(m_questions.take(ticket));
    if (!life)
        return;
    if (life->serverAnswered(answer, besides(life))) {
        m_waiting.removeOne(life);
        m_claimedJobs.insert(life->jobPrefix());
        finish(life);
    }
    ensureDispatchTimer();
}

void TransferManager::forgetQuestions(const UploadLife* life)
{
    for (QList<UploadLife*>& lives : m_listings)
        lives.removeAll(life);
    for (auto it = m_questions.begin(); it != m_questions.end();)
        it = it.value() == life ? m_questions.erase(it) : std::next(it);
}

UploadLife* TransferManager::waitingUpload(UploadLife* life) const
{
    return life && m_waiting.contains(life) ? life : nullptr;
}

UploadLife::OtherUploads TransferManager::besides(const UploadLife* life) const
{
    UploadLife::OtherUploads others;
    others.claimed = m_claimedJobs;
    others.others = m_endedUnclaimed;
    // A running one may be ending on its thread right now, its job not yet claimed here: until it is
    // taken back, what it sent explains the jobs that show it.
    for (TransferInfo* info : m_waiting + running()) {
        const UploadLife* other = info->asUpload();
        if (other && other != life && other->mayHaveMadeJob())
            others.others.append(other->sentAs());
    }
    return others;
}

QList<TransferInfo*> TransferManager::running() const
{
    QList<TransferInfo*> infos;
    for (const TransferThread* thread : m_threads + m_awaiting) {
        if (thread->info())
            infos.append(thread->info());
    }
    return infos;
}

void TransferManager::handOver(TransferThread* thread)
{
    QString name;
    {
        QMutexLocker lock(&m_mutex);
        TransferInfo* info = thread->info();
        UploadLife* life = info ? info->asUpload() : nullptr;
        if (life && thread->isRunning() && !m_retired) {
            life->handsOver(RequestTexts::sentUserName(m_connection.userName()));
            name = life->name();
            awaitOffTheTwo(thread);
        }
    }
    if (!name.isEmpty())
        emit uploadHandingOver(name);
    thread->openGate();
}

void TransferManager::takeOffHeldDownloads()
{
    const QList<TransferThread*> sending = m_threads;
    for (TransferThread* thread : sending) {
        if (thread->isRunning() && thread->awaitsAnswer(m_overtakeMs))
            awaitOffTheTwo(thread);
    }
}

void TransferManager::awaitOffTheTwo(TransferThread* thread)
{
    // Its answer is awaited off the two threads: the server's later transfers go meanwhile.
    const qsizetype index = m_threads.indexOf(thread);
    if (index < 0)
        return;
    m_threads[index] = makeThread();
    m_awaiting.append(thread);
    ensureDispatchTimer();
}

void TransferManager::cleanUp()
{
    QMutexLocker lock(&m_mutex);
    qDeleteAll(m_finished);
    m_finished.clear();
    killTimer(m_cleanUpTimerId);
    m_cleanUpTimerId = 0;
}

void TransferManager::reclaimFinishedThreads()
{
    for (TransferThread* thread : std::as_const(m_threads)) {
        if (thread->isFinished())
            reclaimInfo(*thread);
    }
    for (int i = int(m_awaiting.size()) - 1; i >= 0; --i) {
        TransferThread* thread = m_awaiting.at(i);
        if (!thread->isFinished())
            continue;
        reclaimInfo(*thread);
        m_awaiting.removeAt(i);
        thread->deleteLater();
    }
}

void TransferManager::reclaimInfo(TransferThread& thread)
{
    TransferInfo* info = thread.takeInfo();
    if (!info)
        return;
    UploadLife* life = info->asUpload();
    if (life && !life->isOver()) {
        m_waiting.append(info);
        // Its next step is taken by the dispatch even when no other transfer is added.
        ensureDispatchTimer();
        return;
    }
    if (life && !life->jobPrefix().isEmpty())
        m_claimedJobs.insert(life->jobPrefix());
    else if (life && life->mayHaveMadeJob() && !life->delivered())
        m_endedUnclaimed.append(life->sentAs());
    finish(info);
}

void TransferManager::finish(TransferInfo* info)
{
    m_finished.append(info);
    // Started here, not at the dispatch: a transfer that outlasts the interval still goes.
    if (!m_cleanUpTimerId)
        m_cleanUpTimerId = startTimer(m_timings.cleanUpIntervalMs);
    emit transferEnded(info->name());
}

TransferInfo* TransferManager::takeInfoToSend()
{
    for (int i = 0; i < m_waiting.size(); ++i) {
        const UploadLife* life = m_waiting.at(i)->asUpload();
        if (!life || life->nextStep() == UploadLife::Step::Send)
            return m_waiting.takeAt(i);
    }
    return nullptr;
}

void TransferManager::killTimers()
{
    if (m_dispatchTimerId)
        killTimer(m_dispatchTimerId);
    if (m_cleanUpTimerId)
        killTimer(m_cleanUpTimerId);
    m_dispatchTimerId = 0;
    m_cleanUpTimerId = 0;
}

void TransferManager::ensureDispatchTimer()
{
    if (!m_dispatchTimerId && !m_retired)
        m_dispatchTimerId = startTimer(m_timings.dispatchIntervalMs);
}

void TransferManager::traceWaitingCount() const
{
    qCDebug(lcTransfers).noquote() << QStringLiteral("Waiting files count: %1").arg(m_waiting.size());
}

} // namespace ClientLib09
