#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/ServerQueries.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class TransferedFile;
class TransferProgressor;

namespace ClientLib09 {

class UserJobsProgressor;

// The lock statuses changeJobLock hands to the job's server.
enum LockStatus : int {
    JobUnlocked = 0,
    JobLocked = 1,
    // Taken before a job's file is replaced.
    JobLockedForReplacing = 3
};

// The interface's way into the engine, main thread only. No operation waits for a server: each hands
// its work to a server's threads. Results arrive as events (IEventReceiver); the answers of the log
// and lock queries as the signals below, each once for every query asked, always after the call
// that asked returned, and carrying the ticket that call returned (ServerAnswers keeps the tickets
// for an asker).
//
// The panes and the shell only ever call instance(), which answers the installed engine: the real
// one (RealServerProxy), made on first use, unless a test installed another with install() — the
// fake engine of ClientLib/TestSupport, with which a pane test needs no server and no thread.
class ServerProxy : public QObject
{
    Q_OBJECT

public:
    static ServerProxy* instance();
    // Deletes the engine with every connection; the shell calls it at shut-down.
    static void destroyInstance();
    // Makes proxy the engine instance() answers (deleting the one installed before); null removes it.
    static void install(ServerProxy* proxy);

    ~ServerProxy() override;

    // Connections.
    virtual ConnectionInfo addConnection(const QString& user, const QString& password, const QString& host,
        int port, bool secure, bool enabled) = 0;
    virtual bool removeConnection(ulong id) = 0;
    // Stops the server's transfers without waiting for them (the ends already told are taken): one
    // still running may use its file until its thread ends, so the interface lets its uploads go
    // through deleteUpload (OwnedUploadFile.h). removeConnection stops them so too.
    virtual void stopTransfers(ulong id) = 0;
    virtual bool checkConnection(ulong id) = 0;
    virtual bool checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id) = 0;
    virtual bool isConnected(ulong id) const = 0;
    virtual bool isEnabled(ulong id) const = 0;
    virtual QString userName(ulong id) const = 0;
    virtual void getConnections(QList<ConnectionInfo>& list) const = 0;
    virtual QList<ulong> connectionIds() const = 0;
    virtual bool canViewMessages() const = 0;
    virtual void refreshJobs() = 0;

    // Jobs and transfers.
    virtual void submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs) = 0;
    virtual bool pushJobs(const QList<PushJobRecord>& records) = 0;
    // The placeholder job shown while a file is submitted: the same for every engine.
    static JobInfo09 makeSubmitJobInfo(
        const SubmitPointRecord& point, TransferedFile* file, TransferProgressor* progressor);
    // Takes the upload of that job (its placeholder's id) off the pending actions and off the
    // transfer queue; true when it was queued there, so that no transfer uses its file any more and
    // it has ended, not sent. A running upload, sending or awaiting its answer, has its call cut at
    // once and ends with its release.
    virtual bool cancelTransfer(ulong id, const QString& name, bool submit) = 0;
    // The upload of that job (a submission's placeholder id, or a replaced job's key) whose server
    // could not tell whether it has it (TransferedFile::awaitsChoice) is sent again, as the user
    // chose; true when one waited so.
    virtual bool sendUploadAgain(ulong id, const QString& name) = 0;
    virtual void replaceJob(const PushJobRecord& record, TransferedFile* file) = 0;
    // The same for an upload that no interface object keeps: the engine frees it once it ended.
    virtual void replaceJob(const PushJobRecord& record, std::unique_ptr<OwnedUploadFile> upload) = 0;
    virtual void downloadJob(JobInfo09* job, bool report) = 0;

    // Job locks, answered by jobLockQueried and jobLockChanged. The job is taken by value: its
    // server id and key identify it in the answer.
    // Who holds the job's lock.
    virtual quint64 queryJobLock(const JobInfo09& job) = 0;
    // Sets or clears the job's lock; lockStatus: a LockStatus.
    virtual quint64 changeJobLock(const JobInfo09& job, int lockStatus) = 0;

    // Data requests.
    virtual void requestHeavyInfo(JobInfo09* job) = 0;
    virtual bool requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes) = 0;
    virtual void requestMetadata(
        ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes) = 0;
    virtual UserJobsProgressor* userJobsProgressor(ulong id) const = 0;

    // A log query of the messages pane to one server, answered by logQueried. A server is asked when
    // it is known and enabled, its user is not a Customer and its status is known.
    virtual quint64 queryLog(ulong id, LogQueryKind kind, const QString& query) = 0;

    // Pending actions under "PersistActions" of the user's settings.
    virtual void savePersistActions() = 0;
    virtual void loadPersistActions() = 0;
    // The paths that pending submissions still upload, stored or in memory, of any connection;
    // none by default.
    virtual QStringList pendingUploadPaths() const { return {}; }
    // How many files of submissions and records of pushes the pending actions of that connection
    // hold, waiting for it or on their way: what removeConnection discards. 0 for an unknown id.
    virtual int pendingWorkCount(ulong id) const = 0;
    // The placeholders of the uploads the engine made itself (submissions read back from the pending
    // actions, or taken back when their transfers stopped) of enabled connections, not ended yet;
    // the engine tells when it has some (ResumedUploadsEvent). From now on the caller owns their
    // file and progressor, as it owns those of the submissions it makes.
    virtual QList<JobInfo09> takeResumedUploads() = 0;

public slots:
    virtual void changeRefreshInterval(int seconds) = 0;
    virtual void changeInformationPeriod(int hours) = 0;
    virtual void actualJobsListHandler(const QStringList& jobIds) = 0;

signals:
    void logQueried(const ClientLib09::LogQueryAnswer& answer);
    void jobLockQueried(const ClientLib09::JobLockAnswer& answer);
    void jobLockChanged(const ClientLib09::JobLockChange& change);

protected:
    ServerProxy();
    // The ticket of the next query: unique in the process, never 0.
    static quint64 nextTicket();
};

} // namespace ClientLib09
