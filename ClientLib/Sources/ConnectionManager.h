#pragma once

#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/OwnedUploadFile.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class ServerConnection;
class TransferedFile;

namespace ClientLib09 {

class ConnectionController;
class QueryThread;
class RequestThread;
class ServerJobsQuestion;
class TransferManager;
class UserJobsProgressor;

// The registry of the engine: per server id the controller (which reaches the connection), the
// request thread, the query thread and, made on first use, the transfer managers for submitting,
// downloading and replacing. Main thread only.
class ConnectionManager : public QObject
{
    Q_OBJECT

public:
    enum TransferKind { SubmitTransfers = 0, DownloadTransfers = 1, ReplaceTransfers = 2 };

    static ConnectionManager* instance();
    // Deletes the registry, removing every connection; the facade calls it at shut-down.
    static void destroyInstance();

    ServerConnection* createConnection(const QString& user, const QString& password, const QString& host,
        int port, bool secure, bool enabled);
    void addController(ServerConnection* connection);
    ServerConnection* findConnection(ulong id) const;
    ConnectionController* controller(ulong id) const;
    // The thread of the server's log and lock queries; null for an unknown id.
    QueryThread* queryThread(ulong id) const { return m_queryThreads.value(id); }
    QList<ServerConnection*> connections() const;
    ulong findConnectionId(const QString& host, int port, const QString& user) const;

    bool checkConnection(ulong id);
    bool removeConnection(ulong id);
    void removeAll(ulong id);
    void stopTransfers(ulong id);
    // Retires the server's transfer managers (TransferManager::retire), returning at once.
    void removeTransferManagers(ulong id);

    TransferManager* transferManager(ulong id, TransferKind kind);
    // Files the engine made itself come with their owners, which their transfers keep. The files of
    // the job keys in mayBeHeld may have reached the server whole before (a restart cannot tell): they
    // wait for the user before anything is sent (UploadLife.h).
    void submitFiles(ulong id, const SubmitPointRecord& point, const QList<JobInfo09>& jobs,
        OwnedUploadFiles owners = {}, const QSet<QString>& mayBeHeld = {});
    void downloadJob(ulong id, const QString& flowId, const QString& checkPointId, const QString& jobId,
        const QString& name, bool report);
    void replaceJob(ulong id, const PushJobRecord& record, TransferedFile* file);
    // An upload the transfer keeps until it is deleted; without the connection it goes at once.
    void replaceJob(ulong id, const PushJobRecord& record, std::unique_ptr<OwnedUploadFile> upload);
    // See TransferManager::cancel.
    bool cancelTransfer(ulong id, const QString& name, TransferKind kind);
    // The submission upload of that name, made by the engine, is the interface's from now on (see
    // TransferManager::releaseOwner).
    bool releaseSubmitOwner(ulong id, const QString& name);
    // The submission (by its placeholder's id) or replacement (by its job's key) that waits for the
    // user's choice is sent again (see TransferManager::sendAgain).
    bool sendUploadAgain(ulong id, const QString& name);

    // Asks the server's request thread the question, as the panes' requests go; a question that finds
    // no server is answered as not answered.
    void askServer(ulong id, std::shared_ptr<ServerJobsQuestion> question);

    void requestMetadata(ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes);
    void requestHeavyInfo(ulong id, const QString& jobId);
    bool requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes);
    void updateHeavyInfoLayout(const QStringList& jobIds);
    UserJobsProgressor* userJobsProgressor(ulong id) const;

    void setRefreshInterval(int seconds);
    void setInformationPeriod(int hours);

    // Whether another registered connection (id differs) reaches the same server: same port and
    // the same address, or both on this machine. Names are never looked up while the interface
    // waits: an unresolved name is compared by itself (ignoring case) until its answer arrives.
    bool isDuplicate(const QString& host, int port, const QString& user, ulong id) const;
    static bool isLocalHost(const QString& host);

public slots:
    void requestFlowsLayout(ulong id);

signals:
    // An upload to a submit point has ended for good: sent, or cancelled by the user. Not for
    // uploads cut off because their manager is removed (shut-down, disabling).
    void uploadEnded(ulong id, const QString& name);
    // An upload to a submit point sends its last bytes once the receivers returned: the server may
    // hold it from then on.
    void uploadHandingOver(ulong id, const QString& name);

private:
    ConnectionManager();
    ~ConnectionManager() override;

    // A late look-up answer can reveal that a connection duplicates an earlier one.
    void markLateDuplicates();
    void post(ulong id, QEvent* event);

    QHash<ulong, ConnectionController*> m_controllers;
    QHash<ulong, RequestThread*> m_requestThreads;
    QHash<ulong, QueryThread*> m_queryThreads;
    QHash<ulong, TransferManager*> m_transferManagers[3];
};

} // namespace ClientLib09
