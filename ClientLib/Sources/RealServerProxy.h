#pragma once

#include "ClientLib/Sources/PersistActionList.h"
#include "ClientLib/Sources/ServerProxy.h"

#include <QHash>

#include <atomic>

namespace ClientLib09 {

// The real engine behind the facade: it drives the registry of connections (ConnectionManager) and
// keeps the pending actions. ServerProxy::instance() makes it on first use.
class RealServerProxy : public ServerProxy
{
    Q_OBJECT

public:
    RealServerProxy();
    // Removes the registry with every connection first, then the pending actions.
    ~RealServerProxy() override;

    ConnectionInfo addConnection(const QString& user, const QString& password, const QString& host, int port,
        bool secure, bool enabled) override;
    bool removeConnection(ulong id) override;
    void stopTransfers(ulong id) override;
    bool checkConnection(ulong id) override;
    bool checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id) override;
    bool isConnected(ulong id) const override;
    bool isEnabled(ulong id) const override;
    QString userName(ulong id) const override;
    void getConnections(QList<ConnectionInfo>& list) const override;
    QList<ulong> connectionIds() const override;
    bool canViewMessages() const override;
    void refreshJobs() override;

    void submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs) override;
    bool pushJobs(const QList<PushJobRecord>& records) override;
    bool cancelTransfer(ulong id, const QString& name, bool submit) override;
    bool sendUploadAgain(ulong id, const QString& name) override;
    void replaceJob(const PushJobRecord& record, TransferedFile* file) override;
    void replaceJob(const PushJobRecord& record, std::unique_ptr<OwnedUploadFile> upload) override;
    void downloadJob(JobInfo09* job, bool report) override;
    bool setJobLock(JobInfo09* job, int lockStatus) override;
    bool isJobLockedByOther(JobInfo09* job, QString& owner, bool ownLockIsFree) override;

    void requestHeavyInfo(JobInfo09* job) override;
    bool requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes) override;
    void requestMetadata(
        ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes) override;
    UserJobsProgressor* userJobsProgressor(ulong id) const override;

    int getLogRecordCount(const QString& query, ulong id) override;
    bool hasLogRecords(const QString& query, ulong id) override;
    int getLogRecordId(const QString& query, bool minimum, ulong id) override;
    void getLogRecords(const QMap<ulong, QString>& queries, QMap<ulong, QList<LogRecord>>& results) override;

    void savePersistActions() override;
    void loadPersistActions() override;
    QStringList pendingUploadPaths() const override;
    int pendingWorkCount(ulong id) const override;
    QList<JobInfo09> takeResumedUploads() override;
    PersistActionList& persistActions() { return m_actions; }

public slots:
    void changeRefreshInterval(int seconds) override;
    void changeInformationPeriod(int hours) override;
    void actualJobsListHandler(const QStringList& jobIds) override;

private:
    // Reads the stored actions of the registered connections into the list (see loadPersistActions).
    void readStoredActions();

    PersistActionList m_actions;
    // Whether the stored actions were read in this run; until then a save must not replace them.
    std::atomic<bool> m_storedActionsRead{false};
    // Per registered connection, the identity ("host:port:user") its actions were last stored under.
    QHash<ulong, QString> m_storedKeys;
};

} // namespace ClientLib09
