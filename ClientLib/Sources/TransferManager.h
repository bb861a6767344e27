#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/ServerJobsQuestion.h"
#include "ClientLib/Sources/TransferTimings.h"
#include "ClientLib/Sources/UploadLife.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace ClientLib09 {

class AnswerRoute;
class TransferInfo;
class TransferThread;

// The transfers of one kind (submissions, downloads or replacements) for one server: a queue of
// waiting transfers, two threads that send them and the finished ones, deleted a little later.
// A timer on the main thread runs the step each waiting transfer asks for while the server is
// connected: an upload decides its own course (UploadLife.h), the manager asks the server what it
// wants to know (through askServer) and hands its attempts to idle threads. A transfer that awaits
// its answer does so on a thread taken off the two, which a new one takes the place of, so answers a
// live server holds never hold up its later transfers: an upload's attempt once its bytes all went out,
// a download once its call waited a probe interval (ConnectionTimings::probeIntervalMs) without a byte
// of its answer. A download whose bytes flow keeps its place: two at a time is the bandwidth rule.
// Cancel, retire and the end act on the threads taken off as on the two.
// Nothing on the main thread waits for its threads while the process runs: a transfer in a connect
// or a host-name look-up (which cannot be cut) ends in the background (retire); only the end of the
// process waits for them, briefly (endRetired).
class TransferManager : public QObject
{
    Q_OBJECT

public:
    // Puts a question to the server's request thread; without one, every question goes unanswered.
    using AskServer = std::function<void(std::shared_ptr<ServerJobsQuestion>)>;

    explicit TransferManager(const ConnectionInfo& connection, QObject* parent = nullptr, AskServer askServer = {});
    // Cancels what runs and cuts its calls, returning at once: a thread still running ends in the
    // background and goes then with its transfer, telling nothing more (retire tells). Main thread.
    ~TransferManager() override;

    // Stops the manager, returning at once: the waiting transfers are dropped, those running are
    // cancelled and their calls cut. Their files are kept from the interface's deleteUpload until
    // their threads have ended; then the ends are told as always (transferEnded for an upload that
    // reached the server) and the manager deletes itself. Main thread.
    void retire();
    // The end of the process: waits at most waitMs in all for the threads of the retired managers;
    // the managers whose threads ended are deleted, the others are left to end on their own.
    // Main thread.
    static void endRetired(int waitMs);

    // Takes ownership and queues the transfer.
    void addTransfer(TransferInfo* info);
    // Cancels the transfer of that name at once: a waiting one is dropped and ends unsent
    // (UploadLife::dropUnsent), true; a running one has its call cut and ends with its release
    // (false: it has not ended yet). False also when none has that name.
    bool cancel(const QString& name);
    // The waiting or running upload of that name that the engine made lets the interface own its
    // file (UploadLife::releaseOwner); false when there is none, or it has ended.
    bool releaseOwner(const QString& name);
    // The upload of that name that waits for the user's choice (its server could not tell whether it
    // has it) is sent again at the next dispatch; false when none waits so.
    bool sendAgain(const QString& name);

    int waitingCount() const;
    int finishedCount() const;
    // Threads whose transfers await the server's answer, off the two.
    int awaitingCount() const;

public slots:
    void setConnected(bool connected);

signals:
    // A transfer ended and will not be tried again. Transfers dropped with the manager, or removed
    // while they wait, are not reported, unless they had reached the server.
    void transferEnded(const QString& name);
    // The upload of that name sends its last bytes as soon as the receivers of this signal have
    // returned: from then on the server may hold it (a pending submission stores that). Main thread,
    // without the manager's lock.
    void uploadHandingOver(const QString& name);

protected slots:
    void finishTransferThread();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void dispatch();
    void cleanUp();
    TransferThread* makeThread();
    // An attempt's last bytes are about to go out on the thread.
    void handOver(TransferThread* thread);
    // The downloads on the two whose answers have not begun a probe interval after their calls did.
    void takeOffHeldDownloads();
    // The thread of the two goes on awaiting its answer beside them; a new one takes its place.
    void awaitOffTheTwo(TransferThread* thread);
    // Takes a finished thread's transfer back: to the waiting ones when its upload goes on,
    // otherwise to the finished ones. Called with the mutex held.
    void reclaimInfo(TransferThread& thread);
    void reclaimFinishedThreads();
    void finish(TransferInfo* info);
    TransferInfo* takeInfoToSend();
    // The questions of the uploads (mutex held); the answers come back on the main thread.
    void askJobsBefore(const QList<UploadLife*>& lives);
    void askAbout(UploadLife* life);
    void jobsListed(quint64 ticket, const ServerJobs& answer);
    void questionAnswered(quint64 ticket, const ServerJobs& answer);
    // The upload is dropped: no answer to its questions reaches it, or whatever takes its address.
    void forgetQuestions(const UploadLife* life);
    // The upload of the ticket, still waiting here; null when it went meanwhile.
    UploadLife* waitingUpload(UploadLife* life) const;
    UploadLife::OtherUploads besides(const UploadLife* life) const;
    QList<TransferInfo*> running() const;
    void ensureDispatchTimer();
    void traceWaitingCount() const;
    // The retired manager takes back the transfers of its threads that ended, telling their ends;
    // true when none runs any more (the caller then deletes it). Main thread.
    bool endRetiredThreads();
    void killTimers();

    mutable QMutex m_mutex;
    ConnectionInfo m_connection;
    AskServer m_askServer;
    QList<TransferInfo*> m_waiting;
    QList<TransferInfo*> m_finished;
    QList<TransferThread*> m_threads; // the two that send
    QList<TransferThread*> m_awaiting; // taken off the two: their transfers await answers
    bool m_connected = true;
    bool m_retired = false;
    int m_dispatchTimerId = 0;
    int m_cleanUpTimerId = 0;
    const TransferTimings m_timings;
    const int m_overtakeMs; // a download's call waits this long for its answer on the two
    // The way back for the answers to the uploads' questions.
    const std::shared_ptr<AnswerRoute> m_answers;
    // The questions out, by ticket: the uploads each answer is for.
    quint64 m_lastTicket = 0;
    QHash<quint64, QList<UploadLife*>> m_listings;
    QHash<quint64, UploadLife*> m_questions;
    // The jobs this client's uploads made here, and what the uploads that ended without saying which
    // job they made (cancelled in the server's hands) sent.
    QSet<QString> m_claimedJobs;
    QList<SentUpload> m_endedUnclaimed;
};

} // namespace ClientLib09
