#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/TransferTimings.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

namespace ClientLib09 {

class TransferInfo;
class TransferThread;

// The transfers of one kind (submissions, downloads or replacements) for one server: a queue of
// waiting transfers, two threads that perform them and the finished ones, deleted a little later.
// A timer on the main thread hands waiting transfers to idle threads while the server is connected.
// Nothing on the main thread waits for its threads while the process runs: a transfer in a connect
// or a host-name look-up (which cannot be cut) ends in the background (retire); only the end of the
// process waits for them, briefly (endRetired).
class TransferManager : public QObject
{
    Q_OBJECT

public:
    explicit TransferManager(const ConnectionInfo& connection, QObject* parent = nullptr);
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
    // Drops the first waiting transfer of that name, an upload ending unsent (TransferInfo::dropUnsent);
    // false when none waits (running, finished or unknown transfers are left alone).
    bool removeScheduled(const QString& name);
    // The waiting or running upload of that name that the engine made lets the interface own its
    // file (TransferInfo::releaseOwner); false when there is none, or it has ended.
    bool releaseOwner(const QString& name);
    // The upload of that name that waits for the user's choice (its server could not tell whether it
    // has it) is sent again at the next dispatch; false when none waits so.
    bool sendAgain(const QString& name);

    int waitingCount() const;
    int finishedCount() const;

public slots:
    void setConnected(bool connected);

signals:
    // A transfer ended and will not be tried again. Transfers dropped with the manager, or removed
    // while they wait, are not reported, unless they had reached the server.
    void transferEnded(const QString& name);

protected slots:
    void finishTransferThread();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void dispatch();
    void cleanUp();
    // Takes a finished thread's previous transfer back: to the waiting ones for a retry,
    // otherwise to the finished ones. Called with the mutex held.
    void reclaimInfo(TransferThread& thread);
    TransferInfo* takeDueInfo();
    void ensureDispatchTimer();
    void traceWaitingCount() const;
    // The retired manager takes back the transfers of its threads that ended, telling their ends;
    // true when none runs any more (the caller then deletes it). Main thread.
    bool endRetiredThreads();
    void killTimers();

    mutable QMutex m_mutex;
    QList<TransferInfo*> m_waiting;
    QList<TransferInfo*> m_finished;
    QList<TransferThread*> m_threads;
    bool m_connected = true;
    bool m_retired = false;
    int m_dispatchTimerId = 0;
    int m_cleanUpTimerId = 0;
    const TransferTimings m_timings;
};

} // namespace ClientLib09
