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
class TransferManager : public QObject
{
    Q_OBJECT

public:
    explicit TransferManager(const ConnectionInfo& connection, QObject* parent = nullptr);
    // Cancels what runs, cuts the calls on the wire and waits for both threads.
    ~TransferManager() override;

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

    mutable QMutex m_mutex;
    QList<TransferInfo*> m_waiting;
    QList<TransferInfo*> m_finished;
    QList<TransferThread*> m_threads;
    bool m_connected = true;
    int m_dispatchTimerId = 0;
    int m_cleanUpTimerId = 0;
    const TransferTimings m_timings;
};

} // namespace ClientLib09
