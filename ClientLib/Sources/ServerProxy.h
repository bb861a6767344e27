#pragma once

#include "ClientLib/Sources/ConnectionInfo.h"
#include "ClientLib/Sources/JobInfo09.h"
#include "ClientLib/Sources/PersistActionList.h"
#include "ClientLib/Sources/PushJobRecord.h"
#include "ClientLib/Sources/SubmitPointRecord.h"

#include "Mantlelib/Logging/LogRecord.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class GProgressor;
class TransferedFile;
class TransferProgressor;

namespace ClientLib09 {

class UserJobsProgressor;

// The interface's way into the engine, main thread only. Most operations hand work to a
// server's threads; the log and lock queries wait for the server. Results arrive as events.
class ServerProxy : public QObject
{
    Q_OBJECT

public:
    static ServerProxy* instance();
    // Deletes the facade with every connection; the shell calls it at shut-down.
    static void destroyInstance();

    // Connections.
    ConnectionInfo addConnection(const QString& user, const QString& password, const QString& host, int port,
        bool secure, bool enabled);
    bool removeConnection(ulong id);
    void stopTransfers(ulong id);
    bool checkConnection(ulong id);
    bool checkDuplicateConnection(const QString& host, int port, const QString& user, ulong id);
    bool isConnected(ulong id) const;
    bool isEnabled(ulong id) const;
    QString userName(ulong id) const;
    void getConnections(QList<ConnectionInfo>& list) const;
    QList<ulong> connectionIds() const;
    bool canViewMessages() const;
    void refreshJobs();

    // Jobs and transfers.
    void submitFiles(const SubmitPointRecord& point, const QList<JobInfo09>& jobs);
    bool pushJobs(const QList<PushJobRecord>& records);
    static JobInfo09 makeSubmitJobInfo(
        const SubmitPointRecord& point, TransferedFile* file, TransferProgressor* progressor);
    bool cancelTransfer(ulong id, const QString& name, bool submit);
    void replaceJob(const PushJobRecord& record, TransferedFile* file);
    void downloadJob(JobInfo09* job, bool report);
    bool setJobLock(JobInfo09* job, int lockStatus);
    bool isJobLockedByOther(JobInfo09* job, QString& owner, bool ownLockIsFree);

    // Data requests.
    void requestHeavyInfo(JobInfo09* job);
    bool requestUserJobs(ulong id, const QStringList& prefixes, const QStringList& alertPrefixes);
    void requestMetadata(ulong id, const QStringList& additionalDataPrefixes, const QStringList& metadataPrefixes);
    UserJobsProgressor* userJobsProgressor(ulong id) const;

    // Log queries of the messages pane.
    int getLogRecordCount(const QString& query, ulong id);
    bool hasLogRecords(const QString& query, ulong id);
    int getLogRecordId(const QString& query, bool minimum, ulong id);
    void getLogRecords(const QMap<ulong, QString>& queries, QMap<ulong, QList<LogRecord>>& results);

    // Pending actions under "PersistActions" of the user's settings.
    void savePersistActions();
    void loadPersistActions();
    PersistActionList& persistActions() { return m_actions; }

public slots:
    void changeRefreshInterval(int seconds);
    void changeInformationPeriod(int hours);
    void actualJobsListHandler(const QStringList& jobIds);

private:
    ServerProxy();
    ~ServerProxy() override;

    PersistActionList m_actions;
};

} // namespace ClientLib09
